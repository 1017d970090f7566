#include "expr/eval.h"

#include <algorithm>
#include <limits>

#include "expr/program.h"

namespace Parse {
namespace {

// Beyond this many steps the loop's result comes from the closed form.
constexpr uint32_t kLoopBudget = 1'000'000;

// The exponent's whole value: |b| < BigValue < 2^100, so it fits exactly.
using StepCount = unsigned __int128;

Real reciprocal_if(bool negative_exponent, Real t)
{
    return negative_exponent ? finite_or_marker(1 / t) : t;
}

// The loop's result for bases so close to +-1 that it would run for ages: |a|^|b| with the loop's
// sign, or the cap where some positive product would reach 1E15 before the last step.
Real closed_form_power(Real a, Real b, StepCount n)
{
    const Real magnitude = std::fabs(a);
    Real t = 0;
    bool capped = false;
    if (magnitude > 1) {
        // The products t = a^j, j = 1 .. n-1, are tested against the cap; only positive ones are.
        StepCount last = n - 1;
        if (a < 0 && (last & 1)) --last;
        capped = last > 0 && std::pow(magnitude, static_cast<Real>(last)) >= PowerCap;
    }
    if (capped) {
        t = BigValue;
    } else {
        t = std::pow(magnitude, std::fabs(b));
        if (a < 0 && (n & 1)) t = -t;
    }
    return reciprocal_if(b < 0, t);
}

// Whether the loop would surely still run after kLoopBudget steps, judged from how far |t| has
// to travel (up to the cap, or down to where a product rounds back to itself) and how fast it
// goes. Near the border the loop itself runs against the budget.
bool surely_beyond_budget(Real a, StepCount n)
{
    constexpr Real margin = 1.1 * kLoopBudget;
    if (static_cast<Real>(n - 1) <= margin) return false;
    const Real magnitude = std::fabs(a);
    if (magnitude == 1) return false;  // stuck at the first step
    const Real rate = std::fabs(std::log(magnitude));
    // Subnormal products k * 2^-1074 stop shrinking where k * |a| rounds back to k.
    const Real stuck_units = magnitude > 0.5 ? 0.5 / (1 - magnitude) : 1;
    const Real distance =
        magnitude > 1
            ? std::log(PowerCap / magnitude)
            : std::log(magnitude) - std::log(stuck_units * std::numeric_limits<Real>::denorm_min());
    return distance / rate > margin;
}

// b whole and not 0, a not 0, both below BigValue in magnitude. The program's loop multiplies once
// per unit of b; here it stops as soon as a step leaves |t| unchanged (|a| = 1, or t stuck at 0 or
// at the smallest subnormal) and finishes by the parity of the steps left.
Real whole_power(Real a, Real b)
{
    const StepCount n = static_cast<StepCount>(std::fabs(b));
    if (surely_beyond_budget(a, n)) return closed_form_power(a, b, n);
    StepCount left = n - 1;
    Real t = a;
    for (uint32_t done = 0; left > 0 && t < BigValue; ++done) {
        if (done == kLoopBudget) return closed_form_power(a, b, n);
        const Real next = t < PowerCap ? a * t : BigValue;
        --left;
        if (std::fabs(next) == std::fabs(t)) {
            // Every further step keeps |t|; a negative base flips the sign each time.
            t = (a < 0 && (left & 1)) ? -next : next;
            break;
        }
        t = next;
    }
    return reciprocal_if(b < 0, t);
}

// e^(b ln a), capped.
Real fractional_power(Real ln_a, Real b)
{
    const Real v = std::exp(b * ln_a);
    return v >= BigValue ? BigValue : v;
}

Real walk(const TreeRec* t, Real x, Real y)
{
    if (!t) return BigValue;
    switch (t->typ) {
        case NodeType::XNd:
            return x;
        case NodeType::YNd:
            return y;
        case NodeType::NepNd:
            return Nepero;
        case NodeType::PiNd:
            return Pi;
        case NodeType::ConstNd:
            return t->rl;
        default:
            break;
    }
    const Real left = walk(t->left.get(), x, y);
    const Real right = has_right_operand(t->typ) ? walk(t->right.get(), x, y) : 0;
    return apply_node(t->typ, left, right);
}

}  // namespace

Real safePwr(Real a, Real b)
{
    if (std::fabs(a) >= BigValue || std::fabs(b) >= BigValue) return BigValue;
    if (a == 0) return 0;
    if (is_whole(b)) return b == 0 ? 1 : finite_or_marker(whole_power(a, b));
    if (a <= Tiny) return BigValue;
    return finite_or_marker(fractional_power(std::log(a), b));
}

Real safePwr_of_base(Real a, Real ln_a, Real b)
{
    if (std::fabs(a) >= BigValue || std::fabs(b) >= BigValue) return BigValue;
    if (a == 0) return 0;
    if (is_whole(b)) return b == 0 ? 1 : finite_or_marker(whole_power(a, b));
    if (a <= Tiny) return BigValue;
    return finite_or_marker(fractional_power(ln_a, b));
}

Real apply_node(NodeType typ, Real left, Real right)
{
    using enum NodeType;
    switch (typ) {
        case AbsNd:
            return apply<AbsNd>(left, right);
        case TanhNd:
            return apply<TanhNd>(left, right);
        case CtnhNd:
            return apply<CtnhNd>(left, right);
        case SinhNd:
            return apply<SinhNd>(left, right);
        case CoshNd:
            return apply<CoshNd>(left, right);
        case TanNd:
            return apply<TanNd>(left, right);
        case AcosNd:
            return apply<AcosNd>(left, right);
        case AsinNd:
            return apply<AsinNd>(left, right);
        case AtanNd:
            return apply<AtanNd>(left, right);
        case CosNd:
            return apply<CosNd>(left, right);
        case ExpNd:
            return apply<ExpNd>(left, right);
        case sechNd:
            return apply<sechNd>(left, right);
        case CschNd:
            return apply<CschNd>(left, right);
        case secNd:
            return apply<secNd>(left, right);
        case CscNd:
            return apply<CscNd>(left, right);
        case CtnNd:
            return apply<CtnNd>(left, right);
        case LnNd:
            return apply<LnNd>(left, right);
        case MaxNd:
            return apply<MaxNd>(left, right);
        case MinNd:
            return apply<MinNd>(left, right);
        case SinNd:
            return apply<SinNd>(left, right);
        case SqrtNd:
            return apply<SqrtNd>(left, right);
        case PosNd:
            return apply<PosNd>(left, right);
        case NegNd:
            return apply<NegNd>(left, right);
        case PlusNd:
            return apply<PlusNd>(left, right);
        case MinusNd:
            return apply<MinusNd>(left, right);
        case MulNd:
            return apply<MulNd>(left, right);
        case DivNd:
            return apply<DivNd>(left, right);
        case PwrNd:
            return apply<PwrNd>(left, right);
        default:
            return BigValue;  // leaves have no operation
    }
}

Real EvalTree(const TreeRec* t, Real x, Real y)
{
    return finite_or_marker(walk(t, x, y));
}

void Eval(const Tree& t, std::span<const Real> x, Real y, std::span<Real> out)
{
    if (t && t->compiled) return t->compiled->Eval(x, y, out);
    const std::size_t n = std::min(x.size(), out.size());
    for (std::size_t i = 0; i < n; ++i) out[i] = EvalTree(t, x[i], y);
}

Real Eval(const TreeRec* t, Real x, Real y)
{
    if (t && t->compiled) return t->compiled->Eval(x, y);
    return EvalTree(t, x, y);
}

}  // namespace Parse
