#include "plot/cartesian.h"

#include <cmath>
#include <vector>

#include "fixture.h"

namespace {

using Math::Dati_per_Grafico;
using Math::plot;
using Math::Real;

class Cartesian : public Plot {
protected:
    void disegna(const std::string& testo, const Dati_per_Grafico& r, int n = 1)
    {
        funzione(n, testo);
        Math::Sfondo1(X1, Y1, X2, Y2, r);
        Math::Grafico(X1, Y1, X2, Y2, n, r);
    }
    // Column c's sample lies at row r, give or take the rounding of the accumulated x.
    static bool tocca(int colour, int c, int r) { return conta(colour, c, r - 1, c, r + 1) > 0; }
};

TEST_F(Cartesian, ACurveFarFromZeroLandsAtTheRowsOfTheMapping)
{
    const Dati_per_Grafico r{1, 1, -4, 4, 400, 408};
    disegna("404+sin(x)", r);
    EXPECT_EQ(plot.Yo, IY1 + 20400);
    // Row Yo - v / UmisY = 240 - 50 sin(x), x = -4 + 0.02 (c - 110).
    for (int c : {111, 150, 250, 310, 388, 450, 509}) {
        const Real x = -4 + 0.02 * (c - IX1);
        const int row = int(std::lround(240 - 50 * std::sin(x)));
        EXPECT_TRUE(tocca(plot.Andamento[1], c, row)) << "column " << c << " row " << row;
    }
}

TEST_F(Cartesian, DegenerateRangesEndAtOnce)
{
    const Dati_per_Grafico cases[] = {
        {1, 1, 4, -4, 4, -4},      // inverted
        {1, 1, 0, 1e30, 0, 1e30},  // 0 to 10^30
        {1, 1, 2, 2, -4, 4},       // equal x bounds
        {1, 1, -4, 4, 3, 3},       // equal y bounds
        {1, 1, 1e30, 1e30, -1e30, 1e30},
        {1, 1, -1e38, 1e38, -1e-38, 1e-38},
    };
    for (const auto& r : cases)
        EXPECT_TRUE(finisce_subito([&] { disegna("sin(x)", r); }))
            << r.EstremoInfX << ".." << r.EstremoSupX << " x " << r.EstremoInfY << ".."
            << r.EstremoSupY;
    // Rectangles too small for a column.
    for (int width : {0, 1, 2})
        EXPECT_TRUE(finisce_subito(
            [&] { Math::Grafico(100, 100, 100 + width, 300, 1, Math::Per_Iniziale); }));
}

TEST_F(Cartesian, UndefinedValuesAndJumpsBreakTheCurve)
{
    // Where a vertical stroke across a jump or from an undefined stretch would show.
    struct Case {
        const char* text;
        int left, right, top, bottom;  // no curve pixel in these columns and rows
    };
    for (auto [text, left, right, top, bottom] : {
             Case{"sqrt(x)", IX1 + 1, 309, IY1 + 1, IY2 - 1},  // nothing left of the y axis
             {"1/x", 295, 309, 60, 200},     // the left branch stays below the axis
             {"1/x", 311, 325, 280, 420},    // the right branch above it
             {"tan(x)", 380, 399, 60, 420},  // x = pi/2 at column 388.5
             {"tan(x)", 221, 240, 60, 420},  // x = -pi/2 at column 231.5
         }) {
        disegna(text, Math::Per_Iniziale);
        EXPECT_EQ(conta(plot.Andamento[1], left, top, right, bottom), 0)
            << text << " in columns " << left << ".." << right;
    }
    // sqrt(x) starts at the y axis; 1/x draws both branches.
    disegna("sqrt(x)", Math::Per_Iniziale);
    EXPECT_TRUE(tocca(plot.Andamento[1], 310, 240));
    EXPECT_TRUE(tocca(plot.Andamento[1], 509, 140));  // sqrt(3.98) is nearly 2
    disegna("1/x", Math::Per_Iniziale);
    EXPECT_TRUE(tocca(plot.Andamento[1], 210, 265));  // 1/-2
    EXPECT_TRUE(tocca(plot.Andamento[1], 360, 190));  // 1/1
}

TEST_F(Cartesian, ACurveLeavingThroughTheTopComesBackClipped)
{
    disegna("5-x*x", Math::Per_Iniziale);
    // Above y = 4 (row 40) for |x| < 1: no pixel outside the frame, the curve on both sides of
    // the gap.
    EXPECT_EQ(conta(plot.Andamento[1], IX1, 0, IX2, Y1), 0);
    EXPECT_GT(conta(plot.Andamento[1], 250, IY1 + 1, 262, 50), 0);  // x = -1 at y = 4
    EXPECT_GT(conta(plot.Andamento[1], 358, IY1 + 1, 370, 50), 0);  // x = 1
    EXPECT_EQ(conta(plot.Andamento[1], 290, IY1 + 1, 330, 60), 0);
}

TEST_F(Cartesian, NothingIsDrawnWithoutATreeOrOutsideTheClip)
{
    Math::Sfondo1(X1, Y1, X2, Y2, Math::Per_Iniziale);
    const auto before = bgi::GetImage(X1, Y1, X2, Y2);
    Math::Grafico(X1, Y1, X2, Y2, 1, Math::Per_Iniziale);  // no tree
    for (int n : {0, 10, -1}) Math::Grafico(X1, Y1, X2, Y2, n, Math::Per_Iniziale);
    funzione(2, "x");
    Graph2::SetViewPort(0, 0, 50, 50, true);
    Graph2::ViewPortPatch();
    Math::Grafico(X1, Y1, X2, Y2, 2, Math::Per_Iniziale);
    Graph2::Schermo_Intero();
    EXPECT_EQ(bgi::GetImage(X1, Y1, X2, Y2), before);
}

TEST_F(Cartesian, EveryActiveFunctionIsDrawnFromItsTreeAsItIs)
{
    funzione(1, "1");
    funzione(3, "2");
    funzione(6, "3");
    plot.Funzione[1].Attiva = plot.Funzione[6].Attiva = true;
    plot.Funzione[6].F = "-3";  // the tree is not parsed again
    Math::Sfondo1(X1, Y1, X2, Y2, plot.Per_Grafico);
    Math::Costruisci_grafici();
    EXPECT_EQ(bgi::GetPixel(400, 190), plot.Andamento[1]);
    EXPECT_NE(bgi::GetPixel(401, 140), plot.Andamento[3]);
    EXPECT_EQ(bgi::GetPixel(400, 90), plot.Andamento[6]);
}

TEST_F(Cartesian, ZeroMarksFromHandFilledTables)
{
    struct Case {
        std::vector<Real> zeri;
        int16_t n_z;
        Dati_per_Grafico range;
        int n;
        std::vector<int> columns;  // the marks' centres on the x axis
    };
    const Case cases[] = {
        {{0, -2, 0.5, 4, 7, -4.5}, 5, Math::Per_Iniziale, 1, {210, 335}},
        {{0, -2, 0.5}, 0, Math::Per_Iniziale, 1, {}},
        {{0, -2, 0.5}, 2, {1, 1, -4, 4, 1, 5}, 1, {}},       // the axis is not inside
        {{0, -2, 0.5}, 2, {1, 1, -4, 4, -4, 0}, 1, {}},      // strictly inside only
        {{0, -3, 1}, 9, Math::Per_Iniziale, 1, {160, 360}},  // a count beyond the table
        {{0, 1}, 1, Math::Per_Iniziale, 6, {360}},
    };
    for (const auto& c : cases) {
        plot = {};
        plot.CX = X1, plot.CY = Y1, plot.CX1 = X2, plot.CY1 = Y2;
        plot.Per_Zeri = c.range;
        plot.Per_Zeri.EstremoInfY = -4, plot.Per_Zeri.EstremoSupY = 4;
        Math::Sfondo1(X1, Y1, X2, Y2, plot.Per_Zeri);  // the axis at row 240
        plot.Per_Zeri = c.range;
        plot.Gli_Zeri = c.zeri;
        plot.N_Z = c.n_z;
        Math::Disegna_Zeri(c.n);
        const int colour = plot.Andamento[std::size_t(c.n + 1)];
        int marks = 0;
        for (int x = IX1; x <= IX2; ++x)
            marks += x != plot.Xo && bgi::GetPixel(x, 239) == colour;  // the y axis is yellow
        for (int x : c.columns) {
            EXPECT_EQ(bgi::GetPixel(x, 239), colour) << "mark at column " << x;
            EXPECT_EQ(bgi::GetPixel(x, 237), Math::SfondoGrafico) << "radius 2 at " << x;
        }
        // Each disc is 5 pixels wide on the row above the axis.
        EXPECT_EQ(marks, 5 * int(c.columns.size())) << "zeros of function " << c.n;
    }
}

TEST_F(Cartesian, TheMethodsMarkTheirLastApproximation)
{
    Math::Sfondo1(X1, Y1, X2, Y2, plot.Per_Zeri);
    plot.Gli_Zeri_Tan.assign(21, 0);
    plot.Gli_Zeri_Tan[19] = -1;
    plot.Gli_Zeri_Tan[20] = 1.5;
    plot.Gli_Zeri_Sec.assign(21, 0);
    plot.Gli_Zeri_Sec[20] = -3;
    Math::Disegna_Zero_Tan(2);
    Math::Disegna_Zero_Sec(4);
    EXPECT_EQ(bgi::GetPixel(385, 239), plot.Andamento[3]);
    EXPECT_NE(bgi::GetPixel(260, 239), plot.Andamento[3]);
    EXPECT_EQ(bgi::GetPixel(160, 239), plot.Andamento[5]);
    // A table shorter than its count has no last approximation to mark.
    plot.N_App_Tan = 40;
    EXPECT_TRUE(finisce_subito([] { Math::Disegna_Zero_Tan(1); }));
}

}  // namespace
