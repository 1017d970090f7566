#include "expr/program.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "expr/eval.h"

namespace Parse {
namespace {

// Where an operation finds its operands. "Acc" is the value computed last; "Stack" the one
// before it. K is the instruction's constant, X and Y the variables. Modes from KX on need no
// computed operand at all and start a new pending value.
enum Mode : uint8_t {
    Stack,         // binary: (pending, acc)
    StackSwapped,  // binary: (acc, pending), when the right operand was computed first
    RightK,
    RightX,
    RightY,  // binary: (acc, operand)
    LeftK,
    LeftX,
    LeftY,  // binary: (operand, acc)
    KX,
    KY,
    XK,
    XX,
    XY,
    YK,
    YX,
    YY,  // binary of two simple operands
    kBinaryModes,
};

// A unary operation works on acc, or on a variable and starts a new pending value.
enum UnaryMode : uint8_t { Acc, OfX, OfY, kUnaryModes };

enum Op : uint8_t { LoadK, LoadX, LoadY, PwrOfBase, PwrSmall, PwrSmallX, PwrSmallY, kFirstUnary };

constexpr int kUnaryTypes = static_cast<int>(NodeType::NegNd) + 1;
constexpr int kFirstBinary = kFirstUnary + kUnaryTypes * kUnaryModes;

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

constexpr uint8_t unary_op(NodeType typ, int mode)
{
    return static_cast<uint8_t>(kFirstUnary + static_cast<int>(typ) * kUnaryModes + mode);
}

constexpr uint8_t binary_op(NodeType typ, int mode)
{
    return static_cast<uint8_t>(kFirstBinary + binary_index(typ) * kBinaryModes + mode);
}

static_assert(kFirstBinary + 7 * kBinaryModes <= 256, "operations must fit a byte");

constexpr bool starts_new_value(uint8_t op, uint8_t mode)
{
    if (op == LoadK || op == LoadX || op == LoadY || op == PwrSmallX || op == PwrSmallY)
        return true;
    if (op >= kFirstBinary) return mode >= KX;
    if (op >= kFirstUnary) return mode != Acc;
    return false;
}

// Postfix needs one slot per pending value; with the larger operand first, a tree needs more than
// 64 only beyond 2^63 nodes.
constexpr int kStackCapacity = 64;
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

enum class Kind : uint8_t { K, X, Y };

struct Operand {
    Kind kind = Kind::K;
    Real k = 0;
};

bool small_whole(const Operand& o)
{
    return o.kind == Kind::K && o.k >= 2 && o.k <= kSmallPowerLimit && o.k == std::trunc(o.k);
}

class Compiler {
public:
    explicit Compiler(std::vector<Program::Instruction>& code) : code_(code) {}

    // The most values pending at once. The operand that needs more goes first, so this grows
    // with the logarithm of the tree's size at worst.
    int compile(const TreeRec* tree)
    {
        analyse(tree);
        emit(tree, 0);
        return max_depth_;
    }

private:
    // What the compiler asks of every part, worked out once per node and kept in pre-order: a
    // node's left operand follows it, its right operand follows the left one's whole part.
    struct Facts {
        bool variables = false;  // depends on x or y
        Real value = 0;          // its constant value when it does not
        int need = 1;            // values pending at most while it is computed
        int size = 1;            // nodes in the part, a missing operand counted as one
    };

    int left_of(int at) const { return at + 1; }
    int right_of(int at) const { return at + 1 + facts_[at + 1].size; }

    int analyse(const TreeRec* t)
    {
        const int at = static_cast<int>(facts_.size());
        facts_.emplace_back();
        if (!t) {
            facts_[at].value = BigValue;  // a missing operand reads as BigValue
            return at;
        }
        Facts f;
        switch (t->typ) {
            case NodeType::XNd:
            case NodeType::YNd:
                f.variables = true;
                break;
            case NodeType::NepNd:
                f.value = Nepero;
                break;
            case NodeType::PiNd:
                f.value = Pi;
                break;
            case NodeType::ConstNd:
                f.value = t->rl;
                break;
            default: {
                const bool binary = has_right_operand(t->typ);
                const int left = analyse(t->left.get());
                const int right = binary ? analyse(t->right.get()) : -1;
                const Facts& l = facts_[left];
                f.variables = l.variables || (binary && facts_[right].variables);
                if (!f.variables)
                    f.value = apply_node(t->typ, l.value, binary ? facts_[right].value : 0);
                f.size = 1 + l.size + (binary ? facts_[right].size : 0);
                break;
            }
        }
        facts_[at] = f;
        if (f.variables && !is_leaf(t->typ)) facts_[at].need = count_need(t, at);
        return at;
    }

    // A value that needs no code of its own: a constant part, x or y.
    std::optional<Operand> simple(const TreeRec* t, int at) const
    {
        if (!facts_[at].variables) return Operand{Kind::K, facts_[at].value};
        if (t->typ == NodeType::XNd) return Operand{Kind::X};
        if (t->typ == NodeType::YNd) return Operand{Kind::Y};
        return std::nullopt;
    }

    // How many values are pending at most while a part with variables is computed.
    int count_need(const TreeRec* t, int at) const
    {
        const int left = left_of(at);
        if (!has_right_operand(t->typ)) return facts_[left].need;
        const int right = right_of(at);
        const bool left_simple = simple(t->left.get(), left).has_value();
        const bool right_simple = simple(t->right.get(), right).has_value();
        if (left_simple && right_simple) return 1;
        if (right_simple) return facts_[left].need;
        if (left_simple) return facts_[right].need;
        const int l = facts_[left].need;
        const int r = facts_[right].need;
        return l == r ? l + 1 : std::max(l, r);
    }

    Program::Instruction& add(uint8_t op, NodeType typ, uint8_t mode, Real k = 0)
    {
        code_.push_back({op, typ, mode, 0, k, 0});
        if (starts_new_value(op, mode)) {
            if (++depth_ > max_depth_) max_depth_ = depth_;
        }
        return code_.back();
    }

    void emit(const TreeRec* t, int at)
    {
        if (const auto operand = simple(t, at)) {
            const uint8_t op =
                operand->kind == Kind::K ? LoadK : (operand->kind == Kind::X ? LoadX : LoadY);
            add(op, NodeType::ConstNd, 0, operand->k);
            return;
        }
        const TreeRec* left_tree = t->left.get();
        if (!has_right_operand(t->typ)) return emit_unary(t->typ, left_tree, left_of(at));
        const TreeRec* right_tree = t->right.get();
        const auto left = simple(left_tree, left_of(at));
        const auto right = simple(right_tree, right_of(at));
        if (left && right) return emit_both_simple(t->typ, *left, *right);
        if (right) {
            emit(left_tree, left_of(at));
            return emit_right_simple(t->typ, *right);
        }
        if (left) {
            emit(right_tree, right_of(at));
            return emit_left_simple(t->typ, *left);
        }
        if (facts_[right_of(at)].need > facts_[left_of(at)].need) {
            emit(right_tree, right_of(at));
            emit(left_tree, left_of(at));
            add(binary_op(t->typ, StackSwapped), t->typ, StackSwapped);
        } else {
            emit(left_tree, left_of(at));
            emit(right_tree, right_of(at));
            add(binary_op(t->typ, Stack), t->typ, Stack);
        }
        --depth_;
    }

    // The operand of a unary node with variables is either computed or a variable itself.
    void emit_unary(NodeType typ, const TreeRec* operand, int at)
    {
        if (operand->typ == NodeType::XNd || operand->typ == NodeType::YNd) {
            const int mode = operand->typ == NodeType::XNd ? OfX : OfY;
            add(unary_op(typ, mode), typ, static_cast<uint8_t>(mode));
            return;
        }
        emit(operand, at);
        add(unary_op(typ, Acc), typ, Acc);
    }

    void emit_both_simple(NodeType typ, const Operand& left, const Operand& right)
    {
        if (typ == NodeType::PwrNd && small_whole(right)) {
            add(left.kind == Kind::X ? PwrSmallX : PwrSmallY, typ, 0).count =
                static_cast<uint32_t>(right.k);
            return;
        }
        static constexpr Mode modes[3][3] = {
            {Stack, KX, KY}, {XK, XX, XY}, {YK, YX, YY}};  // [left][right]; K K never occurs
        const Mode mode = modes[static_cast<int>(left.kind)][static_cast<int>(right.kind)];
        add(binary_op(typ, mode), typ, mode, left.kind == Kind::K ? left.k : right.k);
    }

    void emit_right_simple(NodeType typ, const Operand& right)
    {
        if (typ == NodeType::PwrNd && small_whole(right)) {
            add(PwrSmall, typ, 0).count = static_cast<uint32_t>(right.k);
            return;
        }
        const Mode mode = static_cast<Mode>(RightK + static_cast<int>(right.kind));
        add(binary_op(typ, mode), typ, mode, right.k);
    }

    void emit_left_simple(NodeType typ, const Operand& left)
    {
        if (typ == NodeType::PwrNd && left.kind == Kind::K && left.k > Tiny) {
            // k^(-u): the negation goes into the power, a pass fewer over a block.
            uint8_t negated = 0;
            if (!code_.empty() && code_.back().op == unary_op(NodeType::NegNd, Acc)) {
                code_.pop_back();
                negated = 1;
            }
            add(PwrOfBase, typ, negated, left.k).ln_k = std::log(left.k);
            return;
        }
        const Mode mode = static_cast<Mode>(LeftK + static_cast<int>(left.kind));
        add(binary_op(typ, mode), typ, mode, left.k);
    }

    std::vector<Program::Instruction>& code_;
    std::vector<Facts> facts_;
    int depth_ = 0;
    int max_depth_ = 0;
};

// The arithmetic routines written as selections instead of branches, so that a block of them
// runs in vector registers. Same results, bit for bit, as the routines themselves.
inline Real select_finite(Real v)
{
    const Real marker = v > 0 ? BigValue : -BigValue;
    return std::fabs(v) <= std::numeric_limits<Real>::max() ? v : marker;
}

inline bool is_marker(Real v)
{
    return std::fabs(v) == BigValue;
}

inline Real select_sum(Real a, Real b)
{
    const Real sum = select_finite(a + b);
    return (is_marker(a) | is_marker(b)) ? BigValue : sum;
}

inline Real select_difference(Real a, Real b)
{
    const Real difference = select_finite(a - b);
    return (is_marker(a) | is_marker(b)) ? BigValue : difference;
}

inline Real select_product(Real a, Real b)
{
    // sign(a) = sign(b): the same of "negative", "zero" and "anything else" (NaN included).
    const bool same_sign = ((a < 0) == (b < 0)) & ((a == 0) == (b == 0));
    const Real marker = same_sign ? BigValue : -BigValue;
    const Real product = select_finite(a * b);
    return (is_marker(a) | is_marker(b)) ? marker : product;
}

inline Real select_quotient(Real a, Real b)
{
    const bool positive = ((a > 0) & (b > 0)) | ((a < 0) & (b < 0));
    const Real marker = positive ? BigValue : -BigValue;
    const Real quotient = select_finite(a / b);
    return (((-Tiny < b) & (b < Tiny)) | is_marker(a)) ? marker : quotient;
}

// Values per block: enough to spread the cost of going through the program over many, few
// enough that the blocks in use stay in the first-level cache.
constexpr int kBlockLimit = 512;

// An operand of a block operation: a block of values, or one value for every lane.
struct Lane {
    const Real* values = nullptr;
    Real k = 0;
};

template <bool Scalar>
inline Real lane(const Lane& operand, int i)
{
    if constexpr (Scalar) return operand.k;
    return operand.values[i];
}

// One operation over a block of values: dst[i] = op(left[i], right[i]). dst may be an operand.
template <NodeType T, bool LeftScalar, bool RightScalar>
void lanes(Real* dst, Lane left, Lane right, int n)
{
    using enum NodeType;
    for (int i = 0; i < n; ++i) {
        const Real l = lane<LeftScalar>(left, i);
        const Real r = lane<RightScalar>(right, i);
        if constexpr (T == PlusNd)
            dst[i] = select_sum(l, r);
        else if constexpr (T == MinusNd)
            dst[i] = select_difference(l, r);
        else if constexpr (T == MulNd)
            dst[i] = select_product(l, r);
        else if constexpr (T == DivNd)
            dst[i] = select_quotient(l, r);
        else
            dst[i] = apply<T>(l, r);
    }
}

template <bool L, bool R>
void run_lanes(NodeType typ, Real* dst, Lane left, Lane right, int n)
{
    using enum NodeType;
    switch (typ) {
        case AbsNd:
            return lanes<AbsNd, L, R>(dst, left, right, n);
        case TanhNd:
            return lanes<TanhNd, L, R>(dst, left, right, n);
        case CtnhNd:
            return lanes<CtnhNd, L, R>(dst, left, right, n);
        case SinhNd:
            return lanes<SinhNd, L, R>(dst, left, right, n);
        case CoshNd:
            return lanes<CoshNd, L, R>(dst, left, right, n);
        case TanNd:
            return lanes<TanNd, L, R>(dst, left, right, n);
        case AcosNd:
            return lanes<AcosNd, L, R>(dst, left, right, n);
        case AsinNd:
            return lanes<AsinNd, L, R>(dst, left, right, n);
        case AtanNd:
            return lanes<AtanNd, L, R>(dst, left, right, n);
        case CosNd:
            return lanes<CosNd, L, R>(dst, left, right, n);
        case ExpNd:
            return lanes<ExpNd, L, R>(dst, left, right, n);
        case sechNd:
            return lanes<sechNd, L, R>(dst, left, right, n);
        case CschNd:
            return lanes<CschNd, L, R>(dst, left, right, n);
        case secNd:
            return lanes<secNd, L, R>(dst, left, right, n);
        case CscNd:
            return lanes<CscNd, L, R>(dst, left, right, n);
        case CtnNd:
            return lanes<CtnNd, L, R>(dst, left, right, n);
        case LnNd:
            return lanes<LnNd, L, R>(dst, left, right, n);
        case MaxNd:
            return lanes<MaxNd, L, R>(dst, left, right, n);
        case MinNd:
            return lanes<MinNd, L, R>(dst, left, right, n);
        case SinNd:
            return lanes<SinNd, L, R>(dst, left, right, n);
        case SqrtNd:
            return lanes<SqrtNd, L, R>(dst, left, right, n);
        case PosNd:
            return lanes<PosNd, L, R>(dst, left, right, n);
        case NegNd:
            return lanes<NegNd, L, R>(dst, left, right, n);
        case PlusNd:
            return lanes<PlusNd, L, R>(dst, left, right, n);
        case MinusNd:
            return lanes<MinusNd, L, R>(dst, left, right, n);
        case MulNd:
            return lanes<MulNd, L, R>(dst, left, right, n);
        case DivNd:
            return lanes<DivNd, L, R>(dst, left, right, n);
        case PwrNd:
            return lanes<PwrNd, L, R>(dst, left, right, n);
        default:
            return;
    }
}

void run_lanes(NodeType typ, Real* dst, Lane left, bool left_scalar, Lane right, bool right_scalar,
               int n)
{
    if (left_scalar && right_scalar) return run_lanes<true, true>(typ, dst, left, right, n);
    if (left_scalar) return run_lanes<true, false>(typ, dst, left, right, n);
    if (right_scalar) return run_lanes<false, true>(typ, dst, left, right, n);
    run_lanes<false, false>(typ, dst, left, right, n);
}

// Two lanes at a time in the vector registers every x86-64 has. The compiler does not turn the
// guarded loops into vector code by itself: it moves a product that only one choice uses into
// a branch, and may not take it out again, as the product might raise a floating-point flag.
using Pair = Real __attribute__((vector_size(2 * sizeof(Real))));
using PairMask = int64_t __attribute__((vector_size(2 * sizeof(Real))));

inline Pair load_pair(const Real* p)
{
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store_pair(Real* p, Pair v)
{
    std::memcpy(p, &v, sizeof v);
}

inline Pair both(Real v)
{
    return Pair{v, v};
}

// m is a comparison's result: every bit of a lane set, or none.
inline Pair pick(PairMask m, Pair a, Pair b)
{
    return reinterpret_cast<Pair>((m & reinterpret_cast<PairMask>(a)) |
                                  (~m & reinterpret_cast<PairMask>(b)));
}

inline Pair magnitude(Pair v)
{
    const PairMask sign = {std::numeric_limits<int64_t>::min(),
                           std::numeric_limits<int64_t>::min()};
    return reinterpret_cast<Pair>(reinterpret_cast<PairMask>(v) & ~sign);
}

// select_finite for two lanes.
inline Pair finite_pair(Pair v)
{
    const Pair marker = pick(v > 0, both(BigValue), both(-BigValue));
    return pick(magnitude(v) <= std::numeric_limits<Real>::max(), v, marker);
}

// small_power for two lanes: the loop's steps as selections. A product that has reached
// BigValue stays, as the loop stops there.
inline Pair small_power_pair(Pair a, uint32_t count)
{
    Pair t = a;
    for (uint32_t step = 1; step < count; ++step) {
        const Pair next = pick(t < PowerCap, a * t, both(BigValue));
        t = pick(t < BigValue, next, t);
    }
    const Pair result = pick(a == 0, both(0), finite_pair(t));
    return pick(magnitude(a) >= BigValue, both(BigValue), result);
}

void small_power_lanes(Real* dst, const Real* base, uint32_t count, int n)
{
    int i = 0;
    if (count == 2) {
        for (; i + 2 <= n; i += 2) store_pair(dst + i, small_power_pair(load_pair(base + i), 2));
    } else if (count == 3) {
        for (; i + 2 <= n; i += 2) store_pair(dst + i, small_power_pair(load_pair(base + i), 3));
    } else {
        for (; i + 2 <= n; i += 2)
            store_pair(dst + i, small_power_pair(load_pair(base + i), count));
    }
    if (i < n) dst[i] = small_power(base[i], count);
}

// is_whole for two lanes. Below 2^52, adding and taking away 2^52 rounds to a whole number,
// which equals the value exactly when it is whole; from 2^52 up every value is whole.
inline PairMask whole_pair(Pair b)
{
    const Pair m = magnitude(b);
    const Pair rounded = (m + 0x1p52) - 0x1p52;
    return (m >= 0x1p52) | (rounded == m);
}

// safePwr(k, b) of a constant base k > 1E-8 over a block, of -b where negated. A fractional b, the
// usual case, is e^(b ln k): the products first, two lanes at a time, then the calls of exp alone,
// then the guards. The rest of the lanes go through the routine afterwards.
void power_of_base_lanes(Real* b, Real k, Real ln_k, bool negated, int n)
{
    Real e[kBlockLimit];
    bool all_usual = std::fabs(k) < BigValue;
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        Pair v = load_pair(b + i);
        if (negated) {
            v = -v;
            store_pair(b + i, v);  // the exponent, should the routine be needed
        }
        const PairMask unusual = ~(magnitude(v) < BigValue) | whole_pair(v);
        all_usual &= (unusual[0] | unusual[1]) == 0;
        store_pair(e + i, v * ln_k);
    }
    for (int j = 0; j < i; ++j) e[j] = std::exp(e[j]);
    if (all_usual) {
        for (int j = 0; j + 2 <= i; j += 2) {
            const Pair v = load_pair(e + j);
            store_pair(b + j, finite_pair(pick(v >= BigValue, both(BigValue), v)));
        }
    } else {
        for (int j = 0; j < i; ++j) b[j] = safePwr_of_base(k, ln_k, b[j]);
    }
    if (i < n) b[i] = safePwr_of_base(k, ln_k, negated ? -b[i] : b[i]);
}

// The calls of a maths routine over a block, nothing else in the loop: every vector register
// is lost at a call, so guards kept in the same loop would be reloaded for every value.
template <class Routine>
void call_lanes(Real* dst, const Real* src, int n, Routine routine)
{
    for (int i = 0; i < n; ++i) dst[i] = routine(src[i]);
}

// safeSin, safeCos and ln over a block: the calls first, then their guards two lanes at a time.
// dst may be src; typ is one that calls_and_guards.
void call_and_guard_lanes(NodeType typ, Real* dst, const Real* src, int n)
{
    Real value[kBlockLimit];
    const int pairs = n & ~1;
    if (typ == NodeType::SinNd || typ == NodeType::CosNd) {
        if (typ == NodeType::SinNd)
            call_lanes(value, src, pairs, [](Real v) { return std::sin(v); });
        else
            call_lanes(value, src, pairs, [](Real v) { return std::cos(v); });
        for (int i = 0; i < pairs; i += 2) {
            const Pair v = load_pair(src + i);
            store_pair(dst + i,
                       pick(magnitude(v) == BigValue, v, finite_pair(load_pair(value + i))));
        }
    } else if (typ == NodeType::LnNd) {
        call_lanes(value, src, pairs, [](Real v) { return std::log(v); });
        for (int i = 0; i < pairs; i += 2) {
            const Pair v = load_pair(src + i);
            store_pair(dst + i, pick(v > 0, load_pair(value + i), both(-BigValue)));
        }
    }
    if (pairs < n) dst[pairs] = apply_node(typ, src[pairs], 0);
}

bool calls_and_guards(NodeType typ)
{
    return typ == NodeType::SinNd || typ == NodeType::CosNd || typ == NodeType::LnNd;
}

// Whether an operation's block values are always finite, so that none needs the last check.
bool always_finite(const Program::Instruction& in)
{
    using enum NodeType;
    if (in.op == PwrSmall || in.op == PwrSmallX || in.op == PwrSmallY) return true;
    if (in.op >= kFirstBinary)
        return in.typ == PlusNd || in.typ == MinusNd || in.typ == MulNd || in.typ == DivNd ||
               in.typ == PwrNd;
    return in.op >= kFirstUnary && (in.typ == SinNd || in.typ == CosNd);
}

constexpr int kBlock = kBlockLimit;
// Pending values a block evaluation holds (32 KB); deeper programs, beyond any 255-character
// text, run value by value.
constexpr int kBlockSlots = 8;

}  // namespace

Program::Program(const TreeRec* tree)
{
    if (!tree) return;
    Compiler compiler(code_);
    depth_ = compiler.compile(tree);
    if (depth_ > kStackCapacity) code_.clear();  // beyond any tree that fits in memory
}

#define KALVERA_UNARY(T)                  \
    case unary_op(NodeType::T, Acc):      \
        acc = apply<NodeType::T>(acc, 0); \
        break;                            \
    case unary_op(NodeType::T, OfX):      \
        *sp++ = acc;                      \
        acc = apply<NodeType::T>(x, 0);   \
        break;                            \
    case unary_op(NodeType::T, OfY):      \
        *sp++ = acc;                      \
        acc = apply<NodeType::T>(y, 0);   \
        break;

#define KALVERA_BOTH(T, MODE, L, R)     \
    case binary_op(NodeType::T, MODE):  \
        *sp++ = acc;                    \
        acc = apply<NodeType::T>(L, R); \
        break;

#define KALVERA_BINARY(T)                      \
    case binary_op(NodeType::T, Stack):        \
        --sp;                                  \
        acc = apply<NodeType::T>(*sp, acc);    \
        break;                                 \
    case binary_op(NodeType::T, StackSwapped): \
        --sp;                                  \
        acc = apply<NodeType::T>(acc, *sp);    \
        break;                                 \
    case binary_op(NodeType::T, RightK):       \
        acc = apply<NodeType::T>(acc, in.k);   \
        break;                                 \
    case binary_op(NodeType::T, RightX):       \
        acc = apply<NodeType::T>(acc, x);      \
        break;                                 \
    case binary_op(NodeType::T, RightY):       \
        acc = apply<NodeType::T>(acc, y);      \
        break;                                 \
    case binary_op(NodeType::T, LeftK):        \
        acc = apply<NodeType::T>(in.k, acc);   \
        break;                                 \
    case binary_op(NodeType::T, LeftX):        \
        acc = apply<NodeType::T>(x, acc);      \
        break;                                 \
    case binary_op(NodeType::T, LeftY):        \
        acc = apply<NodeType::T>(y, acc);      \
        break;                                 \
        KALVERA_BOTH(T, KX, in.k, x)           \
        KALVERA_BOTH(T, KY, in.k, y)           \
        KALVERA_BOTH(T, XK, x, in.k)           \
        KALVERA_BOTH(T, XX, x, x)              \
        KALVERA_BOTH(T, XY, x, y)              \
        KALVERA_BOTH(T, YK, y, in.k)           \
        KALVERA_BOTH(T, YX, y, x)              \
        KALVERA_BOTH(T, YY, y, y)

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
            case PwrOfBase:
                acc = safePwr_of_base(in.k, in.ln_k, in.mode ? -acc : acc);
                break;
            case PwrSmall:
                acc = small_power(acc, in.count);
                break;
            case PwrSmallX:
                *sp++ = acc;
                acc = small_power(x, in.count);
                break;
            case PwrSmallY:
                *sp++ = acc;
                acc = small_power(y, in.count);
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
                __builtin_unreachable();  // the compiler emits no other operation
        }
    }
    return finite_or_marker(acc);
}

#undef KALVERA_UNARY
#undef KALVERA_BOTH
#undef KALVERA_BINARY

void Program::Eval(std::span<const Real> xs, Real y, std::span<Real> out) const
{
    const std::size_t n = std::min(xs.size(), out.size());
    if (code_.empty() || depth_ > kBlockSlots) {
        for (std::size_t i = 0; i < n; ++i) out[i] = Eval(xs[i], y);
        return;
    }
    Real slot[kBlockSlots][kBlock];
    // With out apart from x, the last operation writes into out; x in place is read to the end.
    const auto address = [](const Real* p) { return reinterpret_cast<std::uintptr_t>(p); };
    const bool apart = address(out.data() + n) <= address(xs.data()) ||
                       address(xs.data() + n) <= address(out.data());
    const Instruction* const last = apart ? &code_.back() : nullptr;
    for (std::size_t start = 0; start < n; start += kBlock) {
        const int m = static_cast<int>(std::min<std::size_t>(kBlock, n - start));
        const Real* x = xs.data() + start;
        Real* const result = out.data() + start;
        int top = -1;            // the slot of acc
        bool in_result = false;  // the last operation wrote straight into out
        for (const Instruction& in : code_) {
            // y is the same in every lane; so is a constant.
            const auto simple = [&](int kind, bool& scalar) {
                scalar = kind != 1;
                return kind == 0 ? Lane{nullptr, in.k} : (kind == 1 ? Lane{x} : Lane{nullptr, y});
            };
            // Where an operation puts its values: the last one saves a copy by writing into out.
            const auto target = [&](int at) {
                in_result = &in == last;
                return in_result ? result : slot[at];
            };
            if (in.op == LoadK || in.op == LoadY) {
                std::fill_n(target(++top), m, in.op == LoadK ? in.k : y);
            } else if (in.op == LoadX) {
                std::copy_n(x, m, target(++top));
            } else if (in.op == PwrOfBase) {
                power_of_base_lanes(slot[top], in.k, in.ln_k, in.mode != 0, m);
            } else if (in.op == PwrSmall || in.op == PwrSmallX) {
                const Real* base = in.op == PwrSmall ? slot[top] : x;
                if (in.op != PwrSmall) ++top;
                small_power_lanes(target(top), base, in.count, m);
            } else if (in.op == PwrSmallY) {
                std::fill_n(target(++top), m, small_power(y, in.count));
            } else if (in.op < kFirstBinary && in.mode != OfY && calls_and_guards(in.typ)) {
                const Real* operand = in.mode == Acc ? slot[top] : x;
                if (in.mode != Acc) ++top;
                call_and_guard_lanes(in.typ, target(top), operand, m);
            } else if (in.op < kFirstBinary) {
                bool scalar = false;
                const Lane operand = in.mode == Acc ? Lane{slot[top]} : simple(in.mode, scalar);
                if (in.mode != Acc) ++top;
                run_lanes(in.typ, target(top), operand, scalar, operand, scalar, m);
            } else {
                Lane left;
                Lane right;
                bool left_scalar = false;
                bool right_scalar = false;
                if (in.mode == Stack || in.mode == StackSwapped) {
                    --top;
                    left = Lane{slot[top]};
                    right = Lane{slot[top + 1]};
                    if (in.mode == StackSwapped) std::swap(left, right);
                } else if (in.mode <= RightY) {
                    left = Lane{slot[top]};
                    right = simple(in.mode - RightK, right_scalar);
                } else if (in.mode <= LeftY) {
                    left = simple(in.mode - LeftK, left_scalar);
                    right = Lane{slot[top]};
                } else {
                    static constexpr int kinds[][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 1},
                                                       {1, 2}, {2, 0}, {2, 1}, {2, 2}};
                    left = simple(kinds[in.mode - KX][0], left_scalar);
                    right = simple(kinds[in.mode - KX][1], right_scalar);
                    ++top;
                }
                run_lanes(in.typ, target(top), left, left_scalar, right, right_scalar, m);
            }
        }
        if (!in_result)
            for (int i = 0; i < m; ++i) result[i] = finite_or_marker(slot[top][i]);
        else if (!always_finite(*last))
            for (int i = 0; i < m; ++i) result[i] = finite_or_marker(result[i]);
    }
}

}  // namespace Parse
