/*
 * Covers bars, rectangles, viewports, arcs, slices, polygons and ellipses, first at ordinary sizes
 * and at the end with coordinates near the limits of int. Most tests draw on the small canvas and
 * compare a picture in text, single pixels or a count of one colour. Outline and fill get
 * different colours, so that a picture shows which of the two wrote a pixel. Viewport, styles and
 * colours are global, and a test calls SetUp wherever it needs a fresh start in the middle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "canvas.h"

namespace {

using namespace bgi;
using Shapes = Canvas;
using Picture = std::vector<std::string>;

TEST_F(Shapes, RectangleHasInclusiveCornersAndBarNoOutline)
{
    SetColor(4);
    Rectangle(1, 1, 5, 4);
    SetFillStyle(SolidFill, 2);
    Bar(12, 3, 8, 1);  // corners in any order
    SetFillStyle(EmptyFill, 2);
    // Leaves a hole at 9 and 10 in the bar just drawn, where a fill that skipped the empty pattern
    // would leave it whole.
    Bar(9, 2, 10, 2);  // the empty pattern paints colour 0
    SetLineStyle(SolidLn, 0, ThickWidth);
    SetColor(6);
    // Only two rows high, so the thick top edge, rows 7 to 9, and the thick bottom edge, rows 8 to
    // 10, merge into one block. The corners are filled out as well, which makes it reach from
    // column 2 to 13.
    Rectangle(3, 8, 12, 9);
    EXPECT_EQ(picture(), (Picture{
                             "................",
                             ".44444..22222...",
                             ".4...4..2..22...",
                             ".4...4..22222...",
                             ".44444..........",
                             "................",
                             "................",
                             "..666666666666..",
                             "..666666666666..",
                             "..666666666666..",
                             "..666666666666..",
                             "................",
                         }));
}

TEST_F(Shapes, BarIsClippedAtEachViewportEdge)
{
    struct Case {
        const char* edge;
        int x1, y1, x2, y2;  // relative to the viewport (4, 3)-(11, 8)
        // Two neighbouring pixels in screen coordinates, one on each side of the edge being
        // tested.
        int inside_x, inside_y, outside_x, outside_y;
    };
    // Each bar crosses one edge only. The left one runs from -6 + 4 = -2 to 6 on the screen, so x
    // = 4 must be painted and x = 3 must not.
    for (auto c : {Case{"left", -6, 1, 2, 2, 4, 4, 3, 4}, Case{"right", 3, 1, 30, 2, 11, 4, 12, 4},
                   Case{"top", 1, -9, 2, 2, 5, 3, 5, 2}, Case{"bottom", 1, 3, 2, 40, 5, 8, 5, 9}}) {
        SetUp();
        SetViewPort(4, 3, 11, 8, true);
        SetFillStyle(SolidFill, 13);
        Bar(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(fb.at(c.inside_x, c.inside_y), 13) << c.edge;
        EXPECT_EQ(fb.at(c.outside_x, c.outside_y), 0) << c.edge;
    }
}

// The pattern is picked by screen position, not by the bar's corner, so bars side by side join
// without a seam.
TEST_F(Shapes, FillPatternsAreAnchoredToTheScreen)
{
    SetFillStyle(LtSlashFill, 3);
    Bar(0, 0, 15, 3);
    EXPECT_EQ(picture()[0], ".......3.......3");
    EXPECT_EQ(picture()[3], "....3.......3...");
    const FillPatternType checks{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    SetFillPattern(checks, 1);
    // Starts at an odd column to show the anchoring: row 6 uses 0xAA, whose set bits are the even
    // columns, so 2 and 4 are lit and not the bar's first pixel at 1.
    Bar(1, 6, 4, 7);
    EXPECT_EQ(picture()[6], "..1.1...........");  // 0 bits paint colour 0
    EXPECT_EQ(picture()[7], ".1.1............");
    EXPECT_EQ(GetFillSettings().pattern, UserFill);
}

TEST(Viewport, SetViewPortClampsToTheScreen)
{
    // This test does not use the canvas, so it has to reset the global state itself, here and
    // again at the end for the tests that follow.
    bgi::graph = {};
    struct Case {
        int x1, y1, x2, y2;
        ViewPortType want;
    };
    // Each coordinate is clamped on its own. A viewport wholly past the lower right therefore
    // shrinks to the single pixel 639,479, and does not become empty.
    for (auto [x1, y1, x2, y2, want] : {Case{-5, -3, 700, 500, {0, 0, 639, 479, true}},
                                        {10, 20, 30, 40, {10, 20, 30, 40, true}},
                                        {-100, 470, 639, 9999, {0, 470, 639, 479, true}},
                                        {650, 490, 700, 600, {639, 479, 639, 479, true}}}) {
        SetViewPort(x1, y1, x2, y2, true);
        const ViewPortType v = GetViewSettings();
        EXPECT_TRUE(v.x1 == want.x1 && v.y1 == want.y1 && v.x2 == want.x2 && v.y2 == want.y2)
            << x1 << "," << y1 << "," << x2 << "," << y2 << " gave " << v.x1 << "," << v.y1 << ","
            << v.x2 << "," << v.y2;
    }
    bgi::graph = {};
}

TEST_F(Shapes, ViewPortPatchKeepsTheClipButDrawsInScreenCoordinates)
{
    SetViewPort(5, 4, 9, 7, true);
    PutPixel(0, 0, 1);  // relative: lands on the viewport's corner
    EXPECT_EQ(fb.at(5, 4), 1);
    ViewPortPatch();
    PutPixel(6, 5, 2);
    PutPixel(2, 2, 3);  // outside the clip
    EXPECT_EQ(fb.at(6, 5), 2);
    EXPECT_EQ(count(3), 0);
    const ViewPortType v = GetViewSettings();
    // The patch changes how coordinates are read but not what is reported: the viewport still has
    // its own corners.
    EXPECT_EQ(v.x1 + v.y1 + v.x2 + v.y2, 5 + 4 + 9 + 7);
    EXPECT_TRUE(v.clip);
}

TEST_F(Shapes, AnEmptyViewportDrawsNothing)
{
    // The left edge is right of the right edge. The corners are not swapped as they are for a bar;
    // the viewport is simply empty, and even shapes that cover the whole screen leave no pixel.
    SetViewPort(9, 5, 3, 8, true);
    SetFillStyle(SolidFill, 5);
    Bar(-20, -20, 40, 40);
    Line(-20, -20, 40, 40);
    OutTextXY(0, 0, "AB");
    EXPECT_EQ(lit(), 0);
}

TEST_F(Shapes, ClearViewPortAndClearDevice)
{
    scramble();
    const auto before = fb;
    SetViewPort(2, 2, 5, 4, true);
    ClearViewPort();
    for (int y = 0; y < fb.height; ++y)
        for (int x = 0; x < fb.width; ++x) {
            const bool inside = x >= 2 && x <= 5 && y >= 2 && y <= 4;
            EXPECT_EQ(fb.at(x, y), inside ? 0 : before.at(x, y)) << x << "," << y;
        }
    // Moves away from 0,0 first, so that the check below shows ClearDevice bringing the position
    // back.
    MoveTo(3, 3);
    ClearDevice();
    // The whole canvas must be cleared, although the viewport set last covers only a small part of
    // it.
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(GetX() + GetY(), 0);
}

// Offsets (dx, dy) from the centre of the pixels of colour c.
std::vector<std::pair<int, int>> offsets(const video::Framebuffer& fb, int cx, int cy, int c)
{
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < fb.height; ++y)
        for (int x = 0; x < fb.width; ++x)
            if (fb.at(x, y) == c) out.push_back({x - cx, y - cy});
    return out;
}

// Angles run anticlockwise from the right while y grows downwards, so 270 degrees is below the
// centre. The end, 405, is 45 degrees after a full turn, and it must not be taken as an arc going
// back from 225 to 45.
TEST_F(Shapes, ArcFrom225To405IsTheLowerRightHalf)
{
    SetColor(15);
    Arc(7, 5, 225, 405, 4);
    const auto half = offsets(fb, 7, 5, 15);
    ASSERT_FALSE(half.empty());
    // The line through 45 and 225 degrees is where dx + dy is 0, and the wanted half lies on its
    // positive side.
    for (auto [dx, dy] : half) EXPECT_GE(dx + dy, 0) << dx << "," << dy;
    EXPECT_EQ(fb.at(11, 5), 15);  // 0 degrees
    EXPECT_EQ(fb.at(7, 9), 15);   // 270 degrees
    EXPECT_EQ(fb.at(3, 5), 0);    // 180 degrees
    EXPECT_EQ(fb.at(7, 1), 0);    // 90 degrees
    // With the upper-left half it is the whole circle.
    Arc(7, 5, 45, 225, 4);
    const auto whole = picture();
    SetUp();
    Circle(7, 5, 4);
    EXPECT_EQ(picture(), whole);
    const auto pic = picture();
    // Mirroring left to right and swapping dx with dy are enough: together they produce all eight
    // symmetries of a circle.
    for (int dy = -4; dy <= 4; ++dy)  // eight-fold symmetric
        for (int dx = -4; dx <= 4; ++dx) {
            EXPECT_EQ(fb.at(7 + dx, 5 + dy), fb.at(7 - dx, 5 + dy)) << dx << "," << dy;
            EXPECT_EQ(fb.at(7 + dx, 5 + dy), fb.at(7 + dy, 5 + dx)) << dx << "," << dy;
        }
    EXPECT_EQ(pic[1], "......FFF.......");
    EXPECT_EQ(pic[5], "...F.......F....");
    // The start reported is that of the last shape, the circle, which begins at 0 degrees: 7 + 4 =
    // 11 across, on the centre's row.
    const ArcCoordsType a = GetArcCoords();
    EXPECT_EQ(a.xstart, 11);
    EXPECT_EQ(a.ystart, 5);
}

// A larger canvas, as the outlines below have radii of up to 90 around 100,80. The largest still
// runs off the top and bottom, so cutting at the screen is tested along with the joins.
class Arcs : public Canvas {
protected:
    Arcs() : Canvas(200, 160) {}
};

// However an outline is cut into short arcs, the arcs together are the whole outline and none
// draws a pixel off it: a short arc finds its pixels without missing any at its ends.
TEST_F(Arcs, ShortArcsThatGoRoundDrawTheWholeOutline)
{
    struct Case {
        int a, b, step, first, thickness;
    };
    // Besides plain circles there are tiny ones, where many short arcs fall on the same pixel,
    // flat and tall ellipses, one with no width at all, and steps wider than a quarter turn.
    for (auto [a, b, step, first, thickness] : {Case{70, 70, 5, 0, NormWidth},
                                                {40, 40, 7, 3, NormWidth},
                                                {3, 3, 5, 0, NormWidth},
                                                {90, 90, 1, 44, NormWidth},
                                                {60, 20, 5, 0, NormWidth},
                                                {5, 50, 11, 2, NormWidth},
                                                {45, 45, 5, 0, ThickWidth},
                                                {0, 30, 5, 0, NormWidth},
                                                {70, 70, 100, 40, NormWidth},
                                                {70, 70, 170, 10, ThickWidth}}) {
        SetUp();
        SetLineStyle(SolidLn, 0, thickness);
        Ellipse(100, 80, 0, 360, a, b);
        const auto whole = picture();
        SetUp();
        SetLineStyle(SolidLn, 0, thickness);
        // Neighbouring arcs share an angle, so a pixel at a join may be drawn twice. That is
        // harmless in copy mode, which SetUp has restored.
        for (int from = first; from < first + 360; from += step) {
            // The last arc is cut to end at exactly one turn. With first 40 and step 100 the arcs
            // start at 40, 140, 240 and 340, and the last one stops at 400.
            Ellipse(100, 80, from, std::min(from + step, first + 360), a, b);
            // Checked after every arc and not only at the end, so the message gives the angle at
            // which a pixel first strayed. The comparison after the loop finds pixels that were
            // missed.
            const auto drawn = picture();
            for (int y = 0; y < fb.height; ++y)
                for (int x = 0; x < fb.width; ++x)
                    if (drawn[y][x] != '.') {
                        ASSERT_NE(whole[y][x], '.')
                            << a << "x" << b << " from " << from << " at " << x << "," << y;
                    }
        }
        EXPECT_EQ(picture(), whole) << a << "x" << b << " in steps of " << step;
    }
}

TEST_F(Shapes, PieSliceIsFilledAndOutlined)
{
    // With the outline in colour 0, whatever is lit inside must come from the fill.
    SetColor(0);
    SetFillStyle(SolidFill, 14);
    PieSlice(7, 5, 0, 360, 4);
    EXPECT_EQ(fb.at(7, 5), 14);
    EXPECT_EQ(fb.at(10, 5), 14);
    SetUp();
    SetColor(1);
    SetFillStyle(SolidFill, 14);
    PieSlice(7, 5, 0, 360, 4);
    EXPECT_EQ(fb.at(11, 5), 1);  // outline in the current colour
    EXPECT_EQ(fb.at(12, 5), 0);
    EXPECT_EQ(fb.at(7, 5), 14);
    // A quarter: the upper-right one.
    SetUp();
    SetColor(1);
    SetFillStyle(SolidFill, 14);
    PieSlice(7, 5, 0, 90, 4);
    EXPECT_EQ(fb.at(9, 3), 14);
    EXPECT_EQ(fb.at(5, 7), 0);
    EXPECT_EQ(fb.at(5, 3), 0);
    EXPECT_EQ(fb.at(7, 5), 1);   // the radii meet at the centre
    EXPECT_EQ(fb.at(7, 1), 1);   // 90 degrees
    EXPECT_EQ(fb.at(11, 5), 1);  // 0 degrees
}

// The square repeats its first point and the triangle does not, and both must come out closed. The
// outline lies on the polygon's own edge pixels, so the fill shows only inside them.
TEST_F(Shapes, FillPolyIsFilledAndOutlined)
{
    SetColor(4);
    SetFillStyle(SolidFill, 10);
    const PointType square[] = {{2, 2}, {8, 2}, {8, 7}, {2, 7}, {2, 2}};
    FillPoly(square);
    const PointType triangle[] = {{10, 9}, {15, 9}, {10, 4}};  // closed by FillPoly itself
    FillPoly(triangle);
    EXPECT_EQ(picture(), (Picture{
                             "................",
                             "................",
                             "..4444444.......",
                             "..4AAAAA4.......",
                             "..4AAAAA4.4.....",
                             "..4AAAAA4.44....",
                             "..4AAAAA4.4A4...",
                             "..4444444.4AA4..",
                             "..........4AAA4.",
                             "..........444444",
                             "................",
                             "................",
                         }));
}

TEST_F(Shapes, FillEllipseFillsUpToItsOutline)
{
    SetColor(2);
    SetFillStyle(SolidFill, 3);
    FillEllipse(7, 5, 6, 3);
    EXPECT_EQ(fb.at(7, 5), 3);
    EXPECT_EQ(fb.at(13, 5), 2);
    EXPECT_EQ(fb.at(7, 2), 2);
    EXPECT_EQ(fb.at(7, 8), 2);
    EXPECT_EQ(fb.at(7, 9), 0);
    EXPECT_EQ(fb.at(0, 5), 0);
    for (int y = 0; y < fb.height; ++y) {  // no hole between outline and fill on any row
        const std::string row = picture()[size_t(y)];
        const auto first = row.find_first_not_of('.'), last = row.find_last_not_of('.');
        // Rows above and below the ellipse have nothing lit; the positions would be npos there,
        // and substr would throw.
        if (first == std::string::npos) continue;
        EXPECT_EQ(row.substr(first, last - first + 1).find('.'), std::string::npos) << "row " << y;
    }
}

// Equal values mean that a circle needs no correction to look round.
TEST(Aspect, PixelsAreSquare)
{
    int xasp = 0, yasp = 0;
    GetAspectRatio(xasp, yasp);
    EXPECT_EQ(xasp, 10000);
    EXPECT_EQ(yasp, 10000);
}

}  // namespace

namespace {

using namespace bgi;
using FarAway = Canvas;

TEST_F(FarAway, HugeCoordinatesAreCutQuicklyAndKeepTheirStyle)
{
    // The distance between the ends is 4000000000, which a 32-bit int cannot hold, so cutting the
    // line needs wider arithmetic.
    Line(-2000000000, 5, 2000000000, 5);
    EXPECT_EQ(picture()[5], "FFFFFFFFFFFFFFFF");
    SetLineStyle(DashedLn, 0, NormWidth);
    // The dash repeats every 8 pixels and 100000 is 12500 times 8, so this line enters the screen
    // at the start of a dash, as does the one from -16 two repeats away. Cutting off the hidden
    // part must keep that phase.
    Line(-100000, 0, 15, 0);  // 100000 steps before the screen: the dash phase is 0 at x = 0
    Line(-16, 1, 15, 1);
    EXPECT_EQ(picture()[0], picture()[1]);
    SetUp();
    Rectangle(-2000000000, 2, 2000000000, 7);
    // All four sides of this one are off the screen, so it adds nothing: the count of 32 is the
    // two full rows of the rectangle before it.
    Rectangle(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(picture()[2], "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(picture()[7], "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(count(15), 32);
}

TEST_F(FarAway, HugeShapesFillTheScreenOrMissIt)
{
    SetFillStyle(SolidFill, 6);
    // The canvas is tiny and lies deep inside this triangle, so every pixel must be filled and no
    // part of the outline is seen.
    const PointType huge[] = {
        {-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    FillPoly(huge);
    EXPECT_EQ(count(6), 16 * 12);
    SetUp();
    Circle(0, 0, 2000000000);  // as large as a radius gets, and far outside
    // Even its farthest point to the right, -100000 + 65535 = -34465, is well off the screen.
    PieSlice(-100000, 6, 10, 80, 65535);
    EXPECT_EQ(lit(), 0);
    Circle(4, 4, -3);  // a negative radius is 0: the centre
    EXPECT_EQ(fb.at(4, 4), 15);
    EXPECT_EQ(lit(), 1);
    // The lowest int is written as a subtraction because 2147483648 alone does not fit in an int.
    // Adding the text's size to these positions must not wrap round and bring it onto the screen.
    OutTextXY(2147483647, -2147483647 - 1, "far");
    EXPECT_EQ(lit(), 1);
    // Sizes like this and the next are refused with an empty image. The full 640 by 480 below is
    // still accepted, although it is far larger than the canvas it reads from.
    EXPECT_TRUE(GetImage(0, 0, 100000, 5).empty());
    EXPECT_TRUE(GetImage(0, 0, 20000, 20000).empty());
    EXPECT_EQ(GetImage(0, 0, 639, 479).size(), ImageSize(0, 0, 639, 479));
}

}  // namespace
