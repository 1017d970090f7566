// Windows 5 ("Polar graph") and 6 ("Polar range").
#include <cmath>
#include <numbers>

#include "cartesian_fixture.h"
#include "plot/polar.h"

namespace {

using Math::plot;
using Math::Real;

// Window 5 at 100, 100 .. 550, 380 draws its graph in 105, 130 .. 496, 337: the smaller side less
// 20 is 187 pixels for the diameter 6, the pole at 301, 234.
class Polare : public Cartesiani {
protected:
    // The pole is the middle of the area rounded up: 105 + 391 / 2 = 300.5 and 130 + 207 / 2 =
    // 233.5. The pixel checks below count from it.
    static constexpr int Xo = 301, Yo = 234;
    void SetUp() override
    {
        Cartesiani::SetUp();
        // Drawing window 5 sets plot.Umis, so it has to come before the first punto(), which
        // divides by it.
        GraphWin::WinA(5);
    }
    // Turns a polar point into a screen pixel and reads its colour. Umis is in units per pixel, so
    // at 6 / 187 a radius of 2 is 62.3 pixels; at angle 1 that is 34 columns right and 52 rows up,
    // the pixel 335, 182. Rows grow downwards, hence the minus.
    static int punto(Real raggio, Real radianti)
    {
        const Real p = raggio / plot.Umis;
        return bgi::GetPixel(Xo + int(std::lround(p * std::cos(radianti))),
                             Yo - int(std::lround(p * std::sin(radianti))));
    }
    // Puts the error state back to none, so that a later check cannot pass on a message left by an
    // earlier one.
    static void chiudi_errore()
    {
        plot.Errore.clear();
        plot.N_Finestra_d_att = plot.N_Lettore_d_att = 0;
        GraphWin::Close_Win(24);
    }
    // Checks the message together with the window and field it is tied to, then clears them, so a
    // loop can call this for each row and start the next with window 24 closed.
    static void errore_atteso(const char* message, uint16_t window, uint16_t field)
    {
        EXPECT_TRUE(open(24)) << message;
        EXPECT_EQ(plot.Errore, message);
        EXPECT_EQ(plot.N_Finestra_d_att, window) << message;
        EXPECT_EQ(plot.N_Lettore_d_att, field) << message;
        chiudi_errore();
    }
};

TEST_F(Polare, DrawingTheWindowDrawsTheFrameAndTheActiveFunctions)
{
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Math::Rettangolo{plot.CX, plot.CY, plot.CX1, plot.CY1}),
              (Math::Rettangolo{CX, CY, CX1, 337}));
    EXPECT_DOUBLE_EQ(plot.Umis, 6.0 / 187);
    EXPECT_EQ(plot.Xo, Xo);
    EXPECT_EQ(plot.Yo, Yo);
    EXPECT_EQ(bgi::GetPixel(Xo + 50, Yo), Math::Assi);
    funzione(2, "2", true);  // shown in the 2D graph: shown here too
    funzione(4, "1", false);
    GraphWin::WinA(5);
    EXPECT_EQ(punto(2, 1), plot.Andamento[2]);
    EXPECT_EQ(conta(plot.Andamento[4], CX, CY, CX1, 337), 0);
}

TEST_F(Polare, ASelectorShowsAFunctionNotShownYet)
{
    funzione(1, "1", true);
    funzione(3, "x/2", false);
    // A marker text: any command that wrongly writes the field would replace it.
    GraphWin::Modifica_Lettore(5, 11, "before");
    // f1_p is already shown, f2_p has no text, f3 and f3_y lack the _p ending and f7_p is past the
    // sixth function.
    for (const char* c : {"f1_p", "f2_p", "f3", "f3_y", "f7_p"}) comando(c, 5);  // shown, empty
    EXPECT_EQ(campo(5, 11), "before");
    comando("f3_p", 5);
    EXPECT_TRUE(plot.Funzione[3].Attiva);
    EXPECT_EQ(plot.Ultima_Dis, 3);
    // Window 5 shows the variable as the byte 0xE9, while window 2 keeps the stored x.
    EXPECT_EQ(campo(5, 11), "\xE9/2");
    EXPECT_EQ(campo(2, 15), "x/2");
    // x/2 at the angle 2 gives the radius 1.
    EXPECT_EQ(punto(1, 2), plot.Andamento[3]);
}

TEST_F(Polare, ATypedFunctionIsStoredInXAndShownInTheAngle)
{
    struct Case {
        const char* typed;
        const char* stored;
        const char* shown;
    };
    // Each accepted text takes the next free place, so n is both the function's number and, plus
    // 4, its field in window 3.
    int n = 0;
    // The exchange goes letter by letter: on the way in 0xE9 becomes x, on the way out each x
    // becomes 0xE9, even the one in the name max.
    for (auto [typed, stored, shown] : {Case{"sin(\xE9)+2", "sin(x)+2", "sin(\xE9)+2"},
                                        {"x/2", "x/2", "\xE9/2"},
                                        {"max(x,1)", "max(x,1)", "ma\xE9(\xE9,1)"}}) {
        ++n;
        comando("5010", 5, typed);
        EXPECT_EQ(plot.Funzione[n].F, stored) << typed;
        EXPECT_TRUE(plot.Funzione[n].Attiva) << typed;
        EXPECT_EQ(campo(5, 11), shown) << typed;
        EXPECT_EQ(campo(2, 15), stored) << typed;
        EXPECT_EQ(campo(3, uint16_t(n + 4)), stored) << typed;
        EXPECT_EQ(plot.Ultima_Dis, n) << typed;
    }
    EXPECT_EQ(punto(2, 0), plot.Andamento[1]);  // sin(0) + 2
    EXPECT_EQ(punto(1, 2), plot.Andamento[2]);
    // Rejected or empty: nothing is stored.
    comando("5010", 5, "");
    EXPECT_FALSE(open(24));
    comando("5010", 5, "sin(");
    errore_atteso(") required", 5, 11);
    // Places 1 to 3 were filled by the loop, so a rejected text would have landed in 4.
    EXPECT_TRUE(plot.Funzione[4].F.empty());
}

TEST_F(Polare, ASeventhFunctionDropsTheFirst)
{
    // Only function 2 is inactive, which shows below whether the flags move along with the texts.
    for (int n = 1; n <= 6; ++n) funzione(n, std::to_string(n) + "/4", n != 2);
    segna();
    comando("5010", 5, "\xE9/3");
    EXPECT_TRUE(ridisegnato());
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(plot.Funzione[n].F, std::to_string(n + 1) + "/4");
        EXPECT_EQ(campo(3, uint16_t(n + 4)), plot.Funzione[n].F);
    }
    EXPECT_EQ(plot.Funzione[6].F, "x/3");
    EXPECT_EQ(campo(3, 10), "x/3");
    EXPECT_FALSE(plot.Funzione[2].Attiva);  // the flags stay with their places
    EXPECT_EQ(plot.Ultima_Dis, 6);
}

TEST_F(Polare, ATypedScaleIsSpreadToSixteenPixelsOrRefused)
{
    segna();
    comando("5011", 5, "1");  // the scale in force
    EXPECT_FALSE(ridisegnato());
    comando("5011", 5, "0.1");
    EXPECT_TRUE(ridisegnato());
    // 0.1 is 3 pixels at 6 / 187 units a pixel: widened by tenths to 0.1 * 1.1^17.
    EXPECT_NEAR(plot.Scala, 0.1 * std::pow(1.1, 17), 1e-12);
    // 0.5054 units are 15.75 pixels, which rounds to 16; one step of a tenth less would be 14.3.
    // Window 5 shows this widened value, window 6 what was typed.
    EXPECT_EQ(campo(5, 12), "0.5054");
    EXPECT_EQ(campo(6, 9), "0.1");  // the typed text
    // The first circle, 16 pixels out.
    EXPECT_GT(conta(Math::Griglia, Xo + 15, Yo - 5, Xo + 17, Yo - 2), 0);
    // The next circle is some 31 pixels out, so the gap between the two has to be free of grid
    // colour. The rows stay just above the axis, which would cover the circles.
    EXPECT_EQ(conta(Math::Griglia, Xo + 19, Yo - 5, Xo + 28, Yo - 2), 0);
    for (const char* text : {"0", "-2", "abc"}) {
        segna();
        comando("5011", 5, text);
        EXPECT_FALSE(ridisegnato()) << text;
        errore_atteso("Scale cannot be <=0", 5, 12);
    }
    // The three refused texts left the earlier scale in force.
    EXPECT_NEAR(plot.Scala, 0.5054, 1e-4);
}

TEST_F(Polare, ATypedIncrementIsTakenAsItsSizeAndZeroIsRefused)
{
    struct Case {
        const char* text;
        Real want;
        const char* shown_in_6;
    };
    for (auto [text, want, shown_in_6] :
         {Case{"0.05", 0.05, "0.05"}, {"-0.1", 0.1, "0.1"}, {"-0.123456", 0.123456, "0.1235"}}) {
        segna();
        comando("5012", 5, text);
        // The stored increment keeps its full precision; only the text for window 6 is cut to four
        // decimals.
        EXPECT_EQ(plot.Incr, want) << text;
        EXPECT_EQ(campo(6, 8), shown_in_6) << text;
        EXPECT_TRUE(ridisegnato()) << text;
    }
    segna();
    comando("5012", 5, "0");
    EXPECT_FALSE(ridisegnato());
    errore_atteso("Increment cannot be zero", 5, 13);
    EXPECT_EQ(plot.Incr, 0.123456);
}

TEST_F(Polare, ZoomInStopsWhenTheRadiusWouldNotExceedOneCircle)
{
    comando("in pol", 5);
    EXPECT_EQ(plot.Visuale, 2);
    EXPECT_EQ(campo(6, 5), "2");
    EXPECT_DOUBLE_EQ(plot.Umis, 4.0 / 187);
    segna();
    comando("in pol", 5);  // 1 would not exceed the scale 1
    EXPECT_EQ(plot.Visuale, 2);
    EXPECT_FALSE(ridisegnato());
    // 2.5 - 1 = 1.5 still exceeds the scale 1, so this step is taken.
    plot.Visuale = 2.5;
    comando("in pol", 5);
    EXPECT_EQ(plot.Visuale, 1.5);
}

TEST_F(Polare, ZoomOutGrowsTheRadiusAndSpreadsTheCircles)
{
    comando("out pol", 5);
    EXPECT_EQ(plot.Visuale, 4);
    EXPECT_EQ(campo(6, 5), "4");
    EXPECT_EQ(campo(5, 12), "1");  // 1 is 31 pixels at the units of before: kept, and shown
    EXPECT_EQ(campo(6, 9), "1");
    EXPECT_DOUBLE_EQ(plot.Umis, 8.0 / 187);
    plot.Visuale = 50;
    // The redraw brings Umis to 100 / 187 first, because the circles are spread with the units in
    // force before the zoom.
    GraphWin::WinA(5);
    comando("out pol", 5);  // 1 is 2 pixels at 100 / 187 units a pixel: spread
    EXPECT_EQ(plot.Visuale, 51);
    // Together the two checks pin the smallest sufficient scale: it rounds to at least 16 pixels,
    // and a step of 1.1 less does not.
    EXPECT_GE(std::lround(plot.Scala / (100.0 / 187)), 16);
    EXPECT_LT(std::lround(plot.Scala / 1.1 / (100.0 / 187)), 16);
    EXPECT_EQ(campo(5, 12), Math::RealtoString(plot.Scala, 4));
    EXPECT_EQ(campo(6, 9), Math::RealtoString(plot.Scala, 4));
}

TEST_F(Polare, ClearingHidesTheFunctionsInBothGraphs)
{
    // The field is filled without any active function, to show that it is emptied even when no
    // redraw follows.
    GraphWin::Modifica_Lettore(5, 11, "x");
    segna();
    comando("pulisci polare", 5);  // nothing shown: no redraw
    EXPECT_FALSE(ridisegnato());
    EXPECT_EQ(campo(5, 11), "");
    funzione(1, "1", true);
    funzione(2, "2", true);
    GraphWin::WinA(5);
    plot.Ultima_Dis = 2;
    GraphWin::Modifica_Lettore(2, 15, "2");
    comando("pulisci polare", 5);
    EXPECT_FALSE(plot.Funzione[1].Attiva || plot.Funzione[2].Attiva);
    EXPECT_EQ(conta(plot.Andamento[1], CX, CY, CX1, 337), 0);
    EXPECT_EQ(campo(2, 15), "");
    EXPECT_EQ(plot.Ultima_Dis, 0);
    EXPECT_EQ(bgi::GetPixel(CX1 - 20, CY + 12), bgi::LightGray);  // the read-out box
}

TEST_F(Polare, TheRangeButtonOpensTheRangeWindowAndClosingClosesIt)
{
    comando("angolo", 5);
    EXPECT_TRUE(open(6));
    comando("51", 5);
    EXPECT_FALSE(open(6));
}

TEST_F(Polare, TheRangeFieldsShowInTheGraphWindow)
{
    comando("6007", 6, "-0.25");
    EXPECT_EQ(campo(6, 8), "0.25");  // the typed text without its sign
    EXPECT_EQ(campo(5, 13), "0.25");
    // Zero is refused, so window 5 keeps the text of the last good increment.
    comando("6007", 6, "0");
    chiudi_errore();
    EXPECT_EQ(campo(5, 13), "0.25");
    comando("6008", 6, "2.50");
    EXPECT_EQ(campo(5, 12), "2.50");
    // Nothing is drawn until window 5 is drawn again.
    segna();
    comando("6004", 6, "1");
    EXPECT_FALSE(ridisegnato());
    GraphWin::WinA(5);
    // The new radius 1 makes the diameter 2 over the same 187 pixels.
    EXPECT_DOUBLE_EQ(plot.Umis, 2.0 / 187);
}

TEST_F(Polare, TypedRangesThatWouldNeverEndAreDrawnInGoodTime)
{
    funzione(1, "x", true);
    struct Case {
        const char* command;
        const char* text;
    };
    // The loop sets nothing back, so a row is drawn with whatever the earlier ones left in force.
    for (auto [command, text] : {Case{"6007", "1e-30"},
                                 {"6008", "1e-30"},
                                 {"6006", "1e30"},
                                 {"6005", "1e20"},
                                 {"6004", "1e30"}}) {
        comando(command, 6, text);
        // A text may be refused or accepted here; what counts is that the drawing ends.
        chiudi_errore();
        EXPECT_TRUE(finisce_subito([] { GraphWin::WinA(5); })) << command << " " << text;
    }
}

}  // namespace
