#include "plot/polar.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "fixture.h"
#include "plot/curve_walk.h"

namespace {

using Math::plot;
using Math::Real;

// The graph 109, 39 .. 511, 441: the smaller side less 20 is 382 pixels for the diameter 6 of the
// default Visuale 3, the pole at 310, 240.
class Polar : public Plot {
protected:
    static constexpr int Xo = 310, Yo = 240;
    static constexpr Real Umis = 6.0 / 382;

    void disegna(const std::string& testo, int n = 1)
    {
        funzione(n, testo);
        Math::Sfondo_Pol(X1, Y1, X2, Y2);
        Math::Grafico_Polare(n);
    }
    // The distances from the pole, in pixels, of every pixel of the colour inside the graph.
    static std::vector<Real> distanze(int colour)
    {
        std::vector<Real> d;
        for (int y = IY1; y <= IY2; ++y)
            for (int x = IX1; x <= IX2; ++x)
                if (bgi::GetPixel(x, y) == colour) d.push_back(std::hypot(x - Xo, y - Yo));
        return d;
    }
    // The pixel at `raggio` pixels from the pole in the direction of `gradi`.
    static int punto(Real raggio, Real gradi)
    {
        const Real t = gradi * std::numbers::pi / 180;
        return bgi::GetPixel(Xo + int(std::lround(raggio * std::cos(t))),
                             Yo - int(std::lround(raggio * std::sin(t))));
    }
};

TEST_F(Polar, TheFrameHasDashedCirclesEveryScaleAndSixteenRays)
{
    Math::Sfondo_Pol(X1, Y1, X2, Y2);
    EXPECT_DOUBLE_EQ(plot.Umis, Umis);
    EXPECT_EQ(plot.Xo, Xo);
    EXPECT_EQ(plot.Yo, Yo);
    struct Case {
        Real raggio, gradi;
        int colour;
        const char* what;
    };
    for (auto [raggio, gradi, colour, what] :
         {Case{64, 12.5, Math::Griglia, "circle 1, a dash"},
          {64, 7.5, Math::SfondoGrafico, "circle 1, a gap"},
          {127, 102.5, Math::Griglia, "circle 2"},
          {191, 222.5, Math::Griglia, "circle 3"},
          {255, 42.5, Math::SfondoGrafico, "no circle 4 beyond Visuale"},
          {30, 0, Math::Assi, "the polar axis, over the last ray"},
          {100, 0, Math::Assi, "the polar axis"},
          {191, 180, Math::Griglia, "the end of a ray"},
          {196, 180, Math::SfondoGrafico, "past the ray"},
          {250, 135, Math::SfondoGrafico, "past the rays"}})
        EXPECT_EQ(punto(raggio, gradi), colour) << what;
    // The rays are dashed: along the one at 45 degrees there are dashes and gaps.
    int dash = 0, gap = 0;
    for (int t = 10; t <= 80; ++t) {
        const int p = bgi::GetPixel(Xo + t, Yo - t);
        dash += p == Math::Griglia;
        gap += p == Math::SfondoGrafico;
    }
    EXPECT_GT(dash, 20);
    EXPECT_GT(gap, 10);
    // The label "1" of the first circle, right of (Xo + 64 - 5, Yo), and the frame and box.
    EXPECT_GT(conta(Math::Testo, Xo + 59, Yo, Xo + 70, Yo + 12), 0);
    EXPECT_EQ(bgi::GetPixel(X1, 300), Math::Assi);
    EXPECT_EQ(bgi::GetPixel(X2 - 20, Y1 + 12), bgi::LightGray);
}

TEST_F(Polar, RadiusOneLiesOnTheFirstCircle)
{
    disegna("1");
    const std::vector<Real> d = distanze(plot.Andamento[1]);
    EXPECT_GT(d.size(), 350u);
    for (Real r : d) ASSERT_NEAR(r, 1 / Umis, 1.5);
    for (Real gradi : {0.0, 90.0, 180.0, 270.0, 33.0})
        EXPECT_EQ(punto(1 / Umis, gradi), plot.Andamento[1]) << gradi;
}

TEST_F(Polar, TheSpiralStopsAtTheVisibleRadius)
{
    disegna("x");
    const std::vector<Real> d = distanze(plot.Andamento[1]);
    ASSERT_FALSE(d.empty());
    for (Real r : d) ASSERT_LE(r, 3 / Umis + 1);
    for (Real teta : {0.5, 1.5, 2.9})
        EXPECT_EQ(punto(teta / Umis, teta * 180 / std::numbers::pi), plot.Andamento[1]) << teta;
}

TEST_F(Polar, ARadiusBeyondTheVisibleOneBreaksTheCurve)
{
    // r = 1/cos(angle) is the line x = 1. From 1 to 2.2 radians it leaves the circle of radius 3
    // near pi/2 and comes back at the bottom (a negative radius, opposite its angle): joined, the
    // two pieces would cross the axis.
    plot.Teta0 = 1, plot.Teta1 = 2.2;
    disegna("1/cos(x)");
    const int colonna = Xo + int(std::lround(1 / Umis));
    for (Real y : {1.7, 2.0, 2.7, -1.5, -2.0, -2.7})
        EXPECT_EQ(bgi::GetPixel(colonna, Yo - int(std::lround(y / Umis))), plot.Andamento[1]) << y;
    EXPECT_EQ(conta(plot.Andamento[1], colonna - 1, Yo - 40, colonna + 1, Yo + 40), 0);
    EXPECT_EQ(conta(plot.Andamento[1], IX1, IY1, colonna - 2, IY2), 0);
}

TEST_F(Polar, ANegativeRadiusLiesOppositeItsAngle)
{
    plot.Teta0 = 0, plot.Teta1 = 1;
    disegna("-2");
    EXPECT_EQ(punto(2 / Umis, 180 + 30), plot.Andamento[1]);
    EXPECT_EQ(conta(plot.Andamento[1], Xo + 1, IY1, IX2, IY2), 0);
}

TEST_F(Polar, ARadiusOfZeroIsThePole)
{
    // Every point on one pixel: the pen moves there, and the first segment draws it.
    disegna("0");
    EXPECT_EQ(bgi::GetPixel(Xo, Yo), plot.Andamento[1]);
    EXPECT_EQ(distanze(plot.Andamento[1]).size(), 1u);
}

TEST_F(Polar, ParameterWalksEndWhateverTheRangeAndStep)
{
    struct Case {
        Real inizio, fine, passo;
        long want;
    };
    const Real pi = std::numbers::pi;
    for (auto [inizio, fine, passo, want] : {Case{0, 2 * pi, 0.02, 315},
                                             {0, 14 * pi, 0.02, 2200},
                                             {0, 0, 1, 1},
                                             {1, 0, 0.1, 0},
                                             {1e20, 2e20, 0.02, 1},  // the step is lost
                                             {0, 1, -0.5, 1},
                                             {0, 1, 1e-300, Math::kPuntiCurva},
                                             {-1e30, 1e30, 1, 1},  // lost at once
                                             {-1e6, 1e30, 1, Math::kPuntiCurva}}) {
        Math::Cammino_Parametro cammino(inizio, fine, passo);
        std::array<Real, 700> blocco;
        long n = 0;
        Real ultimo = -1e300;
        bool crescente = true;
        while (const std::size_t k = cammino.Prossimi(blocco)) {
            for (std::size_t i = 0; i < k; ++i) {
                crescente = crescente && blocco[i] > ultimo;
                ultimo = blocco[i];
            }
            n += long(k);
        }
        EXPECT_EQ(n, want) << inizio << ".." << fine << " by " << passo;
        EXPECT_TRUE(crescente);
    }
}

TEST_F(Polar, TinyStepsAndScalesEndQuickly)
{
    funzione(1, "x");
    struct Case {
        Real incr, scala, teta1;
    };
    for (auto [incr, scala, teta1] :
         {Case{1e-30, 1, 2 * std::numbers::pi}, {0.02, 1e-30, 6}, {0.02, 1e-9, 6}, {1, 1, 1e30}}) {
        plot.Incr = incr, plot.Scala = scala, plot.Teta1 = teta1;
        EXPECT_TRUE(finisce_subito([] {
            Math::Sfondo_Pol(X1, Y1, X2, Y2);
            Math::Grafico_Polare(1);
        })) << incr
            << " " << scala << " " << teta1;
    }
}

TEST_F(Polar, ACircleBeyondTheVisibleRadiusIsCutAtTheGraph)
{
    plot.Scala = 1.2, plot.Visuale = 1;
    riempi_schermo(bgi::Magenta);
    Math::Sfondo_Pol(X1, Y1, X2, Y2);
    const Real raggio = 1.2 / plot.Umis;  // 229 pixels, more than half the graph's side
    EXPECT_EQ(punto(raggio, 42.5), Math::Griglia);
    int raggio_45 = 0;  // the ray at 45 degrees, out to the radius 1
    for (int t = 110; t <= 134; ++t) raggio_45 += bgi::GetPixel(Xo + t, Yo - t) == Math::Griglia;
    EXPECT_GT(raggio_45, 5);
    EXPECT_EQ(bgi::GetPixel(Xo + 140, Yo - 140), Math::SfondoGrafico);
    EXPECT_EQ(conta(bgi::Magenta, X1, Y1, X2, Y2), 0);
    EXPECT_EQ(conta(bgi::Magenta, 0, 0, 639, 479), 640 * 480 - (X2 - X1 + 1) * (Y2 - Y1 + 1));
}

TEST_F(Polar, TheActiveFunctionsAreDrawnFromTheirTexts)
{
    // A tree left from another text is parsed again; an empty or broken text is skipped.
    funzione(1, "x");
    plot.Funzione[1].F = "1";
    plot.Funzione[1].Attiva = true;
    plot.Funzione[2].F = "";
    plot.Funzione[2].Attiva = true;
    funzione(6, "2");
    plot.Funzione[6].F = "sin(";
    plot.Funzione[6].Attiva = true;
    funzione(4, "2");  // not active
    Math::Sfondo_Pol(X1, Y1, X2, Y2);
    Math::Costruisci_grafici_pol();
    const std::vector<Real> d = distanze(plot.Andamento[1]);
    EXPECT_GT(d.size(), 350u);
    for (Real r : d) ASSERT_NEAR(r, 1 / Umis, 1.5);
    EXPECT_FALSE(plot.Fun[6]);
    for (int n : {2, 4, 6}) EXPECT_TRUE(distanze(plot.Andamento[n]).empty()) << n;
}

}  // namespace
