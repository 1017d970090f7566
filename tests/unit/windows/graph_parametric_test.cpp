// Windows 8 ("Parametric graph") and 9 ("Parametric range").
#include <cmath>

#include "cartesian_fixture.h"
#include "plot/parametric.h"

namespace {

using GraphWin::gw;
using Math::plot;
using Math::Real;
namespace K = keyboard::Special_Keys;

// Window 8 at 100, 100 .. 550, 380 draws its graph in 105, 130 .. 496, 337.
class Parametriche : public Cartesiani {
protected:
    // Hides the value used for window 2, so every area check in this class ends at window 8's
    // lower edge.
    static constexpr int CY1 = 337;
    void SetUp() override
    {
        Cartesiani::SetUp();
        GraphWin::WinA(8);
    }
    // The pixel at the point (x, y) of the mapping.
    static int punto(Real x, Real y)
    {
        // Rounds to the nearest pixel, as truncating could miss a curve one pixel wide. Rows grow
        // downwards, so y is subtracted from the origin.
        return bgi::GetPixel(int(plot.Xo + std::lround(x / plot.UmisX)),
                             int(plot.Yo - std::lround(y / plot.UmisY)));
    }
    // Pixels in the colour of Y function a, counted inside the frame. A pair is drawn in the
    // colour of its Y function, so the number of the X function plays no part here.
    static int curva(int a) { return conta(plot.Andamento[a], CX + 1, CY + 1, CX1 - 1, CY1 - 1); }
    // The pair of 10 cos(k) and 10 sin(k), typed and chosen.
    static void cerchio()
    {
        // Each command stores its text and makes that function the current choice, Y first and
        // then X. Nothing is drawn or paired until "c_g" is sent.
        comando("8004", 8, "10*sin(k)");
        comando("8005", 8, "10*cos(k)");
    }
    // Takes away the message, the place it points to and the error window, so that one refused
    // text can't affect the next step of a loop.
    static void chiudi_errore()
    {
        plot.Errore.clear();
        plot.N_Finestra_d_att = plot.N_Lettore_d_att = 0;
        GraphWin::Close_Win(24);
    }
    static void tasto(uint16_t k)
    {
        // The key is only queued here; Controlla_Tasti then reads it and sends the command bound
        // to it.
        keyboard::host_key(k);
        GraphWin::Controlla_Tasti();
    }
};

TEST_F(Parametriche, DrawingTheWindowDrawsTheFrameLabelsAndThePairs)
{
    // The range -60 to 60 is 120 units, over 187 pixels for Umis_p and over the 205 rows inside
    // the frame for UmisY.
    EXPECT_DOUBLE_EQ(plot.Umis_p, 120.0 / 187);
    EXPECT_DOUBLE_EQ(plot.UmisY, 120.0 / 205);
    EXPECT_EQ(plot.Per_Parametriche.EstremoSupY, 60);
    EXPECT_EQ(bgi::GetPixel(int(plot.Xo), 300), Math::Assi);
    EXPECT_EQ(bgi::GetPixel(CX1 - 20, CY + 12), bgi::LightGray);  // the read-out box
    // "Y" and "X" beside the graph, over the selectors.
    EXPECT_GT(conta(gw.ColGlobTesto, CX1 + 10, CY + 5, CX1 + 17, CY + 12), 0);
    EXPECT_GT(conta(gw.ColGlobTesto, CX1 + 35, CY + 5, CX1 + 42, CY + 12), 0);
    funzione(2, "10*sin(x)", false);
    plot.Funz_para[3].F = "10*cos(x)";
    // The link is held by the X function: X function 3 is paired with Y function 2. The pair is
    // drawn although function 2 is hidden in the 2D graph.
    plot.Funz_para[3].Associata = 2;
    GraphWin::WinA(8);
    EXPECT_EQ(punto(10, 0), plot.Andamento[2]);
    EXPECT_EQ(punto(0, 10), plot.Andamento[2]);
}

// The two directions are not symmetrical. Storing turns k into x and keeps the rest, so "max(X,1)"
// stays as typed, while showing turns every x of either case into k, even inside a name, which
// gives "mak(k,1)".
TEST_F(Parametriche, ATextInKIsStoredInXAndATextInXIsShownInK)
{
    struct Case {
        const char* command;
        uint16_t field;
        const char* typed;
        const char* stored;
        const char* shown;
    };
    for (auto [command, field, typed, stored, shown] :
         {Case{"8004", 5, "10*sin(k)", "10*sin(x)", "10*sin(k)"},
          {"8004", 5, "x+1", "x+1", "k+1"},
          {"8004", 5, "max(X,1)", "max(X,1)", "mak(k,1)"},
          {"8005", 6, "k^2", "x^2", "k^2"},
          {"8005", 6, "cos(x)", "cos(x)", "cos(k)"}}) {
        // Puts the typed text into the field as the user would, so the expected text can only be
        // there if the command wrote it back.
        GraphWin::Modifica_Lettore(8, field, typed);
        comando(command, 8, typed);
        if (field == 5) {
            EXPECT_EQ(plot.Funzione[plot.Uno].F, stored) << typed;
            EXPECT_EQ(campo(3, uint16_t(plot.Uno + 4)), stored) << typed;
            EXPECT_TRUE(plot.Fun[plot.Uno]) << typed;
        } else {
            EXPECT_EQ(plot.Funz_para[plot.Due].F, stored) << typed;
            EXPECT_EQ(campo(11, uint16_t(plot.Due + 4)), stored) << typed;
            EXPECT_TRUE(plot.Fun_para[plot.Due]) << typed;
        }
        EXPECT_EQ(campo(8, field), shown) << typed;
    }
    // Three Y texts and two X texts were stored, each in the next free place, and the last of each
    // kind stays chosen.
    EXPECT_EQ(plot.Uno, 3);
    EXPECT_EQ(plot.Due, 2);
    EXPECT_FALSE(plot.Funzione[1].Attiva);  // typed here, not shown in the 2D graph
    EXPECT_EQ(curva(1) + curva(2), 0);      // nothing is drawn before Draw
    // A text that does not parse stores nothing.
    comando("8005", 8, "cos(");
    EXPECT_TRUE(open(24));
    EXPECT_EQ(plot.N_Finestra_d_att, 8);
    EXPECT_EQ(plot.N_Lettore_d_att, 6);
    // Place 3 would have been the next free one; it stays empty and the earlier choice of 2
    // remains.
    EXPECT_TRUE(plot.Funz_para[3].F.empty());
    EXPECT_EQ(plot.Due, 2);
}

// The texts move down by one, but a pairing belongs to its place: text "2", now in place 1, is
// paired with Y function 1. Place 6 is the exception, set to 0 so that the new text does not take
// over the pairing of the old one.
TEST_F(Parametriche, ASeventhXFunctionDropsTheFirstAndStartsUnpaired)
{
    for (int n = 1; n <= 6; ++n) {
        plot.Funz_para[n].F = std::to_string(n);
        plot.Funz_para[n].Associata = int16_t(n);
    }
    comando("8005", 8, "k*7");
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(plot.Funz_para[n].F, std::to_string(n + 1));
        EXPECT_EQ(campo(11, uint16_t(n + 4)), std::to_string(n + 1));
        EXPECT_EQ(plot.Funz_para[n].Associata, n);  // pairs stay with their places
    }
    EXPECT_EQ(plot.Funz_para[6].F, "x*7");
    EXPECT_EQ(campo(11, 10), "x*7");
    EXPECT_EQ(plot.Funz_para[6].Associata, 0);
    EXPECT_EQ(plot.Due, 6);
    // A seventh Y function the same way, in window 3's fields.
    for (int n = 1; n <= 6; ++n) funzione(n, std::to_string(n), false);
    comando("8004", 8, "k");
    EXPECT_EQ(plot.Funzione[1].F, "2");
    EXPECT_EQ(plot.Funzione[6].F, "x");
    EXPECT_EQ(campo(3, 5), "2");
    EXPECT_EQ(plot.Uno, 6);
}

TEST_F(Parametriche, DrawTwiceDrawsOnce)
{
    cerchio();
    comando("c_g", 8);
    EXPECT_EQ(plot.Funz_para[1].Associata, 1);
    EXPECT_EQ(punto(10, 0), plot.Andamento[1]);
    EXPECT_EQ(punto(-10, 0), plot.Andamento[1]);
    EXPECT_EQ(punto(0, -10), plot.Andamento[1]);
    // The graph cleared behind the window's back: a second Draw does not draw the pair again.
    Math::Sfondo_Param(CX, CY, CX1, CY1);
    // The pair is already recorded, so the command skips the drawing and the cleared graph stays
    // empty.
    comando("c_g", 8);
    EXPECT_EQ(curva(1), 0);
    // A redraw draws every remembered pair.
    GraphWin::WinA(8);
    EXPECT_EQ(punto(10, 0), plot.Andamento[1]);
}

// Associata holds a single number, so drawing X function 1 with a second Y function replaces the
// first link. The older curve is no longer remembered, and the next redraw leaves it out.
TEST_F(Parametriche, AnXFunctionIsDrawnWithOneYFunctionAtATime)
{
    cerchio();
    comando("c_g", 8);
    comando("8004", 8, "5*sin(k)");  // function 2
    comando("c_g", 8);
    EXPECT_EQ(plot.Funz_para[1].Associata, 2);
    EXPECT_EQ(punto(0, 5), plot.Andamento[2]);
    GraphWin::WinA(8);
    EXPECT_EQ(curva(1), 0);
    EXPECT_EQ(punto(0, 5), plot.Andamento[2]);
}

// The functions are put in place without being chosen, so the first "c_g" finds neither choice
// made and the second finds only Y. Both are ignored without an error message.
TEST_F(Parametriche, DrawBeforeBothFunctionsAreChosenDoesNothing)
{
    funzione(1, "10*sin(x)", false);
    plot.Funz_para[1].F = "10*cos(x)";
    comando("c_g", 8);
    comando("f1_y", 8);
    comando("c_g", 8);
    EXPECT_EQ(plot.Funz_para[1].Associata, 0);
    EXPECT_EQ(curva(1), 0);
    EXPECT_FALSE(open(24));
    comando("f1_x", 8);
    comando("c_g", 8);
    EXPECT_EQ(plot.Funz_para[1].Associata, 1);
    EXPECT_GT(curva(1), 0);
}

// A selector looks at its own list: "f4_y" finds nothing although X function 4 exists, and "f2_x"
// nothing although Y function 2 does. Plain "f2" is not a command of this window.
TEST_F(Parametriche, SelectorsAndTheirKeysOnlyChoose)
{
    funzione(2, "x/2", false);
    plot.Funz_para[4].F = "x*3";
    for (const char* c : {"f1_x", "f1_y", "f7_x", "f2", "f4_y", "f2_x"}) comando(c, 8);  // empty
    EXPECT_EQ(plot.Uno, 0);
    EXPECT_EQ(plot.Due, 0);
    comando("f2_y", 8);
    EXPECT_EQ(plot.Uno, 2);
    EXPECT_EQ(campo(8, 5), "k/2");
    EXPECT_TRUE(plot.Fun[2]);
    // With Ctrl, F4 chooses an X function; F6 alone, further down, chooses a Y function.
    tasto(K::CtrlF4);
    EXPECT_EQ(plot.Due, 4);
    EXPECT_EQ(campo(8, 6), "k*3");
    EXPECT_TRUE(plot.Fun_para[4]);
    EXPECT_EQ(program.commands.back(), (std::pair<std::string, uint16_t>{"f4_x", 8}));
    funzione(6, "1", false);
    tasto(K::F6);
    EXPECT_EQ(plot.Uno, 6);
    EXPECT_EQ(curva(2) + curva(6), 0);
}

// One zoom moves the visible range by the grid step of 20: 60 becomes 40, so 80 units cover the
// 187 pixels. The range must stay above one step, so the next zoom in is refused without a redraw.
TEST_F(Parametriche, ZoomKeepsTheVisibleRangeBeyondOneGridStep)
{
    comando("in param", 8);
    EXPECT_EQ(plot.Visuale_p, 40);
    EXPECT_DOUBLE_EQ(plot.Umis_p, 80.0 / 187);
    segna();
    comando("in param", 8);  // 20 would not exceed the step 20
    EXPECT_EQ(plot.Visuale_p, 40);
    EXPECT_FALSE(ridisegnato());
    comando("out param", 8);
    EXPECT_EQ(plot.Visuale_p, 60);
    EXPECT_TRUE(ridisegnato());
}

TEST_F(Parametriche, BothNamesOfClearAndOfParametersAnswer)
{
    for (const char* name : {"Clear graph", "pul parametriche"}) {
        cerchio();
        comando("c_g", 8);
        GraphWin::Modifica_Lettore(8, 5, "k");
        plot.Funz_para[5].Associata = 9;  // from a file: not drawn, cleared all the same
        comando(name, 8);
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(plot.Funz_para[n].Associata, 0) << name;
        EXPECT_EQ(curva(1), 0) << name;
        EXPECT_EQ(campo(8, 5), "") << name;
        EXPECT_EQ(campo(8, 6), "") << name;
        // Marked after the first clearing, so that only the second one is judged.
        segna();
        comando(name, 8);  // nothing paired: no redraw
        EXPECT_FALSE(ridisegnato()) << name;
    }
    for (const char* name : {"Parameters", "Parametrico"}) {
        comando(name, 8);
        EXPECT_TRUE(open(9)) << name;
        // Closing window 8 closes the range window that was opened from it.
        comando("81", 8);
        EXPECT_FALSE(open(9)) << name;
    }
}

// A pair remembers the numbers of its functions and not their texts. With the Y text gone there is
// nothing to draw, and once the place is filled again the same pair follows the new text: at k =
// pi/2 the curve passes through (0, 20) and no longer through (0, 10).
TEST_F(Parametriche, APairWhoseTextWasEmptiedOrReplacedIsDrawnFromTheTexts)
{
    cerchio();
    comando("c_g", 8);
    comando("3001", 3, "");  // the Y function emptied in its editor; the pair stays
    EXPECT_EQ(plot.Funz_para[1].Associata, 1);
    // The redraw has to end even though one half of the pair is empty.
    EXPECT_TRUE(finisce_subito([] { GraphWin::WinA(8); }));
    EXPECT_EQ(curva(1), 0);
    comando("3001", 3, "20*sin(x)");
    GraphWin::WinA(8);
    EXPECT_EQ(punto(0, 20), plot.Andamento[1]);
    EXPECT_NE(punto(0, 10), plot.Andamento[1]);
}

TEST_F(Parametriche, AFiveUnitGridIsWidenedOnAGraphTwoHundredPixelsHigh)
{
    // The lower edge is 7 pixels higher than usual, so the graph ends at row 330, 200 below its
    // top.
    GraphWin::Modifica_Finestra(8, 100, 100, 550, 373, "Parametric graph");
    struct Case {
        Real scala, want;
        const char* shown;
    };
    // A step of 5 covers 7.5 pixels and grows by a tenth at a time until it rounds to at least 16:
    // seven times give 9.74, or 14.6 pixels, and the eighth gives 10.72, or 16.1. A step of 20
    // already covers 30 pixels and is left alone.
    for (auto [scala, want, shown] : {Case{20, 20, "20"}, {5, 5 * std::pow(1.1, 8), "10.7179"}}) {
        plot.Scala_p = scala;
        GraphWin::WinA(8);
        EXPECT_NEAR(plot.Umis_p, 0.667, 1e-3);
        EXPECT_NEAR(plot.Scala_p, want, 1e-9) << scala;
        EXPECT_EQ(campo(9, 9), shown) << scala;
    }
}

// The sign is dropped both in the stored value and in the field, so the two agree.
TEST_F(Parametriche, ANegativeStepShowsWithoutItsSign)
{
    comando("9007", 9, "-0.25");
    EXPECT_EQ(plot.Incr_p, 0.25);
    EXPECT_EQ(campo(9, 8), "0.25");
}

// A paired circle is drawn first, so each redraw has a curve to compute and not just a grid.
// Whatever a row leaves in force stays for the next one, so the later redraws also face
// combinations of extreme values.
TEST_F(Parametriche, TypedRangesThatWouldNeverEndAreDrawnInGoodTime)
{
    cerchio();
    comando("c_g", 8);
    struct Case {
        const char* command;
        const char* text;
    };
    for (auto [command, text] : {Case{"9007", "1e-30"},
                                 {"9006", "1e30"},
                                 {"9005", "1e20"},
                                 {"9008", "1e-30"},
                                 {"9004", "1e-30"},
                                 {"9004", "1e30"}}) {
        comando(command, 9, text);
        // A refused value is acceptable here; only the time taken by the redraw counts.
        chiudi_errore();
        EXPECT_TRUE(finisce_subito([] { GraphWin::WinA(8); })) << command << " " << text;
    }
}

}  // namespace
