/*
 * Pins down a string that holds at most as many bytes as its template argument: excess input is
 * dropped without an error, whether it arrives by construction, assignment or appending. The same
 * contents then go through their stored form, a length byte followed by the full capacity, and
 * back. Comparisons work on contents alone, so strings of different capacities and plain literals
 * can be mixed.
 */
#include "rtl/shortstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rtl::ShortString;

TEST(ShortString, AssignmentAndAppendingCutToTheCapacity)
{
    struct Case {
        const char* text;
        const char* want;
    };
    // The twelve and thirteen letter cases sit on either side of the limit: the first is kept
    // whole, the second loses its "m".
    for (auto [text, want] : {Case{"", ""},
                              {"abc", "abc"},
                              {"abcdefghijkl", "abcdefghijkl"},
                              {"abcdefghijklm", "abcdefghijkl"},
                              {"Math_01.Mth.long", "Math_01.Mth."}}) {
        ShortString<12> s = text;
        EXPECT_EQ(s, want) << text;
        // Assigning replaces the old text, so even the longest case, 16 + 3 = 19 characters, must
        // end at 12 or fewer.
        s = std::string(text) + "xyz";
        EXPECT_LE(s.size(), 12u) << text;
    }
    ShortString<5> s = "abc";
    s += "defg";
    EXPECT_EQ(s, "abcde");
    s += 'z';
    EXPECT_EQ(s, "abcde");
    ShortString<3> narrowed = ShortString<20>("longer");
    EXPECT_EQ(narrowed, "lon");
    narrowed = ShortString<20>("other");
    EXPECT_EQ(narrowed, "oth");
    narrowed = ShortString<3>("ab");
    EXPECT_EQ(narrowed, "ab");
}

TEST(ShortString, SerialisesAsALengthByteAndZeroedCapacity)
{
    const ShortString<4> s = "ab\xE3";
    const auto bytes = s.serialise();
    const std::array<uint8_t, 5> want{3, 'a', 'b', 0xE3, 0};
    EXPECT_EQ(bytes, want);
    EXPECT_EQ(ShortString<4>::deserialise(bytes), s);
    EXPECT_EQ(ShortString<255>().serialise().size(), 256u);
}

TEST(ShortString, DeserialiseClampsTheLengthAndIgnoresBytesAfterIt)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* want;
    };
    // The length byte is bounded twice: 200 is cut to the capacity of 4, and 4 is cut to the 2
    // text bytes present.
    const Case cases[] = {
        {"length above capacity", {200, 'a', 'b', 'c', 'd'}, "abcd"},
        {"stale bytes after the text", {2, 'x', 'y', 'Q', 'R'}, "xy"},
        {"empty field", {}, ""},
        {"field shorter than its length byte", {4, 'a', 'b'}, "ab"},
        {"zero length", {0, 'a', 'b', 'c', 'd'}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortString<4>::deserialise(c.bytes), c.want) << c.name;
}

TEST(ShortString, UpperCasesAsciiLettersOnly)
{
    // "{" directly follows "z" in ASCII, so it catches a letter range that runs one too far.
    EXPECT_EQ(ShortString<40>("Math_05.Mth \x87\xE3 z{").upper_ascii(), "MATH_05.MTH \x87\xE3 Z{");
}

TEST(ShortString, ComparesBytesUnsigned)
{
    const ShortString<10> s = "abc";
    EXPECT_TRUE(s == "abc");
    EXPECT_TRUE(s == std::string("abc"));
    EXPECT_FALSE(s == "abcd");
    EXPECT_TRUE(s < "abd");
    EXPECT_TRUE(s > "ab");
    EXPECT_TRUE(ShortString<10>("\xE3") > "z") << "code page 437 bytes sort above ASCII";
    EXPECT_TRUE(ShortString<10>("a") == ShortString<20>("a"));
}

}  // namespace
