// The display list, byte by byte: every recording call, on a portrait and a landscape page.
#include "support.h"

namespace {

using namespace printtest;
using GPrint::TDrawer;

// Little-endian words after a code.
std::vector<uint8_t> record(uint8_t code, std::initializer_list<int> words)
{
    std::vector<uint8_t> r{code};
    for (int w : words) {
        // The low 16 bits are stored, so a negative word comes out in two's complement: -80 is
        // 0xFFB0, written as B0 FF.
        r.push_back(uint8_t(w & 0xFF));
        r.push_back(uint8_t((w >> 8) & 0xFF));
    }
    return r;
}

std::vector<uint8_t> listed(const TDrawer& d)
{
    return {d.list().begin(), d.list().end()};
}

class Drawer : public ::testing::Test {
protected:
    // Must stay ahead of laser: members are built in the order of their declaration, and laser is
    // constructed on this channel.
    MemoryChannel channel;
    // 100 dots per inch, pages in whole inches: a 10 x 8 inch page is 1000 x 800 dots.
    GPrint::TPCLPrinter laser{channel, 32768, GPrint::L100, nullptr};
};

TEST_F(Drawer, EachCallRecordsItsRecord)
{
    struct Case {
        const char* name;
        void (*draw)(TDrawer&);
        // The same call on both pages. Landscape turns a point (x, y) into (y, 999 - x), 999 being
        // the last column of the 1000-dot width: the line from (0, 0) to (10, 0) is stored as (0,
        // 999) to (0, 989).
        std::vector<uint8_t> portrait, landscape;
    };
    // Some calls need more than the turn. A clip port has its corners put in order again, 969
    // before 998, and an arc's angles drop by 90, 10 becoming -80. A far line is cut and not
    // clamped: in landscape it reaches x = 32767 at y = 999 - 32767 = -31768, where clamping y
    // alone would give -32768 and bend it.
    const Case cases[] = {
        {"line", [](TDrawer& d) { d.DrawLine(0, 0, 10, 0); }, record(1, {0, 0, 10, 0}),
         record(1, {0, 999, 0, 989})},
        {"rectangle", [](TDrawer& d) { d.DrawRect(1, 2, 30, 40); }, record(1 + 2, {1, 2, 30, 40}),
         record(3, {2, 998, 40, 969})},
        {"clip", [](TDrawer& d) { d.SetClipPort(1, 2, 30, 40); }, record(10, {1, 2, 30, 40}),
         record(10, {2, 969, 40, 998})},
        {"arc", [](TDrawer& d) { d.DrawArc(100, 50, 10, 15, 7); }, record(9, {100, 50, 10, 15, 7}),
         record(9, {50, 899, -80, -75, 7})},
        {"style 0", [](TDrawer& d) { d.SetLineStyle(0, 0x1234); }, record(4, {0xFFFF}),
         record(4, {0xFFFF})},
        {"style 1", [](TDrawer& d) { d.SetLineStyle(1, 0x1234); }, record(4, {0}), record(4, {0})},
        {"style 2", [](TDrawer& d) { d.SetLineStyle(2, 0x1234); }, record(4, {0}), record(4, {0})},
        {"style 3", [](TDrawer& d) { d.SetLineStyle(3, 0x1234); }, record(4, {0xF0F0}),
         record(4, {0xF0F0})},
        {"style 4", [](TDrawer& d) { d.SetLineStyle(4, 0x1234); }, record(4, {0x1234}),
         record(4, {0x1234})},
        {"no such style", [](TDrawer& d) { d.SetLineStyle(5, 0x1234); }, {}, {}},
        {"polyline",
         [](TDrawer& d) {
             // The word after the code is the number of vertices, which is known only as they
             // arrive; here it ends at 2.
             d.StartPoly();
             d.PolyVertex(1, 2);
             d.PolyVertex(3, 4);
             d.EndPoly();
         },
         record(2, {2, 1, 2, 3, 4}), record(2, {2, 2, 998, 4, 996})},
        {"filled with ink",
         [](TDrawer& d) {
             d.StartPolyFilled(true);
             d.PolyVertex(5, 6);
             d.EndPoly();
         },
         record(6, {1, 5, 6}), record(6, {1, 6, 994})},
        {"filled with paper",
         [](TDrawer& d) {
             // A polygon closed without vertices keeps its record, with a count of 0.
             d.StartPolyFilled(false);
             d.EndPoly();
         },
         record(5, {0}), record(5, {0})},
        {"outlined",
         [](TDrawer& d) {
             d.StartPolyContourned();
             d.PolyVertex(0, 0);
             d.EndPoly();
         },
         record(11, {1, 0, 0}), record(11, {1, 0, 999})},
        {"far coordinates are limited to 16 bits after the turn",
         [](TDrawer& d) { d.DrawRect(-100000, 5, 1000000, 7); }, record(3, {-32768, 5, 32767, 7}),
         record(3, {5, 32767, 7, -32768})},
        {"a far line keeps its slope on the page",
         [](TDrawer& d) { d.DrawLine(0, 0, 100000, 100000); }, record(1, {0, 0, 32767, 32767}),
         record(1, {0, 999, 32767, -31768})},
    };
    for (bool landscape : {false, true}) {
        for (const Case& c : cases) {
            // The paper's sides are exchanged for landscape, so both pages measure 1000 x 800 in
            // drawing coordinates and one set of calls serves for both.
            TDrawer d(laser, 1000, landscape ? 8 : 10, landscape ? 10 : 8, landscape);
            // An assertion that ends the test, because the expected landscape values are built on
            // this width.
            ASSERT_EQ(d.XWidth, 1000);
            ASSERT_EQ(d.YHeight, 800);
            c.draw(d);
            EXPECT_EQ(listed(d), landscape ? c.landscape : c.portrait)
                << c.name << (landscape ? " (landscape)" : " (portrait)");
            EXPECT_EQ(d.LastError, 0) << c.name;
        }
    }
}

TEST_F(Drawer, ThePageIsWholeDotsDownToTheDriversDivisors)
{
    struct Case {
        int16_t x_res, y_res, y_div;
        GPrint::Real w, h;
        bool landscape;
        int32_t width, height;
    };
    // The paper's width in dots goes down to a multiple of 8 and its height to a multiple of
    // y_div: 180 x 7.77 = 1398.6 becomes 1392, and 60 x 10.5 = 630 becomes 624. Landscape
    // exchanges the two after the rounding, not before.
    const Case cases[] = {
        {300, 300, 1, 7.77, 11.2, false, 2328, 3360},  // 2331 down to a multiple of 8
        {180, 180, 24, 7.77, 11.2, false, 1392, 2016},
        {90, 60, 8, 11.2, 8.0, false, 1008, 480},  // in doubles 90 x 11.2 would be 1007
        {200, 60, 8, 8.0, 10.5, false, 1600, 624},
        {200, 60, 8, 8.0, 10.5, true, 624, 1600},  // the paper's length becomes the width
        {75, 75, 1, 8.0, 10.5, false, 600, 787},
    };
    for (const Case& c : cases) {
        PageCapture driver(channel, c.x_res, c.y_res, c.y_div, 16384);
        TDrawer d(driver, 100, c.w, c.h, c.landscape);
        EXPECT_EQ(d.XWidth, c.width) << c.x_res << " dpi";
        EXPECT_EQ(d.YHeight, c.height) << c.x_res << " dpi";
        int16_t ax = 0, ay = 0;
        d.GetAspectRatio(ax, ay);
        // On a landscape page x runs along the paper's length, so the two resolutions change
        // places as well.
        EXPECT_EQ(ax, c.landscape ? c.y_res : c.x_res);
        EXPECT_EQ(ay, c.landscape ? c.x_res : c.y_res);
    }
}

TEST_F(Drawer, ARecordMustLeaveTheLastByteFree)
{
    TDrawer d(laser, 9, 10, 8, false);
    d.DrawLine(1, 1, 2, 2);  // 9 bytes of 9: the last one would be used
    EXPECT_EQ(d.LastError, GPrint::GP_BufOverFlow);
    EXPECT_TRUE(d.list().empty());
    // A refused record takes no room, so a shorter one can still enter the list afterwards.
    d.SetLineStyle(0, 0);  // 3 bytes fit
    EXPECT_EQ(d.list().size(), 3u);

    TDrawer full(laser, 11, 10, 8, false);
    full.StartPoly();
    full.PolyVertex(1, 1);
    full.PolyVertex(2, 2);  // 3 + 4 + 4 = 11 would leave no byte free
    full.EndPoly();
    EXPECT_EQ(full.LastError, GPrint::GP_BufOverFlow);
    // The refused vertex is not counted either: the count stays at 1 and agrees with the
    // coordinates that follow it.
    EXPECT_EQ(listed(full), record(2, {1, 1, 1}));

    // Opening a polygon takes 3 bytes, the code and the count, so with one byte kept free even
    // that needs a list of 4.
    TDrawer none(laser, 3, 10, 8, false);
    none.StartPoly();  // its record does not fit: its vertices are dropped as overflow
    none.PolyVertex(1, 1);
    none.EndPoly();
    EXPECT_EQ(none.LastError, GPrint::GP_BufOverFlow)
        << "Graph too complex, not an unopened polygon";
    EXPECT_FALSE(none.InPoly);
}

TEST_F(Drawer, NothingEntersAnOpenPolygon)
{
    TDrawer d(laser, 1000, 10, 8, false);
    d.PolyVertex(1, 1);
    EXPECT_EQ(d.LastError, GPrint::GP_NotInPoly);
    d.EndPoly();
    EXPECT_EQ(d.LastError, GPrint::GP_NotInPoly);
    EXPECT_TRUE(d.list().empty());
    d.StartPoly();
    const std::size_t opened = d.list().size();
    // The plus signs turn the lambdas into plain function pointers. Each lambda has a type of its
    // own, and without a common type the braced list could not be looped over.
    for (auto call :
         {+[](TDrawer& t) { t.SetLineStyle(0, 0); }, +[](TDrawer& t) { t.DrawLine(0, 0, 1, 1); },
          +[](TDrawer& t) { t.DrawRect(0, 0, 1, 1); }, +[](TDrawer& t) { t.StartPoly(); },
          +[](TDrawer& t) { t.StartPolyFilled(true); },
          +[](TDrawer& t) { t.StartPolyContourned(); },
          +[](TDrawer& t) { t.DrawArc(0, 0, 0, 5, 3); },
          +[](TDrawer& t) { t.SetClipPort(0, 0, 1, 1); },
          +[](TDrawer& t) { t.OutTextXY(0, 0, "A"); }}) {
        // Cleared before each call, or the GP_InPoly of the call before would satisfy the check
        // for one that reported nothing.
        d.LastError = 0;
        call(d);
        EXPECT_EQ(d.LastError, GPrint::GP_InPoly);
    }
    EXPECT_EQ(d.list().size(), opened) << "nothing was recorded in the middle of the vertices";
    // The polygon still takes vertices after nine refused calls, and this one follows directly on
    // the count.
    d.PolyVertex(7, 8);
    // DoPrinting closes a polygon left open.
    d.DoPrinting();
    EXPECT_FALSE(d.InPoly);
    EXPECT_EQ(listed(d), record(2, {1, 7, 8}));
}

TEST_F(Drawer, TextIsStrokesBetweenItsTwoMarkers)
{
    const auto font = fonts::StrokedFont::open(fonts::small_font_image());
    ASSERT_TRUE(font);
    TDrawer d(laser, 60000, 10, 8, false);
    EXPECT_EQ(d.TextWidth("A"), 0);
    EXPECT_EQ(d.LastError, GPrint::GP_FontNotSet);
    d.OutTextXY(10, 10, "A");
    EXPECT_TRUE(d.list().empty()) << "no font, no text";
    // The missing font left its code here, and the check after the text expects 0.
    d.LastError = 0;
    d.SetFont(&*font);

    // The strokes of one character, as the font holds them.
    std::vector<std::vector<std::pair<int, int>>> strokes;
    // A move starts a new stroke and a draw extends the last one. A draw with no move before it
    // starts from (0, 0).
    font->for_each_stroke('H', [&](bool draw, int x, int y) {
        if (!draw) {
            strokes.push_back({{x, y}});
        } else {
            if (strokes.empty()) strokes.push_back({{0, 0}});
            strokes.back().push_back({x, y});
        }
    });
    std::vector<uint8_t> want{7};
    // The font's y grows upwards and the page's downwards, so a point at height y lands on row 200
    // + base - y.
    const int base = font->base_line();  // aligned on the baseline: y moves by it
    for (const auto& stroke : strokes) {
        // A move with no draw after it has a single point and leaves no polyline in the list.
        if (stroke.size() < 2) continue;
        std::vector<uint8_t> poly{2, uint8_t(stroke.size()), 0};
        for (auto [x, y] : stroke)
            for (int w : {100 + x, 200 + base - y})
                poly.push_back(uint8_t(w & 0xFF)), poly.push_back(uint8_t((w >> 8) & 0xFF));
        want.insert(want.end(), poly.begin(), poly.end());
    }
    want.push_back(8);
    d.OutTextXY(100, 200, "H");
    EXPECT_EQ(listed(d), want);
    EXPECT_EQ(d.LastError, 0);

    // Justification moves the start once; only the values 0..2 are taken.
    d.SetTextJustify(3, 1);
    EXPECT_EQ(d.HorizAlign, GPrint::AlignLeft);
    d.SetTextJustify(GPrint::AlignRight, 7);
    EXPECT_EQ(d.HorizAlign, GPrint::AlignRight);
    // Each argument is judged alone: the first call had a bad horizontal value but its vertical 1
    // was taken, and the 7 of the second call leaves that in place.
    EXPECT_EQ(d.VertAlign, GPrint::AlignCenter);
    d.SetUserCharSize(2, 3);
    // Two characters, each at twice its width.
    EXPECT_EQ(d.TextWidth("HH"), 2 * 2 * font->char_width('H'));
    EXPECT_EQ(d.TextHeight(), 3 * (font->top_of_capital() - font->bottom_descender()));
}

// A font of three characters, "A" to "C": a move to (0, 0), a draw to (4 + i, 1), the end.
std::vector<uint8_t> three_letter_font()
{
    const int n = 3;
    // The character tables start at 144: 2n bytes of stroke offsets, then n widths. The strokes
    // follow at 144 + 9 = 153, and the header stores that position relative to 128, as 25.
    std::vector<uint8_t> f(144 + 3 * n, 0);
    f[128] = '+';
    f[129] = n;
    f[132] = 'A';
    const int strokes_at = 144 + 3 * n;
    f[133] = uint8_t(strokes_at - 128);
    f[136] = 10, f[137] = 0, f[138] = uint8_t(-3);
    for (int i = 0; i < n; ++i) {
        // Each character has 6 bytes of strokes, so the offsets are 0, 6 and 12 and fit in the low
        // byte of their words. The widths are 4, 5 and 6.
        f[144 + 2 * i] = uint8_t(6 * i);
        f[144 + 2 * n + i] = uint8_t(4 + i);
    }
    // Three byte pairs for each character. The top bits of a pair tell its kind: set in the first
    // byte alone it is a move, set in both a draw, and clear in both the end.
    for (int i = 0; i < n; ++i)
        f.insert(f.end(), {0x80, 0x00, uint8_t(0x80 | (4 + i)), 0x81, 0, 0});
    return f;
}

TEST_F(Drawer, CharactersTheFontLacksAreSkippedWithoutAGap)
{
    const std::vector<uint8_t> image = three_letter_font();
    const auto font = fonts::StrokedFont::open(image);
    ASSERT_TRUE(font);
    struct Case {
        const char* name;
        // The control case is written as two adjacent literals because \x01B in one literal would
        // be read as the single character 0x1B.
        std::string text;
    };
    // Below the first character, past the last one, and a control character.
    for (const Case& c : {Case{"below", "A@B"}, Case{"past", "AaB"},
                          Case{"control",
                               "A\x01"
                               "B"}}) {
        // The second drawer gets AB alone. Equal lists then show that the character left out
        // neither records anything nor moves the B.
        TDrawer with(laser, 60000, 10, 8, false), without(laser, 60000, 10, 8, false);
        with.SetFont(&*font);
        without.SetFont(&*font);
        with.OutTextXY(10, 50, c.text);
        without.OutTextXY(10, 50, "AB");
        EXPECT_EQ(with.LastError, GPrint::GP_CharNotInFont) << c.name;
        EXPECT_EQ(without.LastError, 0);
        EXPECT_EQ(listed(with), listed(without)) << c.name;
        // The widths of A and B, 4 + 5 = 9; the character the font lacks adds nothing.
        EXPECT_EQ(with.TextWidth(c.text), 4 + 5) << c.name;
    }
    TDrawer d(laser, 60000, 10, 8, false);
    d.SetFont(&*font);
    d.OutTextXY(10, 50, "C");
    // Between the markers 7 and 8 stands one polyline, code 2 with 2 points: the move at (10, 50),
    // then the draw at (10 + 6, 50 - 1) = (16, 49).
    EXPECT_EQ(listed(d), (std::vector<uint8_t>{7, 2, 2, 0, 10, 0, 50, 0, 16, 0, 49, 0, 8}));
}

}  // namespace
