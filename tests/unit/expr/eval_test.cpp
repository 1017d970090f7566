/*
 * Pins down the guarded arithmetic and the evaluation of expressions built on it, mostly by exact
 * equality of doubles. BigValue, with either sign, is the marker for results that overflow or are
 * undefined, and much of the work here is to fix which sign comes out and how later operations
 * pass it on. Powers get the closest look: plain multiplication loops serve as references for the
 * fast routine, and time bounds make sure that huge exponents end. The last tests parse a text and
 * evaluate its tree, so they depend on the parser as well.
 */
#include "expr/eval.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "expr/parse.h"
#include "expr/program.h"

namespace {

using namespace Parse;

constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

TEST(Constants, AreTheNearestDoubles)
{
    EXPECT_EQ(BigValue, 1e30);
    EXPECT_EQ(Nepero, 2.718281828459045);
    // The derived constants must equal the library's results to the last bit. ln(1e30) is about
    // 69.08, which agrees with the rows below where safeExp still gives a number for 69 and the
    // marker for 70.
    EXPECT_EQ(LnBigValue, std::log(BigValue));
    EXPECT_EQ(SqrtBigValue, std::sqrt(BigValue));
}

TEST(SafeDiv, MarksTinyDivisorsWithTheSignOfTheQuotient)
{
    struct Case {
        Real a, b, want;
    };
    // A divisor below 1e-8 in size gives the marker, while 1e-8 itself still divides. The marker
    // is positive only when both operands have the same sign and neither is zero, so 0 / 0 is
    // negative. A marker as dividend stays a marker, 1e30 / 2 not becoming 5e29, and 1e305 / 1e-7
    // overflows into one.
    for (auto [a, b, want] : {Case{1, 1e-9, BigValue},
                              {-1, 1e-9, -BigValue},
                              {0, 0, -BigValue},
                              {-1, -1e-9, BigValue},
                              {1, -1e-8, -1e8},
                              {1, 1e-8, 1e8},
                              {BigValue, 2, BigValue},
                              {BigValue, -2, -BigValue},
                              {-BigValue, -2, BigValue},
                              {6, 3, 2},
                              {1e305, 1e-7, BigValue},
                              {-1e305, 1e-7, -BigValue}})
        EXPECT_EQ(safeDiv(a, b), want) << a << " / " << b;
}

TEST(SafePwr, FollowsTheProgramsRules)
{
    struct Case {
        Real a, b, want;
    };
    // Whole exponents work for negative bases, fractional ones give the marker there. 2^51 + 0.5
    // is still a fraction in a double, 2^52 + 1 is odd, and 2^62 + 2^10 is even. For 1e-200 ^ -2
    // the product underflows to 0 and its reciprocal becomes the marker; with -1e-200 ^ -3 the
    // zero is negative, and so is the marker.
    for (auto [a, b, want] : {Case{0, -1, 0},
                              {0, 0.5, 0},
                              {2, 0, 1},
                              {2, 10, 1024},
                              {2, -2, 0.25},
                              {-2, 3, -8},
                              {-2, -3, -0.125},
                              {-8, 1.0 / 3, BigValue},
                              {1e-9, 0.5, BigValue},
                              {4, 0.5, 2},
                              {10, 15, 1e15},
                              {10, 16, BigValue},
                              {BigValue, 2, BigValue},
                              {2, BigValue, BigValue},
                              {2, -BigValue, BigValue},
                              {-10, 16, 1e16},
                              {-10, 17, BigValue},
                              {10, -16, 1 / BigValue},
                              {1e-200, -2, BigValue},
                              {-1, 0x1p51 + 0.5, BigValue},
                              {-1, 0x1p52 + 1, -1},
                              {-1, -0.5, BigValue},
                              {-1, 0x1p62 + 0x1p10, 1},
                              {2, kNaN, -BigValue},
                              {-1e-200, -3, -BigValue},
                              {1e-5, 100.5, 0},
                              {1e10, 3.5, BigValue}})
        EXPECT_EQ(safePwr(a, b), want) << a << " ^ " << b;
}

// The program's loop for exponents it can finish; the reference the mended loop must match.
Real literal_loop(Real a, Real b)
{
    // Starts at the first power, so an exponent b costs b - 1 products. It holds for whole
    // exponents other than 0, for which it would return 1 / a.
    Real t = a;
    if (b > 0) {
        // t is compared with its sign, so a large negative product is multiplied once more. 10 ^
        // 16 stops at the marker because 1e15 is no longer below PowerCap, whereas (-10) ^ 16
        // passes -1e15 and gives 1e16; only the next step gives the marker.
        while (b > 1 && t < BigValue) {
            b -= 1;
            t = t < PowerCap ? a * t : BigValue;
        }
        return t;
    }
    while (b < -1 && t < BigValue) {
        b += 1;
        t = t < PowerCap ? a * t : BigValue;
    }
    // The product may have underflowed to zero, which makes the reciprocal infinite; the guard
    // turns that into a marker with the same sign.
    return finite_or_marker(1 / t);
}

TEST(SafePwr, GivesTheLoopsBitsForEveryExponentTheLoopFinishes)
{
    // The bases cover products that stay at 1, shrink into subnormals or zero, and cross PowerCap
    // after many steps or, with 7e14, almost at once. Exponents of both parities check the sign
    // for negative bases.
    for (Real a : {1.0, -1.0, 0.5, -0.5, 0.9, -0.9, 1.1, -1.1, 3.0, -3.0, 1e-3, -1e-3, 1e-300,
                   -1e-300, 4.9e-324, 1.5, 7e14, -7e14, 0.999})
        for (Real b :
             {2.0, 3.0, 17.0, 64.0, 65.0, 1000.0, 1001.0, 20001.0, -2.0, -3.0, -1001.0, -20000.0}) {
            const Real got = safePwr(a, b);
            const Real want = literal_loop(a, b);
            // Compared apart from the value because 0 and -0 are equal to EXPECT_EQ, and a long
            // shrinking product may end as either.
            EXPECT_EQ(std::signbit(got), std::signbit(want)) << a << " ^ " << b;
            EXPECT_EQ(got, want) << a << " ^ " << b;
        }
}

TEST(SafePwr, EndsQuicklyForHugeWholeExponents)
{
    struct Case {
        Real a, b, want;
    };
    const auto start = std::chrono::steady_clock::now();
    // Counting down cannot finish here: near 1e20 doubles lie 16384 apart, so subtracting 1
    // changes nothing. For the same reason 1e20 + 1 is 1e20 again, an even number, which makes the
    // result for -1.000001 positive. Negative exponents take the reciprocal of the stuck product:
    // 0 gives the marker, the marker gives 1 / BigValue.
    for (auto [a, b, want] : {Case{1, 1e20, 1},
                              {-1, 1e25, 1},
                              {-1, 123456789, -1},
                              {-1, -123456789, -1},
                              {-1, 9007199254740992.0 /* 2^53 */, 1},
                              {0.5, 1e20, 0},
                              {0.5, -1e20, BigValue},
                              {-0.5, 1e20, 0},
                              {2, 1e29, BigValue},
                              {-2, 1e29, BigValue},
                              {1.000001, 1e20, BigValue},
                              {0.999999, 1e20, 0},
                              {1.000001, -1e20, 1 / BigValue},
                              {-1.000001, 1e20 + 1, BigValue},
                              {4.9e-324, 1e20, 0}})
        EXPECT_EQ(safePwr(a, b), want) << a << " ^ " << b;
    // A subnormal stuck product keeps its sign by the parity of the steps left.
    EXPECT_TRUE(std::signbit(safePwr(-0.5, 1e6 + 1))) << "-0.5 ^ 1000001";
    // Only signbit can see the difference, since both results equal zero: 0.5 ^ 1075 already
    // rounds to 0, and from there each further factor of -0.5 merely turns the sign.
    EXPECT_FALSE(std::signbit(safePwr(-0.5, 1e6))) << "-0.5 ^ 1000000";
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // One bound covers the whole table, so a single row that counts its steps one by one would
    // break it.
    EXPECT_LT(elapsed, std::chrono::seconds(2));
}

// The loop with an exact step count, stopped where |t| no longer moves; empty when it would take
// more than a million steps.
std::optional<Real> loop_within_a_million_steps(Real a, double n)
{
    Real t = a;
    // The count is kept in a double of its own and stays exact for the exponents used here, about
    // 1.2e8, far below 2^53.
    for (double left = n - 1, steps = 0; left > 0 && t < BigValue; --left, ++steps) {
        // No answer is given at the limit, because a half-finished product must not be taken for a
        // reference value.
        if (steps == 1e6) return std::nullopt;
        const Real next = t < PowerCap ? a * t : BigValue;
        // Once the size stops changing, further factors can only turn the sign, so the rest of the
        // loop is decided by parity. For a = -1 and n = 3 the first product is 1 with one step
        // left, an odd number, so the result is -1.
        if (std::fabs(next) == std::fabs(t)) {
            const bool flips = a < 0 && std::fmod(left - 1, 2) == 1;
            return flips ? -next : next;
        }
        t = next;
    }
    return t;
}

TEST(SafePwr, KeepsTheLoopsBitsUpToTheBorderOfAMillionSteps)
{
    // Shrinking bases cross the border near 1 - 7.4e-4, growing ones near 1 + 3.5e-5.
    int within = 0;
    // In a million steps a product must shrink by about e^-740 to get stuck near the smallest
    // double, or grow by about e^34.5 to reach 1e15. Divided by a million, that gives the two
    // borders, and the values of d lie on both sides of each.
    for (Real d : {4e-4, 6e-4, 7e-4, 7.4e-4, 8e-4, 1e-3, 2e-5, 3e-5, 3.4e-5, 3.6e-5, 5e-5})
        for (Real a : {1 - d, -(1 - d), 1 + d, -(1 + d)})
            for (double n : {123456789.0, 123456790.0}) {
                // Rows the reference cannot finish are left out, since there the routine may use
                // another method whose last bits differ.
                const auto want = loop_within_a_million_steps(a, n);
                if (!want) continue;
                ++within;
                EXPECT_EQ(safePwr(a, n), *want) << a << " ^ " << n;
            }
    // Without this count the test would pass even if every row had been skipped.
    EXPECT_GE(within, 20) << "the rows must reach the border from both sides";
}

// These products neither get stuck nor reach the marker soon: 0.9999999 ^ 3e7 is about 0.05 after
// thirty million steps. The results are compared within a relative 1e-12 and not bit for bit, as
// rounding may differ between two ways of computing the power.
TEST(SafePwr, UsesTheClosedFormOnlyWhereTheLoopWouldRunForAges)
{
    struct Case {
        Real a, b, want;
    };
    // (1 + 1e-8)^1e8 is about e: the loop would take 1e8 steps.
    for (auto [a, b, want] : {Case{1.00000001, 1e8, std::pow(1.00000001, 1e8)},
                              {-1.00000001, 1e8 + 1, -std::pow(1.00000001, 1e8 + 1)},
                              {1.00000001, -1e8, 1 / std::pow(1.00000001, 1e8)},
                              {0.9999999, 3e7, std::pow(0.9999999, 3e7)}})
        EXPECT_NEAR(safePwr(a, b), want, std::fabs(want) * 1e-12) << a << " ^ " << b;
}

TEST(GuardedRoutines, PassAndMakeTheMarker)
{
    struct Case {
        const char* name;
        Real got, want;
    };
    // Sums and differences lose the sign of a marker: -BigValue + 5 is +BigValue. Products keep
    // it, and a marker times 0 counts as negative. The marker is no upper limit for ordinary
    // results: 1e20 * 1e20 gives 1e40. Factorials of negative numbers are 1, like that of 0, and
    // 34 is the first argument here that gives the marker.
    for (auto [name, got, want] : {
             Case{"Addizione(-BigValue, 5)", Addizione(-BigValue, 5), BigValue},
             {"sottrazione(5, -BigValue)", sottrazione(5, -BigValue), BigValue},
             {"Addizione(2, 3)", Addizione(2, 3), 5},
             {"sottrazione(2, 3)", sottrazione(2, 3), -1},
             {"Moltiplicazione(BigValue, 0)", Moltiplicazione(BigValue, 0), -BigValue},
             {"Moltiplicazione(-BigValue, -3)", Moltiplicazione(-BigValue, -3), BigValue},
             {"Moltiplicazione(-BigValue, 3)", Moltiplicazione(-BigValue, 3), -BigValue},
             {"Moltiplicazione(1e300, 1e300)", Moltiplicazione(1e300, 1e300), BigValue},
             {"Moltiplicazione(-1e300, 1e300)", Moltiplicazione(-1e300, 1e300), -BigValue},
             {"Moltiplicazione(1e20, 1e20)", Moltiplicazione(1e20, 1e20), 1e40},
             {"safeSin(-BigValue)", safeSin(-BigValue), -BigValue},
             {"safeCos(BigValue)", safeCos(BigValue), BigValue},
             {"safeSin(0)", safeSin(0), 0},
             {"Cotangente(0)", Cotangente(0), BigValue},
             {"Secante(0)", Secante(0), 1},
             {"Cosecante(0)", Cosecante(0), BigValue},
             {"ArcSin(1)", ArcSin(1), HalfPi},
             {"ArcSin(-1)", ArcSin(-1), -HalfPi},
             {"ArcSin(1.0001)", ArcSin(1.0001), BigValue},
             {"ArcCos(-1)", ArcCos(-1), Pi},
             {"ArcCos(1.5)", ArcCos(1.5), BigValue},
             {"ArcCotan(0)", ArcCotan(0), HalfPi},
             {"ArcSec(BigValue)", ArcSec(BigValue), 0},
             {"ArcSec(-BigValue)", ArcSec(-BigValue), -HalfPi},
             {"ArcCoSec(-BigValue)", ArcCoSec(-BigValue), -Pi},
             {"ArcCoSec(0)", ArcCoSec(0), safeTan(safeDiv(0, -1)) - HalfPi},
             {"ArcSec(2)", ArcSec(2), std::sin(2.0 / 3) / std::cos(2.0 / 3)},
             {"safeExp(70)", safeExp(70), BigValue},
             {"safeExp(-1000)", safeExp(-1000), 0},
             {"IperbolicSin(1000)", IperbolicSin(1000), BigValue},
             {"IperbolicSin(-1000)", IperbolicSin(-1000), -BigValue},
             {"IperbolicTan(0)", IperbolicTan(0), 0},
             {"IperbolicCoTan(0)", IperbolicCoTan(0), -BigValue},
             {"SecanteIper(0)", SecanteIper(0), 1},
             {"CosecanteIper(0)", CosecanteIper(0), -BigValue},
             {"ArcSinIper(4e7)", ArcSinIper(4e7), BigValue},
             {"ArcSinIper(0)", ArcSinIper(0), 0},
             {"ArcCosIper(-1)", ArcCosIper(-1), -BigValue},
             {"ArcTanIper(1)", ArcTanIper(1), -BigValue},
             {"ArcCtnIper(0)", ArcCtnIper(0), -BigValue},
             {"ArcSecIper(-1)", ArcSecIper(-1), -BigValue},
             {"ArcCscIper(0)", ArcCscIper(0), -BigValue},
             {"ArcTanIper(0.5) - ArcCtnIper(2)", ArcTanIper(0.5) - ArcCtnIper(2), 0},
             {"safeFatt(34)", safeFatt(34), BigValue},
             {"safeFatt(0)", safeFatt(0), 1},
             {"safeFatt(-5)", safeFatt(-5), 1},
             {"safeFatt(5)", safeFatt(5), 120},
         })
        EXPECT_EQ(got, want) << name;

    EXPECT_NEAR(ArcTanIper(0.5), std::log(3.0) / 2, 1e-15);
    // The tolerances follow the size of the values: 1e24 against 8.7e36 is about one part in 1e13,
    // and 1e15 against 9.3e29 about one in 1e15.
    EXPECT_NEAR(safeFatt(33), 8.68331761881189e36, 1e24);
    EXPECT_NEAR(safeExp(69), 9.2537817255877872e29, 1e15);
    EXPECT_NEAR(ArcSinIper(1), std::log(5.0), 1e-15);  // ln(1 + (1+1)^2): the square, on purpose
}

TEST(GuardedRoutines, NeverLetANaNOrAnInfinityOut)
{
    // Infinities, NaN, both zeros, the smallest subnormal and both markers go through each
    // one-argument function, and also as first operand through the binary ones. The test asks for
    // finite results and not for results up to BigValue, since larger finite values are allowed.
    for (Real v : {kInf, -kInf, kNaN, 1e308, -1e308, 0.0, -0.0, 4.9e-324, BigValue, -BigValue})
        for (Real (*f)(Real) :
             {safeExp,        safeSin,     safeCos,       safeTan,        ArcSin,
              ArcCos,         Secante,     Cosecante,     Cotangente,     ArcSec,
              ArcCoSec,       ArcCotan,    IperbolicSin,  IperbolicCoSin, IperbolicTan,
              IperbolicCoTan, SecanteIper, CosecanteIper, ArcCosIper,     ArcSinIper,
              ArcTanIper,     ArcSecIper,  ArcCscIper,    ArcCtnIper}) {
            EXPECT_TRUE(std::isfinite(f(v))) << "argument " << v;
            for (Real w : {kInf, kNaN, 1e308, -1e-308, 0.0, 2.5, -3.0})
                for (Real (*g)(Real, Real) :
                     {safeDiv, safePwr, Moltiplicazione, Addizione, sottrazione})
                    EXPECT_TRUE(std::isfinite(g(v, w))) << "arguments " << v << ", " << w;
        }
    // NaN has no meaningful sign, so it is fixed to the negative marker; this is also what 2 ^ NaN
    // gives above.
    EXPECT_EQ(finite_or_marker(kNaN), -BigValue);
    EXPECT_EQ(finite_or_marker(-kInf), -BigValue);
    EXPECT_EQ(finite_or_marker(kInf), BigValue);
}

Real value_of(std::string_view text, Real x = 0, Real y = 0)
{
    std::string message;
    // A failed parse is recorded but does not stop the test, because a fatal assertion cannot be
    // used in a function that returns a value. The empty tree then evaluates to BigValue, so
    // without the check a row expecting the marker would pass by accident.
    const Tree tree = ParseExpr(text, message);
    EXPECT_TRUE(tree) << text << ": " << message;
    return Eval(tree, x, y);
}

TEST(Eval, ComputesTheTreeThroughTheGuardedRoutines)
{
    struct Case {
        std::string_view text;
        Real x, y, want;
    };
    // Powers group from the right, 2^3^2 being 2^9, and bind tighter than the minus sign, so -2^2
    // is -4. A marker travels through the tree by the rules of each routine: ln(0) is -BigValue,
    // adding 1 makes it positive, multiplying by 0 leaves it negative, and sin hands it on
    // unchanged. A bare x of 1e300 is returned as it is, while its square overflows into the
    // marker.
    for (auto [text, x, y, want] : {
             Case{"2^10", 0, 0, 1024},
             {"2^3^2", 0, 0, 512},
             {"-2^2", 0, 0, -4},
             {"(-2)^2", 0, 0, 4},
             {"2^(-2)", 0, 0, 0.25},
             {"(-8)^(1/3)", 0, 0, BigValue},
             {"0^(-1)", 0, 0, 0},
             {"10^15", 0, 0, 1e15},
             {"10^16", 0, 0, BigValue},
             {"ln(x)", 0, 0, -BigValue},
             {"sqrt(x)", -1, 0, BigValue},
             {"sqrt(x)", 4, 0, 2},
             {"1/x", 0, 0, -BigValue},
             {"1/x", 1e-9, 0, BigValue},
             {"abs(x-1)/x", -1, 0, -2},
             {"x*y", 3, -2, -6},
             {"y", 3, -2, -2},
             {"e", 0, 0, Nepero},
             {"\xE3", 0, 0, Pi},
             {"k+\xE9", 2, 0, 4},
             {"max(1,2)", 0, 0, 2},
             {"min(1,2)", 0, 0, 1},
             {"max(x,-x)", -3, 0, 3},
             {"-ln(x)", 0, 0, BigValue},
             {"ln(x)+1", 0, 0, BigValue},
             {"ln(x)*0", 0, 0, -BigValue},
             {"sin(ln(x))", 0, 0, -BigValue},
             {"x^3-2*x+1", 2, 0, 5},
             {"1^100000000000000000000", 0, 0, 1},
             {"(-1)^10000000000000000000000000", 0, 0, 1},
             {"0.5^100000000000000000000", 0, 0, 0},
             {"x", 1e300, 0, 1e300},
             {"x*x", 1e300, 0, BigValue},
             {"cosh(x)", 1000, 0, BigValue},
             {"tanh(x)", 800, 0, BigValue},
             {"atan(x)", 1, 0, std::atan(1.0)},
             {".", 0, 0, 0},
         })
        EXPECT_EQ(value_of(text, x, y), want) << text << " at x = " << x << ", y = " << y;
    // The square is written as a product because whole exponents are computed by repeated
    // multiplication; exact equality needs the same operations.
    EXPECT_EQ(value_of("sin(x)^2+3*x", 1), std::sin(1.0) * std::sin(1.0) + 3);
    // The base is not a whole-number case here, so the power goes through exponential and
    // logarithm. The expected value repeats that with log(Nepero), as exp(-0.25) alone might
    // differ in the last bit.
    EXPECT_EQ(value_of("e^(-x^2)*cos(10*x)", 0.5),
              std::exp(-0.25 * std::log(Nepero)) * std::cos(5.0));
}

TEST(Eval, GivesTheMarkerForAnEmptyTreeAndForNonFiniteInput)
{
    // An evaluator with nothing to compute gives the marker in both forms, the tree and the
    // default Program. In the two rows after them the bad value comes in through x: NaN turns into
    // the negative marker, an infinite sum into the positive one.
    EXPECT_EQ(Eval(Tree{}, 1, 2), BigValue);
    EXPECT_EQ(Program().Eval(1, 2), BigValue);
    EXPECT_EQ(value_of("x", kNaN), -BigValue);
    EXPECT_EQ(value_of("x+1", kInf), BigValue);
}

TEST(Eval, AnExponentialNodeIsComputedThoughTheParserNeverBuildsOne)
{
    // The node is put together by hand, with the variable x as its only operand. Each node owns
    // its children, so dropping the root frees them all.
    Tree tree = std::make_unique<TreeRec>();
    tree->typ = NodeType::ExpNd;
    tree->left = std::make_unique<TreeRec>();
    tree->left->typ = NodeType::XNd;
    EXPECT_EQ(Eval(tree, 0, 0), 1);
    EXPECT_EQ(Eval(tree, 1000, 0), BigValue);
    // The Program made from the tree must agree with the direct evaluation, also where the
    // exponential overflows.
    EXPECT_EQ(Program(tree).Eval(1000, 0), BigValue);
}

TEST(Eval, HugeWholePowersInATextEndInTime)
{
    const auto start = std::chrono::steady_clock::now();
    // The exponents are too large for counting down by 1 to have any effect, so they would hang if
    // multiplied out. The bases from x lie at 1, just beside it and well below it, with both
    // signs; here it matters only that each evaluation ends with a finite value.
    for (std::string_view text :
         {"1^100000000000000000000", "(-1)^10000000000000000000000000", "0.5^100000000000000000000",
          "x^100000000000000000000", "x^(-100000000000000000000)"})
        for (Real x : {-1.0, 1.0, 0.999999, 1.000001, 0.5, -1.0000001})
            EXPECT_TRUE(std::isfinite(value_of(text, x))) << text << " at " << x;
    // The bound is shared by all thirty evaluations, parsing included.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
