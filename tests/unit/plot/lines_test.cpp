/*
 * Checks the tangent, normal and secant of a function in three forms: the equation as text, the
 * tree parsed from it and the pixels on the graph. The fixture paints an empty graph, and a test
 * then sets the function and its points in the shared plot and calls Tan_Nor or Secante. Results
 * are read back from plot and from the screen, where riga and colonna turn coordinates into pixels
 * with the graph's current origin and units.
 */
#include "plot/lines.h"

#include <cmath>

#include "fixture.h"
#include "gui/graphwin.h"
#include "plot/cartesian.h"

namespace {

using Math::Dati_per_Grafico;
using Math::plot;
using Math::Real;

// Zero is judged on the unrounded point but printed rounded, so x0 = 1e-9 gives (X-0) with its
// sign kept, while an exact 0 gives plain X. A slope of 5e-5 counts as 0 and leaves only the
// height, and 1.00005 loses its factor just as 1 does.
TEST(Equazione, CoefficientsWithThreeDecimalsAndTheSlopeOneLeftOut)
{
    struct Case {
        Real m, x0, y0;
        const char* want;
    };
    for (auto [m, x0, y0, want] : {Case{2, 1, 1, "2*(X-1)+1"},
                                   {-0.5, 1, 1, "-0.5*(X-1)+1"},
                                   {-1, -2.5, 0, "-(X+2.5)"},
                                   {1.00005, 3, 3, "(X-3)+3"},
                                   {-0.99995, 3, 3, "-(X-3)+3"},
                                   {0, 7, 3, "+3"},
                                   {5e-5, 2, -1.25, "-1.25"},
                                   {0, 0, 0, "0"},
                                   {2, 0, 0, "2*X"},
                                   {0.5403023, -1, -0.841471, "0.54*(X+1)-0.841"},
                                   {4, 1, 1, "4*(X-1)+1"},
                                   {3, 1e-9, 0, "3*(X-0)"},
                                   {3, -1e-9, 0, "3*(X+0)"}})
        EXPECT_EQ(Math::Equazione(m, x0, y0), want) << m << " " << x0 << " " << y0;
    // The limit itself is not steep: 1e6 still gets an equation in X. Steepness goes by magnitude,
    // so falling lines count too.
    EXPECT_TRUE(Math::Retta_Ripida(1e6 + 1));
    EXPECT_TRUE(Math::Retta_Ripida(-Math::BigValue));
    EXPECT_FALSE(Math::Retta_Ripida(1e6));
}

// A graph 109, 39 .. 511, 391 (inside 400 x 350 pixels), with room below for the equations.
class Lines : public Plot {
protected:
    static constexpr int Y2 = 391;

    void SetUp() override
    {
        // The order matters: filling the screen after Sfondo1 would paint over the graph.
        Plot::SetUp();
        plot.CY1 = Y2;
        riempi_schermo(bgi::LightGray);
        Math::Sfondo1(X1, Y1, X2, Y2, plot.Per_Tangente);
    }
    static void tangente(const std::string& testo, const char* punto)
    {
        funzione(1, testo);
        plot.N_Funzione = 1;
        // Tan_Nor takes the point as typed text from the window object, so it has to be in place
        // before the call.
        GraphWin::gw.Stringa_Letta = punto;
        Math::Tan_Nor();
    }
    // The row of y in the graph, and the column of x.
    static int riga(Real y) { return int(plot.Yo - std::lround(y / plot.UmisY)); }
    // Units are per pixel, so this divides by UmisX and holds only while that is not zero.
    static int colonna(Real x) { return int(plot.Xo + std::lround(x / plot.UmisX)); }
};

// The normal's slope is -1 / m: 2 gives -0.5, and cos(-1) = 0.5403 gives -1.851. A flat tangent
// therefore has a vertical normal, written X=. In the sqrt case the height is about 3.2E-5, not
// exactly 0, hence the sign in Y=+0.
TEST_F(Lines, TheTangentAndTheNormalOfTheCases)
{
    struct Case {
        const char *f, *x;
        const char *tangente, *normale;
    };
    for (auto [f, x, t, n] : {
             Case{"x^2", "1", "Y=2*(X-1)+1", "Y=-0.5*(X-1)+1"},
             {"x^2", "0", "Y=0", "X=0"},
             {"x", "3", "Y=(X-3)+3", "Y=-(X-3)+3"},
             {"sqrt(x)", "1E-9", "X=0", "Y=+0"},
             {"sin(x)", "-1", "Y=0.54*(X+1)-0.841", "Y=-1.851*(X+1)-0.841"},
         }) {
        tangente(f, x);
        EXPECT_EQ(plot.Funz_Tangente, t) << f << " at " << x;
        EXPECT_EQ(plot.Funz_Normale, n) << f << " at " << x;
        // A vertical line is not a function of X, so it leaves no tree to evaluate.
        EXPECT_EQ(bool(plot.Fun[7]), t[0] == 'Y') << f << " at " << x;
        EXPECT_EQ(bool(plot.Fun[8]), n[0] == 'Y') << f << " at " << x;
    }
    // These hold the point of the last case, with the height unrounded although its equation shows
    // -0.841.
    EXPECT_DOUBLE_EQ(plot.Xt, -1);
    EXPECT_DOUBLE_EQ(plot.Yt, std::sin(-1.0));
}

TEST_F(Lines, TheLinesAreDrawnInTheirColoursFromTheirRoundedEquations)
{
    // A colour of its own lets the normal's pixels be counted apart from the graph's.
    plot.Andamento[8] = bgi::Red;
    tangente("x^2", "1");
    // y = 2(x - 1) + 1 through (2, 3); y = -0.5(x - 1) + 1 through (3, 0).
    EXPECT_GT(conta(plot.Andamento[7], colonna(2), riga(3) - 2, colonna(2), riga(3) + 2), 0);
    EXPECT_GT(conta(bgi::Red, colonna(3), riga(0) - 2, colonna(3), riga(0) + 2), 0);
    // The equations under the graph, at CX + 235 and CX + 225.
    EXPECT_GT(conta(plot.Andamento[7], X1 + 235, Y2 + 23, X1 + 330, Y2 + 30), 10);
    EXPECT_GT(conta(bgi::Red, X1 + 225, Y2 + 37, X1 + 330, Y2 + 44), 10);
    // x^2 at 0: the normal is the vertical through x = 0, across the whole frame.
    SetUp();
    plot.Andamento[8] = bgi::Red;  // the tangent's yellow is the axes' colour: the normal's then
    tangente("x^2", "0");
    EXPECT_EQ(conta(bgi::Red, int(plot.Xo), Y1, int(plot.Xo), Y2), Y2 - Y1 + 1);
    // The same count over the whole frame as in the one column shows that no other pixel is red.
    EXPECT_EQ(conta(bgi::Red, X1, Y1, X2, Y2), Y2 - Y1 + 1);
}

TEST_F(Lines, ASteepLineHasNoSegmentWithoutUnitsAndStaysInsideTheFrame)
{
    // Dividing 1e30 or 1e300 by the unit gives a column no integer type can hold, so the range has
    // to be tested before the conversion. The value 5 is the ordinary case of a line just off the
    // graph.
    for (Real x0 : {1e30, -1e30, 5.0, 1e300}) {
        riempi_schermo(bgi::LightGray);
        Math::Segmento_Verticale(x0, bgi::Red);
        EXPECT_EQ(conta(bgi::Red, 0, 0, 639, 479), 0) << x0;
    }
    Math::Segmento_Verticale(1, bgi::Red);
    EXPECT_EQ(conta(bgi::Red, colonna(1), Y1, colonna(1), Y2), Y2 - Y1 + 1);
    // Each unit is zeroed in turn. With UmisX = 0, the column of x = 0 would be 0 / 0, which is no
    // number at all.
    for (auto [ux, uy] : {std::pair{0.0, 0.02}, {0.02, 0.0}}) {
        riempi_schermo(bgi::LightGray);
        plot.UmisX = ux, plot.UmisY = uy;
        Math::Segmento_Verticale(0, bgi::Red);
        EXPECT_EQ(conta(bgi::Red, 0, 0, 639, 479), 0) << ux << " " << uy;
    }
}

TEST_F(Lines, TheSecantOfTheSquareThroughOneAndThree)
{
    funzione(1, "x^2");
    plot.N_Funzione = 1;
    plot.Xs1 = 1, plot.Xs2 = 3;
    // The slope is (9 - 1) / (3 - 1) = 4 through the first point, so the line passes x = 0 at -3,
    // the height looked for below.
    Math::Secante();
    EXPECT_EQ(plot.Funz_Secante, "Y=4*(X-1)+1");
    EXPECT_EQ(plot.Ys1, 1);
    EXPECT_EQ(plot.Ys2, 9);
    EXPECT_GT(conta(plot.Andamento[9], colonna(0), riga(-3) - 2, colonna(0), riga(-3) + 2), 0);
    // The equation in the third function's colour at CX + 120.
    EXPECT_GT(conta(plot.Andamento[3], X1 + 120, Y2 + 41, X1 + 200, Y2 + 48), 10);
}

// sqrt(-1) has no value, so no slope can be formed even though the second point, (4, 2), is
// defined. The line becomes the vertical through Xs1.
TEST_F(Lines, ASecantThroughAnUndefinedPointIsSteepAtItsFirstPoint)
{
    funzione(1, "sqrt(x)");
    plot.N_Funzione = 1;
    plot.Xs1 = -1, plot.Xs2 = 4;
    Math::Secante();
    EXPECT_EQ(plot.Funz_Secante, "X=-1");
    EXPECT_FALSE(plot.Fun[9]);
    EXPECT_EQ(conta(plot.Andamento[9], colonna(-1), Y1, colonna(-1), Y2), Y2 - Y1 + 1);
}

TEST_F(Lines, AnEquationIsCutToItsLine)
{
    const Math::Rettangolo riga{200, 450, 260, 460};
    // Thirty-five characters cannot fit in 61 columns, so some of the text must be cut.
    Math::Scrivi_Equazione("Y=123456789*(X-123456789)+123456789", 200, 451, bgi::Red, riga);
    EXPECT_GT(conta(bgi::Red, 200, 450, 260, 460), 20);
    // The area checked is taller than the line, to catch text that spills past its right edge at a
    // different height.
    EXPECT_EQ(conta(bgi::Red, 261, 440, 639, 470), 0);
}

}  // namespace
