// The 8x8 table: every glyph of code page 437 present and distinct, and the glyphs the program
// shows in their PC form.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>
#include <set>

#include "platform/fonts/fonts.h"

namespace {

using Rows = std::array<uint8_t, 8>;

Rows glyph(int code)
{
    Rows rows{};
    // The table holds 8 bytes per character code, top row first, so code must lie between 0 and
    // 255.
    for (int r = 0; r < 8; ++r) rows[r] = fonts::font8x8()[code * 8 + r];
    return rows;
}

std::string hex(int code)
{
    char text[8];
    snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

int leftmost(uint8_t row)
{
    // The high bit is the left edge, column 0. The row 0x38 starts in column 2, and an empty row
    // gives 8.
    return std::countl_zero(row);
}
int rightmost(uint8_t row)
{
    // The row 0x38 ends in column 4. An empty row gives -1, so callers that need a real column
    // skip empty rows.
    return 7 - std::countr_zero(row);
}

TEST(Font8x8, NoTwoCodesShareAGlyphExceptTheBlanks)
{
    std::map<Rows, int> first_code;
    std::set<int> blanks;
    for (int code = 0; code < 256; ++code) {
        const Rows g = glyph(code);
        // Blank glyphs are collected apart, as they would otherwise be reported as repeats of each
        // other.
        if (g == Rows{}) {
            blanks.insert(code);
            continue;
        }
        // emplace keeps the first entry when the glyph is already known, so the message can name
        // the earlier code.
        const auto [at, fresh] = first_code.emplace(g, code);
        EXPECT_TRUE(fresh) << hex(code) << " repeats the glyph of " << hex(at->second);
    }
    EXPECT_EQ(blanks, (std::set<int>{0x00, 0x20, 0xFF}));
}

TEST(Font8x8, MatchesThePcGlyphsOfTheMathsSigns)
{
    struct Case {
        int code;
        Rows rows;
    };
    // The rows run from top to bottom with the leftmost pixel in the high bit.
    for (const auto& [code, rows] : {
             Case{0xF8, {0x38, 0x6C, 0x6C, 0x38, 0x00, 0x00, 0x00, 0x00}},  // °
             Case{0xF6, {0x30, 0x30, 0x00, 0xFC, 0x00, 0x30, 0x30, 0x00}},  // ÷
             Case{0xE9, {0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0x6C, 0x38, 0x00}},  // Θ
             Case{0xEC, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},  // ∞
             Case{0x41, {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},  // A
         })
        EXPECT_EQ(glyph(code), rows) << hex(code);
}

TEST(Font8x8, SuperscriptsAndSmallSignsStayInTheUpperHalf)
{
    for (int code : {0xF8, 0xFC, 0xFD}) {  // ° ⁿ ²
        const Rows g = glyph(code);
        EXPECT_NE(g[0] | g[1], 0) << hex(code);
        // Or-ing the rows gives zero only if all three are empty.
        EXPECT_EQ(g[5] | g[6] | g[7], 0) << hex(code);
    }
}

TEST(Font8x8, GreekAndRootKeepTheirShapes)
{
    const Rows pi = glyph(0xE3);  // two legs under a bar
    int bar_row = -1;
    // The bar is the first row with at least five pixels set, and the search stops there.
    for (int r = 0; r < 8 && bar_row < 0; ++r)
        if (std::popcount(pi[r]) >= 5) bar_row = r;
    ASSERT_GE(bar_row, 0) << "π has no bar";
    for (int r = bar_row + 1; r < 7; ++r) {
        if (pi[r] == 0) continue;
        // A difference of 3 means the row spans at least four columns, which keeps the two legs
        // apart.
        EXPECT_GE(rightmost(pi[r]) - leftmost(pi[r]), 3) << "π row " << r;
    }

    const Rows delta = glyph(0xEB);  // a bowl at the bottom under a hook at the top
    EXPECT_NE(delta[0], 0);
    EXPECT_NE(delta[6], 0);
    // Rows 4 and 5 together must cover at least four columns. The cast is needed because | gives
    // an int, and popcount takes only unsigned types.
    EXPECT_GT(std::popcount(static_cast<uint8_t>(delta[4] | delta[5])), 3);

    const Rows root = glyph(0xFB);  // a tick at the top right, its foot at the bottom left
    EXPECT_GE(leftmost(root[0]), 4);
    EXPECT_LT(leftmost(root[4]), 4);
}

TEST(Font8x8, AccentedLettersAreTheLetterUnderAnAccent)
{
    struct Case {
        int accented, letter;
    };
    for (auto [accented, letter] : {Case{0x8A, 'e'}, {0x82, 'e'}, {0x85, 'a'}, {0x97, 'u'}}) {
        const Rows a = glyph(accented), l = glyph(letter);
        // Rows 3 to 5 hold the body of the letter and must match exactly. The accent sits in rows
        // 0 and 1, which the plain letter leaves empty.
        for (int r = 3; r < 6; ++r) EXPECT_EQ(a[r], l[r]) << hex(accented) << " row " << r;
        EXPECT_NE(a[0] | a[1], 0) << hex(accented) << " has no accent";
        EXPECT_EQ(l[0] | l[1], 0) << letter;
    }
}

TEST(Font8x8, TrianglesWidenTowardsTheirBase)
{
    struct Case {
        int code;
        bool widens_downwards;
    };
    for (auto [code, down] : {Case{0x1E, true}, Case{0x1F, false}}) {
        const Rows g = glyph(code);
        std::vector<int> widths;
        // Empty rows are left out, since their width of 0 would break the ordering at the tip or
        // the base.
        for (uint8_t row : g)
            if (row) widths.push_back(std::popcount(row));
        ASSERT_GE(widths.size(), 3u) << hex(code);
        // Turning round the widths of the downward triangle lets the same ascending check serve
        // both.
        if (!down) std::reverse(widths.begin(), widths.end());
        EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end())) << hex(code);
        // Equal neighbours count as sorted, so a plain block would pass the check above. The base
        // must also be at least four pixels wider than the tip.
        EXPECT_GT(widths.back(), widths.front() + 3) << hex(code);
    }
}

// The box-drawing set: which arms each code has, 0 none, 1 single, 2 double.
struct Arms {
    int code, up, down, left, right;
};
// The arm values also serve as indexes into the edge patterns of the join test, so they must stay
// between 0 and 2. 0xB5, for example, has single arms up and down and a double arm to the left.
constexpr Arms kBoxes[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
    {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
    {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
    {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

TEST(Font8x8, SingleLinesRunThroughTheCell)
{
    const Rows bar = glyph(0xB3);  // │ the same column in all 8 rows
    for (int r = 0; r < 8; ++r) EXPECT_EQ(bar[r], bar[0]) << "│ row " << r;
    EXPECT_NE(bar[0], 0);
    const Rows dash = glyph(0xC4);  // ─ one full row
    // Counting both full and empty rows rules out stray pixels: every row must be one or the
    // other.
    EXPECT_EQ(std::count(dash.begin(), dash.end(), 0xFF), 1);
    EXPECT_EQ(std::count(dash.begin(), dash.end(), 0x00), 7);
    const Rows dbar = glyph(0xBA);  // ║ two columns in all 8 rows
    for (int r = 0; r < 8; ++r) EXPECT_EQ(dbar[r], dbar[0]) << "║ row " << r;
    EXPECT_EQ(std::popcount(dbar[0]), 4);
    const Rows ddash = glyph(0xCD);  // ═ two full rows
    EXPECT_EQ(std::count(ddash.begin(), ddash.end(), 0xFF), 2);
    EXPECT_EQ(std::count(ddash.begin(), ddash.end(), 0x00), 6);
}

// Each arm reaches its edge of the cell in the place where the plain lines cross it, so boxes
// join up; an edge without an arm stays clear.
TEST(Font8x8, BoxDrawingArmsMeetTheCellEdges)
{
    // Indexed by arm value: nothing, the single line, the double line. The patterns come from the
    // plain line glyphs, so the test follows the font's own line positions.
    const uint8_t vertical[3] = {0, glyph(0xB3)[0], glyph(0xBA)[0]};
    // Gathers one column into a byte with the top row in the high bit, so that a side edge can be
    // compared like a row.
    auto column_bits = [](const Rows& g, int col) {
        uint8_t bits = 0;
        for (int r = 0; r < 8; ++r)
            if (g[r] & (0x80 >> col)) bits |= static_cast<uint8_t>(0x80 >> r);
        return bits;
    };
    const uint8_t horizontal[3] = {0, column_bits(glyph(0xC4), 0), column_bits(glyph(0xCD), 0)};
    for (const Arms& a : kBoxes) {
        const Rows g = glyph(a.code);
        // For 0xC9, with arms down and right only, the top row must be empty and the bottom row
        // must equal a row of the double vertical line.
        EXPECT_EQ(g[0], vertical[a.up]) << hex(a.code) << " top edge";
        EXPECT_EQ(g[7], vertical[a.down]) << hex(a.code) << " bottom edge";
        EXPECT_EQ(column_bits(g, 0), horizontal[a.left]) << hex(a.code) << " left edge";
        EXPECT_EQ(column_bits(g, 7), horizontal[a.right]) << hex(a.code) << " right edge";
    }
}

}  // namespace
