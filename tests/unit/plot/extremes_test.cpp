#include "plot/extremes.h"

#include <cmath>
#include <numbers>

#include "fixture.h"

namespace {

using Math::plot;
using Math::Real;

class Extremes : public Plot {
protected:
    // The extremes of a text over a range, found with the mapping of a graph drawn for it.
    int cerca(const std::string& testo, Real a, Real b)
    {
        funzione(1, testo);
        plot.Per_Estremi = {1, 1, a, b, -4, 4};
        Math::Sfondo1(X1, Y1, X2, Y2, plot.Per_Estremi);
        plot.Tmp_estre.assign(Math::kMassimoEstremi + 1, {});
        return Math::Estremanti(1);
    }
    static const Math::Tipo_Estremanti& punto(int i) { return plot.Tmp_estre[std::size_t(i)]; }
};

TEST_F(Extremes, FindsWhereTheDerivativeChangesSign)
{
    constexpr Real pi = std::numbers::pi;
    struct Punto {
        Real x, y;
        bool massimo;
    };
    struct Case {
        const char* testo;
        std::vector<Punto> punti;
    };
    const Case cases[] = {
        {"x^2", {{0, 0, false}}},
        {"sin(x)", {{-pi / 2, -1, false}, {pi / 2, 1, true}}},
        {"abs(x)", {{0, 0, false}}},  // the derivative jumps from -1 to 1
        {"1/x^2", {}},                // it changes sign where it is undefined
        {"x", {}},
        {"-x^2+3", {{0, 3, true}}},
    };
    for (const Case& c : cases) {
        cerca(c.testo, -4, 4);
        ASSERT_EQ(plot.N_E, int16_t(c.punti.size())) << c.testo;
        for (std::size_t i = 0; i < c.punti.size(); ++i) {
            EXPECT_NEAR(punto(int(i + 1)).X, c.punti[i].x, 1e-7) << c.testo << " point " << i;
            EXPECT_NEAR(punto(int(i + 1)).Y, c.punti[i].y, 1e-7) << c.testo << " point " << i;
            EXPECT_EQ(punto(int(i + 1)).Massimo, c.punti[i].massimo) << c.testo << " point " << i;
        }
    }
}

TEST_F(Extremes, EachFoundPointIsMarkedWhenItsValueLiesInTheYRange)
{
    riempi_schermo(bgi::Black);
    cerca("sin(x)", -4, 4);
    const int colore = plot.Andamento[2];
    // -pi/2 and pi/2 at columns 310 -+ 78.5, rows 240 +- 50.
    EXPECT_EQ(bgi::GetPixel(231, 290), colore);
    EXPECT_EQ(bgi::GetPixel(389, 190), colore);
    riempi_schermo(bgi::Black);
    funzione(1, "x^2+10");  // its minimum lies above the y range: stored, not marked
    plot.Tmp_estre.assign(Math::kMassimoEstremi + 1, {});
    Math::Estremanti(1);
    EXPECT_EQ(plot.N_E, 1);
    EXPECT_EQ(conta(colore, IX1, IY1, IX2, IY2), 0);
}

TEST_F(Extremes, APointWithinAThousandthOfTheLastIsNotStoredAgain)
{
    // Minima at 0.003 and 0.0035 and a maximum between: all three within 0.001 of the first.
    cerca("(x-0.003)^2*(x-0.0035)^2", 0, 0.01);
    EXPECT_EQ(plot.N_E, 1);
    EXPECT_NEAR(punto(1).X, 0.003, 1e-9);
    // Far from 0 too, where a thousand times x no longer fits a 32-bit integer.
    cerca("(x-3000000.003)^2*(x-3000000.0035)^2", 3e6, 3e6 + 0.01);
    EXPECT_EQ(plot.N_E, 1);
    EXPECT_NEAR(punto(1).X, 3e6 + 0.003, 1e-6);
    cerca("sin(x)", 3e6, 3e6 + 8);
    int attesi = 0;
    for (Real k = std::ceil((3e6 - std::numbers::pi / 2) / std::numbers::pi);
         std::numbers::pi / 2 + k * std::numbers::pi < 3e6 + 8; ++k)
        ++attesi;
    EXPECT_EQ(plot.N_E, attesi);
}

TEST_F(Extremes, ScansEndWhereTheStepNoLongerMovesXAndTheTableStopsAt500)
{
    for (auto [a, b] : {std::pair<Real, Real>{2, 2}, {1e10, 1e10 + 8}, {-1e30, 1e30}, {4, -4}})
        EXPECT_TRUE(finisce_subito([&] { cerca("sin(x)", a, b); })) << a << ".." << b;
    cerca("sin(1000*x)", -4, 4);
    EXPECT_EQ(plot.N_E, Math::kMassimoEstremi);
    for (int i = 2; i <= plot.N_E; ++i) EXPECT_LT(punto(i - 1).X, punto(i).X) << i;
}

TEST_F(Extremes, TheStoredPointsAreMarkedInsideTheRangeOnly)
{
    funzione(1, "sin(x)");
    plot.Per_Estremi = Math::Per_Iniziale;
    plot.Estre = {{}, {-1.5, -1, false}, {1.5, 1, true}, {5, 0, false}, {0, 5, true}};
    plot.N_E = 4;
    riempi_schermo(bgi::Black);
    Math::Sfondo1(X1, Y1, X2, Y2, plot.Per_Estremi);
    Math::Disegna_estremi(1);
    const int colore = plot.Andamento[2];
    EXPECT_EQ(bgi::GetPixel(235, 290), colore);  // (-1.5, -1)
    EXPECT_EQ(bgi::GetPixel(385, 190), colore);  // (1.5, 1)
    EXPECT_EQ(conta(colore, IX1, IY1, IX2, IY2), 2 * conta(colore, 233, 288, 237, 292));
    plot.N_E = 9;  // a count past the table reads nothing beyond it
    Math::Disegna_estremi(1);
}

}  // namespace
