/*
 * Checks how text is placed, clipped, scaled and measured by comparing pixels and sizes. The tests
 * on Text use the 8x8 font: they draw a string under some justification or clip and compare the
 * screen with the same string drawn left/top-justified at a worked-out position. The tests on
 * Stroked register a tiny two-letter font assembled in memory, so each expected pixel can be
 * derived by hand. Both rely on the global graph state, which is why loops over cases call SetUp
 * again before each drawing. The last test measures the fonts that the program itself supplies.
 */
#include <gtest/gtest.h>

#include "canvas.h"

namespace {

using namespace bgi;
using Picture = std::vector<std::string>;

class Text : public Canvas {
protected:
    Text() : Canvas(160, 24) {}
    // The picture of text drawn left/top-justified at (x, y) on a fresh black screen.
    std::vector<uint8_t> plain(int x, int y, std::string_view text)
    {
        video::Framebuffer other(fb.width, fb.height);
        // The copy is taken before set_target and put back after drawing, so the caller's target,
        // justification and other settings survive and its next call draws on fb again.
        const State saved = graph;
        set_target(other);
        SetTextJustify(LeftText, TopText);
        OutTextXY(x, y, text);
        graph = saved;
        return other.pixels;
    }
};

TEST_F(Text, CentredTextOfFiveCharactersAt100StartsAt80)
{
    SetTextJustify(CenterText, TopText);
    OutTextXY(100, 4, "HELLO");
    // Without this check, two blank pictures would compare equal and the test would pass with
    // nothing drawn.
    EXPECT_GT(lit(), 0);
    // Five characters of 8 pixels are 40 wide; half of that left of 100 is 80.
    EXPECT_EQ(fb.pixels, plain(80, 4, "HELLO"));
}

TEST_F(Text, JustificationMovesTheStartingPoint)
{
    struct Case {
        int horiz, vert, x, y;
    };
    // "Text!" is 40 wide and 8 high. From (100, 8), right justification starts at 100 - 40 = 60,
    // centring at 100 - 20 = 80 and 8 - 4 = 4, and bottom justification at 8 - 8 = 0.
    for (auto [horiz, vert, x, y] : {Case{RightText, TopText, 60, 8},
                                     {CenterText, CenterText, 80, 4},
                                     {LeftText, BottomText, 100, 0},
                                     {RightText, BottomText, 60, 0}}) {
        SetUp();
        SetTextJustify(horiz, vert);
        OutTextXY(100, 8, "Text!");
        EXPECT_EQ(fb.pixels, plain(x, y, "Text!")) << "justification " << horiz << "," << vert;
    }
}

TEST_F(Text, EightByEightTextIsCutAtEachClipEdge)
{
    struct Case {
        const char* edge;
        int x, y;
    };
    // The string covers 40 by 8 pixels and the clip is columns 30 to 61, rows 6 to 15, both ends
    // included. At x = 24 the first six columns fall outside; at y = 13 rows 16 to 20 do.
    for (auto [edge, x, y] : {Case{"left", 24, 8},
                              {"right", 52, 8},
                              {"top", 34, 3},
                              {"bottom", 34, 13},
                              {"all", 20, 2}}) {
        SetUp();
        // The uncut picture is taken before the viewport is set. It serves as the expected result
        // inside the clip, at the same screen coordinates, so the viewport's origin must not shift
        // the text.
        const auto whole = plain(x, y, "AB\xDB\xDB\xDB");
        SetViewPort(30, 6, 61, 15, true);
        ViewPortPatch();
        SetColor(15);
        OutTextXY(x, y, "AB\xDB\xDB\xDB");
        for (int py = 0; py < fb.height; ++py)
            for (int px = 0; px < fb.width; ++px) {
                const bool inside = px >= 30 && px <= 61 && py >= 6 && py <= 15;
                const uint8_t want = inside ? whole[size_t(py) * fb.width + px] : 0;
                ASSERT_EQ(fb.at(px, py), want) << edge << " at " << px << "," << py;
            }
        EXPECT_GT(lit(), 0) << edge;
    }
}

TEST_F(Text, TextLeftOfTheClipShowsOnlyWhatIsRightOfIt)
{
    SetViewPort(84, 0, 159, 23, true);
    ViewPortPatch();
    OutTextXY(80, 4, "\xDB\xDB");  // two full blocks: 4 columns of the first are cut
    for (int y = 0; y < fb.height; ++y) {
        // The blocks would fill columns 80 to 95 and rows 4 to 11, so the clip at 84 leaves
        // columns 84 to 95.
        const bool text_row = y >= 4 && y < 12;
        for (int x = 0; x < fb.width; ++x)
            EXPECT_EQ(fb.at(x, y), text_row && x >= 84 && x < 96 ? 15 : 0) << x << "," << y;
    }
}

TEST_F(Text, BackgroundShowsThroughTheLetters)
{
    scramble();
    const auto before = fb.pixels;
    SetColor(15);
    OutTextXY(10, 10, "Hi");
    const auto ink = plain(10, 10, "Hi");
    // The picture on black acts as a mask: where it is lit the screen must hold colour 15,
    // elsewhere the scrambled pixel from before. A font that painted its cell background would
    // fail here.
    for (size_t i = 0; i < ink.size(); ++i)
        ASSERT_EQ(fb.pixels[i], ink[i] ? 15 : before[i]) << "pixel " << i;
}

TEST_F(Text, EightByEightMetricsIgnoreTheSize)
{
    for (const int size : {0, 1, 2}) {
        SetTextStyle(DefaultFont, HorizDir, size);
        EXPECT_EQ(TextWidth("abcde"), 40) << "size " << size;
        EXPECT_EQ(TextHeight("abcde"), 8) << "size " << size;
    }
    EXPECT_EQ(TextWidth(""), 0);
}

TEST_F(Text, OutTextMovesTheCurrentPositionOnlyForLeftJustifiedText)
{
    // Three characters of 8 pixels move x from 3 to 27. The centred call that follows must leave
    // it at 27.
    MoveTo(3, 2);
    OutText("abc");
    EXPECT_EQ(GetX(), 27);
    SetTextJustify(CenterText, TopText);
    OutText("abc");
    EXPECT_EQ(GetX(), 27);
}

// A stroked-font image of the file format with the given characters from `first`.
struct Glyph {
    int width;
    std::vector<std::array<int, 3>> strokes;  // draw flag, x, y
};
// Builds the image as 128 zero bytes, a 16-byte header starting with '+', two bytes of stroke
// offset per glyph, one width byte per glyph, then the strokes. Multi-byte numbers are stored low
// byte first, and `first` is the code of the first glyph.
std::vector<uint8_t> make_font(uint8_t first, const std::vector<Glyph>& glyphs, int top, int bottom)
{
    const size_t n = glyphs.size();
    std::vector<uint8_t> image(128, 0);
    std::vector<uint8_t> strokes;
    std::vector<uint16_t> offsets;
    for (const Glyph& g : glyphs) {
        // The offset is recorded before the glyph's own bytes are added, so it counts from the
        // start of the stroke data. With A's two strokes and its end pair taking 6 bytes, B starts
        // at 6.
        offsets.push_back(uint16_t(strokes.size()));
        for (auto [draw, x, y] : g.strokes) {
            // Each stroke takes two bytes with 7-bit coordinates. The top bit of the first is set
            // in every stroke, that of the second only when drawing: {1, 3, 2} becomes 0x83 0x82.
            // The pair of zeros after the loop ends the glyph.
            strokes.push_back(uint8_t(0x80 | (x & 0x7F)));
            strokes.push_back(uint8_t((draw ? 0x80 : 0) | (y & 0x7F)));
        }
        strokes.push_back(0);
        strokes.push_back(0);
    }
    // Counted from the '+', not from the start of the image: 16 header bytes plus two offset bytes
    // and one width byte per glyph, which is 22 for two glyphs.
    const uint16_t stroke_offset = uint16_t(16 + 3 * n);
    const uint8_t head[16] = {'+',
                              uint8_t(n),
                              uint8_t(n >> 8),
                              0,
                              first,
                              uint8_t(stroke_offset),
                              uint8_t(stroke_offset >> 8),
                              0,
                              uint8_t(top),
                              0,
                              uint8_t(bottom)};
    image.insert(image.end(), head, head + 16);
    for (const uint16_t o : offsets) {
        image.push_back(uint8_t(o));
        image.push_back(uint8_t(o >> 8));
    }
    for (const Glyph& g : glyphs) image.push_back(uint8_t(g.width));
    image.insert(image.end(), strokes.begin(), strokes.end());
    return image;
}

// Registers the two-letter font as SmallFont before each test. A is 6 units wide and B is 4, and
// the height from 4 down to -2 is 6 units, so "AB" measures 10 by 6 at size 4.
class Stroked : public Canvas {
protected:
    Stroked() : Canvas(20, 16) {}
    void SetUp() override
    {
        Canvas::SetUp();
        // 'A': a stroke 4 units up from the baseline; 'B': a bar 3 wide at height 2.
        image = make_font('A', {{6, {{0, 0, 0}, {1, 0, 4}}}, {4, {{0, 0, 2}, {1, 3, 2}}}}, 4, -2);
        ASSERT_EQ(RegisterBGIfont(SmallFont, image), SmallFont);
    }
    std::vector<uint8_t> image;
};

TEST_F(Stroked, WidthsAndHeightsScaleWithTheSize)
{
    struct Case {
        int size;
        int width, height;
    };
    // The expected sizes are 10 and 6 times size / 4, with halves going up: size 3 gives 7.5 and
    // 4.5, shown as 8 and 5.
    for (auto [size, width, height] :
         {Case{4, 10, 6}, {8, 20, 12}, {2, 5, 3}, {3, 8, 5}, {1, 3, 2}}) {
        SetTextStyle(SmallFont, HorizDir, size);
        EXPECT_EQ(TextWidth("AB"), width) << "size " << size;
        EXPECT_EQ(TextHeight("AB"), height) << "size " << size;
    }
    // The user scale is a fraction for each axis: 3/2 makes the width 15, while 1/1 leaves the
    // height at 6.
    SetUserCharSize(3, 2, 1, 1);
    EXPECT_EQ(GetTextSettings().charsize, UserCharSize);
    EXPECT_EQ(TextWidth("AB"), 15);
    EXPECT_EQ(TextHeight("AB"), 6);
    EXPECT_EQ(TextWidth("ZA?"), 9) << "characters the font lacks add nothing";
}

TEST_F(Stroked, StrokesAreDrawnFromTheJustifiedBaseline)
{
    // The top row is 3, so the baseline is row 7 and A fills rows 7 up to 3 in column 5. B starts
    // six columns on, at 11, with its bar two rows above the baseline.
    const Picture want{
        "....................", "....................", "....................",
        ".....F..............", ".....F..............", ".....F.....FFFF.....",
        ".....F..............", ".....F..............", "....................",
        "....................", "....................", "....................",
        "....................", "....................", "....................",
        "....................",
    };
    struct Case {
        int horiz, vert, x, y;
    };
    // Every case must arrive at the same picture: bottom 9 - 6 = 3, centre 6 - 3 = 3, right 15 -
    // 10 = 5, centre 10 - 5 = 5.
    for (auto [horiz, vert, x, y] : {Case{LeftText, TopText, 5, 3},
                                     {LeftText, BottomText, 5, 9},
                                     {LeftText, CenterText, 5, 6},
                                     {RightText, TopText, 15, 3},
                                     {CenterText, TopText, 10, 3}}) {
        SetUp();
        SetTextStyle(SmallFont, HorizDir, 4);
        SetTextJustify(horiz, vert);
        OutTextXY(x, y, "AB");
        EXPECT_EQ(picture(), want) << "justification " << horiz << "," << vert;
    }
}

TEST_F(Stroked, VerticalTextRunsUpwards)
{
    SetTextStyle(SmallFont, VertDir, 4);
    SetTextJustify(LeftText, BottomText);
    SetColor(2);
    OutTextXY(10, 15, "AB");
    // Turned upwards, a letter's top points left: the baseline is column 14 and A's stroke reaches
    // back to column 10. B starts 6 rows higher, at row 9, and its bar lies in column 14 - 2 = 12.
    EXPECT_EQ(picture()[15], "..........22222.....");
    for (int y = 6; y <= 9; ++y) EXPECT_EQ(fb.at(12, y), 2) << y;
    EXPECT_EQ(lit(), 5 + 4);
}

TEST_F(Stroked, AHugeScaleIsCutLikeAnyLongLine)
{
    SetTextStyle(SmallFont, HorizDir, 4);
    SetUserCharSize(2000000000, 1, 2000000000, 1);
    OutTextXY(3, 2000000000, "AB");  // the stroke of A runs from far below up through the screen
    // Ten units at this scale exceed a 32-bit int, yet the width must not come out zero or
    // negative.
    EXPECT_GT(TextWidth("AB"), 0);
    SetUp();
    SetTextStyle(SmallFont, HorizDir, 4);
    SetUserCharSize(1, 1, 100000, 1);  // the stroke of A is 400000 pixels long, ending at y = 0
    OutTextXY(3, 0, "A");
    for (int y = 0; y < fb.height; ++y) EXPECT_EQ(fb.at(3, y), 15) << y;
}

TEST_F(Stroked, ABadImageIsRefusedAndAMissingFontFallsBackToTheTable)
{
    // Byte 128 holds the '+' that opens the header, so changing it makes the image invalid.
    image[128] = 'x';
    EXPECT_EQ(RegisterBGIfont(GothicFont, image), grInvalidFont);
    EXPECT_EQ(RegisterBGIfont(DefaultFont, image), grInvalidFont);
    SetTextStyle(GothicFont, HorizDir, 4);
    EXPECT_EQ(GetTextSettings().font, DefaultFont);
    EXPECT_EQ(GraphResult(), grInvalidFont);
    // Reading the result clears it, so the second call reports grOk.
    EXPECT_EQ(GraphResult(), grOk);
    // Two characters of 8 pixels: the fallback font ignores the requested size 4.
    EXPECT_EQ(TextWidth("AB"), 16);
}

TEST(ProgramFonts, SmallAndSansSerifAreThereAndMeasureByTheirWidths)
{
    // This test has no fixture, so it resets the global state itself, and again at the end so that
    // no chosen font reaches later tests.
    graph = {};
    for (const int font : {SmallFont, SansSerifFont}) {
        const auto f = fonts::StrokedFont::open(font == SmallFont ? fonts::small_font_image()
                                                                  : fonts::sansserif_font_image());
        ASSERT_TRUE(f.has_value()) << "font " << font;
        SetTextStyle(font, HorizDir, 4);
        EXPECT_EQ(GetTextSettings().font, font);
        // Size 4 draws one pixel per font unit, so the width is the plain sum of the character
        // widths; size 8 doubles it.
        const int units = f->char_width('M') + f->char_width('x') + f->char_width('1');
        EXPECT_GT(units, 0) << "font " << font;
        EXPECT_EQ(TextWidth("Mx1"), units) << "font " << font;
        SetTextStyle(font, HorizDir, 8);
        EXPECT_EQ(TextWidth("Mx1"), 2 * units) << "font " << font;
        EXPECT_EQ(TextHeight("M"), 2 * (f->top_of_capital() - f->bottom_descender()))
            << "font " << font;
    }
    graph = {};
}

}  // namespace
