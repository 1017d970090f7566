// The font generator's readers and writer on bad input.
#include <gtest/gtest.h>

#include "chr.h"
#include "hershey.h"
#include "platform/fonts/fonts.h"
#include "raster8x8.h"

namespace {

using fontgen::Point;

// Coordinates are letters measured from 'R', so J, eight before it, reads as -8 and Z as 8. The
// count in the header covers pairs, edges included: 6 takes in JZ, NF, NM, the pen-up pair ' R',
// VF and VM, with the line break skipped.
TEST(ParseJhf, ReadsEdgesStrokesAndContinuationLines)
{
    // A glyph whose record continues on a second line, then a dot.
    const auto parsed = fontgen::parse_jhf("12345  6JZNFNM R\nVFVM\n12345  2MWRV\n");
    ASSERT_TRUE(parsed.value) << parsed.error;
    ASSERT_EQ(parsed.value->size(), 2u);
    const fontgen::Glyph& g = (*parsed.value)[0];
    EXPECT_EQ(g.left, -8);
    EXPECT_EQ(g.right, 8);
    ASSERT_EQ(g.strokes.size(), 2u);
    EXPECT_EQ(g.strokes[0], (fontgen::Stroke{Point{-4, -12}, Point{-4, -5}}));
    EXPECT_EQ(g.strokes[1], (fontgen::Stroke{Point{4, -12}, Point{4, -5}}));
    // A stroke of one point is kept: RV is (0, 4), since V is four letters after R.
    EXPECT_EQ((*parsed.value)[1].strokes, (std::vector<fontgen::Stroke>{{Point{0, 4}}}));
}

TEST(ParseJhf, RejectsMalformedRecordsNamingTheGlyph)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // The first record is whole, its single pair being the edges, so the error names glyph 2. A
    // count of 0 leaves no room for the edges and is refused in the header, while 3JZNF promises
    // three pairs and holds two.
    for (auto [text, error] : {
             Case{"12345  1JZ\n123", "glyph 2: malformed record header"},
             Case{"12345  xJZ", "glyph 1: malformed record header"},
             Case{"12345  0", "glyph 1: malformed record header"},
             Case{"12345  3JZNF", "glyph 1: record cut short"},
             Case{"12345  2JZN\x01", "glyph 1: coordinate out of range"},
             Case{"12345  1ZJ", "glyph 1: right edge left of the left edge"},
         }) {
        const auto parsed = fontgen::parse_jhf(text);
        EXPECT_FALSE(parsed.value) << text;
        EXPECT_EQ(parsed.error, error) << text;
    }
    // Empty text is no error; it parses to a value.
    EXPECT_TRUE(fontgen::parse_jhf("").value);
}

TEST(ReadJhf, AMissingFileIsAnError)
{
    const auto read = fontgen::read_jhf("/nonexistent/futural.jhf");
    EXPECT_FALSE(read.value);
    EXPECT_NE(read.error.find("/nonexistent/futural.jhf"), std::string::npos);
}

TEST(Rasterise8x8, AMissingOrForeignFileIsAnError)
{
    // One path does not exist and the other names a file that is no font; the message must carry
    // the path either way.
    for (const char* path : {"/nonexistent/Px_IBM_CGA.ttf", "/etc/hostname"}) {
        const auto table = fontgen::rasterise_8x8(path);
        EXPECT_FALSE(table.value) << path;
        EXPECT_NE(table.error.find(path), std::string::npos) << table.error;
    }
}

// The only character has code 255, because the reader wants the codes to end exactly there: first
// code plus count must be 256.
fontgen::ChrFont one_char_font(fontgen::CharStrokes c)
{
    return fontgen::ChrFont{"TEST", "test font", 255, 7, -2, {std::move(c)}};
}

TEST(WriteChr, AcceptsTheFullSevenBitRangeAndNothingBeyond)
{
    struct Case {
        Point p;
        int width;
        bool fits;
    };
    // Coordinates run from -64 to 63 and a width goes up to 255, so 64, -65 and 256 each lie one
    // step past a limit.
    for (auto [p, width, fits] :
         {Case{{-64, 63}, 10, true}, Case{{63, -64}, 255, true}, Case{{64, 0}, 10, false},
          Case{{0, -65}, 10, false}, Case{{0, 0}, 256, false}}) {
        const auto image = fontgen::write_chr(one_char_font({width, {{p, {0, 0}}}}));
        EXPECT_EQ(image.value.has_value(), fits) << p.x << "," << p.y << " width " << width;
        if (!image.value) continue;
        const auto font = fonts::StrokedFont::open(*image.value);
        ASSERT_TRUE(font);
        std::vector<std::tuple<bool, int, int>> ops;
        font->for_each_stroke(255, [&](bool d, int x, int y) { ops.emplace_back(d, x, y); });
        EXPECT_EQ(ops, (std::vector<std::tuple<bool, int, int>>{{false, p.x, p.y}, {true, 0, 0}}));
        EXPECT_EQ(font->char_width(255), width);
    }
}

TEST(WriteChr, ADotIsAMoveAndADrawToTheSamePoint)
{
    // A lone point must still give a draw, or the dot would leave only a pen move behind.
    const auto image = fontgen::write_chr(one_char_font({4, {{{2, 3}}}}));
    ASSERT_TRUE(image.value) << image.error;
    const auto font = fonts::StrokedFont::open(*image.value);
    ASSERT_TRUE(font);
    std::vector<std::tuple<bool, int, int>> ops;
    font->for_each_stroke(255, [&](bool d, int x, int y) { ops.emplace_back(d, x, y); });
    EXPECT_EQ(ops, (std::vector<std::tuple<bool, int, int>>{{false, 2, 3}, {true, 2, 3}}));
    EXPECT_EQ(font->top_of_capital(), 7);
    EXPECT_EQ(font->bottom_descender(), -2);
    EXPECT_EQ(font->base_line(), 0);
}

}  // namespace
