#pragma once
// Eval and the guarded maths routines: none of them ever stops the program. Undefined or too
// large values come out as +-BigValue, and no NaN or infinity ever leaves a routine. The small
// routines are inline because Eval runs once per sample of every graph.
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <span>

#include "expr/parse.h"

namespace Parse {

inline constexpr Real BigValue = 1e30;
inline constexpr Real Nepero = std::numbers::e;
inline constexpr Real Pi = std::numbers::pi;
inline constexpr Real HalfPi = std::numbers::pi / 2;
// The bound below which a divisor counts as zero, and the smallest base of a non-integer power.
inline constexpr Real Tiny = 1e-8;
// sqrt(BigValue) and ln(BigValue), precomputed.
inline constexpr Real SqrtBigValue = 1e15;
inline constexpr Real LnBigValue = 69.07755278982137;
// A product of the whole-power loop that reaches this is replaced by BigValue.
inline constexpr Real PowerCap = 1e15;

// The value of `t` at (x, y); 2D callers pass y = 0. An empty tree counts as undefined: BigValue.
// Runs the compiled form that ParseExpr keeps on the root, else walks the tree: the same bits.
Real Eval(const TreeRec* t, Real x, Real y);
inline Real Eval(const Tree& t, Real x, Real y)
{
    return Eval(t.get(), x, y);
}

// out[i] = Eval(t, x[i], y) for the first min(x.size(), out.size()) entries, many at a time.
void Eval(const Tree& t, std::span<const Real> x, Real y, std::span<Real> out);

// The tree walk itself, node by node.
Real EvalTree(const TreeRec* t, Real x, Real y);
inline Real EvalTree(const Tree& t, Real x, Real y)
{
    return EvalTree(t.get(), x, y);
}

// What every routine does with a result its guards did not catch: an infinity becomes +-BigValue
// by its sign, a NaN becomes -BigValue.
inline Real finite_or_marker(Real v)
{
    if (std::fabs(v) <= std::numeric_limits<Real>::max()) return v;  // false for infinities, NaN
    return v > 0 ? BigValue : -BigValue;
}

namespace detail {
inline Real sign(Real v)
{
    return v < 0 ? -1 : (v == 0 ? 0 : 1);
}
inline Real sq(Real v)
{
    return v * v;
}
}  // namespace detail

inline Real safeDiv(Real a, Real b)
{
    if ((-Tiny < b && b < Tiny) || std::fabs(a) == BigValue)
        return ((a > 0 && b > 0) || (a < 0 && b < 0)) ? BigValue : -BigValue;
    return finite_or_marker(a / b);
}

// b has no fractional part. Every double from 2^52 up is whole; below, the integer conversion is
// exact and quicker than a call of trunc. NaN is not whole.
inline bool is_whole(Real b)
{
    const Real magnitude = std::fabs(b);
    if (magnitude >= 0x1p52) return true;
    return magnitude < 0x1p52 && b == static_cast<Real>(static_cast<int64_t>(b));
}

// a to the power b. A whole b runs the program's multiplication loop (capped at 1E15), given in
// bounded time however large b is.
Real safePwr(Real a, Real b);
// safePwr for a base whose logarithm is known (a constant base): the same bits, one log fewer.
Real safePwr_of_base(Real a, Real ln_a, Real b);

inline Real Moltiplicazione(Real a, Real b)
{
    if (std::fabs(a) == BigValue || std::fabs(b) == BigValue)
        return detail::sign(a) == detail::sign(b) ? BigValue : -BigValue;
    return finite_or_marker(a * b);
}

// The marker wins whatever the signs.
inline Real Addizione(Real a, Real b)
{
    if (std::fabs(a) == BigValue || std::fabs(b) == BigValue) return BigValue;
    return finite_or_marker(a + b);
}

inline Real sottrazione(Real a, Real b)
{
    if (std::fabs(a) == BigValue || std::fabs(b) == BigValue) return BigValue;
    return finite_or_marker(a - b);
}

// The marker passes through unchanged, sign included.
inline Real safeSin(Real x)
{
    return std::fabs(x) == BigValue ? x : finite_or_marker(std::sin(x));
}
inline Real safeCos(Real x)
{
    return std::fabs(x) == BigValue ? x : finite_or_marker(std::cos(x));
}
inline Real safeTan(Real x)
{
    return safeDiv(std::sin(x), std::cos(x));
}

inline Real safeExp(Real x)
{
    return x < LnBigValue ? finite_or_marker(std::exp(x)) : BigValue;
}

inline Real Secante(Real x)
{
    const Real c = std::cos(x);
    return c == 0 ? BigValue : finite_or_marker(1 / c);
}

inline Real Cosecante(Real x)
{
    const Real s = std::sin(x);
    return s == 0 ? BigValue : finite_or_marker(1 / s);
}

inline Real Cotangente(Real x)
{
    const Real t = safeTan(x);
    if (t == 0) return BigValue;
    if (t == BigValue) return 0;
    return finite_or_marker(1 / t);
}

inline Real ArcSin(Real x)
{
    if (-1 < x && x < 1) return finite_or_marker(std::atan(x / std::sqrt((1 + x) * (1 - x))));
    if (x == 1) return HalfPi;
    if (x == -1) return -HalfPi;
    return BigValue;
}

inline Real ArcCos(Real x)
{
    if (x > 1 || x < -1) return BigValue;
    return finite_or_marker(HalfPi - ArcSin(x));
}

inline Real ArcCotan(Real x)
{
    return finite_or_marker(std::atan(x) + HalfPi);
}

// The tangent (not the arc tangent) of the quotient, and no square root: the program's formula.
inline Real ArcSec(Real x)
{
    const Real s = detail::sign(detail::sign(x) - 1);
    if (std::fabs(x) >= BigValue) return s * HalfPi;
    return finite_or_marker(safeTan(safeDiv(x, x * x - 1)) + s * HalfPi);
}

inline Real ArcCoSec(Real x)
{
    const Real c = (detail::sign(x) - 1) * HalfPi;
    if (std::fabs(x) >= BigValue) return c;
    return finite_or_marker(safeTan(safeDiv(x, x * x - 1)) + c);
}

inline Real IperbolicSin(Real x)
{
    return finite_or_marker((std::exp(x) - std::exp(-x)) / 2);
}
inline Real IperbolicCoSin(Real x)
{
    return finite_or_marker((std::exp(x) + std::exp(-x)) / 2);
}
inline Real IperbolicTan(Real x)
{
    return safeDiv(IperbolicSin(x), IperbolicCoSin(x));
}
inline Real IperbolicCoTan(Real x)
{
    return safeDiv(IperbolicCoSin(x), IperbolicSin(x));
}
inline Real SecanteIper(Real x)
{
    return safeDiv(1, IperbolicCoSin(x));
}
inline Real CosecanteIper(Real x)
{
    return safeDiv(1, IperbolicSin(x));
}

namespace detail {
// Keeps x * x from overflowing and the squared term below BigValue.
inline bool beyond_inverse_hyperbolic_range(Real x)
{
    return std::fabs(x) > SqrtBigValue || x * x > SqrtBigValue;
}
}  // namespace detail

// The inverse hyperbolics square ("sq") where a root might be expected: the program's formulas.
inline Real ArcSinIper(Real x)
{
    if (detail::beyond_inverse_hyperbolic_range(x)) return BigValue;
    return finite_or_marker(std::log(x + detail::sq(x * x + 1)));
}

inline Real ArcCosIper(Real x)
{
    if (detail::beyond_inverse_hyperbolic_range(x)) return BigValue;
    return finite_or_marker(std::log(x + detail::sq(x * x - 1)));
}

inline Real ArcSecIper(Real x)
{
    if (detail::beyond_inverse_hyperbolic_range(x)) return BigValue;
    return finite_or_marker(std::log(safeDiv(detail::sq(1 - x * x) + 1, x)));
}

inline Real ArcCscIper(Real x)
{
    if (detail::beyond_inverse_hyperbolic_range(x)) return BigValue;
    return finite_or_marker(std::log(detail::sign(x) * safeDiv(detail::sq(x * x + 1) + 1, x)));
}

inline Real ArcTanIper(Real x)
{
    return finite_or_marker(std::log(safeDiv(1 + x, 1 - x)) / 2);
}
inline Real ArcCtnIper(Real x)
{
    return finite_or_marker(std::log(safeDiv(x + 1, x - 1)) / 2);
}

// 33 is the largest n whose factorial the 6-byte real holds.
inline Real safeFatt(int16_t n)
{
    if (n > 33) return BigValue;
    Real product = 1;
    for (int i = 2; i <= n; ++i) product *= i;
    return product;
}

// One node with its operands already computed (right is ignored by one-operand nodes). The tree
// walk and the compiled form both go through it, so they give the same bits.
template <NodeType T>
inline Real apply(Real left, Real right)
{
    using enum NodeType;
    if constexpr (T == AbsNd)
        return std::fabs(left);
    else if constexpr (T == TanhNd)
        return IperbolicTan(left);
    else if constexpr (T == CtnhNd)
        return IperbolicCoTan(left);
    else if constexpr (T == SinhNd)
        return IperbolicSin(left);
    else if constexpr (T == CoshNd)
        return IperbolicCoSin(left);
    else if constexpr (T == TanNd)
        return safeTan(left);
    else if constexpr (T == AcosNd)
        return ArcCos(left);
    else if constexpr (T == AsinNd)
        return ArcSin(left);
    else if constexpr (T == AtanNd)
        return std::atan(left);
    else if constexpr (T == CosNd)
        return safeCos(left);
    else if constexpr (T == ExpNd)
        return finite_or_marker(std::exp(left));
    else if constexpr (T == sechNd)
        return SecanteIper(left);
    else if constexpr (T == CschNd)
        return CosecanteIper(left);
    else if constexpr (T == secNd)
        return Secante(left);
    else if constexpr (T == CscNd)
        return Cosecante(left);
    else if constexpr (T == CtnNd)
        return Cotangente(left);
    else if constexpr (T == LnNd)
        return left > 0 ? std::log(left) : -BigValue;
    else if constexpr (T == MaxNd)
        return left > right ? left : right;
    else if constexpr (T == MinNd)
        return left < right ? left : right;
    else if constexpr (T == SinNd)
        return safeSin(left);
    else if constexpr (T == SqrtNd)
        return left < 0 ? BigValue : std::sqrt(left);
    else if constexpr (T == PosNd)
        return left;
    else if constexpr (T == NegNd)
        return -left;
    else if constexpr (T == PlusNd)
        return Addizione(left, right);
    else if constexpr (T == MinusNd)
        return sottrazione(left, right);
    else if constexpr (T == MulNd)
        return Moltiplicazione(left, right);
    else if constexpr (T == DivNd)
        return safeDiv(left, right);
    else if constexpr (T == PwrNd)
        return safePwr(left, right);
    else
        return BigValue;  // leaves have no operation
}

Real apply_node(NodeType typ, Real left, Real right);

// Whether a node of this type has a second operand.
constexpr bool has_right_operand(NodeType typ)
{
    return typ == NodeType::MaxNd || typ == NodeType::MinNd ||
           (typ >= NodeType::PlusNd && typ <= NodeType::PwrNd);
}

constexpr bool is_leaf(NodeType typ)
{
    return typ >= NodeType::XNd;
}

}  // namespace Parse
