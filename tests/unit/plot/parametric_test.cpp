#include "plot/parametric.h"

#include <cmath>
#include <string>
#include <vector>

#include "fixture.h"
#include "plot/frame.h"

namespace {

using Math::plot;
using Math::Real;

// The graph 109, 39 .. 511, 441: 402 pixels high, so Umis_p = 120 / 382; Sfondo1's inside is
// 400 x 400 with the origin at 310, 240.
class Parametric : public Plot {
protected:
    // Curve 1: x(k) from the X text, y(k) from function `a`'s text.
    static void coppia(const std::string& x, const std::string& y, int a = 1)
    {
        funzione(a, y);
        std::string message;
        plot.Funz_para[1].F = x;
        plot.Fun_para[1] = Parse::ParseExpr(x, message);
        ASSERT_TRUE(plot.Fun_para[1]) << x << ": " << message;
    }
    static void disegna(const std::string& x, const std::string& y, int x1 = X1, int y1 = Y1,
                        int x2 = X2, int y2 = Y2)
    {
        coppia(x, y);
        plot.CX = int16_t(x1), plot.CY = int16_t(y1), plot.CX1 = int16_t(x2),
        plot.CY1 = int16_t(y2);
        Math::Sfondo_Param(x1, y1, x2, y2);
        Math::Grafico_Param(x1, y1, x2, y2, 1, 1);
    }
    // The pixel at the point (x, y) of the mapping.
    static int punto(Real x, Real y)
    {
        return bgi::GetPixel(int(plot.Xo + std::lround(x / plot.UmisX)),
                             int(plot.Yo - std::lround(y / plot.UmisY)));
    }
    // The points, in function units, of every pixel of the colour in the rectangle.
    static std::vector<std::pair<Real, Real>> punti(int colour, int l, int t, int r, int b)
    {
        std::vector<std::pair<Real, Real>> p;
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x)
                if (bgi::GetPixel(x, y) == colour)
                    p.emplace_back((x - plot.Xo) * plot.UmisX, (plot.Yo - y) * plot.UmisY);
        return p;
    }
};

TEST_F(Parametric, TheFrameIsTallAsTheVisibleRangeAndWideAsTheGraph)
{
    Math::Sfondo_Param(X1, Y1, X2, Y2);
    const Real umis = 120.0 / 382, h = 392 * umis / 2;
    EXPECT_DOUBLE_EQ(plot.Umis_p, umis);
    EXPECT_EQ(plot.Per_Parametriche, (Math::Dati_per_Grafico{20, 20, -h, h, -60, 60}));
    EXPECT_DOUBLE_EQ(plot.UmisY, 0.3);
    EXPECT_EQ(plot.Xo, 310);
    EXPECT_EQ(plot.Yo, 240);
    EXPECT_EQ(bgi::GetPixel(310, 300), Math::Assi);  // the y axis
    const int riga = 240 - int(std::lround(20 / 0.3));
    EXPECT_EQ(bgi::GetPixel(201, riga), Math::Griglia);          // the grid line at y = 20
    EXPECT_EQ(bgi::GetPixel(X2 - 20, Y1 + 12), bgi::LightGray);  // the read-out box
}

TEST_F(Parametric, AGridTooDenseIsWidenedByTenths)
{
    // A graph 200 pixels high: Umis_p = 120 / 180, so 20 units are 30 pixels and 5 only 7.5.
    struct Case {
        Real scala, want;
    };
    for (auto [scala, want] : {Case{20, 20}, {5, 5 * std::pow(1.1, 8)}, {12, 12}, {10, 11}}) {
        plot.Scala_p = scala;
        Math::Sfondo_Param(100, 100, 400, 300);
        EXPECT_NEAR(plot.Scala_p, want, 1e-9) << scala;
        EXPECT_GE(std::lround(plot.Scala_p / plot.Umis_p), 16) << scala;
        EXPECT_EQ(plot.Per_Parametriche.ScalaX, plot.Scala_p);
        EXPECT_EQ(plot.Per_Parametriche.ScalaY, plot.Scala_p);
    }
    EXPECT_NEAR(plot.Umis_p, 0.667, 1e-3);
}

TEST_F(Parametric, TenCosAndTenSinAreACircleOfTenUnits)
{
    disegna("10*cos(x)", "10*sin(x)");
    const auto p = punti(plot.Andamento[1], IX1, IY1, IX2, IY2);
    EXPECT_GT(p.size(), 150u);
    for (auto [x, y] : p) ASSERT_NEAR(std::hypot(x, y), 10, 0.6) << x << ", " << y;
    for (auto [x, y] : {std::pair<Real, Real>{10, 0}, {0, 10}, {-10, 0}, {0, -10}})
        EXPECT_EQ(punto(x, y), plot.Andamento[1]) << x << ", " << y;
}

TEST_F(Parametric, UndefinedPointsBreakTheCurve)
{
    // y is undefined for 11 < k < 33: x = k - 22 from -11 to 11 is left out, not joined.
    plot.T0 = 0, plot.T1 = 44;
    disegna("x-22", "10+0*sqrt((x-11)*(x-33))");
    for (Real x : {-20.0, -12.0, 12.0, 20.0}) EXPECT_EQ(punto(x, 10), plot.Andamento[1]) << x;
    EXPECT_TRUE(punti(plot.Andamento[1], int(plot.Xo - 10 / plot.UmisX), IY1,
                      int(plot.Xo + 10 / plot.UmisX), IY2)
                    .empty());
}

TEST_F(Parametric, NoSegmentIsDrawnInTheReadOutBoxCorner)
{
    // A horizontal line at y = 58 goes right into the corner under the read-out box, comes back
    // and goes on to the left.
    disegna("60*sin(x/10)", "58");
    EXPECT_EQ(conta(plot.Andamento[1], X2 - 67, Y1, X2, Y1 + 25), 0);
    for (Real x : {-50.0, -20.0, 20.0, 35.0}) EXPECT_EQ(punto(x, 58), plot.Andamento[1]) << x;
}

TEST_F(Parametric, OnAWideGraphSegmentsFartherThanHalfTheHeightAreLeftOut)
{
    // 600 x 200 pixels: a horizontal line is drawn only within 100 pixels of the origin.
    plot.T0 = -190, plot.T1 = 190, plot.Incr_p = 0.1;
    disegna("x", "20", 20, 100, 620, 300);
    const int riga = int(plot.Yo - std::lround(20 / plot.UmisY));
    for (int dx : {-98, -50, 0, 50, 98})
        EXPECT_EQ(bgi::GetPixel(int(plot.Xo) + dx, riga), plot.Andamento[1]) << dx;
    EXPECT_EQ(conta(plot.Andamento[1], 21, riga - 1, int(plot.Xo) - 102, riga + 1), 0);
    EXPECT_EQ(conta(plot.Andamento[1], int(plot.Xo) + 102, riga - 1, 619, riga + 1), 0);
}

TEST_F(Parametric, CurvesEndWhateverTheRangeAndStep)
{
    coppia("cos(x)*50", "sin(x)*50");
    struct Case {
        Real t0, t1, incr;
    };
    for (auto [t0, t1, incr] : {Case{0, 50, 1e-30}, {1e20, 1e30, 0.02}, {-1e30, 1e30, 1e-3}}) {
        plot.T0 = t0, plot.T1 = t1, plot.Incr_p = incr;
        EXPECT_TRUE(finisce_subito([] {
            Math::Sfondo_Param(X1, Y1, X2, Y2);
            Math::Grafico_Param(X1, Y1, X2, Y2, 1, 1);
        })) << t0
            << ".." << t1 << " by " << incr;
    }
}

TEST_F(Parametric, OnlyPairsWithAFunctionOfTheTableAreDrawnFromTheirTexts)
{
    plot.CX = X1, plot.CY = Y1, plot.CX1 = X2, plot.CY1 = Y2;
    // Pair 1: trees left from other texts are parsed again. Pair 2: an Associata no function
    // has. Pair 3: an empty y text. Pair 4: an X text that does not parse.
    coppia("x", "x");
    plot.Funz_para[1].F = "10*cos(x)";
    plot.Funzione[1].F = "10*sin(x)";
    plot.Funz_para[1].Associata = 1;
    for (int n = 2; n <= 4; ++n) plot.Funz_para[std::size_t(n)].F = "x";
    plot.Funz_para[2].Associata = 7;
    plot.Funz_para[3].Associata = 2;
    plot.Funz_para[4].F = "cos(";
    plot.Funz_para[4].Associata = 4;
    plot.Funzione[4].F = "x";
    plot.Funz_para[5].F = "x";
    plot.Funz_para[5].Associata = -3;
    Math::Sfondo_Param(X1, Y1, X2, Y2);
    Math::Costruisci_Grafici_Para();
    const auto p = punti(plot.Andamento[1], IX1, IY1, IX2, IY2);
    EXPECT_GT(p.size(), 150u);
    for (auto [x, y] : p) ASSERT_NEAR(std::hypot(x, y), 10, 0.6);
    for (int a : {2, 4, 6}) EXPECT_TRUE(punti(plot.Andamento[a], IX1, IY1, IX2, IY2).empty()) << a;
}

}  // namespace
