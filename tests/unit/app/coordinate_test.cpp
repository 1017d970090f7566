// The coordinate read-out of windows 2, 5 and 8 on the whole catalogue.
#include "app/coordinate.h"

#include "../windows/fixture.h"
#include "app/kalvera.h"

namespace {

using Kalvera::app;
using Math::plot;

// Covers the four axes, three quadrants and the origin. Angles run from 0 up to a full turn and
// never go negative: (1, -1) gives 315 degrees, not -45. At the origin the angle has no value, in
// either unit, while the radius is still 0.
TEST(CoordinatePolari, AngleFromThePositiveXAxisAndRadius)
{
    struct Case {
        double x, y;
        bool radianti;
        const char *angolo, *raggio;
    };
    // Naming Case in the first row fixes the element type for the rows that are only braces. For
    // (-3, -4) the angle is 180 + 53.13, shown as 233, and the radius is 5.
    for (auto [x, y, radianti, angolo, raggio] : {
             Case{1, 0, false, "0\xF8", "1"},
             {0, 2, false, "90\xF8", "2"},
             {-1, 0, false, "180\xF8", "1"},
             {0, -1, false, "270\xF8", "1"},
             {1, 1, false, "45\xF8", "1.41"},
             {1, -1, false, "315\xF8", "1.41"},
             {-3, -4, false, "233\xF8", "5"},
             {0, 0, false, " Indet", "0"},
             {0, 0, true, " Indet", "0"},
             {0, 1, true, "1.57", "1"},
             {-1, 0, true, "3.14", "1"},
             {0, -1, true, "4.71", "1"},
             {1, 0, true, "0", "1"},
         }) {
        const auto t = Kalvera::Coordinate_Polari(x, y, radianti);
        EXPECT_EQ(t.CoordX, angolo) << x << ", " << y;
        EXPECT_EQ(t.CoordY, raggio) << x << ", " << y;
    }
}

// Window 2 at 100, 100 .. 550, 385: the read-out's graph area lies strictly inside
// 105, 130 .. 496, 342, its box 426, 130 .. 496, 155.
class Lettura : public Catalogue {
protected:
    // The global app outlives a test, so it is put back to its defaults before window 2 is opened.
    void SetUp() override
    {
        Catalogue::SetUp();
        app = {};
        GraphWin::WinA(2);
    }
    // Sets the pointer position and calls the read-out directly, without any event loop.
    static void muovi(int x, int y)
    {
        app.M_X = uint16_t(x), app.M_Y = uint16_t(y);
        Kalvera::Scrivi_Coordinate();
    }
};

TEST_F(Lettura, TheCartesianReadOutTakesTheMappingOfTheLastGraph)
{
    // x = (column - 301) 8/389, y = (236 - row) 8/210.
    struct Case {
        int x, y;
        const char *cx, *cy;
    };
    // At column 350, 49 * 8/389 is 1.008, shown as 1.01; at row 200, 36 * 8/210 is 1.371, shown as
    // 1.37. The last two rows are opposite corners of the area, one pixel inside its edges.
    for (auto [x, y, cx, cy] : {Case{301, 236, "0", "0"},
                                {350, 200, "1.01", "1.37"},
                                {106, 341, "-4.01", "-4"},
                                {495, 131, "3.99", "4"}}) {
        muovi(x, y);
        EXPECT_EQ(plot.Coordinate.CoordX, cx) << x << ", " << y;
        EXPECT_EQ(plot.Coordinate.CoordY, cy) << x << ", " << y;
    }
    // The text position follows from the window's right and top edges: 446, 135, which is 20 and 5
    // pixels into the box.
    EXPECT_EQ(plot.Coordinate.X, 550 - 104);
    EXPECT_EQ(plot.Coordinate.Y, 100 + 35);
}

TEST_F(Lettura, LeavingTheGraphWritesOutOnce)
{
    muovi(300, 200);
    for (auto [x, y] : {std::pair{105, 200}, {496, 200}, {300, 130}, {300, 342}}) {
        // Going back inside first makes each of the four edges a fresh exit.
        muovi(300, 200);
        muovi(x, y);  // the area's own edges are outside
        EXPECT_EQ(plot.Coordinate.CoordX, " Out") << x << ", " << y;
        EXPECT_EQ(plot.Coordinate.CoordY, " Out");
    }
    // Written once: a mark in the box survives further movements outside.
    bgi::PutPixel(490, 150, bgi::Magenta);
    // The first move is beside the graph but within the window, the second outside the window
    // altogether.
    muovi(520, 300);
    muovi(20, 20);
    EXPECT_EQ(bgi::GetPixel(490, 150), bgi::Magenta);
    muovi(300, 200);
    // Coming back inside repaints the box, which removes the mark.
    EXPECT_EQ(bgi::GetPixel(490, 150), bgi::LightGray);
}

TEST_F(Lettura, TheBoxGoesToTheActiveWindowWhateverWasDrawnLast)
{
    // The last drawing area is made to look like the full screen. The pixel at 600, 10 lies in
    // that area but outside window 2, so it must keep its colour, and the read-out must leave the
    // area as it found it.
    plot.CX = plot.CY = 0, plot.CX1 = 639, plot.CY1 = 479;
    bgi::PutPixel(600, 10, bgi::Magenta);
    muovi(300, 200);
    EXPECT_EQ(bgi::GetPixel(600, 10), bgi::Magenta);
    EXPECT_EQ(bgi::GetPixel(490, 150), bgi::LightGray);
    EXPECT_EQ((Math::Rettangolo{plot.CX, plot.CY, plot.CX1, plot.CY1}),
              (Math::Rettangolo{0, 0, 639, 479}));
}

TEST_F(Lettura, OnlyTheGraphWindowsHaveAReadOut)
{
    // The same position gives coordinates in window 2; in window 7 the text must stay empty.
    GraphWin::WinA(7);
    muovi(300, 200);
    EXPECT_TRUE(plot.Coordinate.CoordX.empty());
}

TEST_F(Lettura, ThePolarAndParametricGraphsUseTheirOwnUnits)
{
    GraphWin::WinA(5);
    // The origin is at 300, 240 and a pixel is worth 0.5, so 40 pixels straight up give 90 degrees
    // and radius 20.
    plot.Xo = 300, plot.Yo = 240, plot.Umis = 0.5;
    muovi(300, 200);
    EXPECT_EQ(plot.Coordinate.CoordX, "90\xF8");
    EXPECT_EQ(plot.Coordinate.CoordY, "20");
    muovi(300, 240);
    EXPECT_EQ(plot.Coordinate.CoordX, " Indet");
    *plot.Radianti = true;
    muovi(260, 240);
    EXPECT_EQ(plot.Coordinate.CoordX, "3.14");
    GraphWin::WinA(8);
    // Window 8 has a scale of its own, Umis_p: 40 pixels right and 40 up at 0.25 each give 10 and
    // 10.
    plot.Xo = 300, plot.Yo = 240, plot.Umis_p = 0.25;
    muovi(340, 200);
    EXPECT_EQ(plot.Coordinate.CoordX, "10");
    EXPECT_EQ(plot.Coordinate.CoordY, "10");
}

}  // namespace
