/*
 * Checks the numeric derivative at three levels: the value at one point, its text, and the sampled
 * table with the curve drawn from it. Calcolo_Derivata fills plot.Deriva and draws in the
 * right-hand graph, leaving its mapping in plot.Xo, plot.Yo, plot.UmisX and plot.UmisY, from which
 * the tests work out where pixels should be. BigValue stands for an undefined result throughout.
 */
#include "plot/derivative.h"

#include <cmath>

#include "fixture.h"
#include "plot/cartesian.h"

namespace {

using Math::plot;
using Math::Real;
using Parse::BigValue;

class Derivative : public Plot {};

TEST_F(Derivative, FivePointDifferenceWithUndefinedNeighbours)
{
    struct Case {
        const char* testo;
        Real x, want, tolleranza;
    };
    // The samples lie 1e-5 apart. For abs(x) at 1e-5 they are 1, 0, 2 and 3 in units of that step,
    // and (1 - 8*0 + 8*2 - 3) / 12 = 14/12. One undefined sample is enough for BigValue: at 1.5e-5
    // just the outer left one of sqrt(x) is below 0.
    for (auto [testo, x, want, tolleranza] : {
             Case{"x^2", 3, 6, 1e-6},
             {"x^3", 2, 12, 1e-6},
             {"x^3", 0, 0, 1e-9},
             {"sin(x)", 0, 1, 1e-9},
             {"abs(x)", 0, 0, 0},
             {"abs(x)", 1e-5, 14.0 / 12, 1e-6},  // the stencil reaches across the corner
             {"sqrt(x)", 0, BigValue, 0},        // the two left samples are undefined
             {"sqrt(x)", 1.5e-5, BigValue, 0},
             {"ln(x)", -1, BigValue, 0},
             {"1/x", 1e-5, BigValue, 0},  // its left neighbour is 0
         }) {
        funzione(1, testo);
        EXPECT_NEAR(Math::Derivata(x, 1), want, tolleranza) << testo << " at " << x;
    }
    EXPECT_EQ(Math::Derivata(1, 2), BigValue);  // no tree
}

TEST_F(Derivative, TheValueTextMarksHugeDerivativesAsInfinite)
{
    struct Case {
        Real v;
        const char* want;
    };
    // The limits differ by sign: positive values turn infinite just above 1e12, negative ones just
    // below -1e14, so -5e12 is still written out.
    for (auto [v, want] : {Case{1e12, "1000000000000"},
                           {1.000001e12, "+\xEC"},
                           {BigValue, "+\xEC"},
                           {-5e12, "-5000000000000"},
                           {-1e14, "-100000000000000"},
                           {-1.000001e14, "-\xEC"},
                           {0.5, "0.5"},
                           {1.0 / 3, "0.333333333333"}})
        EXPECT_EQ(Math::Testo_Derivata(v), want) << v;
}

TEST_F(Derivative, TheTableSamplesTwoHundredPointsAndIsDrawnInTheRightGraph)
{
    funzione(1, "x^2");
    riempi_schermo(bgi::Black);
    Math::Calcolo_Derivata(X1, Y1, X2, Y2, 1);
    ASSERT_EQ(plot.Deriva.size(), 201u);
    // Samples count from 1 and step by 8 / 200 = 0.04: number 1 is at x = -4, 101 at 0 and 200 at
    // 3.96.
    for (int i : {1, 50, 101, 200})
        EXPECT_NEAR(plot.Deriva[std::size_t(i)], 2 * (-4 + 0.04 * (i - 1)), 1e-6) << i;
    // The right graph: from X1 + round((X2 - X1 - 60) / 2) + 10 = 290 to X2 - 55 = 456.
    const Math::Rettangolo destra = Math::Area_Grafico_Derivata({X1, Y1, X2, Y2});
    EXPECT_EQ(destra, (Math::Rettangolo{290, Y1, 456, Y2}));
    EXPECT_EQ(bgi::GetPixel(290, 200), Math::Assi);
    EXPECT_EQ(bgi::GetPixel(456, 200), Math::Assi);
    const int colore = plot.Andamento[1];
    EXPECT_EQ(conta(colore, X1, Y1, 289, Y2), 0);
    EXPECT_EQ(conta(colore, 457, Y1, X2, Y2), 0);
    // y = 2x inside -4..4: samples 51 to 150 lie on the line.
    for (int i = 55; i <= 145; i += 15) {
        const Real x = -4 + 0.04 * (i - 1);
        const int c = int(std::lround(Real(plot.Xo) + x / plot.UmisX));
        // Rows grow downwards, hence the minus. Sample 55 is at x = -1.84, so its value -3.68 is
        // still inside the y range.
        const int r = int(std::lround(Real(plot.Yo) - 2 * x / plot.UmisY));
        EXPECT_GT(conta(colore, c, r - 1, c, r + 1), 0) << "sample " << i;
    }
}

TEST_F(Derivative, AnUndefinedStretchBreaksTheCurveAndDegenerateRangesEnd)
{
    funzione(1, "sqrt(x)");
    riempi_schermo(bgi::Black);
    Math::Calcolo_Derivata(X1, Y1, X2, Y2, 1);
    // Left of 0 the derivative is undefined: nothing in that half of the right graph.
    const int c0 = int(plot.Xo);
    // The bounds leave out the frame and the y axis, so a stroke from an undefined sample to the
    // first defined one would be counted.
    EXPECT_EQ(conta(plot.Andamento[1], 291, Y1 + 1, c0 - 1, Y2 - 1), 0);
    EXPECT_GT(conta(plot.Andamento[1], c0, Y1 + 1, 455, Y2 - 1), 0);
    for (const Math::Dati_per_Grafico r : {Math::Dati_per_Grafico{1, 1, 2, 2, -4, 4},
                                           {1, 1, -4, 4, 3, 3},
                                           {1, 1, 1e30, -1e30, -1e30, 1e30}}) {
        plot.Per_Deri = r;
        EXPECT_TRUE(finisce_subito([&] { Math::Calcolo_Derivata(X1, Y1, X2, Y2, 1); }))
            << r.EstremoInfX << ".." << r.EstremoSupX;
    }
}

TEST_F(Derivative, NoTableDrawsTheFrameAlone)
{
    funzione(1, "x");
    riempi_schermo(bgi::Black);
    // The function has its tree but Calcolo_Derivata hasn't run, so plot.Deriva is still empty
    // from SetUp and there is nothing to plot.
    Math::Disegna_Derivata(X1, Y1, X2, Y2, 1);
    EXPECT_EQ(bgi::GetPixel(290, 200), Math::Assi);
    EXPECT_EQ(conta(plot.Andamento[1], X1, Y1, X2, Y2), 0);
}

}  // namespace
