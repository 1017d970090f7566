// The band rasteriser dot by dot: lines, dashes, polygons, arcs, text, clipping and band edges.
#include <cmath>
#include <set>

#include "support.h"

namespace {

using namespace printtest;
using GPrint::TDrawer;
using Dots = std::set<std::pair<int, int>>;

// Reduces the page to its set dots as (x, y) pairs, so two renders compare equal when the same
// dots are black, whatever the band height was. Each row is walked by its own length.
Dots dots_of(const Page& page)
{
    Dots d;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < int(page.rows[y].size()); ++x)
            if (page.rows[y][x]) d.insert({x, y});
    return d;
}

// Each render builds its own capture and drawer on the shared channel, so a drawing leaves no dots
// behind for the next one. `bands` holds the count of the latest render and has to be read before
// another follows.
class Raster : public ::testing::Test {
protected:
    // A 64 x 48 dot page at 8 dots per inch: 8 x 6 inches; bands of `band_rows` rows.
    Dots render(void (*draw)(TDrawer&), uint16_t band_rows = 48, bool landscape = false)
    {
        // The band buffer holds band_rows rows of 8 bytes (64 dots), and one byte per row more.
        PageCapture capture(channel, 8, 8, 1, uint16_t(band_rows * 9));
        // The sizes are in inches. Landscape passes 6 by 8 instead of 8 by 6, which is 48 x 64
        // dots of paper, so that the caller's page is 64 x 48 dots either way.
        TDrawer d(capture, 4000, landscape ? 6 : 8, landscape ? 8 : 6, landscape);
        // The calls are recorded here and replayed by DoPrinting for each band, so `draw` runs
        // once however many bands there are. Whatever it hands over by pointer must outlive it.
        draw(d);
        // This has to be EXPECT: a fatal ASSERT returns without a value and would not compile in a
        // function that returns Dots.
        EXPECT_TRUE(d.DoPrinting());
        bands = capture.bands;
        return dots_of(capture.page);
    }
    MemoryChannel channel;
    int bands = 0;
};

TEST_F(Raster, LinesStepAlongTheirLongerAxis)
{
    struct Case {
        const char* name;
        // A plain function pointer takes lambdas without captures, so each case has its
        // coordinates written into its body.
        void (*draw)(TDrawer&);
        Dots want;
    };
    // The minor coordinate is cut, not rounded. From (0,0) to (1,3) the step is 21845, and three
    // steps make 65535, one short of 65536, so the last dot stays in column 0. From (2,0) to (0,4)
    // x runs 2, 1.5, 1, 0.5, 0 and gives columns 2, 1, 1, 0, 0.
    const Case cases[] = {
        {"horizontal",
         [](TDrawer& d) { d.DrawLine(5, 2, 1, 2); },
         {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"vertical", [](TDrawer& d) { d.DrawLine(3, 4, 3, 1); }, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {"one dot", [](TDrawer& d) { d.DrawLine(7, 7, 7, 7); }, {{7, 7}}},
        // Steep: x in fixed point from x1, step 65536 / 3 truncated, the dot its upper bits.
        {"steep", [](TDrawer& d) { d.DrawLine(0, 0, 1, 3); }, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"steep leftwards",
         [](TDrawer& d) { d.DrawLine(2, 0, 0, 4); },
         {{2, 0}, {1, 1}, {1, 2}, {0, 3}, {0, 4}}},
        {"shallow",
         [](TDrawer& d) { d.DrawLine(0, 0, 4, 2); },
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"shallow, ends given bottom first",
         [](TDrawer& d) { d.DrawLine(4, 2, 0, 0); },
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"diagonal", [](TDrawer& d) { d.DrawLine(0, 3, 3, 0); }, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        {"rectangle",
         [](TDrawer& d) { d.DrawRect(1, 1, 3, 2); },
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {"polyline of one vertex",
         [](TDrawer& d) {
             // Vertices go between StartPoly and EndPoly. A single one has no segment to draw and
             // still leaves its dot.
             d.StartPoly();
             d.PolyVertex(9, 9);
             d.EndPoly();
         },
         {{9, 9}}},
        {"open polyline, not closed",
         [](TDrawer& d) {
             // A closing side from (2,2) back to (0,0) would add the dot (1,1), which is why that
             // dot is missing from the expected set.
             d.StartPoly();
             d.PolyVertex(0, 0);
             d.PolyVertex(2, 0);
             d.PolyVertex(2, 2);
             d.EndPoly();
         },
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
    };
    for (const Case& c : cases) EXPECT_EQ(render(c.draw), c.want) << c.name;
}

TEST_F(Raster, DashesRestartOnEverySegment)
{
    struct Case {
        const char* name;
        void (*draw)(TDrawer&);
        Dots want;
    };
    // The expected dashes have a period of eight: columns 0-3, 8-11 and 16-19 of row 0.
    Dots dashed_row, two_rows;
    for (int x = 0; x < 20; ++x)
        if (x % 8 < 4) dashed_row.insert({x, 0});
    two_rows = dashed_row;
    // The second segment has six dots, of which 0-3 are on. Had the pattern run on from the 20
    // dots of the first line, it would resume in an off stretch and set columns 4 and 5 instead.
    for (int x = 0; x < 6; ++x)
        if (x % 8 < 4) two_rows.insert({x, 5});
    const Case cases[] = {
        {"style 3: four on, four off",
         [](TDrawer& d) {
             // The second argument is the user pattern of style 4. It is 0 here and the dashes
             // still appear, so style 3 brings its own pattern.
             d.SetLineStyle(3, 0);
             d.DrawLine(0, 0, 19, 0);
         },
         dashed_row},
        {"each segment starts afresh",
         [](TDrawer& d) {
             d.SetLineStyle(3, 0);
             d.DrawLine(0, 0, 19, 0);
             d.DrawLine(0, 5, 5, 5);
         },
         two_rows},
        {"style 1 draws nothing",
         [](TDrawer& d) {
             d.SetLineStyle(1, 0);
             d.DrawLine(0, 0, 19, 0);
         },
         {}},
        {"style 2 draws nothing",
         [](TDrawer& d) {
             d.SetLineStyle(2, 0);
             d.DrawRect(0, 0, 19, 9);
         },
         {}},
        {"a user pattern, bit 15 first",
         [](TDrawer& d) {
             // 0xA000 has bits 15 and 13 set, which gives columns 0 and 2. The 16 bits then
             // repeat, giving column 16; column 18 would be next but lies past the end.
             d.SetLineStyle(4, 0xA000);
             d.DrawLine(0, 0, 17, 0);
         },
         {{0, 0}, {2, 0}, {16, 0}}},
        {"a clipped horizontal line starts its pattern at the clip",
         [](TDrawer& d) {
             // One dot in sixteen, counted from the first visible column: 3, then 19. Counted from
             // the line's own start it would be column 16.
             d.SetLineStyle(4, 0x8000);
             d.SetClipPort(3, 0, 63, 47);
             d.DrawLine(0, 0, 20, 0);
         },
         {{3, 0}, {19, 0}}},
        {"a clipped stepped line spends its bits outside the clip",
         [](TDrawer& d) {
             // 0x8888 sets every fourth step, so rows 0, 4 and 8 from the line's start. Row 0 is
             // clipped away, and the rest keep their places; a pattern started at the clip would
             // give rows 2 and 6.
             d.SetLineStyle(4, 0x8888);
             d.SetClipPort(0, 2, 63, 47);
             d.DrawLine(0, 0, 2, 9);
         },
         {{0, 4}, {1, 8}}},
        {"text is solid whatever the style",
         [](TDrawer& d) {
             d.SetLineStyle(1, 0);
             // The font is static so that it still exists when render replays the list, after this
             // lambda has returned.
             static const auto font = fonts::StrokedFont::open(fonts::small_font_image());
             d.SetFont(&*font);
             d.OutTextXY(5, 20, "I");
             // This line uses style 1 again and must stay invisible, which shows that the solid
             // strokes of the text did not change the style in force.
             d.DrawLine(0, 40, 9, 40);
         },
         {}},
    };
    for (const Case& c : cases) {
        const Dots got = render(c.draw);
        // A case whose name starts with "text" is judged by rule, and its `want` is ignored: the
        // glyph must leave some dots and row 40 must have none. Renaming that case would change
        // how it is checked.
        if (std::string(c.name).starts_with("text")) {
            EXPECT_FALSE(got.empty()) << c.name;
            for (auto [x, y] : got)
                EXPECT_NE(y, 40) << c.name << ": the style comes back after the text";
        } else {
            EXPECT_EQ(got, c.want) << c.name;
        }
    }
}

TEST_F(Raster, PolygonsFillOneSpanPerRow)
{
    // Edges belong to the fill: corners 1 and 4 give four columns by four rows, 16 dots.
    Dots square, notch;
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 4; ++x) square.insert({x, y});
    // A "U": not convex, so each row is filled to its outer ends.
    for (int y = 0; y <= 4; ++y)
        for (int x = 0; x <= 6; ++x) notch.insert({x, y});
    EXPECT_EQ(render([](TDrawer& d) {
                  d.StartPolyFilled(true);
                  for (auto [x, y] : {std::pair{1, 1}, {4, 1}, {4, 4}, {1, 4}}) d.PolyVertex(x, y);
                  d.EndPoly();
              }),
              square);
    // The gap of the "U" is column 3 in rows 0 and 1. It lies between the outermost edges of its
    // row, so it is filled too and the result is the full 7 x 5 block.
    EXPECT_EQ(render([](TDrawer& d) {
                  d.StartPolyFilled(true);
                  for (auto [x, y] :
                       {std::pair{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 0}, {6, 0}, {6, 4}, {0, 4}})
                      d.PolyVertex(x, y);
                  d.EndPoly();
              }),
              notch);
    EXPECT_TRUE(render([](TDrawer& d) {
                    d.StartPolyFilled(true);
                    d.PolyVertex(1, 1);
                    d.PolyVertex(9, 9);
                    d.EndPoly();
                }).empty())
        << "two vertices fill nothing";

    // Clearing: a filled block with a cleared square inside; an outlined polygon keeps its
    // outline on the cleared inside; two vertices outline the segment there and back.
    const Dots holed = render([](TDrawer& d) {
        d.StartPolyFilled(true);
        for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {9, 9}, {0, 9}}) d.PolyVertex(x, y);
        d.EndPoly();
        // With false the polygon clears its dots instead of setting them, edges included, so it
        // has to come after the block it cuts into.
        d.StartPolyFilled(false);
        for (auto [x, y] : {std::pair{3, 3}, {6, 3}, {6, 6}, {3, 6}}) d.PolyVertex(x, y);
        d.EndPoly();
    });
    // The square from 3 to 6 is 4 x 4 dots, so 16 of the 100 go.
    EXPECT_EQ(holed.size(), 100u - 16u);
    EXPECT_FALSE(holed.contains({4, 4}));
    const Dots outlined = render([](TDrawer& d) {
        d.StartPolyFilled(true);
        for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {9, 9}, {0, 9}}) d.PolyVertex(x, y);
        d.EndPoly();
        // Here the inside is cleared first and the outline set after it. Of the 16 dots the 12 on
        // the rim come back, leaving columns and rows 4 and 5 empty.
        d.StartPolyContourned();
        for (auto [x, y] : {std::pair{3, 3}, {6, 3}, {6, 6}, {3, 6}}) d.PolyVertex(x, y);
        d.EndPoly();
    });
    EXPECT_EQ(outlined.size(), 100u - 4u) << "only the four inner dots are cleared";
    EXPECT_FALSE(outlined.contains({4, 4}));
    EXPECT_TRUE(outlined.contains({3, 3}));
    EXPECT_EQ(render([](TDrawer& d) {
                  d.StartPolyContourned();
                  d.PolyVertex(0, 0);
                  d.PolyVertex(3, 0);
                  d.EndPoly();
              }),
              (Dots{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

TEST_F(Raster, ArcsAreSolidChordsEveryFifthOfADegree)
{
    // A quarter of a circle of radius 20 about (30, 30): every point rounded, joined by lines.
    const Dots arc = render([](TDrawer& d) {
        d.SetLineStyle(1, 0);  // arcs are solid whatever the style
        d.DrawArc(30, 30, 0, 90, 20);
    });
    // The two ends of the arc. Angle 0 points right and 90 points up the page, where y gets
    // smaller, so the arc stays in the upper right quarter.
    EXPECT_TRUE(arc.contains({50, 30}));
    EXPECT_TRUE(arc.contains({30, 10}));
    for (auto [x, y] : arc) {
        const double r = std::hypot(x - 30, y - 30);
        // Rounding both coordinates moves a point by up to about 0.7 dot, hence the tolerance of
        // 1.
        EXPECT_NEAR(r, 20, 1) << x << "," << y;
        EXPECT_GE(x, 30);
        EXPECT_LE(y, 30);
    }
    // Equal start and end angles give one point and no chord, so not even a single dot is set,
    // unlike a polyline of one vertex.
    EXPECT_EQ(render([](TDrawer& d) { d.DrawArc(30, 30, 10, 10, 20); }), Dots{})
        << "one point joins nothing";
}

TEST_F(Raster, EveryBandGetsTheWholeList)
{
    // A stepped line, a vertical one, a fill and a full circle all cross band edges. Each must
    // continue in the next band with the dots it would have had on an undivided page.
    const auto draw = [](TDrawer& d) {
        d.DrawLine(0, 0, 63, 47);
        d.DrawLine(10, 47, 10, 0);
        d.StartPolyFilled(true);
        for (auto [x, y] : {std::pair{40, 5}, {60, 20}, {45, 40}}) d.PolyVertex(x, y);
        d.EndPoly();
        d.DrawArc(20, 30, 0, 360, 12);
    };
    const Dots whole = render(draw, 48);
    EXPECT_EQ(bands, 1);
    // The heights include ones that do not divide 48. With 5 rows there are (48 + 4) / 5 = 10
    // bands and the last is partly filled; with 47 there are 2, and the last has one row.
    for (uint16_t rows : {1, 5, 7, 16, 47}) {
        EXPECT_EQ(render(draw, rows), whole) << rows << " rows a band";
        EXPECT_EQ(bands, (48 + rows - 1) / rows);
    }
}

TEST_F(Raster, ClipRectanglesAreKeptToThePageAndTheBand)
{
    // Only the top side lies in the clip; it is cut to the page's columns 0..63.
    const auto draw = [](TDrawer& d) {
        // The clip reaches past the page on the left, top and right. The rectangle's sides at
        // columns -2 and 70 are off the page, and its bottom at row 20 is below the clip's last
        // row 9.
        d.SetClipPort(-5, -5, 1000, 9);
        d.DrawRect(-2, 3, 70, 20);
    };
    Dots want;
    for (int x = 0; x <= 63; ++x) want.insert({x, 3});
    EXPECT_EQ(render(draw), want);
    // With bands of 4 rows, row 3 is the last of the first band and the clip ends inside the
    // third.
    EXPECT_EQ(render(draw, 4), want);
    const auto inner = [](TDrawer& d) {
        d.SetClipPort(2, 2, 5, 5);
        d.DrawLine(0, 3, 9, 3);
        d.DrawLine(4, 0, 4, 9);
    };
    // Both ends of the clip are inclusive, so each line keeps four dots from 2 to 5. They share
    // (4,3), which leaves seven.
    const Dots cross{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {4, 2}, {4, 4}, {4, 5}};
    EXPECT_EQ(render(inner), cross);
    // Bands of 3 rows split the clip between row 2 and row 3.
    EXPECT_EQ(render(inner, 3), cross) << "a clip crossing band edges";
}

TEST_F(Raster, ALandscapePageIsTurnedOnThePaper)
{
    // The caller's page is 64 wide and 48 high on paper 48 wide and 64 long.
    const Dots turned = render([](TDrawer& d) { d.DrawLine(0, 0, 3, 0); }, 48, true);
    // A caller's dot (x, y) lands at (y, 63 - x) on the paper, so x = 0 comes out at row 63 and x
    // = 3 at row 60.
    EXPECT_EQ(turned, (Dots{{0, 60}, {0, 61}, {0, 62}, {0, 63}}));
}

TEST_F(Raster, APageTooWideForOnePassCannotBeBanded)
{
    // 9-pin at 200 dots per inch: a page 82 inches wide leaves no 8-row pass in 16384 bytes.
    GPrint::T9PinPrinter pin(channel, 16384, GPrint::Data_IBMPro_200, false, nullptr);
    // 82 inches are 16400 columns, and a pass of 8 rows takes a byte for each, more than the 16384
    // available. 81 inches are 16200 and fit.
    TDrawer wide(pin, 1000, 82, 2, false);
    EXPECT_FALSE(wide.DoPrinting());
    EXPECT_EQ(wide.LastError, GPrint::GP_NoMem);
    TDrawer narrow(pin, 1000, 81, 2, false);
    EXPECT_TRUE(narrow.DoPrinting());
    // 24-pin at 180: 31 inches leave no 24-row pass.
    GPrint::T24PinPrinter lq(channel, 16384, GPrint::Data_EpsonLQ24_180, false, nullptr);
    // 31 inches are 5580 columns at 3 bytes for 24 rows, 16740 bytes in all.
    TDrawer lq_wide(lq, 1000, 31, 2, false);
    EXPECT_FALSE(lq_wide.DoPrinting());
    EXPECT_EQ(lq_wide.LastError, GPrint::GP_NoMem);
}

TEST_F(Raster, AMalformedListEndsTheReplayWithoutHarm)
{
    PageCapture capture(channel, 8, 8, 1, 48 * 9);
    // A list is a code byte followed by 16-bit values, low byte first. Code 1 takes four
    // coordinates; code 2 takes a count and then its vertices. In the last list 63, 0 and 47, 0
    // are the line's end, and 2, 5, 0 announces five vertices that do not follow.
    const std::vector<std::vector<uint8_t>> lists = {
        {1, 0, 0},                               // a line cut short
        {2, 0xFF, 0x7F, 0, 0},                   // a polygon claiming 32767 vertices
        {2, 0x00, 0x80},                         // a negative count
        {99, 1, 2, 3},                           // no such code
        {1, 0, 0, 0, 0, 63, 0, 47, 0, 2, 5, 0},  // a good line, then a cut polygon
    };
    // A malformed list also returns 0: the replay stops at the bad entry and reports no error. The
    // same capture serves all the lists.
    for (const auto& l : lists) EXPECT_EQ(capture.Draw(l, 64, 48, false), 0);
    // The truncated step of the good line ends it one row short of its end.
    EXPECT_TRUE(capture.page.at(63, 46)) << "what came before the fault is drawn";
}

}  // namespace
