#pragma once
// A tree compiled for speed: flattened into a postfix program with the parts that depend on
// neither x nor y folded into constants. Every result has the same bits as Eval of the tree.
#include <cstdint>
#include <span>
#include <vector>

#include "expr/parse.h"

namespace Parse {

class Program {
public:
    // An empty program evaluates to BigValue, as an empty tree does.
    Program() = default;
    // Every tree compiles; an empty one gives an empty program.
    explicit Program(const TreeRec* tree);
    explicit Program(const Tree& tree) : Program(tree.get()) {}

    bool empty() const { return code_.empty(); }

    // One value. Evaluation allocates nothing.
    Real Eval(Real x, Real y) const;
    // out[i] = Eval(x[i], y) for the first min(x.size(), out.size()) entries, with the same bits,
    // many at a time: for graphs, surfaces and the numerical methods.
    void Eval(std::span<const Real> x, Real y, std::span<Real> out) const;

    struct Instruction {
        uint8_t op = 0;  // what the scalar evaluator switches on
        NodeType typ = NodeType::ConstNd;
        uint8_t mode = 0;    // where the operands are
        uint32_t count = 0;  // a small whole exponent
        Real k = 0;          // the constant operand
        Real ln_k = 0;       // its logarithm, for powers of a constant base
    };

private:
    std::vector<Instruction> code_;
    int depth_ = 0;  // the most values pending at once
};

}  // namespace Parse
