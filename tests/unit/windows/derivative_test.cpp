// Window 16 at 100, 100 .. 550, 380: its working area 105, 145 .. 550, 337 holds the function
// graph in 105 .. 303 and the derivative graph in 308 .. 495.
#include <cmath>

#include "cartesian_fixture.h"
#include "plot/derivative.h"
#include "plot/range.h"

namespace {

using Math::plot;
using Math::Real;
using Parse::BigValue;

// Each test starts with window 16 open and no function chosen for it. The helpers then drive it by
// commands, as its controls would, and read the result from plot or from the pixels.
class Derivata : public Cartesiani {
protected:
    static constexpr int kDestra = 308, kFineDestra = 495;
    void SetUp() override
    {
        // The base set-up has to come first, since WinA needs the catalogue's windows to exist.
        Cartesiani::SetUp();
        GraphWin::WinA(16);
    }
    static void scegli(int n, const std::string& testo)
    {
        // Text and parsed tree go in before the command, because the selector ignores a function
        // without a text. It is stored as not active, which shows that the selector does not need
        // the active flag.
        funzione(n, testo, false);
        comando("f" + std::to_string(n) + "_d", 16);
    }
    // Pixels of function n's colour inside the derivative graph.
    static int curva_destra(int n = 1)
    {
        // One pixel in from the frame on every side, columns 309 to 494, so the frame itself is
        // never counted.
        return conta(plot.Andamento[std::size_t(n)], kDestra + 1, 146, kFineDestra - 1, 336);
    }
};

TEST_F(Derivata, TheDerivativeGraphIsFramedOnlyWithItsTable)
{
    EXPECT_EQ((Math::Rettangolo{plot.CX, plot.CY, plot.CX1, plot.CY1}),
              (Math::Rettangolo{105, 145, 550, 337}));
    for (int c : {105, 303}) EXPECT_EQ(bgi::GetPixel(c, 200), Math::Assi) << c;
    EXPECT_EQ(bgi::GetPixel(200, 200), Math::SfondoGrafico);
    // Column 400 lies in the right half, which keeps the plain window colour until there is a
    // table.
    EXPECT_EQ(bgi::GetPixel(400, 200), int(GraphWin::gw.ColWin));
    EXPECT_GT(conta(int(GraphWin::gw.ColGlobTesto), 125, 134, 156, 141), 0);  // "F(x)"
    scegli(1, "x");
    comando("Grafico derivata", 16);
    comando("deriva", 16);
    for (int c : {kDestra, kFineDestra}) EXPECT_EQ(bgi::GetPixel(c, 200), Math::Assi) << c;
    EXPECT_EQ(bgi::GetPixel(400, 200), Math::SfondoGrafico);
}

TEST_F(Derivata, ASelectorTakesAnyFunctionWithATextAndClearsTheValue)
{
    comando("f2_d", 16);  // no text: nothing
    EXPECT_FALSE(plot.Funzione[2].Deriva);
    scegli(2, "x^3");
    // The flag is exclusive: choosing function 2 leaves it off in the other five.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(plot.Funzione[n].Deriva, n == 2);
    EXPECT_EQ(campo(16, 14), "x^3");
    // The slope of x^3 is 3x^2, so 12 at x = 2.
    comando("160016", 16, "2");
    EXPECT_NEAR(plot.Deri.Val, 12, 1e-6);
    EXPECT_TRUE(plot.Deri.Ce);
    segna();
    comando("f2_d", 16);  // the function shown, once more: drawn again, value cleared
    EXPECT_TRUE(ridisegnato());
    EXPECT_FALSE(plot.Deri.Ce);
}

TEST_F(Derivata, TheDerivativeAtAPoint)
{
    comando("160016", 16, "1");  // no function shown: nothing
    EXPECT_FALSE(plot.Deri.Ce);
    struct Case {
        const char* testo;
        const char* punto;
        Real want;
        const char* errore;
    };
    // In the rows with an error text the 0 under want is not used, as the loop continues before
    // comparing values.
    for (auto [testo, punto, want, errore] : {
             Case{"x^3", "2", 12, ""},
             {"sqrt(x)", "0", BigValue, ""},  // defined there, its derivative is not
             {"ln(x)", "-1", 0, "The point is over the domain"},  // -BigValue
             {"1/x", "0", 0, "The point is over the domain"},
             {"sqrt(x)", "-1", 0, "The point is over the domain"},  // +BigValue
             {"100000000000*x", "0", 1e11, ""},
         }) {
        scegli(1, testo);
        // An earlier row may have left the error window open, which would fail the check that a
        // good row opens none.
        GraphWin::Close_Win(24);
        comando("160016", 16, punto);
        if (*errore) {
            EXPECT_TRUE(open(24)) << testo;
            EXPECT_EQ(plot.Errore, errore) << testo;
            EXPECT_EQ(plot.N_Finestra_d_att, 16);
            EXPECT_EQ(plot.N_Lettore_d_att, 15);
            EXPECT_FALSE(plot.Deri.Ce) << testo;
            continue;
        }
        EXPECT_FALSE(open(24)) << testo;
        EXPECT_TRUE(plot.Deri.Ce) << testo;
        // A relative and an absolute part: 12 may be off by about 0.000013, 1e11 by about 100000.
        EXPECT_NEAR(plot.Deri.Val, want, 1e-6 * std::fabs(want) + 1e-6) << testo;
    }
    // The value shown survives a redraw.
    comando("deriva", 16);
    EXPECT_TRUE(plot.Deri.Ce);
    const int testo = int(GraphWin::gw.ColGlobTesto);
    EXPECT_GT(conta(testo, 330, 362, 400, 369), 0);
}

TEST_F(Derivata, TheTableIsMadeOnlyForAFunctionShownAndReusedOnRedraw)
{
    comando("Grafico derivata", 16);
    EXPECT_TRUE(plot.Deriva.empty());  // nothing shown: no table
    scegli(1, "x^2");
    comando("Grafico derivata", 16);
    // Entry 1 belongs to the left end of the range, x = -4, where the slope of x^2 is -8.
    ASSERT_EQ(plot.Deriva.size(), 201u);
    EXPECT_NEAR(plot.Deriva[1], -8, 1e-6);
    EXPECT_GT(curva_destra(), 50);
    // The buffer's address is kept to show that later commands leave the table alone instead of
    // building it again.
    const Real* tabella = plot.Deriva.data();
    comando("Grafico derivata", 16);  // the table exists: nothing
    EXPECT_EQ(plot.Deriva.data(), tabella);
    // A redraw draws the table, not the function: another tree gives the same curve.
    std::string messaggio;
    // If the redraw evaluated the function again, the zero tree would give a flat line and another
    // pixel count.
    plot.Fun[1] = Parse::ParseExpr("0", messaggio);
    const int prima = curva_destra();
    comando("deriva", 16);
    EXPECT_EQ(plot.Deriva.data(), tabella);
    EXPECT_EQ(curva_destra(), prima);
}

TEST_F(Derivata, AnotherFunctionTheCloseButtonOrANewXRangeDropTheTable)
{
    scegli(1, "x^2");
    comando("Grafico derivata", 16);
    scegli(2, "x");
    EXPECT_TRUE(plot.Deriva.empty());
    EXPECT_EQ(curva_destra(), 0);
    EXPECT_EQ(bgi::GetPixel(400, 200), int(GraphWin::gw.ColWin));  // the right graph cleared

    comando("Grafico derivata", 16);
    EXPECT_FALSE(plot.Deriva.empty());
    // Window 4 serves both graphs. Finestra_Chiamante tells it which range it edits: 216 for the
    // derivative's, Per_Deri, and 16 for the function's, Per_Derivata.
    comando("int der", 16);
    EXPECT_EQ(GraphWin::Cerca_Finestra(4)->Nome_Finestra, "Derivate function range");
    EXPECT_EQ(plot.Finestra_Chiamante, 216);
    // The table holds slopes taken along x, so a y bound only changes how they are drawn, while a
    // new x bound makes them belong to the wrong points.
    comando("4006", 4, "-5");  // a new y bound keeps it
    EXPECT_FALSE(plot.Deriva.empty());
    EXPECT_EQ(plot.Per_Deri.EstremoInfY, -5);
    comando("4005", 4, "3");  // a new x bound drops it
    EXPECT_TRUE(plot.Deriva.empty());
    EXPECT_EQ(plot.Per_Deri.EstremoSupX, 3);

    comando("Grafico derivata", 16);
    comando("161", 16);
    EXPECT_TRUE(plot.Deriva.empty());
    EXPECT_FALSE(open(4));
}

TEST_F(Derivata, PanningMovesTheFunctionGraphOnly)
{
    scegli(1, "x^2");
    comando("Grafico derivata", 16);
    comando("des der", 16);
    // One step right moves -4..4 to -3..5 in Per_Derivata. Per_Deri stays put, so the table
    // remains valid.
    EXPECT_EQ(plot.Per_Derivata.EstremoInfX, -3);
    EXPECT_EQ(plot.Per_Deri.EstremoInfX, -4);
    EXPECT_EQ(campo(4, 5), "-3");
    EXPECT_EQ(campo(4, 6), "5");
    EXPECT_FALSE(plot.Deriva.empty());
    comando("giu der", 16);
    EXPECT_EQ(plot.Per_Derivata.EstremoSupY, 3);
    comando("int", 16);
    EXPECT_EQ(GraphWin::Cerca_Finestra(4)->Nome_Finestra, "Derivate range");
    EXPECT_EQ(plot.Finestra_Chiamante, 16);
}

TEST_F(Derivata, ATypedFunctionIsStoredAndShown)
{
    // Place 1 is taken, so the typed text goes to place 2 and is chosen at once.
    funzione(1, "1", true);
    comando("160015", 16, "x^3");
    EXPECT_EQ(plot.Funzione[2].F, "x^3");
    EXPECT_TRUE(plot.Funzione[2].Deriva);
    EXPECT_EQ(campo(3, 6), "x^3");
    comando("160015", 16, "x^");
    EXPECT_TRUE(open(24));
    EXPECT_EQ(plot.N_Finestra_d_att, 16);
    EXPECT_EQ(plot.N_Lettore_d_att, 14);
    // A text that does not parse must not use up the next free place.
    EXPECT_TRUE(plot.Funzione[3].F.empty());
}

TEST_F(Derivata, ResultsGoWhenTheTextUnderTheFlagChangesElsewhere)
{
    scegli(3, "x^2");
    comando("Grafico derivata", 16);
    comando("160016", 16, "1");
    ASSERT_TRUE(plot.Deri.Ce);
    // The text is the same as before, yet rewriting it still drops the flag, the table and the
    // value.
    comando("3003", 3, "x^2");  // the Y editor rewrites function 3
    EXPECT_TRUE(plot.Deriva.empty());
    EXPECT_FALSE(plot.Deri.Ce);
    EXPECT_FALSE(plot.Funzione[3].Deriva);

    // A seventh function typed into the 2D graph moves the texts under the flag.
    for (int n = 1; n <= 6; ++n) funzione(n, std::to_string(n), false);
    comando("f4_d", 16);
    comando("Grafico derivata", 16);
    ASSERT_FALSE(plot.Deriva.empty());
    GraphWin::WinA(2);
    comando("2014", 2, "x");
    EXPECT_TRUE(plot.Deriva.empty());
    EXPECT_TRUE(plot.Funzione[4].Deriva);  // the flag stays with its place
}

}  // namespace
