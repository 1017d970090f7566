/*
 * Drives the secant window with the commands its fields and buttons send: a function is shown, two
 * points are typed, and "traccia sec" forms the equation and draws the line. Results are read from
 * the shared `plot` state, from the text fields and from pixels counted by colour. The order
 * matters, as drawing needs a function and two different points, and a new function text or point
 * withdraws the drawn secant.
 */
#include "plot/lines.h"

#include "cartesian_fixture.h"
#include "gui/graphwin.h"

namespace {

using Math::plot;
using Math::Real;

// Window 18 at 100, 100 .. 550, 385: the graph 105, 130 .. 496, 329 as window 17's (x = 0 at
// column 301, y = 0 at row 230); the equation on 215..541 x 369..379.
class Secante : public Cartesiani {
protected:
    void SetUp() override
    {
        Cartesiani::SetUp();
        GraphWin::WinA(18);
    }
    // Stores the text as function n and then picks it in window 18, with "f2 s" for n = 2.
    static void mostra(int n, const std::string& testo)
    {
        funzione(n, testo, false);
        comando("f" + std::to_string(n) + " s", 18);
    }
    // Counts pixels of the equation's colour in its box; 0 means that it was erased.
    static int equazione() { return conta(plot.Andamento[3], 215, 369, 541, 379); }
    // Closes window 24 at the end, so that the next check cannot be met by an old message. Field 0
    // means that no window is named either.
    static void messaggio(const char* testo, uint16_t lettore)
    {
        EXPECT_TRUE(open(24));
        EXPECT_EQ(plot.Errore, testo);
        EXPECT_EQ(plot.N_Finestra_d_att, lettore == 0 ? 0 : 18);
        EXPECT_EQ(plot.N_Lettore_d_att, lettore);
        GraphWin::Close_Win(24);
    }
};

TEST_F(Secante, TwoPointsTypedThenDrawTheSecant)
{
    mostra(1, "x^2");
    comando("18019", 18, "1");
    comando("18020", 18, "3");
    EXPECT_TRUE(plot.Funz_Secante.empty());
    comando("traccia sec", 18);
    // The slope is (9 - 1) / (3 - 1) = 4, through the first point (1, 1).
    EXPECT_EQ(plot.Funz_Secante, "Y=4*(X-1)+1");
    EXPECT_GT(equazione(), 20);
    // The line in the secant's colour through (0, -3): row 230 + 3 * 197 / 8.
    EXPECT_TRUE(tocca(plot.Andamento[9], 301, 304));
    // The label "Secant" in the global text colour at CX + 50.
    EXPECT_GT(conta(GraphWin::gw.ColGlobTesto, 155, 370, 202, 377), 20);
}

TEST_F(Secante, DrawingNeedsTwoDifferentPoints)
{
    comando("traccia sec", 18);  // no function: nothing
    EXPECT_FALSE(open(24));
    mostra(1, "x");
    comando("traccia sec", 18);
    messaggio("You must choose two points to draw the secant", 0);
    comando("18019", 18, "2");
    comando("traccia sec", 18);
    messaggio("You must choose two points to draw the secant", 0);
    comando("18020", 18, "2");
    // Equal points would make the slope a division by zero, so they get a message of their own and
    // no equation.
    comando("traccia sec", 18);
    messaggio("The two points cannot coincide", 0);
    EXPECT_TRUE(plot.Funz_Secante.empty());
}

TEST_F(Secante, APointOutsideTheDomainIsReportedAndStillUsed)
{
    mostra(1, "sqrt(x)");
    comando("18019", 18, "-1");
    messaggio("Il punto \x8A fuori dal dominio", 16);
    EXPECT_EQ(plot.Xs1, -1);
    comando("18020", 18, "-4");
    messaggio("The point is over the domain", 17);
    EXPECT_EQ(plot.Xs2, -4);
    comando("18020", 18, "4");
    EXPECT_FALSE(open(24));
    comando("traccia sec", 18);
    // sqrt has no value at -1, so the secant becomes the vertical line through the first point.
    EXPECT_EQ(plot.Funz_Secante, "X=-1");
    // Where the function is -BigValue, too.
    mostra(2, "ln(x)");
    comando("18020", 18, "0");
    messaggio("The point is over the domain", 17);
}

TEST_F(Secante, AnotherFunctionKeepsThePointsAndANewTextKeepsTheSecant)
{
    mostra(1, "x^2");
    // Fills the visible fields as well, so that finding them empty further down means something.
    GraphWin::Modifica_Lettore(18, 16, "1");
    GraphWin::Modifica_Lettore(18, 17, "3");
    comando("18019", 18, "1");
    comando("18020", 18, "3");
    comando("traccia sec", 18);
    comando("18014", 18, "x^3");
    EXPECT_EQ(plot.Funz_Secante, "Y=4*(X-1)+1");  // still in force
    EXPECT_TRUE(plot.Funzione[2].Secante);
    EXPECT_EQ(campo(3, 6), "x^3");
    mostra(3, "x");
    EXPECT_TRUE(plot.Funz_Secante.empty());
    EXPECT_EQ(equazione(), 0);
    EXPECT_EQ(campo(18, 15), "x");
    EXPECT_EQ(campo(18, 16), "");
    EXPECT_EQ(campo(18, 17), "");
    // The fields were emptied but the points kept, which is why "traccia sec" works again without
    // typing.
    EXPECT_EQ(plot.Xs1, 1);
    EXPECT_EQ(plot.Xs2, 3);
    comando("traccia sec", 18);
    // The slope of x is 1, and a factor of 1 is left out of the text.
    EXPECT_EQ(plot.Funz_Secante, "Y=(X-1)+1");
}

TEST_F(Secante, ANewPointErasesTheShownSecant)
{
    mostra(1, "x^2");
    comando("18019", 18, "1");
    comando("18020", 18, "3");
    comando("traccia sec", 18);
    ASSERT_TRUE(tocca(plot.Andamento[9], 301, 304));
    // The new point alone removes line and equation; nothing is drawn until the next "traccia
    // sec".
    comando("18020", 18, "2");
    EXPECT_FALSE(tocca(plot.Andamento[9], 301, 304));
    EXPECT_EQ(equazione(), 0);
}

TEST_F(Secante, TheRedrawDrawsASteepSecantAtItsFirstPoint)
{
    mostra(1, "sqrt(x)");
    comando("18019", 18, "-2");
    comando("18020", 18, "1");
    comando("traccia sec", 18);
    ASSERT_EQ(plot.Funz_Secante, "X=-2");
    comando("secante", 18);
    // One unit is (496 - 105) / 8 = 48.9 columns, so two are 97 with the fraction dropped.
    const int colonna = 301 - 97;  // x = -2
    EXPECT_EQ(conta(plot.Andamento[9], colonna, 131, colonna, 328), 328 - 131 + 1);
    EXPECT_GT(equazione(), 5);
    comando("sin s", 18);  // the pan redraws it as well
    // The pan moves the line right by one unit, 48 columns; the full height of 198 pixels shows
    // that it was drawn whole.
    EXPECT_EQ(conta(plot.Andamento[9], colonna + 48, 131, colonna + 48, 328), 328 - 131 + 1);
}

TEST_F(Secante, PansZoomsAndTheRangeWindow)
{
    mostra(1, "x");
    comando("giu s", 18);
    // "giu s" takes y from -4..4 to -5..3; the zoom then takes 1 off both ends of both ranges.
    EXPECT_EQ(plot.Per_Secante, (Math::Dati_per_Grafico{1, 1, -4, 4, -5, 3}));
    comando("zoom in s", 18);
    EXPECT_EQ(plot.Per_Secante, (Math::Dati_per_Grafico{1, 1, -3, 3, -4, 2}));
    EXPECT_EQ(campo(4, 6), "3");
    comando("int", 18);
    // The range window 4 is shared, so its title and the recorded caller show that it was opened
    // for the secant.
    EXPECT_EQ(GraphWin::Cerca_Finestra(4)->Nome_Finestra, "Secant range");
    EXPECT_EQ(plot.Finestra_Chiamante, 18);
    comando("181", 18);
    EXPECT_FALSE(open(4));
}

}  // namespace
