/*
 * Draws lines and outlines on a 16 by 12 canvas and compares the result with expected pixels,
 * either counted or as pictures in text. Cases are often lambdas that convert to plain function
 * pointers, so they capture nothing and work on the global graphics state. That state holds
 * colour, line style, write mode and viewport, and SetUp puts it back between cases. Where no
 * colour is set, the lines come out in the default, 15.
 */
#include <gtest/gtest.h>

#include "canvas.h"

namespace {

using namespace bgi;
using Lines = Canvas;
using Picture = std::vector<std::string>;

// The cases cover flat, upright, diagonal, shallow and backward lines, and a single point.
TEST_F(Lines, ThinLinesReachBothEndpointsWithOnePixelPerStep)
{
    struct Case {
        int x1, y1, x2, y2;
    };
    for (auto [x1, y1, x2, y2] : {Case{1, 1, 10, 1},
                                  {3, 0, 3, 11},
                                  {0, 0, 11, 11},
                                  {2, 9, 14, 3},
                                  {14, 10, 1, 2},
                                  {5, 5, 5, 5},
                                  {0, 11, 15, 0}}) {
        SetUp();
        SetColor(12);
        Line(x1, y1, x2, y2);
        const std::string what = std::to_string(x1) + "," + std::to_string(y1) + " to " +
                                 std::to_string(x2) + "," + std::to_string(y2);
        EXPECT_EQ(fb.at(x1, y1), 12) << what;
        EXPECT_EQ(fb.at(x2, y2), 12) << what;
        // One pixel for each step along the longer axis, plus the first. From 2,9 to 14,3 is 12
        // across and 6 up, so 13 pixels; a line from a point to itself has 1.
        EXPECT_EQ(count(12), std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1) << what;
    }
}

TEST_F(Lines, StylesRepeatTheirPatternFromEachLinesFirstPixel)
{
    struct Case {
        int style;
        uint16_t pattern;
        const char* row;
    };
    // The pattern argument counts only for UserBitLn: the other styles are given 0 and still draw
    // their own. In 0x8001 the first and last of the 16 bits are set, and so are the first and
    // last pixels of the row.
    for (auto [style, pattern, row] : {Case{SolidLn, 0, "FFFFFFFFFFFFFFFF"},
                                       {DottedLn, 0, "FF..FF..FF..FF.."},
                                       {DashedLn, 0, "FFFF....FFFF...."},
                                       {UserBitLn, 0x8001, "F..............F"}}) {
        SetUp();
        SetLineStyle(style, pattern, NormWidth);
        Line(0, 0, 15, 0);
        // As the pattern starts at x = 15 here, the row must be the mirror image of the first one.
        Line(15, 2, 0, 2);  // drawn from its own first pixel, at the right
        std::string reversed(row);
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(picture()[0], row) << "style " << style;
        EXPECT_EQ(picture()[2], reversed) << "style " << style;
    }
}

// The extra pixels go one to each side of the line and none are added to its ends: the line from
// 2,2 to 7,2 covers rows 1 to 3 but still only columns 2 to 7. In the dashed line all three rows
// share the same dashes and gaps.
TEST_F(Lines, ThickLinesAreThreePixelsWideAcrossTheirMajorAxis)
{
    SetLineStyle(SolidLn, 0, ThickWidth);
    SetColor(9);
    Line(2, 2, 7, 2);
    Line(12, 1, 12, 5);
    SetLineStyle(DashedLn, 0, ThickWidth);
    Line(0, 9, 9, 9);
    EXPECT_EQ(picture(), (Picture{
                             "................",
                             "..999999...999..",
                             "..999999...999..",
                             "..999999...999..",
                             "...........999..",
                             "...........999..",
                             "................",
                             "................",
                             "9999....99......",
                             "9999....99......",
                             "9999....99......",
                             "................",
                         }));
}

// Drawing twice in XOR must give back the busy background, also for shapes that are partly cut off
// by the screen. It works only if both passes touch the same pixels the same number of times, so
// nothing in a draw may depend on what is already on the screen.
TEST_F(Lines, XorDrawingTwiceRestoresTheScreen)
{
    struct Case {
        const char* what;
        void (*draw)();
    };
    const Case cases[] = {
        {"line", [] { Line(-3, 2, 20, 9); }},
        {"thick line",
         [] {
             SetLineStyle(SolidLn, 0, ThickWidth);
             Line(1, 1, 14, 6);
         }},
        {"rectangle", [] { Rectangle(2, 2, 12, 9); }},
        {"dotted rectangle",
         [] {
             SetLineStyle(DottedLn, 0, NormWidth);
             Rectangle(1, 1, 14, 10);
         }},
        {"thick rectangle",
         [] {
             SetLineStyle(SolidLn, 0, ThickWidth);
             Rectangle(3, 3, 11, 8);
         }},
        {"flat rectangle", [] { Rectangle(2, 5, 12, 5); }},
        {"polyline",
         [] {
             const PointType p[] = {{1, 1}, {10, 1}, {10, 8}, {1, 1}};
             DrawPoly(p);
         }},
        {"circle", [] { Circle(7, 6, 4); }},
        {"arc", [] { Arc(7, 6, 30, 300, 5); }},
        {"thick arc",
         [] {
             SetLineStyle(SolidLn, 0, ThickWidth);
             Arc(7, 6, 0, 360, 4);
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        scramble();
        const auto before = fb.pixels;
        SetWriteMode(XORPut);
        SetColor(9);
        c.draw();
        // Without this a shape that draws nothing would pass. It also catches a shape that cancels
        // itself within one draw, such as the flat rectangle if its top and bottom edges were both
        // drawn on the one row.
        EXPECT_NE(fb.pixels, before) << c.what;
        c.draw();
        EXPECT_EQ(fb.pixels, before) << c.what;
    }
}

// The test before cannot see a pixel touched twice in a single draw, because four touches restore
// it just as two do. Here such a pixel becomes 15 ^ 15 = 0 and shows as a gap against the
// copy-mode picture.
TEST_F(Lines, XorOutlinesTouchEveryPixelOnce)
{
    // On black, XOR in colour 15 must look exactly like copy mode: no pixel cancelled.
    struct Case {
        const char* what;
        void (*draw)();
    };
    const Case cases[] = {
        {"rectangle", [] { Rectangle(2, 2, 12, 9); }},
        {"thick rectangle",
         [] {
             SetLineStyle(SolidLn, 0, ThickWidth);
             Rectangle(2, 2, 12, 9);
         }},
        {"small thick rectangle",
         [] {
             // At this size the thick sides overlap: the left one covers columns 4 to 6 and the
             // right one 6 to 8, so column 6 belongs to both and still may be drawn only once.
             SetLineStyle(SolidLn, 0, ThickWidth);
             Rectangle(5, 5, 7, 6);
         }},
        {"closed polyline",
         [] {
             // Each corner is the end of one segment and the start of the next, and the first
             // point comes back as the last, so the closing corner must not be drawn twice either.
             const PointType tri[] = {{1, 10}, {7, 1}, {14, 10}, {1, 10}};
             DrawPoly(tri);
         }},
        {"circle", [] { Circle(7, 5, 5); }},
    };
    for (const auto& c : cases) {
        SetUp();
        SetColor(15);
        c.draw();
        // Kept as text, since SetUp wipes the canvas before the second drawing.
        const auto copied = picture();
        SetUp();
        SetColor(15);
        SetWriteMode(XORPut);
        c.draw();
        EXPECT_EQ(picture(), copied) << c.what;
    }
}

// With XOR the second PutPixel would cancel the first and leave 0. Reading a pixel off the screen
// gives 0 and touches no memory outside it.
TEST_F(Lines, PutPixelCopiesEvenInXorMode)
{
    SetWriteMode(XORPut);
    PutPixel(3, 3, 5);
    PutPixel(3, 3, 5);
    EXPECT_EQ(GetPixel(3, 3), 5);
    EXPECT_EQ(GetPixel(-1, 3), 0);
    EXPECT_EQ(GetPixel(3, 400), 0);
}

TEST_F(Lines, CurrentPositionFollowsMovesAndRelativeLines)
{
    // The position goes from 1,1 to 5,1, down to 5,4, then without drawing to 7,4, and ends at
    // 9,6.
    SetColor(2);
    MoveTo(1, 1);
    LineTo(5, 1);
    LineRel(0, 3);
    MoveRel(2, 0);
    EXPECT_EQ(GetX(), 7);
    EXPECT_EQ(GetY(), 4);
    LineRel(2, 2);
    EXPECT_EQ(picture()[1], ".22222..........");
    // The gap at x = 6 shows that MoveRel draws nothing.
    EXPECT_EQ(picture()[4], ".....2.2........");
    EXPECT_EQ(picture()[6], ".........2......");
}

TEST_F(Lines, EverythingIsClippedAtEachViewportEdge)
{
    SetViewPort(4, 3, 11, 8, true);
    ViewPortPatch();  // absolute coordinates, clip kept
    SetColor(7);
    Line(0, 5, 15, 5);  // across the left and right edges
    Line(6, 0, 6, 11);  // across the top and bottom edges
    // The diagonal runs through pixels with x equal to y, so only 4,4 to 8,8 lie in the clip.
    // Cutting must not shift the line off those pixels.
    Line(-50, -50, 50, 50);
    EXPECT_EQ(picture(), (Picture{
                             "................",
                             "................",
                             "................",
                             "......7.........",
                             "....7.7.........",
                             "....77777777....",
                             "......7.........",
                             "......77........",
                             "......7.7.......",
                             "................",
                             "................",
                             "................",
                         }));
    // Without clipping only the screen's edge cuts.
    SetUp();
    // The line is in row 0, above the viewport, and is still drawn across all 16 columns.
    SetViewPort(4, 3, 11, 8, false);
    ViewPortPatch();
    Line(-5, 0, 20, 0);
    EXPECT_EQ(count(15), 16);
}

}  // namespace
