#pragma once
// Parse: the expression engine. Function texts become trees here; eval.h computes them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rtl/real48.h"

namespace Parse {

using Real = rtl::Real;

// The order is fixed: 0..20 are also the indices of the function-name table.
enum class NodeType : uint8_t {
    AbsNd,
    TanhNd,
    CtnhNd,
    SinhNd,
    CoshNd,
    TanNd,
    AcosNd,
    AsinNd,
    AtanNd,
    CosNd,
    ExpNd,
    sechNd,
    CschNd,
    secNd,
    CscNd,
    CtnNd,
    LnNd,
    MaxNd,
    MinNd,
    SinNd,
    SqrtNd,
    PosNd,
    NegNd,
    PlusNd,
    MinusNd,
    MulNd,
    DivNd,
    PwrNd,
    XNd,
    YNd,
    NepNd,
    PiNd,
    ConstNd,
};

inline constexpr int kNodeTypeCount = 33;
inline constexpr int kFunctionNameCount = 21;

struct TreeRec;
class Program;
// A tree owns its nodes; assigning a new tree to a slot frees the old one.
using Tree = std::unique_ptr<TreeRec>;

struct TreeRec {
    NodeType typ = NodeType::ConstNd;
    Tree left;    // operand of functions and unary operators, first operand of binary ones
    Tree right;   // second operand of binary operators and of max/min
    Real rl = 0;  // the number of a ConstNd
    // On the root of a tree from ParseExpr: the same tree compiled, which Eval runs. Such a tree
    // is never changed afterwards; a new text gets a new tree.
    std::shared_ptr<const Program> compiled;
};

// The longest text the parser works on; longer texts are cut.
inline constexpr std::size_t kMaxTextLength = 255;

// Parses `text` (code page 437). On success `message` is left as it was and the tree is returned.
// On any error `message` receives the last error raised and the result is empty: a text that did
// not parse never yields a tree to evaluate.
Tree ParseExpr(std::string_view text, std::string& message);

// The parsing half of Riconosci_Stringa: the error a handler would show for `text`, empty when
// the text is a valid function.
std::string validation_message(std::string_view text);

// The function-name table, in NodeType order.
std::string_view function_name(int index);

}  // namespace Parse
