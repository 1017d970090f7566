/*
 * Tests window 7, which integrates one chosen function and draws it beside its integral. A
 * selector or a typed text sets the function's Integra flag, "calcola" fills plot.Area and
 * plot.AreaV and sets plot.Inte, and a redraw shows the integral while Inte holds. A change of
 * function, text or number of intervals drops the result; a pan recomputes it or drops it, as
 * plot.AutoIntegra says. Since plot is global, the result outlives the window unless the command
 * of the close button releases it.
 */
#include "plot/integral.h"

#include <cmath>

#include "cartesian_fixture.h"
#include "gui/graphwin.h"
#include "plot/range.h"

namespace {

using Math::plot;
using Math::Real;

// Window 7 at 100, 100 .. 550, 380: the area 105, 145 .. 496, 357, half 196 and third 130; the
// function graph 105..298 x 145..307, the integral graph 304..496, the results' band from 307.
class Integrazione : public Cartesiani {
protected:
    static constexpr int AX = 105, AY = 145, AX1 = 496, AY1 = 357;
    // First column of the integral graph: 105 + 196 + 3 = 304.
    static constexpr int Meta = AX + 196 + 3;

    void SetUp() override
    {
        Cartesiani::SetUp();
        // Opened through the main menu's command, so the window's own preparation of the sums runs
        // too.
        comando("112", 1);
    }
    // Pixels of function n's colour in the integral graph.
    static int curva_integrale(int n)
    {
        // The limits stay inside the frame and end at row 306, above the results' band, so only
        // the curve can have this colour.
        return conta(plot.Andamento[n], Meta + 1, AY + 1, AX1 - 1, AY1 - 51);
    }
    static int curva_funzione(int n)
    {
        return conta(plot.Andamento[n], AX + 1, AY + 1, Meta - 7, AY1 - 51);
    }
    // Leaves function 1 chosen and computed. It is stored as not active, since window 7 goes by
    // the Integra flag.
    static void calcolata(const char* testo)
    {
        funzione(1, testo, false);
        comando("f1_i", 7);
        comando("calcola", 7);
    }
};

TEST_F(Integrazione, TheMainMenuOpensTheWindowWithABlockOfUndefinedSums)
{
    EXPECT_TRUE(open(7));
    // 100 intervals need 101 sums, one for each end point.
    ASSERT_EQ(plot.Area.size(), 101u);
    for (Real v : plot.Area) EXPECT_EQ(v, Math::BigValue);
    EXPECT_EQ((Math::Rettangolo{plot.CX, plot.CY, plot.CX1, plot.CY1}),
              (Math::Rettangolo{AX, AY, AX1, AY1}));
    // The band of the results: black, framed in yellow, split in three at 235 and 366.
    EXPECT_EQ(bgi::GetPixel(AX + 50, AY1 - 40), bgi::Black);
    EXPECT_EQ(bgi::GetPixel(AX, AY1 - 40), Math::Assi);
    EXPECT_EQ(bgi::GetPixel(AX + 130, AY1 - 40), Math::Assi);
    EXPECT_EQ(bgi::GetPixel(AX1 - 130, AY1 - 10), Math::Assi);
    EXPECT_EQ(bgi::GetPixel(AX + 50, AY1 - 30), Math::Assi);
    EXPECT_EQ(bgi::GetPixel(AX + 50, AY + 50), Math::SfondoGrafico);
}

TEST_F(Integrazione, ComputingShowsTheResultsAndTheIntegralFunction)
{
    calcolata("x");
    EXPECT_TRUE(plot.Inte);
    EXPECT_EQ(campo(7, 16), "x");
    EXPECT_TRUE(plot.Funzione[1].Integra);
    EXPECT_NEAR(plot.AreaV.Trapezi, 0, 1e-12);
    // Over -4 .. 4 the 100 steps are 0.08 wide. Taking each height at the left end misses the
    // trapezoids' 0 by 0.08 * (4 - -4) / 2 = 0.32.
    EXPECT_NEAR(plot.AreaV.Rettangoli, -0.32, 1e-12);
    EXPECT_GT(curva_funzione(1), 100);
    EXPECT_GT(curva_integrale(1), 100);
    // White text in each of the three cells.
    for (int x : {AX + 5, AX + 135, AX1 - 125})
        EXPECT_GT(conta(Math::Testo, x, AY1 - 29, x + 120, AY1 - 5), 0) << x;
}

TEST_F(Integrazione, TheComputationTakesTheLastFlaggedFunctionAndTheRedrawTheFirst)
{
    funzione(2, "1", false);
    funzione(4, "2", false);
    // Set by hand, because a selector leaves only one flag on.
    plot.Funzione[2].Integra = plot.Funzione[4].Integra = true;
    comando("calcola", 7);
    // The constant 2 over a width of 8 gives 16; function 2 would have given 8.
    EXPECT_DOUBLE_EQ(plot.AreaV.Trapezi, 16);
    comando("integra", 7);
    EXPECT_GT(curva_integrale(2), 50);
    EXPECT_EQ(curva_integrale(4), 0);
}

TEST_F(Integrazione, NothingIsComputedWithoutAFunction)
{
    comando("calcola", 7);
    EXPECT_FALSE(plot.Inte);
    // The sums still hold the mark for undefined.
    EXPECT_EQ(plot.Area[1], Math::BigValue);
}

TEST_F(Integrazione, TheNumberOfIntervalsIsItsRoundedMagnitudeAtMost10000)
{
    struct Case {
        const char* text;
        int16_t n;
        const char* shown;
    };
    // The sign is dropped and the value rounded, then limited to 10000; text that is no number
    // counts as 0.
    for (auto [text, n, shown] : {Case{"20000", 10000, "10000"},
                                  {"-50", 50, "50"},
                                  {"7.6", 8, "8"},
                                  {"0.4", 0, "0"},
                                  {"abc", 0, "0"}}) {
        // Each row starts from 100 again, since typing the number in force does nothing.
        plot.N_I = 100;
        GraphWin::Modifica_Lettore(7, 15, "100");
        comando("7012", 7, text);
        EXPECT_EQ(plot.N_I, n) << text;
        // Even 0 intervals keep a block of one element.
        EXPECT_EQ(plot.Area.size(), std::size_t(n) + 1) << text;
        EXPECT_EQ(campo(7, 15), shown) << text;
    }
}

TEST_F(Integrazione, TheCurrentNumberOfIntervalsChangesNothing)
{
    calcolata("x");
    // The address is kept, not the contents, because a block allocated afresh could hold equal
    // sums.
    const Real* block = plot.Area.data();
    comando("7012", 7, "100");
    EXPECT_TRUE(plot.Inte);
    EXPECT_EQ(plot.Area.data(), block);
    // A new number erases the shown integral: the results black, the integral graph grey.
    comando("7012", 7, "10");
    EXPECT_FALSE(plot.Inte);
    EXPECT_EQ(curva_integrale(1), 0);
    EXPECT_EQ(conta(Math::Testo, AX + 5, AY1 - 29, AX1 - 5, AY1 - 5), 0);
    EXPECT_EQ(bgi::GetPixel(Meta + 50, AY + 50), bgi::LightGray);
}

TEST_F(Integrazione, NoIntervalsComputeNothing)
{
    funzione(1, "x", false);
    comando("f1_i", 7);
    comando("7012", 7, "0");
    comando("calcola", 7);
    EXPECT_FALSE(plot.Inte);
    // A redraw with a function chosen but no intervals must draw no curve either.
    comando("integra", 7);
    EXPECT_EQ(curva_integrale(1), 0);
}

TEST_F(Integrazione, APanComputesAgainWithAutoAndErasesWithoutIt)
{
    // Asserted first because the next line dereferences it.
    ASSERT_NE(plot.AutoIntegra, nullptr);
    EXPECT_TRUE(*plot.AutoIntegra);  // ticked at construction
    calcolata("x");
    comando("des int", 7);
    EXPECT_EQ(plot.Per_Integrale.EstremoInfX, -3);
    EXPECT_EQ(campo(4, 5), "-3");
    EXPECT_EQ(campo(4, 6), "5");
    EXPECT_TRUE(plot.Inte);
    // (25 - 9) / 2 = 8. The range has moved from -4 .. 4 to -3 .. 5.
    EXPECT_NEAR(plot.AreaV.Trapezi, 8, 1e-12);  // x over -3..5
    EXPECT_GT(curva_integrale(1), 100);
    *plot.AutoIntegra = false;
    comando("sin int", 7);
    EXPECT_EQ(plot.Per_Integrale.EstremoInfX, -4);
    EXPECT_FALSE(plot.Inte);
    // The old figure stays in AreaV although the range is back at -4 .. 4; Inte alone tells that
    // it no longer holds.
    EXPECT_NEAR(plot.AreaV.Trapezi, 8, 1e-12);
    EXPECT_EQ(curva_integrale(1), 0);
    EXPECT_GT(curva_funzione(1), 100);
}

TEST_F(Integrazione, AWindowClosedWithoutItsButtonShowsTheSameIntegralWhenOpenedAgain)
{
    calcolata("x*x");
    // A copy, so that the comparison after reopening is by value.
    const std::vector<Real> somme = plot.Area;
    // Alt+F4 closes the window without the command 71, which is what would release the sums.
    keyboard::host_key(keyboard::Special_Keys::AltF4);
    GraphWin::Controlla_Tasti();
    ASSERT_FALSE(open(7));
    comando("112", 1);
    ASSERT_TRUE(open(7));
    EXPECT_TRUE(plot.Inte);
    EXPECT_EQ(plot.Area, somme);
    EXPECT_GT(curva_integrale(1), 100);
}

TEST_F(Integrazione, TheCloseButtonReleasesTheSumsAndTheChoice)
{
    calcolata("x");
    comando("int", 7);
    ASSERT_TRUE(open(4));
    // The command does the releasing and closes the range window; closing window 7 itself is a
    // separate step.
    comando("71", 7);
    GraphWin::Close_Win(7);  // what the close button does after its command
    EXPECT_TRUE(plot.Area.empty());
    EXPECT_FALSE(plot.Inte);
    EXPECT_FALSE(plot.Funzione[1].Integra);
    EXPECT_FALSE(open(4));
    EXPECT_EQ(campo(7, 16), "");
    // Opened again: a fresh block, nothing shown.
    comando("112", 1);
    EXPECT_EQ(plot.Area.size(), 101u);
    EXPECT_EQ(curva_integrale(1), 0);
}

TEST_F(Integrazione, ASelectorTakesOnlyAnotherFunctionWithAText)
{
    funzione(1, "x", false);
    funzione(3, "", false);
    comando("f3_i", 7);
    // Without the _i ending the command selects nothing, although function 1 has a text.
    comando("f1", 7);
    EXPECT_FALSE(plot.Funzione[3].Integra);
    EXPECT_FALSE(plot.Funzione[1].Integra);
    comando("f1_i", 7);
    comando("calcola", 7);
    ASSERT_TRUE(plot.Inte);
    comando("f1_i", 7);  // the shown one: the integral stays
    EXPECT_TRUE(plot.Inte);
    funzione(2, "1", false);
    comando("f2_i", 7);
    EXPECT_FALSE(plot.Inte);
    EXPECT_FALSE(plot.Funzione[1].Integra);
    EXPECT_TRUE(plot.Funzione[2].Integra);
    EXPECT_EQ(campo(7, 16), "1");
}

TEST_F(Integrazione, ATypedFunctionIsStoredAndShown)
{
    funzione(1, "x", false);
    comando("7013", 7, "x^3");
    EXPECT_EQ(plot.Funzione[2].F, "x^3");
    EXPECT_TRUE(plot.Funzione[2].Integra);
    // Integrating a function does not make it appear in the 2D graph.
    EXPECT_FALSE(plot.Funzione[2].Attiva);
    EXPECT_EQ(campo(3, 6), "x^3");
    comando("7013", 7, "x^");
    EXPECT_TRUE(open(24));
    EXPECT_EQ(plot.N_Finestra_d_att, 7);
    EXPECT_EQ(plot.N_Lettore_d_att, 16);
    EXPECT_TRUE(plot.Funzione[3].F.empty());
}

TEST_F(Integrazione, AChangedTextUnderTheFlagDropsTheIntegral)
{
    // Window 3 empties the function.
    calcolata("x");
    comando("3001", 3, "");
    EXPECT_FALSE(plot.Inte);
    EXPECT_FALSE(plot.Funzione[1].Integra);
    // A seventh function typed in window 2 moves the text from under the flag.
    for (int n = 1; n <= 6; ++n) funzione(n, std::to_string(n), false);
    comando("f3_i", 7);
    comando("calcola", 7);
    ASSERT_TRUE(plot.Inte);
    // All six places are full, so the texts move down one place and 3 now holds what was in 4. The
    // sums belong to the old text.
    comando("2014", 2, "x*7");
    EXPECT_FALSE(plot.Inte);
    EXPECT_TRUE(plot.Funzione[3].Integra);  // the flag stays with its place
    EXPECT_EQ(plot.Funzione[3].F, "4");
    // Another window's flag moved elsewhere leaves the integral alone.
    plot.Funzione[3].Integra = false;
    plot.Funzione[1].Integra = true;
    comando("calcola", 7);
    // Function 5 carries only the Zeri flag, so a new text there does not concern the integral of
    // function 1.
    plot.Funzione[5].Zeri = true;
    comando("3005", 3, "x");
    EXPECT_TRUE(plot.Inte);
}

TEST_F(Integrazione, ASeventhFunctionTypedHereErasesTheShownIntegral)
{
    for (int n = 1; n <= 6; ++n) funzione(n, std::to_string(n), false);
    comando("f1_i", 7);
    comando("calcola", 7);
    ASSERT_GT(curva_integrale(1), 50);
    comando("7013", 7, "x");
    EXPECT_FALSE(plot.Inte);
    // Unlike a text typed in window 2, one typed here also takes the flag to its own place.
    EXPECT_TRUE(plot.Funzione[6].Integra);
    EXPECT_EQ(plot.Funzione[6].F, "x");
    EXPECT_EQ(curva_integrale(1), 0);
    EXPECT_EQ(campo(3, 5), "2");  // all six fields of window 3 rewritten
    EXPECT_EQ(campo(3, 10), "x");
}

TEST_F(Integrazione, TheRangeWindowServesTheFunctionGraph)
{
    comando("int", 7);
    EXPECT_TRUE(open(4));
    EXPECT_EQ(plot.Finestra_Chiamante, 7);  // taken over when window 4 was drawn
    EXPECT_EQ(GraphWin::Cerca_Finestra(4)->Nome_Finestra, "Integral range");
    comando("4005", 4, "6");
    EXPECT_EQ(plot.Per_Integrale.EstremoSupX, 6);
    // The units per pixel of the function graph, 193 pixels wide and 162 high.
    comando("4008", 4, "0.01");
    // The range is now -4 .. 6, ten units over 193 pixels, so the step has to reach about 0.8.
    EXPECT_GE(std::round(plot.Per_Integrale.ScalaX / (10.0 / 193)), 16);
}

}  // namespace
