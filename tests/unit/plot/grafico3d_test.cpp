/*
 * Checks the surface graph from the turning of a single point to the painted pixels. Most of it
 * works through the shared Math::plot: the fixture resets it and opens the screen, compute samples
 * a function into plot.Superficie, and draw_unit_mapping sets a one-to-one scale and returns the
 * number of cells Disegna painted. Two tests write the grid by hand instead, to put corners at
 * chosen pixels. The grid must be filled before drawing, since the drawing reads what was left
 * there.
 */
#include "plot/grafico3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/bgi/bgi.h"
#include "platform/video/video.h"

namespace {

using Math::plot;
using Math::Real;

class Surface : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first because Inizializza_Rotazione works from the bounds held in plot;
        // the other way round, the axes and arrows it sets would be wiped.
        plot = {};
        Math::Inizializza_Rotazione();
        int driver = bgi::Detect, mode = 0;
        bgi::InitGraph(driver, mode);
        // Limits as window 12's layout gives them.
        plot.Err_y = plot.Err_z = 100;
    }

    static void compute(std::string_view f, uint16_t tot_x, uint16_t tot_y)
    {
        plot.Funzione3d = f;
        plot.TotX = tot_x;
        plot.TotY = tot_y;
        Math::Calcola();
    }
    // A point at column 100 + y and row 100 - z, drawn over the whole screen.
    static int draw_unit_mapping()
    {
        plot.Xo = 100, plot.Yo = 100, plot.UmsY = 1, plot.UmsZ = 1;
        return Math::Disegna(0, 0, 639, 479);
    }
    static int pixel(int x, int y) { return bgi::GetPixel(x, y); }
};

// An angle of 180 is a quarter turn, as 180 * pi / 360 = pi / 2. The order of the turns shows only
// when angles are combined: with Beta = Gamma = 180, (1, 2, 3) goes about Y to (-3, 2, 1) and then
// about Z to (2, 3, 1). Z first would end at (-3, -1, 2).
TEST(Rotazione, TurnsAboutYThenZThenXInUnitsOfPiOver360)
{
    const Real h = std::sqrt(0.5);
    struct Case {
        int alfa, beta, gamma;
        Real a, b, c;  // the point turned (depth, horizontal, vertical) from (1, 2, 3)
    };
    for (auto [alfa, beta, gamma, a, b, c] : {Case{0, 0, 0, 1, 2, 3},
                                              {0, 180, 0, -3, 2, 1},
                                              {0, 0, 180, 2, -1, 3},
                                              {180, 0, 0, 1, 3, -2},
                                              {0, 360, 0, -1, 2, -3},
                                              {90, 0, 0, 1, 5 * h, h},
                                              {0, 180, 180, 2, 3, 1},
                                              {180, 180, 180, 2, 1, -3},
                                              {-180, 0, 180, 2, -3, -1}}) {
        plot.Alfa = int16_t(alfa), plot.Beta = int16_t(beta), plot.Gamma = int16_t(gamma);
        Real pa = 1, pb = 2, pc = 3;
        Math::Rotazione(pa, pb, pc);
        EXPECT_NEAR(pa, a, 1e-12) << alfa << ", " << beta << ", " << gamma;
        EXPECT_NEAR(pb, b, 1e-12) << alfa << ", " << beta << ", " << gamma;
        EXPECT_NEAR(pc, c, 1e-12) << alfa << ", " << beta << ", " << gamma;
    }
    // With no fixture here, the test clears its own angles so that none stay behind in the shared
    // state.
    plot = {};
}

// Saturating matters because a plain 16-bit conversion would wrap 40000 to -25536, on the opposite
// side of the screen. NaN has no order among numbers and is pinned to the lower limit, like minus
// infinity.
TEST(Arrotonda16, RoundsHalvesAwayFromZeroAndSaturates)
{
    struct Case {
        Real v;
        int want;
    };
    for (auto [v, want] : {Case{2.5, 3},
                           {-2.5, -3},
                           {2.4, 2},
                           {32767.4, 32767},
                           {40000, 32767},
                           {-40000, -32768},
                           {1e300, 32767},
                           {-std::numeric_limits<Real>::infinity(), -32768},
                           {std::numeric_limits<Real>::quiet_NaN(), -32768}})
        EXPECT_EQ(Math::Arrotonda16(v), want) << v;
}

// Bounds count by magnitude, so y in -9..-3 gives 9. The floor of 1 keeps the axes and their
// arrows from shrinking to nothing when every bound is 0. For Aiu = 9, Rot_Frecce is 0.18 and
// arrow point 5 sits at 8.82.
TEST_F(Surface, TheAxesTakeTheLargestBoundAndAtLeastOne)
{
    struct Case {
        Real xinf, xsup, yinf, ysup, aiu;
    };
    for (auto [xinf, xsup, yinf, ysup, aiu] :
         {Case{-2, 2, -2, 2, 2}, {-1, 7, 0, 3, 7}, {0, 1, -9, -3, 9}, {0, 0, 0, 0, 1}}) {
        plot.XinfR = xinf, plot.XsupR = xsup, plot.YinfR = yinf, plot.YsupR = ysup;
        // The axes follow the bounds only when this runs, so it is called again after each change.
        Math::Inizializza_Rotazione();
        EXPECT_EQ(plot.Aiu, aiu) << xinf << ".." << xsup << ", " << yinf << ".." << ysup;
        EXPECT_DOUBLE_EQ(plot.Rot_Frecce, aiu * 0.1 / 5);
        EXPECT_DOUBLE_EQ(plot.Frecce[5].YS, aiu - plot.Rot_Frecce);
    }
}

TEST_F(Surface, TheGridStopsOneStepShortOfTheUpperBounds)
{
    compute("x*y", 4, 4);  // x and y take -2, -1, 0, 1
    // The points lie with y running fastest: with 4 values of y, element 3 is the last y of the
    // first x and element 12 the first y of the last x.
    const auto& s = plot.Superficie;
    ASSERT_EQ(s.ValoriZ.size(), 16u);
    EXPECT_EQ(s.ValoriZ[0], 4);    // (-2, -2)
    EXPECT_EQ(s.ValoriZ[3], -2);   // x = -2, y = 1
    EXPECT_EQ(s.ValoriZ[12], -2);  // x = 1, y = -2
    EXPECT_EQ(s.ValoriZ[15], 1);   // (1, 1)
    EXPECT_EQ(s.ValoriY[3], 1);    // with every angle 0 the horizontal is y
    EXPECT_DOUBLE_EQ(plot.JuveX, 1);
    // The margin is a fifteenth of the computation range, 4 / 15, not of the sampled spread, which
    // is only 3 wide here.
    EXPECT_DOUBLE_EQ(plot.Yinf, -2 - 4.0 / 15);
    EXPECT_DOUBLE_EQ(plot.Ysup, 1 + 4.0 / 15);
}

// In the first case the one usable height y = 1 is both lowest and highest, so without the margin
// the extent would have no width. If undefined points counted, their marker values would stretch
// it instead.
TEST_F(Surface, TheExtentComesFromUsablePointsOnly)
{
    struct Case {
        const char* f;
        Real yinf, ysup;
    };
    // Defined only at y = 1; never defined: the computation range itself, with its margins.
    for (auto [f, yinf, ysup] : {Case{"sqrt(y-0.5)", 1 - 4.0 / 15, 1 + 4.0 / 15},
                                 {"sqrt(-1-x*x)", -2 - 4.0 / 15, 2 + 4.0 / 15}}) {
        compute(f, 4, 4);
        EXPECT_DOUBLE_EQ(plot.Yinf, yinf) << f;
        EXPECT_DOUBLE_EQ(plot.Ysup, ysup) << f;
    }
}

// A cell needs four corners, so a grid has (TotX - 1) * (TotY - 1) of them: 2 x 2 gives one, 1 x
// 25 none. The points are still computed and stored.
TEST_F(Surface, AGridOfOneRowOrColumnDrawsNoCell)
{
    struct Case {
        uint16_t tot_x, tot_y;
        int cells;
    };
    for (auto [tot_x, tot_y, cells] : {Case{1, 25, 0}, {20, 1, 0}, {1, 1, 0}, {2, 2, 1}}) {
        compute("x*y", tot_x, tot_y);
        EXPECT_EQ(plot.Superficie.ValoriZ.size(), size_t(tot_x) * tot_y);
        EXPECT_EQ(draw_unit_mapping(), cells) << tot_x << " x " << tot_y;
    }
}

TEST_F(Surface, CellsTouchingAnUndefinedPointAreLeftOut)
{
    // sqrt(x*y) on x, y in -2, -1, 0, 1 is undefined at x < 0 < y and y < 0 < x: of the 9 cells,
    // the 4 touching (-2, 1), (-1, 1), (1, -2) or (1, -1) are holes.
    compute("sqrt(x*y)", 4, 4);
    // An undefined point keeps its place in the grid and holds the limits themselves as its mark,
    // so the positions of its neighbours do not shift. Element 3 is (-2, 1).
    EXPECT_EQ(plot.Superficie.ValoriZ[3], plot.Err_z);
    EXPECT_EQ(plot.Superficie.ValoriY[3], plot.Err_y);
    EXPECT_EQ(draw_unit_mapping(), 5);
    // This function is defined at every point, the origin included, so a full count also shows
    // that no mark survives from the previous grid.
    compute("sqrt(x*x+y*y)", 4, 4);
    EXPECT_EQ(draw_unit_mapping(), 9);
}

TEST_F(Surface, ValuesBeyondTheLimitsAreHoles)
{
    plot.Err_z = 3;  // |x*y| = 4 only at (-2, -2)
    compute("x*y", 4, 4);
    // The corner point (-2, -2) belongs to a single cell, and the next largest |x*y| is 2, so 9 -
    // 1 cells remain.
    EXPECT_EQ(draw_unit_mapping(), 8);
}

TEST_F(Surface, CellsAreDrawnInGridOrderWhateverTheirDepth)
{
    // Two cells sharing the edge at column 40: the first a square 40..60, the second a wider one
    // over it. Painted second, the wide cell covers the square's right side at column 60.
    auto& s = plot.Superficie;
    s = {2, 3, 1e6, 1e6, {}, {}};
    // Grid point (I, J) is element (J - 1) * 3 + I - 1.
    auto put = [&s](int I, int J, int col, int row) {
        s.ValoriY.resize(6), s.ValoriZ.resize(6);
        // The inverse of draw_unit_mapping's scale: column 60 is stored as -40 and row 40 as 60.
        s.ValoriY[(J - 1) * 3 + I - 1] = col - 100;
        s.ValoriZ[(J - 1) * 3 + I - 1] = 100 - row;
    };
    // The second cell widens from rows 40..60 at column 40 to rows 20..80 at column 80. At column
    // 60 it spans rows 30..70, enough to hide the square's whole right side.
    put(1, 1, 60, 40), put(2, 1, 40, 40), put(2, 2, 40, 60), put(1, 2, 60, 60);
    put(3, 1, 80, 20), put(3, 2, 80, 80);
    EXPECT_EQ(draw_unit_mapping(), 2);
    // Graf[2] is the fill and Graf[1] the outline, seen at column 80. An outline colour here would
    // mean that the square was painted last.
    EXPECT_EQ(pixel(60, 50), plot.Graf[2]);
    EXPECT_EQ(pixel(80, 50), plot.Graf[1]);
    EXPECT_EQ(pixel(50, 50), plot.Graf[2]);
}

TEST_F(Surface, PointsFarOffTheScreenStayOffIt)
{
    // A cell at column 65836: a 16-bit column would wrap onto column 300.
    auto& s = plot.Superficie;
    s = {2, 2, 1e9, 1e9, {65736, 65736, 65746, 65746}, {50, 60, 60, 50}};
    EXPECT_EQ(draw_unit_mapping(), 0);
    // The cell covers rows 40..50, so row 45 would cross it if its columns wrapped to 300..310.
    for (int x = 0; x < 640; ++x) ASSERT_EQ(pixel(x, 45), 0) << x;
    // The same cell moved to columns 300..310 is drawn, so the earlier 0 came from its position
    // and not from its shape.
    s.ValoriY = {200, 200, 210, 210};
    EXPECT_EQ(draw_unit_mapping(), 1);
}

TEST_F(Surface, TheFramePutsTheOriginWhereTheBoxPutsIt)
{
    struct Case {
        Real yinf, ysup, zinf, zsup;
        bool drawn;
        int64_t xo, yo;
    };
    // On the rectangle 0..400 x 0..200.
    for (auto [yinf, ysup, zinf, zsup, drawn, xo, yo] : {Case{-2, 2, -2, 2, true, 200, 100},
                                                         {1, 5, 1, 5, true, -100, 250},
                                                         {-5, -1, -5, -1, true, 500, -50},
                                                         {-1, 3, -3, 1, true, 100, 50},
                                                         {1, 1, -2, 2, false, 0, 0},
                                                         {-2, 2, 1, 1, false, 0, 0},
                                                         {2, -2, -2, 2, false, 0, 0},
                                                         {-2, 2, 2, -2, false, 0, 0}}) {
        plot.Yinf = yinf, plot.Ysup = ysup, plot.Zinf = zinf, plot.Zsup = zsup;
        // The origin may fall outside the rectangle. For y in 1..5 a pixel is 4 / 400 = 0.01
        // units, so y = 0 lies 100 columns left of the edge; for z in 1..5 it is 0.02, so z = 0
        // lies at row 5 / 0.02 = 250.
        const auto m = Math::Cornice_3d(0, 0, 400, 200);
        ASSERT_EQ(m.has_value(), drawn) << yinf << ".." << ysup << ", " << zinf << ".." << zsup;
        // An empty or reversed range gives no mapping, so there is nothing to read.
        if (!m) continue;
        EXPECT_EQ(m->Xo, xo) << yinf << ".." << ysup;
        EXPECT_EQ(m->Yo, yo) << zinf << ".." << zsup;
        EXPECT_DOUBLE_EQ(m->UmsY, (ysup - yinf) / 400);
        EXPECT_DOUBLE_EQ(m->UmsZ, (zsup - zinf) / 200);
    }
}

}  // namespace
