/*
 * Drives the calculator through its window by pressing keys and checks the display, the bracket
 * count, the stack and the error messages. Tables of key sequences feed press(), which sends each
 * key to the dispatcher; the result is then read both from the window's display field and from the
 * global calc state. These two are separate, so a test that loops must reset calc and also refresh
 * or reopen the window before the next sequence. Window 27 is the calculator and window 24 shows
 * the error message.
 */
#include <cmath>

#include "keys.h"
#include "rtl/pascal.h"
#include "windows/screen_text.h"

namespace {

using Calculatur::calc;
using Math::plot;

struct Case {
    std::string_view keys;
    std::string_view display;
    int brackets = 0;
};

TEST_F(Calculator, KeySequencesEndWithTheirDisplayAndBracketBox)
{
    // The longest run of nines that the display accepts: the 39th and 40th presses below are
    // ignored.
    const std::string nines(38, '9');
    for (auto [keys, want, brackets] : std::initializer_list<Case>{
             {"2 + 3 * 4 =", "20"},  // left to right, no precedence
             {"2 + ( 3 * 4 )", "14"},
             {"2 + ( 3 * 4 ) =", "14"},
             {"3 root 8 =", "2"},
             {"2 pow 10 =", "1024"},
             {"5 + *", "10"},  // the first operator applied to the shown value twice
             {"( 2 + 3 =", "5"},
             {"( 2 +", "2", 1},
             {"( ( 2", "2", 2},
             {"0.5", ".5"},
             {"007", "7"},
             {"1 . . 5", "1.5"},  // a second point is ignored
             {"4 1/x", ".25"},
             {"0 x!", "1"},
             {"5 x!", "120"},
             {"pi", "3.1415926536"},
             {"( 2 + 3 ) ( =", "5"},  // "(" on a number at the outer level is ignored
             {"( 2 + 3 ) (", "5", 0},
             {"5 - 7 = abs", "2"},
             {"5 - 7 =", "-2"},
             {"2 x3", "8"},
             {"9 x2 sqrt", "9"},
             {"2 + 3 clr 4 =", "6"},            // Clr clears only the entry
             {"2 + 3 rst 4 =", "4"},            // Rst empties the stack: "=" has nothing to do
             {"1 / 3 * 3 =", "1"},              // the stack keeps the whole quotient
             {"1 / 3 = * 3 =", ".9999999999"},  // the display goes on with its ten decimals
             {"100 log", "2"},
             {"0 e^", "1"},
             {"3 10^", "1000"},
             {"1 atan * 4 =", "3.1415926536"},
             {"2 + ( 3 ) =", "5"},
             {"2 + ( ( 3 + 4 ) =", "9"},
             // The mends: a closed bracket's value left inside another one.
             {"( ( 2 + 3 ) =", "5"},
             {"( ( ( 2 + 3 ) ) + 1 ) =", "6"},
             {"( ( 2 + 3 ) * 4 ) =", "20"},
             {"( ( 2 + 3 ) 7 =", "7"},
             // A digit that would take the display beyond the real's range is ignored.
             {"edit:1E38 5", "1E38"},
             {"edit:1E3 5", "1E35"},
         }) {
        calc = {};
        // Resetting calc does not by itself change the text held by the window, so the display
        // field is put back to "0" as well.
        GraphWin::Modifica_Lettore(27, 3, "0");
        press(keys);
        EXPECT_EQ(display(), want) << keys;
        EXPECT_EQ(calc.Testo_Display, want) << keys;
        EXPECT_EQ(calc.Parentesi_Aperte, brackets) << keys;
        // A message window left open means the sequence ended in an error; its text is added to
        // the failure output.
        EXPECT_FALSE(open(24)) << keys << ": " << plot.Errore;
    }
    calc = {};
    press(std::string(40, '9'));
    EXPECT_EQ(display(), nines) << "39 nines are beyond 1.7E38";
}

// Each function key computes its own function of the shown value (radians), shown with ten
// decimals, and leaves the stack alone.
TEST_F(Calculator, EveryFunctionKeyAppliesItsFunction)
{
    using namespace Parse;
    struct Key {
        std::string_view name, argument;
        Real (*f)(Real);
    };
    // Most keys are tried at 0.5. acosh and actnh take 2 because their real functions are not
    // defined at 0.5, and abs gets its negative number through the edit field because a typed "-"
    // is the subtraction key.
    for (auto [name, argument, f] : std::initializer_list<Key>{
             {"abs", "edit:-0.5", [](Real v) { return std::fabs(v); }},
             {"sin", "0.5", [](Real v) { return std::sin(v); }},
             {"cos", "0.5", [](Real v) { return std::cos(v); }},
             {"tan", "0.5", safeTan},
             {"sqrt", "0.5", [](Real v) { return std::sqrt(v); }},
             {"1/x", "0.5", [](Real v) { return 1 / v; }},
             {"x2", "0.5", [](Real v) { return v * v; }},
             {"x3", "0.5", [](Real v) { return v * v * v; }},
             {"asin", "0.5", ArcSin},
             {"acos", "0.5", ArcCos},
             {"atan", "0.5", [](Real v) { return std::atan(v); }},
             {"x!", "6", [](Real) { return 720.0; }},
             {"sec", "0.5", Secante},
             {"ctn", "0.5", Cotangente},
             {"csc", "0.5", Cosecante},
             {"asec", "0.5", ArcSec},
             {"actn", "0.5", ArcCotan},
             {"acsc", "0.5", ArcCoSec},
             {"e^", "0.5", safeExp},
             {"ln", "0.5", [](Real v) { return std::log(v); }},
             {"sinh", "0.5", IperbolicSin},
             {"cosh", "0.5", IperbolicCoSin},
             {"tanh", "0.5", IperbolicTan},
             {"sech", "0.5", SecanteIper},
             {"csch", "0.5", CosecanteIper},
             {"ctnh", "0.5", IperbolicCoTan},
             {"asinh", "0.5", ArcSinIper},
             {"acosh", "2", ArcCosIper},
             {"atanh", "0.5", ArcTanIper},
             {"asech", "0.5", ArcSecIper},
             {"acsch", "0.5", ArcCscIper},
             {"actnh", "2", ArcCtnIper},
             {"10^", "0.5", [](Real v) { return std::pow(10.0, v); }},
             {"log", "0.5", [](Real v) { return std::log10(v); }},
         }) {
        calc = {};
        // Leaves 7 and a pending addition on the stack, two cells. The check of Cima_Pila at the
        // end of the loop shows that the function key neither used nor added to them.
        press("7 +");
        press(argument);
        // The argument is read back from the display text, so the expected value starts from the
        // same number that the key works on.
        const Real v = rtl::Val(calc.Testo_Display).value;
        press(name);
        std::string want = Math::RealtoString(f(v), 10);
        // Only a result beginning with "0." loses its zero. A negative one, such as the logarithm
        // of 0.5, is compared as RealtoString gives it.
        if (want.starts_with("0.")) want.erase(0, 1);  // shown as .5
        EXPECT_EQ(display(), want) << name << " of " << argument;
        EXPECT_FALSE(open(24)) << name;
        EXPECT_EQ(calc.Cima_Pila, 2) << name;
    }
}

TEST_F(Calculator, EveryMessageResetsTheCalculator)
{
    struct Error {
        std::string_view keys, message;
    };
    for (auto [keys, message] : std::initializer_list<Error>{
             {"1 / 0 =", "Division by zero"},
             {"0 root 8 =", "Radix index cannot be <=0"},
             {"0 - 2 = root 8 =", "Radix index cannot be <=0"},
             {"10 pow 40 =", "Overflow"},
             {"34 x!", "Overflow"},
             {"5.5 x!", "Invalid number for factorial"},
             {"0 - 3 = x!", "Invalid number for factorial"},
             {"0 ln", "Logarithm exists only for positive numbers"},
             {"0 - 1 = log", "Logarithm exists only for positive numbers"},
             {"0 - 4 = sqrt", "Square root doesn't exist for negative numbers"},
             {"0 1/x", "Cannot compute reciprocal of zero"},
             {"2 asin", "Arcsine argument must be between -1 and +1"},
             {"0 - 1.5 = acos", "Arccosine argument must be between -1 and +1"},
             {"70 e^", "Overflow"},
             {"edit:1E20 x2", "Overflow"},  // beyond the real's range though finite in double
             {"edit:1E30 x!", "Overflow"},  // compared as a real, no integer conversion
             {"edit:1E20 * edit:1E20 =", "Overflow"},
             {"89 sinh", "Overflow"},
             {"800 cosh", "Overflow"},
             {"0 - 1 = acosh", "Overflow"},  // the logarithm of a negative number
             {"0 csc", "Overflow"},
             // After the message the key does nothing more: no operator on the emptied stack.
             {"2 + 3 / 0 +", "Division by zero"},
             {"( 1 / 0 )", "Division by zero"},
             {"( 2 + ( 1 / 0 =", "Division by zero"},
         }) {
        calc = {};
        // The previous case leaves its message open. Unless it is closed first, the check that
        // window 24 is open would pass even if the new sequence raised no error.
        GraphWin::Close_Win(24);
        GraphWin::WinA(27);
        press(keys);
        EXPECT_TRUE(open(24)) << keys;
        EXPECT_EQ(plot.Errore, message) << keys;
        EXPECT_EQ(plot.N_Finestra_d_att, 0) << keys;
        EXPECT_EQ(plot.N_Lettore_d_att, 0) << keys;
        EXPECT_EQ(display(), "0") << keys;
        // An error must leave the same state as a fresh start: an empty stack, no open brackets,
        // no stored value, and a display that the next digit replaces.
        EXPECT_EQ(calc.Cima_Pila, 0) << keys;
        EXPECT_EQ(calc.Parentesi_Aperte, 0) << keys;
        EXPECT_FALSE(calc.Valore_In_Pila) << keys;
        EXPECT_TRUE(calc.Nuovo_Numero) << keys;
    }
}

TEST_F(Calculator, AFifteenthBracketIsReportedAndChangesNothing)
{
    press("2 + ( ( ( ( ( ( ( ( ( ( ( ( ( ( 5");
    ASSERT_EQ(calc.Parentesi_Aperte, 14);
    // The stack height is noted with fourteen brackets open, so that a refused fifteenth can be
    // shown to have pushed nothing.
    const int16_t cells = calc.Cima_Pila;
    press("(");
    EXPECT_TRUE(open(24));
    EXPECT_EQ(plot.Errore, "Maximum number of open brackets reached");
    EXPECT_EQ(calc.Parentesi_Aperte, 14);
    EXPECT_EQ(calc.Cima_Pila, cells);
    EXPECT_EQ(display(), "5");
    // One "=" closes all fourteen brackets and then adds: 2 + 5 = 7.
    press("=");
    EXPECT_EQ(display(), "7");
}

TEST_F(Calculator, AnEditedDisplayThatIsNoNumberIsRefused)
{
    press("2 + 5");
    // The text is rejected as a whole and the field returns to the last valid entry. The pending
    // "2 +" remains, so "=" still gives 7.
    edit("5x");
    EXPECT_TRUE(open(24));
    EXPECT_EQ(plot.Errore, "Invalid number");
    EXPECT_EQ(display(), "5");
    EXPECT_EQ(calc.Testo_Display, "5");
    press("=");
    EXPECT_EQ(display(), "7") << "the stack was not touched";
    // A valid edit is accepted but normalised: the leading zeros go and 12.5 remains.
    edit("0012.5");
    EXPECT_EQ(display(), "12.5");
}

TEST_F(Calculator, RandomKeepsSixDecimalsWithItsTrailingZeros)
{
    // A seed whose first draw is a multiple of 6 gives k / 10000: two trailing zeros.
    uint32_t seed = 0;
    // The draw is out of 60000, so a multiple of 6 such as 7500 gives 1250 / 10000, shown as
    // .125000. The search stops at the first seed that fits.
    for (;; ++seed) {
        rtl::SetRandSeed(seed);
        if (rtl::Random(60000) % 6 == 0) break;
    }
    // The seed is captured by value because the generator is global and keeps the function beyond
    // this scope. It has to be set before the window is opened again, since SetUp already opened
    // it with another seed.
    rtl::rnd.randomize_source = [seed] { return seed; };
    GraphWin::WinA(27);  // drawing the window seeds the generator
    press("rnd");
    const std::string shown = display();
    // A point and six digits make seven characters, so substr(5) is the last two decimals.
    ASSERT_EQ(shown.size(), 7u) << shown;
    EXPECT_EQ(shown[0], '.');
    EXPECT_EQ(shown.substr(5), "00");
    EXPECT_TRUE(rtl::Val(shown).ok());
}

TEST_F(Calculator, TheStateSurvivesClosingAndReopening)
{
    press("2 + ( ( 3 * 4");
    // Closing the window must not touch the global calc, from which the reopened window regains
    // its display. The two brackets then close to 12, and adding the pending 2 gives 14.
    GraphWin::Close_Win(27);
    GraphWin::WinA(27);
    EXPECT_EQ(display(), "4");
    EXPECT_EQ(calc.Parentesi_Aperte, 2);
    press(") ) =");
    EXPECT_EQ(display(), "14");
}

TEST_F(Calculator, OtherCommandsDoNothing)
{
    press("2 + 3");
    const Calculatur::State before = calc;
    // A key command is "27" followed by a button number from 4 to 61. These strings have a number
    // outside that range, no number, a letter in its place, or another prefix, and must leave the
    // state as it was.
    for (std::string_view c : {"271", "272", "27", "2799", "27x", "28", "Calcolatric"})
        Scelta::Bingo_Bongo_Generale(c, 27);
    EXPECT_EQ(calc.Cima_Pila, before.Cima_Pila);
    EXPECT_EQ(calc.Testo_Display, before.Testo_Display);
    EXPECT_EQ(calc.Nuovo_Numero, before.Nuovo_Numero);
    EXPECT_EQ(calc.Valore_In_Pila, before.Valore_In_Pila);
}

// The box at the window's top right: colour 7 in a raised bevel, "P [ n]" in the 8x8 font.
TEST_F(Calculator, TheBracketBoxShowsTheCount)
{
    int16_t X = 0, Y = 0, X1 = 0, Y1 = 0;
    GraphWin::Get_Win_Coord(X, Y, X1, Y1, 27);
    // The count is padded to two places, so the text has six characters for one digit or two. The
    // last case opens and closes a bracket and must return to 0.
    for (auto [keys, text] :
         {std::pair{"( (", "P [ 2]"}, {"( ( ( ( ( ( ( ( ( ( ( (", "P [12]"}, {"( ) ", "P [ 0]"}}) {
        calc = {};
        GraphWin::WinA(27);
        press(keys);
        // Samples the light upper left edge of the bevel, its dark lower right edge and the colour
        // 7 face between them.
        EXPECT_EQ(bgi::GetPixel(X1 - 67, Y + 40), 15) << keys;
        EXPECT_EQ(bgi::GetPixel(X1 - 10, Y + 56), 0) << keys;
        EXPECT_EQ(bgi::GetPixel(X1 - 64, Y + 42), 7) << keys;
        const int wrong = text_mismatches(X1 - 63, Y + 45, text, GraphWin::gw.ColGlobTesto, 7);
        EXPECT_EQ(wrong, 0) << keys << " should show " << text;
    }
}

TEST_F(Calculator, TheBoxIsRedrawnWithTheWindowAfterAnError)
{
    press("( ( 1 / 0 =");
    ASSERT_TRUE(open(24));
    // The message is dismissed before the pixels are read, so the check sees the calculator window
    // as it is after the message has gone. The two brackets opened earlier must no longer be
    // counted.
    Scelta::Bingo_Bongo_Generale("ok", 24);
    ASSERT_FALSE(open(24));
    int16_t X = 0, Y = 0, X1 = 0, Y1 = 0;
    GraphWin::Get_Win_Coord(X, Y, X1, Y1, 27);
    EXPECT_EQ(text_mismatches(X1 - 63, Y + 45, "P [ 0]", GraphWin::gw.ColGlobTesto, 7), 0);
    EXPECT_EQ(display(), "0");
}

}  // namespace
