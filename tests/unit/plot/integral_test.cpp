#include "plot/integral.h"

#include <cmath>
#include <numbers>

#include "fixture.h"

namespace {

using Math::Dati_per_Grafico;
using Math::plot;
using Math::Real;

class Integral : public Plot {
protected:
    // Function 1 over a..b with n sub-intervals.
    void calcola(const std::string& testo, Real a, Real b, int16_t n)
    {
        funzione(1, testo);
        plot.Per_Integrale = {1, 1, a, b, -4, 4};
        plot.N_I = n;
        plot.Area = Math::Nuova_Area();
        ASSERT_TRUE(Math::Calcola_Integrale(1)) << testo;
    }
    static std::string testo(Real v) { return Math::RealtoString(v, 10); }
};

TEST_F(Integral, TheThreeRulesGiveTheirOwnSums)
{
    const Real pi = std::numbers::pi;
    struct Case {
        const char* f;
        Real a, b;
        const char *rettangoli, *trapezi, *simpson;
    };
    for (auto [f, a, b, rettangoli, trapezi, simpson] : {
             Case{"x", 0, 1, "0.495", "0.5", "0.5"},
             {"x^2", 0, 3, "8.86545", "9.00045", "9"},
             {"sin(x)", -pi, pi, "0", "0", "0"},
         }) {
        calcola(f, a, b, 100);
        EXPECT_EQ(testo(plot.AreaV.Rettangoli), rettangoli) << f;
        EXPECT_EQ(testo(plot.AreaV.Trapezi), trapezi) << f;
        EXPECT_EQ(testo(plot.AreaV.Simpson), simpson) << f;
    }
    // Simpson's sum of sin(x) is cut to exactly 0 below 1E-11.
    EXPECT_EQ(plot.AreaV.Simpson, 0);
}

TEST_F(Integral, TheRunningSumsHoldTheTrapeziumAndItsExtremes)
{
    calcola("x", 0, 1, 100);
    ASSERT_EQ(plot.Area.size(), 101u);
    EXPECT_NEAR(plot.Area[1], 0.00005, 1e-15);
    EXPECT_NEAR(plot.Area[50], 0.125, 1e-12);
    EXPECT_EQ(plot.Area[100], plot.AreaV.Trapezi);
    EXPECT_EQ(plot.Min, plot.Area[1]);
    EXPECT_EQ(plot.Max, plot.Area[100]);
}

TEST_F(Integral, AnUndefinedSampleBreaksTheSumsThatTouchIt)
{
    calcola("1/x", -1, 1, 100);
    // x reaches 0 by adding 0.02 fifty times: within 1E-8 of it, 1/x is undefined, and so are
    // the two sub-intervals on either side.
    EXPECT_TRUE(Math::GrandeConfronto(plot.Area[50]));
    EXPECT_TRUE(Math::GrandeConfronto(plot.Area[51]));
    EXPECT_FALSE(Math::GrandeConfronto(plot.Area[49]));
    EXPECT_FALSE(Math::GrandeConfronto(plot.Area[52]));
    // The defined halves cancel out.
    EXPECT_NEAR(plot.AreaV.Trapezi, 0, 1e-9);
}

TEST_F(Integral, ExtremesAreBoundedAndAFirstUndefinedIntervalKeepsTheOldOnes)
{
    calcola("10000", 0, 4, 100);
    EXPECT_EQ(plot.Max, 10000);
    EXPECT_DOUBLE_EQ(plot.Min, 400);
    // The integral graph spans the bounded values and one step more.
    Math::Grafico_Integerale(X1, Y1, X2, Y2, 1);
    EXPECT_DOUBLE_EQ(plot.Per_Integrale_Calcolato.EstremoInfY, 399);
    EXPECT_DOUBLE_EQ(plot.Per_Integrale_Calcolato.EstremoSupY, 10001);
    calcola("-10000", 0, 4, 100);
    EXPECT_EQ(plot.Min, -10000);
    EXPECT_DOUBLE_EQ(plot.Max, -400);
    plot.Max = -7, plot.Min = -3;
    calcola("sqrt(x-2)", 0, 4, 100);  // undefined until x = 2
    EXPECT_EQ(plot.Min, -3);
    EXPECT_DOUBLE_EQ(plot.Max, plot.AreaV.Trapezi);
}

TEST_F(Integral, EveryLoopEndsAtOnceHoweverTheRangeLies)
{
    struct Case {
        Real a, b;
        int16_t n;
    };
    for (auto [a, b, n] : {Case{4, -4, 2},  // reversed, as window 4 stores it
                           {4, -4, 4},
                           {1e16, 1e16 + 4, 10000},  // x + 2h = x
                           {1e16, 1e16 + 4, 2},
                           {2, 2, 100}}) {
        EXPECT_TRUE(finisce_subito([&] { calcola("x", a, b, n); })) << a << ".." << b << " / " << n;
        EXPECT_TRUE(std::isfinite(plot.AreaV.Simpson));
    }
    // Reversed with N_I = 2: h = -4, the loops take one pass and then stop at N_I + 1 passes.
    calcola("1", 4, -4, 2);
    EXPECT_DOUBLE_EQ(plot.AreaV.Rettangoli, -8);
    EXPECT_DOUBLE_EQ(plot.AreaV.Trapezi, -8);
    // Simpson: (1 + 1) h / 3, then three passes of each loop at 2/3 h and 4/3 h.
    EXPECT_DOUBLE_EQ(plot.AreaV.Simpson, -80.0 / 3);
}

TEST_F(Integral, NothingIsComputedWithoutIntervalsOrATree)
{
    plot.AreaV = {1, 2, 3};
    funzione(1, "x");
    plot.N_I = 0;
    plot.Area = Math::Nuova_Area();
    EXPECT_EQ(plot.Area.size(), 1u);
    EXPECT_FALSE(Math::Calcola_Integrale(1));
    plot.N_I = 100;
    plot.Fun[2].reset();
    EXPECT_FALSE(Math::Calcola_Integrale(2));
    EXPECT_FALSE(Math::Calcola_Integrale(7));
    EXPECT_EQ(plot.AreaV.Simpson, 3);
}

TEST_F(Integral, AnOddNumberOfIntervalsRunsTheLoopsAsTheyStand)
{
    // N_I = 3 on 0..3, f = 1: h = 1; Simpson (1 + 1) / 3, then 2/3 f(2) and 4/3 f(1).
    calcola("1", 0, 3, 3);
    EXPECT_DOUBLE_EQ(plot.AreaV.Simpson, 2.0 / 3 + 2.0 / 3 + 4.0 / 3);
    EXPECT_DOUBLE_EQ(plot.AreaV.Trapezi, 3);
}

TEST_F(Integral, TheIntegralGraphTakesItsRangeFromTheExtremesAndTheLastStep)
{
    calcola("x", 0, 1, 100);
    Math::Grafico_Integerale(X1, Y1, X2, Y2, 1);
    const Dati_per_Grafico& P = plot.Per_Integrale_Calcolato;
    EXPECT_DOUBLE_EQ(P.EstremoInfY, plot.Min - 1);
    EXPECT_DOUBLE_EQ(P.EstremoSupY, plot.Max + 1);
    EXPECT_DOUBLE_EQ(P.ScalaY, (plot.Max - plot.Min + 2) / 10);
    EXPECT_EQ(P.EstremoInfX, 0);
    EXPECT_EQ(P.EstremoSupX, 1);
    // The next drawing starts from that step.
    const Real passo = P.ScalaY;
    Math::Grafico_Integerale(X1, Y1, X2, Y2, 1);
    EXPECT_DOUBLE_EQ(P.EstremoSupY, plot.Max + passo);
}

TEST_F(Integral, AFlatIntegralShrinksItsStepUntilTheRangeWouldBeEmptyThenStartsAgain)
{
    calcola("0", 0, 1, 10);
    ASSERT_EQ(plot.Max, 0);
    ASSERT_EQ(plot.Min, 0);
    const Dati_per_Grafico& P = plot.Per_Integrale_Calcolato;
    Real passo = P.ScalaY;
    int ripartenze = 0;
    for (int i = 0; i < 600; ++i) {
        Math::Grafico_Integerale(X1, Y1, X2, Y2, 1);
        ASSERT_LT(P.EstremoInfY, P.EstremoSupY) << "drawing " << i;
        ripartenze += P.ScalaY > passo;
        passo = P.ScalaY;
    }
    EXPECT_GE(ripartenze, 1);
}

TEST_F(Integral, TheCurveOfTheSumsIsDrawnInTheFunctionsColourAndBreaksWhereUndefined)
{
    // The integral graph takes the area's right half, from 109 + 201 + 3 to 511.
    calcola("x^2", 0, 3, 100);
    riempi_schermo(bgi::Black);
    Math::Grafico_Integerale(X1, Y1, X2, Y2, 1);
    const int colore = plot.Andamento[1];
    const int meta = X1 + int(std::lround((X2 - X1) / 2.0)) + 3;
    EXPECT_EQ(conta(colore, X1, Y1, meta - 1, Y2), 0);
    EXPECT_GT(conta(colore, meta, Y1, X2, Y2 - 50), 100);
    // 1/x on -1..1: Area[50] and Area[51], drawn at x = -0.02 and 0, are undefined; sub-intervals
    // are 1.96 pixels wide, so Area[49] lands 4 columns left of x = 0 and Area[52] 2 right of it,
    // with nothing drawn between.
    calcola("1/x", -1, 1, 100);
    riempi_schermo(bgi::Black);
    Math::Grafico_Integerale(X1, Y1, X2, Y2, 1);
    const int xo = int(plot.Xo);
    EXPECT_GT(conta(colore, meta, Y1, xo - 4, Y2 - 50), 10);
    EXPECT_GT(conta(colore, xo + 2, Y1, X2, Y2 - 50), 10);
    EXPECT_EQ(conta(colore, xo - 3, Y1 + 1, xo + 1, Y2 - 1), 0);
}

TEST_F(Integral, TheResultsLeaveTheirTextPositionsInTheOrigin)
{
    calcola("x", 0, 1, 100);
    riempi_schermo(bgi::Black);
    Math::Scrivi_Valori(100, 100, 400, 300);
    // SIMPSON's value «0.5», 24 pixels wide in font 0, centred in the third column 300..400.
    EXPECT_EQ(plot.Xo, 300 + 38);
    EXPECT_EQ(plot.Yo, 300 - 30 + 11);
    EXPECT_GT(conta(Math::Testo, 300, 256, 400, 264), 0);  // the heading at Y2 - 44
    EXPECT_GT(conta(Math::Testo, 338, 281, 362, 289), 0);
}

}  // namespace
