// Random texts and random trees: the engine never crashes, never hangs, gives finite values, and
// the compiled form gives the tree walk's bits.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "expr/eval.h"
#include "expr/parse.h"
#include "expr/program.h"
#include "tree_shape.h"

namespace {

using namespace Parse;
using Clock = std::chrono::steady_clock;

// Pieces that make texts likely to parse, mixed with stray characters that make them fail.
constexpr std::array<std::string_view, 48> kPieces = {"x",
                                                      "y",
                                                      "k",
                                                      "e",
                                                      "\xE3",
                                                      "\xE9",
                                                      "+",
                                                      "-",
                                                      "*",
                                                      "/",
                                                      "^",
                                                      "(",
                                                      ")",
                                                      ",",
                                                      " ",
                                                      "\t",
                                                      "0",
                                                      "1",
                                                      "2",
                                                      "10",
                                                      "0.5",
                                                      ".",
                                                      "1.5.",
                                                      "3",
                                                      "sin(",
                                                      "cos(",
                                                      "tan(",
                                                      "ln(",
                                                      "sqrt(",
                                                      "abs(",
                                                      "max(",
                                                      "min(",
                                                      "atan(",
                                                      "asin(",
                                                      "acos(",
                                                      "sinh(",
                                                      "cosh(",
                                                      "tanh(",
                                                      "ctnh(",
                                                      "sech(",
                                                      "csch(",
                                                      "sec(",
                                                      "csc(",
                                                      "ctn(",
                                                      "#",
                                                      "exp(",
                                                      "100000000000000000000",
                                                      "0.999999"};

// A text from the grammar, with a stray piece now and then.
std::string grammar_text(std::mt19937_64& rng, int depth)
{
    // The leaves include numbers with nothing after or before the point, and one too long for a
    // 64-bit integer.
    static constexpr std::array<std::string_view, 12> leaves = {
        "x", "y", "k", "e", "\xE3", "\xE9", "2", "0.5", "10", "3.", ".25", "100000000000000000000"};
    static constexpr std::array<std::string_view, 5> operators = {"+", "-", "*", "/", "^"};
    // n must be at least 1: with 0 the unsigned n - 1 would wrap round to the largest index.
    auto pick = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    std::string text;
    // Drawn at every level of the recursion, so larger texts are more likely to hold a stray piece
    // and fail.
    if (pick(8) == 0) text += kPieces[pick(kPieces.size())];
    // A depth of zero or less forces a leaf, which is what ends the recursion. Otherwise kinds 4
    // and 5 both fall to the last branch, so binary operators come up twice as often as each other
    // kind.
    const std::size_t kind = depth <= 0 ? 0 : pick(6);
    if (kind == 0) {
        text += leaves[pick(leaves.size())];
    } else if (kind == 1) {
        text += "(" + grammar_text(rng, depth - 1) + ")";
    } else if (kind == 2) {
        // The name and the number of arguments are drawn independently, so calls such as max(1)
        // and sin(1,2) arise as well as well-formed ones.
        text += std::string(function_name(static_cast<int>(pick(kFunctionNameCount)))) + "(" +
                grammar_text(rng, depth - 1);
        text += pick(2) == 0 ? "," + grammar_text(rng, depth - 1) + ")" : ")";
    } else if (kind == 3) {
        text += "-" + grammar_text(rng, depth - 1);
    } else {
        // The operands get no brackets, so how the joined text groups is left to the parser's
        // precedence rules.
        text += grammar_text(rng, depth - 1) + std::string(operators[pick(operators.size())]) +
                grammar_text(rng, depth - 1);
    }
    if (pick(3) == 0) text += " ";
    return text;
}

std::string random_text(std::mt19937_64& rng)
{
    // One text in four is a plain run of up to 60 pieces, possibly none at all. The rest follow
    // the grammar to a depth of at most 6, since loose pieces seldom add up to a valid expression.
    if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
        std::string text;
        const int pieces = std::uniform_int_distribution<int>(0, 60)(rng);
        std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
        for (int i = 0; i < pieces; ++i) text += kPieces[pick(rng)];
        return text;
    }
    return grammar_text(rng, std::uniform_int_distribution<int>(0, 6)(rng));
}

std::string random_bytes(std::mt19937_64& rng)
{
    // Lengths up to 300 go past the 255 characters the parser reads, and the bytes include zero,
    // which ends a text early.
    std::string text(std::uniform_int_distribution<std::size_t>(0, 300)(rng), '\0');
    // Drawn as int because the standard distribution does not accept char types.
    for (char& c : text) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
    return text;
}

Real random_argument(std::mt19937_64& rng)
{
    // Both zeros, the engine's limit with either sign, tiny and huge values, and the negative
    // number closest to zero. The index drawn below runs from 0 to 11 and has to follow the
    // array's size.
    static constexpr std::array<Real, 12> special = {0,    -0.0,  1,    -1,  BigValue, -BigValue,
                                                     1e-8, -1e-8, 1e15, 0.5, 1e300,    -4.9e-324};
    const int kind = std::uniform_int_distribution<int>(0, 3)(rng);
    if (kind == 0) return special[std::uniform_int_distribution<std::size_t>(0, 11)(rng)];
    if (kind == 1) return std::uniform_real_distribution<Real>(-10, 10)(rng);
    // Whole numbers matter because powers with whole exponents are a case of their own. Rounding a
    // small negative draw also gives -0.0.
    if (kind == 2) return std::round(std::uniform_real_distribution<Real>(-40, 40)(rng));
    // Drawing the exponent separately spreads the sizes over the whole range of a double, down to
    // the subnormals. A uniform draw over that range would give almost nothing but huge numbers.
    return std::ldexp(std::uniform_real_distribution<Real>(-1, 1)(rng),
                      std::uniform_int_distribution<int>(-1074, 1023)(rng));
}

bool same_bits(Real a, Real b)
{
    // Comparing with == would call 0.0 and -0.0 equal and a NaN different from itself. Comparing
    // the bits tells the zeros apart and accepts an identical NaN.
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

void check_texts(std::string (*make)(std::mt19937_64&), uint64_t seed, int count)
{
    // The fixed seed gives the same random stream on each run, so a failing text can be produced
    // again.
    std::mt19937_64 rng(seed);
    int parsed = 0;
    for (int i = 0; i < count; ++i) {
        const std::string text = make(rng);
        // The time covers parsing, compiling and all evaluations of one text, so slowness in any
        // of them counts against the one-second limit.
        const auto start = Clock::now();
        std::string message;
        const Tree tree = ParseExpr(text, message);
        // Exactly one of tree and message must come back: a failure without a reason and a tree
        // with an error are both wrong.
        EXPECT_EQ(!tree, !message.empty()) << "text: " << text;
        if (tree) {
            ++parsed;
            const Program program(tree);
            EXPECT_FALSE(program.empty()) << "text: " << text;
            // The tree walk is the reference. Eval on the tree and the compiled program must both
            // match it bit for bit, at four random points per text.
            for (int k = 0; k < 4; ++k) {
                const Real x = random_argument(rng);
                const Real y = random_argument(rng);
                const Real value = EvalTree(tree, x, y);
                ASSERT_TRUE(same_bits(Eval(tree, x, y), value)) << "text: " << text;
                ASSERT_TRUE(std::isfinite(value)) << "text: " << text << " x=" << x << " y=" << y;
                ASSERT_TRUE(same_bits(program.Eval(x, y), value))
                    << "text: " << text << " x=" << x << " y=" << y << " tree " << value
                    << " program " << program.Eval(x, y);
            }
        }
        ASSERT_LT(Clock::now() - start, std::chrono::seconds(1)) << "text: " << text;
    }
    // If nearly all texts failed to parse, the checks above would pass without testing anything.
    // For 20000 texts more than 1000 must parse. Random bytes are exempt, since they seldom form
    // an expression.
    if (make != random_bytes) {
        EXPECT_GT(parsed, count / 20) << "too few texts parsed to be useful";
    }
}

TEST(RandomTexts, NeverCrashNeverHangAndEvaluateToFiniteValues)
{
    check_texts(random_text, 20261222, 20000);
}

TEST(RandomBytes, NeverCrashNeverHangAndEvaluateToFiniteValues)
{
    check_texts(random_bytes, 5, 20000);
}

// Trees of every node type, built directly, with constants that sit on the guards' edges.
Tree random_tree(std::mt19937_64& rng, int depth)
{
    static constexpr std::array<Real, 16> constants = {
        0, -0.0, 1, -1, 2, 3, 0.5, 1e-8, 1e15, 64, 65, BigValue, 1e20, 0.999999, 1.000001, 1e-300};
    auto node = std::make_unique<TreeRec>();
    // The depth has to start at zero or above, as only an exact 0 stops the recursion for certain.
    // Above that one node in four is a leaf anyway, which gives lopsided trees.
    const bool leaf = depth == 0 || std::uniform_int_distribution<int>(0, 3)(rng) == 0;
    if (leaf) {
        // Relies on the order of NodeType: 28 to 32 are x, y, e, pi and the constant, and 0 to 27
        // take operands. A type added to the enum shifts these bounds and those of the draw
        // further down.
        node->typ = static_cast<NodeType>(std::uniform_int_distribution<int>(28, 32)(rng));
        if (node->typ == NodeType::ConstNd) {
            const bool pick_special = std::uniform_int_distribution<int>(0, 1)(rng) == 0;
            // Half of the constants come from the table, because a uniform draw would almost never
            // hit an exact edge such as 1 or 64.
            node->rl = pick_special
                           ? constants[std::uniform_int_distribution<std::size_t>(0, 15)(rng)]
                           : std::uniform_real_distribution<Real>(-5, 5)(rng);
        }
        return node;
    }
    // Includes ExpNd, which the parser does not build from exp( in a text, so building trees
    // directly is what covers it.
    node->typ = static_cast<NodeType>(std::uniform_int_distribution<int>(0, 27)(rng));
    node->left = random_tree(rng, depth - 1);
    // The right side is filled only where the type uses it, so these trees have no missing
    // operands. Those have a test of their own.
    if (has_right_operand(node->typ)) node->right = random_tree(rng, depth - 1);
    return node;
}

TEST(Program, GivesTheTreeWalksBitsOnRandomTrees)
{
    std::mt19937_64 rng(42);
    for (int i = 0; i < 20000; ++i) {
        const Tree tree = random_tree(rng, std::uniform_int_distribution<int>(0, 7)(rng));
        const Program program(tree);
        // An empty program answers BigValue everywhere, so it has to be ruled out before values
        // are compared.
        ASSERT_FALSE(program.empty());
        for (int k = 0; k < 6; ++k) {
            const Real x = random_argument(rng);
            const Real y = random_argument(rng);
            const Real want = EvalTree(tree, x, y);
            ASSERT_TRUE(std::isfinite(want)) << expr_test::shape(tree);
            ASSERT_TRUE(same_bits(program.Eval(x, y), want))
                << expr_test::shape(tree) << " at x=" << x << " y=" << y << ": tree " << want
                << ", program " << program.Eval(x, y);
        }
    }
}

TEST(Program, GivesTheTreeWalksBitsBlockWise)
{
    std::mt19937_64 rng(7);
    // The block form takes many x values and a single y. Each x is drawn anew, so ordinary and
    // extreme values sit side by side and no lane may disturb its neighbour.
    std::vector<Real> xs(150);
    std::vector<Real> out(150);
    for (int i = 0; i < 2000; ++i) {
        const Tree tree = random_tree(rng, std::uniform_int_distribution<int>(0, 7)(rng));
        const Program program(tree);
        const Real y = random_argument(rng);
        for (Real& x : xs) x = random_argument(rng);
        program.Eval(xs, y, out);
        for (std::size_t k = 0; k < xs.size(); ++k)
            ASSERT_TRUE(same_bits(out[k], EvalTree(tree, xs[k], y)))
                << expr_test::shape(tree) << " at x=" << xs[k] << " y=" << y;
    }
}

// Smooth sweeps keep whole blocks on the quick paths (no whole exponent, no marker in a block)
// that random arguments rarely reach; the sweeps' odd lengths leave a lone last lane, and some
// sweeps cross whole exponents, zero, the markers and NaN.
TEST(Program, GivesTheTreeWalksBitsOnSweeps)
{
    static constexpr std::string_view kTexts[] = {"x^3-2*x+1",
                                                  "e^(-x^2)*cos(10*x)",
                                                  "max(sin(x),cos(x))*ln(x+5)",
                                                  "x^2",
                                                  "x^7-x^64",
                                                  "2^(x/3)",
                                                  "e^x",
                                                  "0.5^(-x*x)",
                                                  "e^(x*100000)",
                                                  "(x*100000000000000)^3",
                                                  "e^(-x)*sin(x)",
                                                  "sin(x)^2+3*x",
                                                  "abs(x-1)/x",
                                                  "sqrt(1-x^2)",
                                                  "ln(x)*x^2-x/y",
                                                  "cos(-x)*10",
                                                  "-(x^2)+x*y",
                                                  "ln(x)",
                                                  "x",
                                                  "max(x,-x)"};
    struct Sweep {
        Real first;
        Real step;
        int count;
    };
    // The first sweep ends just short of 2 and steps over zero between its points 500 and 501. The
    // fourth lands exactly on whole numbers and on zero, running from -3 to 3. The third runs from
    // -1e15 to about 1.56e15, and the last stays near 1e30.
    static constexpr Sweep kSweeps[] = {{-2, 4.0 / 1001, 1001},
                                        {0.1, 1e-3, 257},
                                        {-1e15, 3.3e12, 777},
                                        {-3, 0.5, 13},
                                        {1e29, 3e29, 9}};
    static constexpr Real kSpecial[] = {0,
                                        -0.0,
                                        1,
                                        -1,
                                        BigValue,
                                        -BigValue,
                                        1e300,
                                        -1e300,
                                        std::numeric_limits<Real>::quiet_NaN(),
                                        std::numeric_limits<Real>::infinity()};
    for (const std::string_view text : kTexts) {
        std::string message;
        const Tree tree = ParseExpr(text, message);
        ASSERT_TRUE(tree) << text << ": " << message;
        const Program program(tree);
        for (const Sweep& sweep : kSweeps) {
            // Each sweep runs once undisturbed, so that its blocks stay uniform, and once with the
            // special values scattered through it.
            for (const bool with_special : {false, true}) {
                std::vector<Real> xs(static_cast<std::size_t>(sweep.count));
                for (int i = 0; i < sweep.count; ++i) xs[i] = sweep.first + i * sweep.step;
                // The stride of 97 spreads the values over different blocks, and the remainder
                // keeps the index inside short sweeps. With 13 points they land on 5, 11, 4, 10
                // and so on without a clash. With 9 points the tenth value, infinity, falls on
                // slot 5 again and replaces the 0 put there first.
                if (with_special)
                    for (std::size_t i = 0; i < std::size(kSpecial); ++i)
                        xs[(i * 97 + 5) % xs.size()] = kSpecial[i];
                std::vector<Real> out(xs.size());
                program.Eval(xs, 0.75, out);
                // Input and output are the same vector here, so a result written too early would
                // destroy an x that is still needed.
                std::vector<Real> in_place = xs;
                program.Eval(in_place, 0.75, in_place);
                for (std::size_t k = 0; k < xs.size(); ++k) {
                    // There is no check for finite values, since x itself may be NaN or infinite.
                    // The block only has to give the same bits as the tree walk.
                    const Real want = EvalTree(tree, xs[k], 0.75);
                    ASSERT_TRUE(same_bits(out[k], want))
                        << text << " at x=" << xs[k] << ": tree " << want << ", block " << out[k];
                    ASSERT_TRUE(same_bits(in_place[k], want))
                        << text << " in place at x=" << xs[k] << ": tree " << want << ", block "
                        << in_place[k];
                }
            }
        }
    }
}

TEST(Eval, RunsBlocksOfParsedAndOfHandMadeTrees)
{
    std::string message;
    const Tree parsed = ParseExpr("x*y-1", message);
    // The same function must serve a tree the parser made and one put together by hand, here the
    // negation of x.
    Tree hand_made = std::make_unique<TreeRec>();
    hand_made->typ = NodeType::NegNd;
    hand_made->left = std::make_unique<TreeRec>();
    hand_made->left->typ = NodeType::XNd;
    const std::vector<Real> xs = {1, 2, 3};
    std::vector<Real> out(3);
    // With y = 2 the expression x*y-1 gives 1, 3 and 5 for x = 1, 2 and 3.
    Eval(parsed, xs, 2, out);
    EXPECT_EQ(out, (std::vector<Real>{1, 3, 5}));
    Eval(hand_made, xs, 2, out);
    EXPECT_EQ(out, (std::vector<Real>{-1, -2, -3}));
    // A null tree is valid input and fills the output with BigValue.
    Eval(Tree{}, xs, 2, out);
    EXPECT_EQ(out, (std::vector<Real>{BigValue, BigValue, BigValue}));
}

TEST(Program, EvaluatesOnlyWhatBothSpansHold)
{
    std::string message;
    // The tree is a temporary that dies at the end of this line, so the program must not refer
    // back to its nodes.
    const Program program(ParseExpr("x+1", message));
    const std::vector<Real> xs = {1, 2, 3};
    // Two slots for three x values: only the first two are computed, and nothing may be written
    // past the end.
    std::vector<Real> out = {0, 0};
    program.Eval(xs, 0, out);
    EXPECT_EQ(out, (std::vector<Real>{2, 3}));
    // Here the output is the longer one. The fourth slot has no x and must keep its 9, even for an
    // empty program that fills the others with BigValue.
    std::vector<Real> wide = {0, 0, 0, 9};
    Program().Eval(xs, 0, wide);
    EXPECT_EQ(wide, (std::vector<Real>{BigValue, BigValue, BigValue, 9}));
}

TEST(Program, CompilesLongChainsOnBothSides)
{
    // Right-nested sums need the larger operand first to stay within the evaluation stack.
    std::string right = "x";
    std::string left = "x";
    for (int i = 0; i < 80; ++i) {
        right = "sin(x)+(" + right + ")";
        left = "(" + left + ")*cos(x)";
    }
    for (const std::string& text : {right.substr(0, 255), left.substr(0, 255)}) {
        std::string message;
        const Tree tree = ParseExpr(text, message);
        if (!tree) continue;  // cut texts may not parse; the others must agree
        const Program program(tree);
        EXPECT_TRUE(same_bits(program.Eval(0.3, 0), EvalTree(tree, 0.3, 0))) << text;
    }
    // Built by hand because 300 levels would not fit into the 255 characters the parser reads.
    Tree deep = std::make_unique<TreeRec>();
    deep->typ = NodeType::XNd;
    // Each round puts the tree so far on the right of a new sum with sin(x) on its left. Working
    // out the left side first would leave one value waiting at each level, 300 in all.
    for (int i = 0; i < 300; ++i) {
        auto sum = std::make_unique<TreeRec>();
        sum->typ = NodeType::PlusNd;
        sum->left = std::make_unique<TreeRec>();
        sum->left->typ = NodeType::SinNd;
        sum->left->left = std::make_unique<TreeRec>();
        sum->left->left->typ = NodeType::XNd;
        // The old tree has to be moved into the new node before the new node takes its place in
        // deep.
        sum->right = std::move(deep);
        deep = std::move(sum);
    }
    const Program program(deep);
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(same_bits(program.Eval(0.7, 0), EvalTree(deep, 0.7, 0)));
}

TEST(Program, HandlesMissingOperandsAsTheTreeWalkDoes)
{
    // A sum with x on the left and nothing on the right. The missing operand makes the result
    // BigValue instead of 1, and compiling must keep that.
    auto tree = std::make_unique<TreeRec>();
    tree->typ = NodeType::PlusNd;
    tree->left = std::make_unique<TreeRec>();
    tree->left->typ = NodeType::XNd;
    EXPECT_EQ(EvalTree(tree, 1, 0), BigValue);
    EXPECT_EQ(Program(tree).Eval(1, 0), BigValue);
}

}  // namespace
