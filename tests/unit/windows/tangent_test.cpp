/*
 * Drives window 17 by its text commands and checks the tangent and the normal twice over, as
 * equation strings held in plot and as pixels counted on the screen. The fixture stores a function
 * in a numbered place and shows it in the window, then command 17019 with an x text asks for the
 * two lines at that point. Later commands change the function, the range or the drawing, and the
 * tests check whether the lines survive. The tests lean on the global plot state, so the order of
 * commands within a test matters.
 */
#include "plot/lines.h"

#include "cartesian_fixture.h"
#include "gui/graphwin.h"

namespace {

using Math::plot;
using Math::Real;

// Window 17 at 100, 100 .. 550, 385: the graph 105, 130 .. 496, 329 (inside 106..495 x
// 131..328, x = 0 at column 301, y = 0 at row 230); the tangent's equation on 335..541 x
// 351..364, the normal's on 325..541 x 364..374.
class Tangente : public Cartesiani {
protected:
    void SetUp() override
    {
        Cartesiani::SetUp();
        GraphWin::WinA(17);
    }
    static void mostra(const std::string& testo)
    {
        funzione(1, testo, false);
        comando("f1_t", 17);
    }
    // Zero means that neither equation is on the screen. The normal's area is counted from row
    // 365, because row 364 belongs to both text areas.
    static int equazioni()
    {
        return conta(plot.Andamento[7], 335, 351, 541, 364) +
               conta(plot.Andamento[8], 325, 365, 541, 374);
    }
};

TEST_F(Tangente, APointTypedDrawsBothLinesAndWritesTheirEquations)
{
    mostra("x^2");
    EXPECT_EQ(campo(17, 15), "x^2");
    comando("17019", 17, "1");
    // The slope of x^2 at 1 is 2 and the normal's is -1/2, both through (1, 1).
    EXPECT_EQ(plot.Funz_Tangente, "Y=2*(X-1)+1");
    EXPECT_EQ(plot.Funz_Normale, "Y=-0.5*(X-1)+1");
    EXPECT_EQ(plot.Xt, 1);
    EXPECT_EQ(plot.Yt, 1);
    EXPECT_GT(conta(plot.Andamento[7], 335, 351, 541, 364), 20);
    // The tangent through (2, 3): column 398, row 230 - 3 * 197 / 8.
    EXPECT_TRUE(tocca(plot.Andamento[7], 398, 156));
    // The labels in the global text colour.
    EXPECT_GT(conta(GraphWin::gw.ColGlobTesto, 270, 352, 326, 359), 20);
}

TEST_F(Tangente, APointWhereTheFunctionIsUndefinedIsRefused)
{
    struct Case {
        const char *f, *x;
    };
    // The last case has a value, 1E12, and is refused with the same message as the undefined ones.
    for (auto [f, x] : {Case{"ln(x)", "0"}, {"ln(x)", "-1"}, {"sqrt(x)", "-1"}, {"x^2", "1E6"}}) {
        GraphWin::Close_Win(24);
        // A good point comes first, so that prima holds an equation the refused point could have
        // overwritten.
        mostra("x");
        comando("17019", 17, "2");
        const std::string prima = plot.Funz_Tangente;
        funzione(1, f, false);
        // The flag is set directly, without f1_t, so the command meets the new text while the
        // earlier tangent is still held.
        plot.Funzione[1].Tangente = true;
        comando("17019", 17, x);
        EXPECT_TRUE(open(24)) << f << " at " << x;
        EXPECT_EQ(plot.Errore, "The point is over the domain");
        EXPECT_EQ(plot.N_Finestra_d_att, 17);
        EXPECT_EQ(plot.N_Lettore_d_att, 16);
        EXPECT_EQ(plot.Funz_Tangente, prima) << f << " at " << x;
        plot.Funzione[1].Tangente = false;
    }
}

TEST_F(Tangente, NothingHappensWithoutAFunctionOrAText)
{
    comando("17019", 17, "1");
    mostra("x");
    comando("17019", 17, "");
    EXPECT_TRUE(plot.Funz_Tangente.empty());
    EXPECT_FALSE(open(24));
}

TEST_F(Tangente, AnotherFunctionOrANewTextRemovesTheLines)
{
    mostra("x^2");
    funzione(2, "x", false);
    // Filled by hand, so that finding the field empty later shows that it was cleared.
    GraphWin::Modifica_Lettore(17, 16, "1");
    comando("17019", 17, "1");
    ASSERT_GT(equazioni(), 0);
    comando("f2_t", 17);
    EXPECT_TRUE(plot.Funz_Tangente.empty());
    EXPECT_TRUE(plot.Funz_Normale.empty());
    EXPECT_EQ(campo(17, 16), "");
    EXPECT_EQ(equazioni(), 0);
    comando("f2_t", 17);  // the shown function: nothing
    // The slope here is 1, and a factor of 1 is left out of the equation.
    comando("17019", 17, "3");
    EXPECT_EQ(plot.Funz_Tangente, "Y=(X-3)+3");
    comando("17014", 17, "x^3");
    EXPECT_TRUE(plot.Funz_Tangente.empty());
    EXPECT_EQ(equazioni(), 0);
    // Places 1 and 2 are taken, so the typed text goes to place 3, which window 3 shows in field
    // 7.
    EXPECT_TRUE(plot.Funzione[3].Tangente);
    EXPECT_EQ(campo(3, 7), "x^3");
}

TEST_F(Tangente, AChangedTextUnderTheFlagDropsTheTangent)
{
    mostra("x^2");
    comando("17019", 17, "1");
    GraphWin::Modifica_Lettore(17, 16, "1");
    comando("3001", 3, "x^3");
    EXPECT_TRUE(plot.Funz_Tangente.empty());
    EXPECT_TRUE(plot.Funz_Normale.empty());
    EXPECT_EQ(campo(17, 16), "");
}

TEST_F(Tangente, TheRedrawKeepsTheLinesAndASteepOneIsAVerticalSegment)
{
    plot.Andamento[7] = bgi::Red;  // its own yellow is the axes' colour
    mostra("sqrt(x)");
    // The slope is 1 / (2 * sqrt(1E-9)), about 15800, which counts as vertical; the normal's,
    // about -0.00006, is written as horizontal.
    comando("17019", 17, "1E-9");
    EXPECT_EQ(plot.Funz_Tangente, "X=0");
    EXPECT_FALSE(plot.Fun[7]);
    comando("tangente", 17);
    // The vertical tangent through x = 0 over the whole graph height (the y axis' column), but
    // where the horizontal normal, Y=+0, drawn after it, crosses it.
    EXPECT_EQ(plot.Funz_Normale, "Y=+0");
    // Rows 131 to 328 are 198 pixels, and the normal takes one of them at row 230.
    EXPECT_EQ(conta(plot.Andamento[7], 301, 131, 301, 328), 328 - 131);
    EXPECT_EQ(bgi::GetPixel(301, 230), plot.Andamento[8]);
    EXPECT_GT(conta(plot.Andamento[7], 345, 351, 541, 364), 5);  // written again at CX + 240
}

TEST_F(Tangente, PansZoomsAndTheRangeWindow)
{
    mostra("x");
    comando("17019", 17, "1");
    comando("des t", 17);
    EXPECT_EQ(plot.Per_Tangente, (Math::Dati_per_Grafico{1, 1, -3, 5, -4, 4}));
    EXPECT_EQ(campo(4, 5), "-3");
    EXPECT_EQ(campo(4, 6), "5");
    comando("su t", 17);
    EXPECT_EQ(plot.Per_Tangente.EstremoSupY, 5);
    EXPECT_EQ(plot.Funz_Tangente, "Y=(X-1)+1");  // the lines stay in force
    // An x range 2 wide is the case where zooming in must change nothing and draw nothing; zooming
    // out still works from it.
    plot.Per_Tangente = {1, 1, -1, 1, -4, 4};
    segna();
    comando("zoom in t", 17);
    EXPECT_EQ(plot.Per_Tangente, (Math::Dati_per_Grafico{1, 1, -1, 1, -4, 4}));
    EXPECT_FALSE(ridisegnato());
    comando("zoom out t", 17);
    EXPECT_EQ(plot.Per_Tangente.EstremoInfX, -2);
    comando("int", 17);
    EXPECT_TRUE(open(4));
    EXPECT_EQ(GraphWin::Cerca_Finestra(4)->Nome_Finestra, "Tangent range");
    EXPECT_EQ(plot.Finestra_Chiamante, 17);
    comando("171", 17);
    EXPECT_FALSE(open(4));
}

}  // namespace
