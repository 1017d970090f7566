// The two stroked-font images and their reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/fonts/fonts.h"

namespace {

struct Image {
    const char* name;
    std::span<const uint8_t> bytes;
};

std::vector<Image> images()
{
    return {{"Small", fonts::small_font_image()}, {"SansSerif", fonts::sansserif_font_image()}};
}

unsigned word_at(std::span<const uint8_t> b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

fonts::StrokedFont opened(std::span<const uint8_t> bytes)
{
    auto font = fonts::StrokedFont::open(bytes);
    EXPECT_TRUE(font.has_value());
    return *font;
}

struct Extent {
    int x1 = 1000, y1 = 1000, x2 = -1000, y2 = -1000, strokes = 0;
};

Extent extent(const fonts::StrokedFont& f, uint8_t c)
{
    Extent e;
    f.for_each_stroke(c, [&](bool, int x, int y) {
        e.x1 = std::min(e.x1, x), e.y1 = std::min(e.y1, y);
        e.x2 = std::max(e.x2, x), e.y2 = std::max(e.y2, y);
        ++e.strokes;
    });
    return e;
}

// The text height and width of the drawer at scale 1.
int text_height(const fonts::StrokedFont& f)
{
    return f.top_of_capital() - f.bottom_descender();
}

TEST(StrokedFontImage, HeaderBlockAndFieldsAreConsistent)
{
    for (const auto& [name, b] : images()) {
        ASSERT_GT(b.size(), 144u) << name;
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "PK\b\b") << name;
        EXPECT_NE(std::find(b.begin(), b.begin() + 128, 0x1A), b.begin() + 128) << name;
        EXPECT_EQ(b[128], '+') << name;
        const unsigned n = word_at(b, 129);
        EXPECT_EQ(b[132] + n, 256u) << name << ": the characters reach code 255";
        EXPECT_EQ(128 + word_at(b, 133), 144 + 3 * n) << name << ": stroke offset";
        EXPECT_EQ(b[137], 0) << name << ": baseline";
    }
}

// Walks the raw stroke bytes of every character: each ends with the end marker inside the
// image, uses only move and draw otherwise, and keeps near its cell.
TEST(StrokedFontImage, EveryCharacterEndsInsideTheImageAndStaysNearItsCell)
{
    for (const auto& [name, b] : images()) {
        const unsigned n = word_at(b, 129), first = b[132];
        const int top = static_cast<int8_t>(b[136]), bottom = static_cast<int8_t>(b[138]);
        for (unsigned i = 0; i < n; ++i) {
            const std::string which = std::string(name) + " code " + std::to_string(first + i);
            const int width = b[144 + 2 * n + i];
            size_t at = 144 + 3 * n + word_at(b, 144 + 2 * i);
            bool ended = false;
            for (; at + 1 < b.size() && !ended; at += 2) {
                const bool op0 = b[at] & 0x80, op1 = b[at + 1] & 0x80;
                if (!op0 && !op1) {
                    ended = true;
                    continue;
                }
                ASSERT_TRUE(op0) << which << ": a skipped operation";
                const int x = (b[at] & 0x40) ? (b[at] & 0x7F) - 128 : (b[at] & 0x7F);
                const int y = (b[at + 1] & 0x40) ? (b[at + 1] & 0x7F) - 128 : (b[at + 1] & 0x7F);
                EXPECT_GE(x, -1) << which;
                EXPECT_LE(x, width + 1) << which;
                EXPECT_GE(y, bottom - 1) << which;
                EXPECT_LE(y, top + top / 4 + 2) << which;
            }
            EXPECT_TRUE(ended) << which << ": no end marker inside the image";
        }
    }
}

TEST(StrokedFontImage, EveryCharacterHasAWidthAndThePrintableOnesHaveStrokes)
{
    for (const auto& [name, b] : images()) {
        const fonts::StrokedFont f = opened(b);
        for (int c = f.first_char(); c < 256; ++c)
            EXPECT_GT(f.char_width(static_cast<uint8_t>(c)), 0) << name << " code " << c;
        for (int c = 33; c < 127; ++c)
            EXPECT_GT(extent(f, static_cast<uint8_t>(c)).strokes, 1) << name << " code " << c;
        EXPECT_EQ(extent(f, ' ').strokes, 0) << name;
    }
}

// The code page characters the program writes in stroked text, built from the Greek and maths
// sets, from accents over letters and from plain strokes.
TEST(StrokedFontImage, MapsTheCodePageSignsTheProgramShows)
{
    const uint8_t shown[] = {0xF8, 0xE3, 0xE9, 0xEC, 0xF1, 0xFD, 0xFC, 0xFB, 0xF6, 0xEB, 0xE0,
                             0x8A, 0x82, 0x85, 0x8D, 0xA4, 0xB3, 0xC4, 0xCD, 0xBA, 0xC5, 0xCE};
    for (const auto& [name, b] : images()) {
        const fonts::StrokedFont f = opened(b);
        for (uint8_t c : shown) EXPECT_GT(extent(f, c).strokes, 1) << name << " code " << int(c);
        // An accented letter is the letter's strokes with an accent above them.
        const Extent e = extent(f, 'e'), e_grave = extent(f, 0x8A);
        EXPECT_GT(e_grave.strokes, e.strokes) << name;
        EXPECT_GT(e_grave.y2, e.y2) << name;
        // ² and ° sit high: above the middle of the capitals.
        for (uint8_t c : {uint8_t{0xFD}, uint8_t{0xF8}})
            EXPECT_GT(extent(f, c).y1, f.top_of_capital() / 3) << name << " code " << int(c);
        // A box-drawing bar spans the whole text height, so bars of stacked lines meet.
        const Extent bar = extent(f, 0xB3);
        EXPECT_EQ(bar.y2, f.top_of_capital()) << name;
        EXPECT_EQ(bar.y1, f.bottom_descender()) << name;
    }
}

TEST(StrokedFontImage, SmallIsSmallOnScreen)
{
    const fonts::StrokedFont f = opened(fonts::small_font_image());
    EXPECT_GE(f.top_of_capital(), 6);
    EXPECT_LE(f.top_of_capital(), 7);
    EXPECT_EQ(extent(f, 'H').y2, f.top_of_capital());
    EXPECT_EQ(extent(f, 'H').y1, 0);
    EXPECT_LT(extent(f, 'g').y1, 0) << "descenders go below the baseline";
    // Grid labels at size 3 are three quarters of the natural size: about 5 pixels of digit.
    EXPECT_NEAR(extent(f, '8').y2 * 0.75, 5, 0.5);
}

TEST(StrokedFontImage, SansSerifTitleFillsItsBandWithinTheScaleCap)
{
    const fonts::StrokedFont f = opened(fonts::sansserif_font_image());
    EXPECT_GE(text_height(f), 40);
    EXPECT_LE(text_height(f), 60);
    // The title band of a 300 dpi page of 3300 dots is 223 dots high; both scales must fall
    // inside 0.6 .. 6 so that the band is filled rather than capped.
    const double h = std::round(3300 * 0.0675);
    for (double scale : {h / text_height(f), h / f.char_width('M')}) {
        EXPECT_GT(scale, 0.6);
        EXPECT_LT(scale, 6);
    }
}

TEST(StrokedFont, StrokesOfACharacterStartWithAMoveAndFollowItsShape)
{
    const fonts::StrokedFont f = opened(fonts::sansserif_font_image());
    std::vector<std::tuple<bool, int, int>> ops;
    f.for_each_stroke('L', [&](bool draw, int x, int y) { ops.emplace_back(draw, x, y); });
    ASSERT_GE(ops.size(), 3u);
    EXPECT_FALSE(std::get<0>(ops.front()));
    // L: a vertical from the capital line down to the baseline, then a foot to the right.
    const Extent e = extent(f, 'L');
    EXPECT_EQ(e.y2, f.top_of_capital());
    EXPECT_EQ(e.y1, 0);
    EXPECT_GT(e.x2 - e.x1, f.char_width('L') / 2);
}

TEST(StrokedFont, CharactersBelowTheFirstAreAbsent)
{
    const fonts::StrokedFont f = opened(fonts::small_font_image());
    ASSERT_GT(f.first_char(), 0);
    const uint8_t below = static_cast<uint8_t>(f.first_char() - 1);
    EXPECT_EQ(f.char_width(below), 0);
    int calls = 0;
    f.for_each_stroke(below, [&](bool, int, int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(StrokedFont, RejectsEveryTruncation)
{
    for (const auto& [name, b] : images()) {
        ASSERT_TRUE(fonts::StrokedFont::open(b)) << name;
        for (size_t len = 0; len < b.size(); ++len)
            EXPECT_FALSE(fonts::StrokedFont::open(b.first(len))) << name << " cut to " << len;
    }
}

TEST(StrokedFont, RejectsCorruptHeaders)
{
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    };
    const std::span<const uint8_t> good = fonts::small_font_image();
    const unsigned n = word_at(good, 129);
    const size_t last_offset_at = 144 + 2 * (n - 1);
    for (const auto& [what, at, bytes] : {
             Case{"signature", 128, {'*'}},
             Case{"no characters", 129, {0, 0}},
             Case{"characters past 255", 129, {static_cast<uint8_t>(n + 1), 0}},
             Case{"first character too high", 132, {33}},
             Case{"stroke offset", 133, {0x10, 0}},
             Case{"offset past the end", last_offset_at, {0xFF, 0xFF}},
         }) {
        std::vector<uint8_t> image(good.begin(), good.end());
        std::copy(bytes.begin(), bytes.end(), image.begin() + at);
        EXPECT_FALSE(fonts::StrokedFont::open(image)) << what;
    }
}

TEST(StrokedFont, RejectsStrokesThatRunOffTheEnd)
{
    // The last character's end marker turned into a draw: its strokes run past the image.
    const std::span<const uint8_t> good = fonts::sansserif_font_image();
    std::vector<uint8_t> image(good.begin(), good.end());
    image[image.size() - 2] = 0x81;
    image[image.size() - 1] = 0x81;
    EXPECT_FALSE(fonts::StrokedFont::open(image));
}

}  // namespace

namespace {

// Random damage to the header and tables: whatever open() accepts must still be safe to walk.
TEST(StrokedFont, DamagedTablesAreRejectedOrStayInsideTheImage)
{
    const std::span<const uint8_t> good = fonts::small_font_image();
    const size_t tables_end = 144 + 3 * word_at(good, 129);
    std::mt19937 random(2026);
    int accepted = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        std::vector<uint8_t> image(good.begin(), good.end());
        for (int k = 0; k < 3; ++k)
            image[128 + random() % (tables_end - 128)] = static_cast<uint8_t>(random());
        const auto font = fonts::StrokedFont::open(image);
        if (!font) continue;
        ++accepted;
        for (int c = 0; c < 256; ++c) {
            size_t calls = 0;
            font->for_each_stroke(static_cast<uint8_t>(c), [&](bool, int, int) { ++calls; });
            EXPECT_LE(calls, image.size() / 2) << "trial " << trial << " code " << c;
        }
    }
    EXPECT_GT(accepted, 0) << "damage to widths and unused fields leaves a readable font";
}

}  // namespace
