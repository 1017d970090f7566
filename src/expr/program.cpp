#include "expr/program.h"

#include <optional>

#include "expr/eval.h"

namespace Parse {
namespace {

// Where a binary operation finds its operands: the left one on the stack and the right one in the
// accumulator, or one of them a constant, x or y written into the instruction.
enum Mode : uint8_t { Stack, RightK, RightX, RightY, LeftK, LeftX, LeftY, kModeCount };

enum Op : uint8_t {
    LoadK,
    LoadX,
    LoadY,
    PwrSmall,   // accumulator ^ a small whole constant: the loop itself, a few steps
    PwrOfBase,  // a constant base ^ accumulator, its logarithm known
    kUnaryBase,
};

constexpr int kUnaryCount = static_cast<int>(NodeType::NegNd) + 1;
constexpr int kBinaryBase = kUnaryBase + kUnaryCount;

constexpr int binary_index(NodeType typ)
{
    switch (typ) {
        case NodeType::MaxNd:
            return 0;
        case NodeType::MinNd:
            return 1;
        default:
            return 2 + static_cast<int>(typ) - static_cast<int>(NodeType::PlusNd);
    }
}

constexpr uint8_t unary_op(NodeType typ)
{
    return static_cast<uint8_t>(kUnaryBase + static_cast<int>(typ));
}
constexpr uint8_t binary_op(NodeType typ, Mode mode)
{
    return static_cast<uint8_t>(kBinaryBase + binary_index(typ) * kModeCount + mode);
}
static_assert(kBinaryBase + 7 * kModeCount <= 256, "operations must fit a byte");

// Postfix needs one stack slot per pending operand; texts of 255 characters need far fewer.
constexpr int kStackCapacity = 256;
constexpr uint32_t kSmallPowerLimit = 64;

// safePwr(a, n) for a whole 2 <= n <= kSmallPowerLimit: the loop as the program runs it.
inline Real small_power(Real a, uint32_t n)
{
    if (std::fabs(a) >= BigValue) return BigValue;
    if (a == 0) return 0;
    Real t = a;
    for (uint32_t i = 1; i < n && t < BigValue; ++i) t = t < PowerCap ? a * t : BigValue;
    return finite_or_marker(t);
}

bool depends_on_variables(const TreeRec* t)
{
    if (!t) return false;
    if (t->typ == NodeType::XNd || t->typ == NodeType::YNd) return true;
    return depends_on_variables(t->left.get()) ||
           (has_right_operand(t->typ) && depends_on_variables(t->right.get()));
}

// The tree walk of a part without variables: its value never changes.
Real fold(const TreeRec* t)
{
    if (!t) return BigValue;
    switch (t->typ) {
        case NodeType::NepNd:
            return Nepero;
        case NodeType::PiNd:
            return Pi;
        case NodeType::ConstNd:
            return t->rl;
        default:
            break;
    }
    const Real left = fold(t->left.get());
    const Real right = has_right_operand(t->typ) ? fold(t->right.get()) : 0;
    return apply_node(t->typ, left, right);
}

struct Operand {
    Mode right_mode;  // RightK, RightX or RightY
    Real k = 0;
};

class Compiler {
public:
    explicit Compiler(std::vector<Program::Instruction>& code) : code_(code) {}

    bool compile(const TreeRec* tree)
    {
        emit(tree);
        return max_depth_ < kStackCapacity;
    }

private:
    // A value that needs no code of its own: a constant part, x or y.
    static std::optional<Operand> simple(const TreeRec* t)
    {
        if (!depends_on_variables(t)) return Operand{RightK, fold(t)};
        if (t->typ == NodeType::XNd) return Operand{RightX};
        if (t->typ == NodeType::YNd) return Operand{RightY};
        return std::nullopt;
    }

    void add(uint8_t op, Real k = 0) { code_.push_back({op, k, 0, 0}); }

    void load(const Operand& operand)
    {
        add(operand.right_mode == RightK ? LoadK : (operand.right_mode == RightX ? LoadX : LoadY),
            operand.k);
        if (++depth_ > max_depth_) max_depth_ = depth_;
    }

    void emit(const TreeRec* t)
    {
        if (const auto operand = simple(t)) return load(*operand);
        if (!has_right_operand(t->typ)) {
            emit(t->left.get());
            return add(unary_op(t->typ));
        }
        if (const auto right = simple(t->right.get())) {
            emit(t->left.get());
            return emit_with_right(t->typ, *right);
        }
        if (const auto left = simple(t->left.get())) {
            emit(t->right.get());
            return emit_with_left(t->typ, *left);
        }
        emit(t->left.get());
        emit(t->right.get());
        add(binary_op(t->typ, Stack));
        --depth_;
    }

    void emit_with_right(NodeType typ, const Operand& right)
    {
        const bool small_whole = right.right_mode == RightK && right.k >= 2 &&
                                 right.k <= kSmallPowerLimit && right.k == std::trunc(right.k);
        if (typ == NodeType::PwrNd && small_whole) {
            add(PwrSmall);
            code_.back().count = static_cast<uint32_t>(right.k);
            return;
        }
        add(binary_op(typ, right.right_mode), right.k);
    }

    void emit_with_left(NodeType typ, const Operand& left)
    {
        if (typ == NodeType::PwrNd && left.right_mode == RightK && left.k > Tiny) {
            add(PwrOfBase, left.k);
            code_.back().ln_k = std::log(left.k);
            return;
        }
        const Mode mode = static_cast<Mode>(left.right_mode - RightK + LeftK);
        add(binary_op(typ, mode), left.k);
    }

    std::vector<Program::Instruction>& code_;
    int depth_ = 0;
    int max_depth_ = 0;
};

}  // namespace

Program::Program(const TreeRec* tree)
{
    if (!tree) return;
    Compiler compiler(code_);
    if (!compiler.compile(tree)) code_.clear();
}

#define KALVERA_UNARY(T)                       \
    case unary_op(NodeType::T):                \
        acc = apply_node(NodeType::T, acc, 0); \
        break;

#define KALVERA_BINARY(T)                         \
    case binary_op(NodeType::T, Stack):           \
        --sp;                                     \
        acc = apply_node(NodeType::T, *sp, acc);  \
        break;                                    \
    case binary_op(NodeType::T, RightK):          \
        acc = apply_node(NodeType::T, acc, in.k); \
        break;                                    \
    case binary_op(NodeType::T, RightX):          \
        acc = apply_node(NodeType::T, acc, x);    \
        break;                                    \
    case binary_op(NodeType::T, RightY):          \
        acc = apply_node(NodeType::T, acc, y);    \
        break;                                    \
    case binary_op(NodeType::T, LeftK):           \
        acc = apply_node(NodeType::T, in.k, acc); \
        break;                                    \
    case binary_op(NodeType::T, LeftX):           \
        acc = apply_node(NodeType::T, x, acc);    \
        break;                                    \
    case binary_op(NodeType::T, LeftY):           \
        acc = apply_node(NodeType::T, y, acc);    \
        break;

Real Program::Eval(Real x, Real y) const
{
    if (code_.empty()) return BigValue;
    Real stack[kStackCapacity];
    Real* sp = stack;
    Real acc = 0;
    for (const Instruction& in : code_) {
        switch (in.op) {
            case LoadK:
                *sp++ = acc;
                acc = in.k;
                break;
            case LoadX:
                *sp++ = acc;
                acc = x;
                break;
            case LoadY:
                *sp++ = acc;
                acc = y;
                break;
            case PwrSmall:
                acc = small_power(acc, in.count);
                break;
            case PwrOfBase:
                acc = safePwr_of_base(in.k, in.ln_k, acc);
                break;
                KALVERA_UNARY(AbsNd)
                KALVERA_UNARY(TanhNd)
                KALVERA_UNARY(CtnhNd)
                KALVERA_UNARY(SinhNd)
                KALVERA_UNARY(CoshNd)
                KALVERA_UNARY(TanNd)
                KALVERA_UNARY(AcosNd)
                KALVERA_UNARY(AsinNd)
                KALVERA_UNARY(AtanNd)
                KALVERA_UNARY(CosNd)
                KALVERA_UNARY(ExpNd)
                KALVERA_UNARY(sechNd)
                KALVERA_UNARY(CschNd)
                KALVERA_UNARY(secNd)
                KALVERA_UNARY(CscNd)
                KALVERA_UNARY(CtnNd)
                KALVERA_UNARY(LnNd)
                KALVERA_UNARY(SinNd)
                KALVERA_UNARY(SqrtNd)
                KALVERA_UNARY(PosNd)
                KALVERA_UNARY(NegNd)
                KALVERA_BINARY(MaxNd)
                KALVERA_BINARY(MinNd)
                KALVERA_BINARY(PlusNd)
                KALVERA_BINARY(MinusNd)
                KALVERA_BINARY(MulNd)
                KALVERA_BINARY(DivNd)
                KALVERA_BINARY(PwrNd)
            default:
                break;
        }
    }
    return finite_or_marker(acc);
}

#undef KALVERA_UNARY
#undef KALVERA_BINARY

}  // namespace Parse
