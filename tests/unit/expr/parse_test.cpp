/*
 * Pins the expression parser's behaviour from text to tree. outcome() turns one ParseExpr call
 * into a single string, either the tree's shape or the error text, and expect_outcomes() compares
 * such strings with tables of text and wanted result. The later tests call ParseExpr directly
 * where the message string itself, what earlier parses leave behind or the length limit matters.
 * The last two check the validation text and the function names that go with the parser.
 */
#include "expr/parse.h"

#include <gtest/gtest.h>

#include <string>

#include "tree_shape.h"

namespace {

using Parse::ParseExpr;

// A parse ends either in a tree (its shape) or in the last error raised ("error: ...").
std::string outcome(std::string_view text)
{
    // The message must start empty: a successful parse leaves it untouched, so only then does a
    // non-empty message mean failure. An error that still returns a tree gets a suffix found in no
    // table, so that combination fails the row.
    std::string message;
    const Parse::Tree tree = ParseExpr(text, message);
    if (!message.empty()) return "error: " + message + (tree ? " (with a tree)" : "");
    return expr_test::shape(tree);
}

// Views rather than strings, so that a row can be given an explicit length and hold a zero byte in
// its text.
struct Case {
    std::string_view text;
    std::string_view want;
};

void expect_outcomes(std::initializer_list<Case> cases)
{
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
    for (const auto& [text, want] : cases) EXPECT_EQ(outcome(text), want) << "text: " << text;
}

// The rows fix precedence and grouping. Subtraction and division group to the left and powers to
// the right, so 2^3^2 is 2^(3^2). Unary minus binds looser than a power but tighter than a
// product: -x^2 negates the square, while -2*3 multiplies a negated 2. Unary plus leaves no node.
TEST(ParseExpr, BuildsTheGrammarsTrees)
{
    expect_outcomes({
        {"x", "x"},
        {"y", "y"},
        {"e", "e"},
        {"\xE3", "pi"},
        {"k*2", "MulNd(x,2)"},
        {"\xE9*2", "MulNd(x,2)"},
        {"1-2-3", "MinusNd(MinusNd(1,2),3)"},
        {"8/4/2", "DivNd(DivNd(8,4),2)"},
        {"1+2*3", "PlusNd(1,MulNd(2,3))"},
        {"(1+2)*3", "MulNd(PlusNd(1,2),3)"},
        {"2^3^2", "PwrNd(2,PwrNd(3,2))"},
        {"-x^2", "NegNd(PwrNd(x,2))"},
        {"-2*3", "MulNd(NegNd(2),3)"},
        {"2--3", "MinusNd(2,NegNd(3))"},
        {"2*-3", "MulNd(2,NegNd(3))"},
        {"+x", "x"},
        {"2^(-1)", "PwrNd(2,NegNd(1))"},
        {"sin(x)^2", "PwrNd(SinNd(x),2)"},
        {"sin(x)^2+3*x", "PlusNd(PwrNd(SinNd(x),2),MulNd(3,x))"},
        {"max(1,2)", "MaxNd(1,2)"},
        {"min(x,y)", "MinNd(x,y)"},
        {"max(sin(x),cos(x))*ln(x+5)", "MulNd(MaxNd(SinNd(x),CosNd(x)),LnNd(PlusNd(x,5)))"},
        {"e^(-x^2)", "PwrNd(e,NegNd(PwrNd(x,2)))"},
        {"abs(tanh(ctnh(sinh(cosh(tan(x))))))", "AbsNd(TanhNd(CtnhNd(SinhNd(CoshNd(TanNd(x))))))"},
        {"acos(asin(atan(cos(sech(csch(x))))))",
         "AcosNd(AsinNd(AtanNd(CosNd(sechNd(CschNd(x))))))"},
        {"sec(csc(ctn(ln(sin(sqrt(x))))))", "secNd(CscNd(CtnNd(LnNd(SinNd(SqrtNd(x))))))"},
    });
}

TEST(ParseExpr, LowerCasesOnlyTheLettersAToZ)
{
    expect_outcomes({
        {"SIN(X)", "SinNd(x)"},
        {"Sin(x)", "SinNd(x)"},
        {"MAX(X,Y)", "MaxNd(x,y)"},
        {"E", "e"},
        {"K", "x"},
        {"\x8E", "error: Factor required"},  // code page 437 capital A-umlaut is no letter here
    });
}

// A bare point counts as the number 0. A second point is an error even with no digit after it, and
// a constant that is too large fails the parse instead of being clamped.
TEST(ParseExpr, ReadsNumbersWithTheRunTimeConversion)
{
    expect_outcomes({
        {"5.", "5"},
        {".5", "0.5"},
        {".", "0"},
        {"007", "7"},
        {"3.25", "3.25"},
        {"100000000000000000000000000000000000000", "1e+38"},
        {"1e5", "error: End required"},  // no exponent notation: 1 followed by the constant e
        {"1.2.3", "error: Decimal point error"},
        {"1..", "error: Decimal point error"},
        {"1234567890123456789012345678901234567890", "error: Abort: bad UnsConst"},
        {"200000000000000000000000000000000000000", "error: Abort: bad UnsConst"},
    });
}

TEST(ParseExpr, BlanksAndTabsSeparateTokensOnly)
{
    expect_outcomes({
        {" \t x \t+\t 1 ", "PlusNd(x,1)"},
        {"s in(x)", "error: ) required"},  // "s" and "in" are unknown names
        {"1 2", "error: End required"},
        {"si n(x)", "error: ) required"},
        {"sin (x)", "SinNd(x)"},
    });
}

// A later error overwrites an earlier one. 1.2.3 alone ends in the decimal point error, but with #
// after it the parse goes on and reports that the end was required.
TEST(ParseExpr, ReportsTheLastErrorOfTheParse)
{
    expect_outcomes({
        {"", "error: Factor required"},
        {"   ", "error: Factor required"},
        {"2x", "error: End required"},
        {"x y", "error: End required"},
        {"exp(x)", "error: Unknown function"},
        {"sin x", "error: ) required"},
        {"sinx", "error: ) required"},
        {"sin2(x)", "error: Unknown function"},
        {"foo(x)", "error: Unknown function"},
        {"max(1)", "error: ) required"},
        {"max(1,2,3)", "error: End required"},
        {"sin(1,2)", "error: End required"},
        {"2^-1", "error: Factor required"},
        {"x^", "error: Factor required"},
        {"()", "error: Factor required"},
        {"(x", "error: ) required"},
        {"abs(x", "error: ) required"},
        {"x)", "error: End required"},
        {"2 # 3", "error: End required"},
        {"#", "error: Factor required"},
        {"x#", "error: End required"},
        {"x\xE4", "error: End required"},
        {"x+", "error: Factor required"},
        {"*x", "error: Factor required"},
        {",", "error: End required"},
        {"1.2.3#", "error: End required"},
        {"x*#", "error: Factor required"},
        {std::string_view("x\0+", 3), "x"},  // the end marker ends the text
    });
}

// The text # gives the same error after any of these failing parses only if no token, position or
// error is carried over from the call before.
TEST(ParseExpr, StartsEveryParseAfreshWhateverCameBefore)
{
    for (std::string_view before : {"2 3 4", "sin(", "x+", "#", "1.2.3"}) {
        std::string ignored;
        ParseExpr(before, ignored);
        EXPECT_EQ(outcome("#"), "error: Factor required") << "after " << before;
    }
}

// One string serves both calls, so the order matters: the old text has to survive the success
// before the failure may replace it.
TEST(ParseExpr, LeavesTheMessageAloneOnSuccessAndReplacesItOnError)
{
    std::string message = "earlier";
    EXPECT_TRUE(ParseExpr("x+1", message));
    EXPECT_EQ(message, "earlier");
    EXPECT_FALSE(ParseExpr("x+", message));
    EXPECT_EQ(message, "Factor required");
}

TEST(ParseExpr, WorksOnTheFirst255Characters)
{
    // Adding two characters at a time to a single x reaches 255 exactly (1 + 2*127) and ends on an
    // operand, so the longest text is also a complete sum.
    std::string sum = "x";
    while (sum.size() < 255) sum += "+x";
    ASSERT_EQ(sum.size(), 255u);
    std::string message;
    const Parse::Tree tree = ParseExpr(sum, message);
    EXPECT_TRUE(tree) << message;

    const std::string padded = std::string(254, ' ') + "x";
    EXPECT_EQ(outcome(padded), "x");
    // Beyond 255 characters the text is cut: "+1" is never seen.
    EXPECT_EQ(outcome(padded + "+1"), "x");
    // The plus is the 256th character. Were it read, the result would be "Factor required".
    EXPECT_EQ(outcome(std::string(254, ' ') + "x+"), "x");
    // Also nests as deep as the length limit lets brackets go.
    EXPECT_EQ(outcome(std::string(255, '(')), "error: ) required");
    EXPECT_EQ(outcome(std::string(300, '9')), "error: Abort: bad UnsConst");
}

TEST(ValidationMessage, IsEmptyForAValidFunctionAndTheLastErrorOtherwise)
{
    struct Row {
        std::string_view text, want;
    };
    for (auto [text, want] : {Row{"sin(x)", ""},
                              {"sin x", ") required"},
                              {"", "Factor required"},
                              {"x y #", "Unknown character"}})
        EXPECT_EQ(Parse::validation_message(text), want) << text;
}

// The node type's number is the index of its name. SqrtNd is 20, the last function, so 21 is the
// first index without a name. exp has a name here although the parser refuses it in a text.
TEST(FunctionName, FollowsTheNodeTypeOrder)
{
    EXPECT_EQ(Parse::function_name(static_cast<int>(Parse::NodeType::AbsNd)), "abs");
    EXPECT_EQ(Parse::function_name(static_cast<int>(Parse::NodeType::ExpNd)), "exp");
    EXPECT_EQ(Parse::function_name(static_cast<int>(Parse::NodeType::SqrtNd)), "sqrt");
    EXPECT_EQ(Parse::function_name(21), "");
}

}  // namespace
