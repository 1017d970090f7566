/*
 * Pins down how numbers turn into text and back. Str, StrFloat and StrInt are checked against
 * exact strings, including padding and rounding; Val and ValInt against a value and a code, where
 * 0 means success and any other code is a one-based position in the text. One test feeds the
 * output of Str and StrFloat to Val, and the last one throws random texts at Val to check what
 * must hold for any input.
 */
#include "rtl/pascal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "rtl/real48.h"

namespace {

TEST(Str, FixedPointRoundsTheExactValueHalvesAwayFromZero)
{
    struct Case {
        double x;
        int width, decimals;
        const char* want;
    };
    const Case cases[] = {
        {2.5, 0, 2, "2.50"},    // trimmed to «2.5» by RealtoString
        {3.0, 0, 2, "3.00"},    // «3»
        {10.0, 0, 2, "10.00"},  // «10»
        {-0.5, 0, 2, "-0.50"},  // «-0.5»
        {7.0, 0, 0, "7"},
        {0.0, 0, 2, "0.00"},             // «0»
        {M_PI, 12, 10, "3.1415926536"},  // the calculator's pi
        {0.12345, 8, 6, "0.123450"},     // the calculator's rnd
        {0.25, 0, 10, "0.2500000000"},   // 1/x of 4
        {1.0 / 3.0, 0, 10, "0.3333333333"},
        {8.5, 6, 2, "  8.50"},  // custom paper width
        {100.0, 6, 2, "100.00"},
        {1.0, 4, 2, "1.00"},    // screen-saver delay
        {0.125, 0, 2, "0.13"},  // an exact half goes up, not to even
        {-0.125, 0, 2, "-0.13"},
        {2.5, 0, 0, "3"},
        {-2.5, 0, 0, "-3"},
        {0.5, 0, 0, "1"},
        {99.5, 0, 0, "100"},
        {9.995, 0, 2, "9.99"},  // 9.99499999999999921840...
        {1.005, 0, 2, "1.00"},  // 1.00499999999999989341...
        {0.015, 0, 2, "0.01"},
        {-0.001, 0, 2, "0.00"},  // no sign on a value that shows as zero
        {-0.0, 0, 1, "0.0"},
        {3.14159, 8, 2, "    3.14"},
        {123.456, 2, 1, "123.5"},  // a narrow field never cuts the number
        {1e30, 0, 0, "1000000000000000019884624838656"},
        {1e-10, 0, 10, "0.0000000001"},
        {4e-11, 0, 10, "0.0000000000"},
        {-12.3456, 10, 3, "   -12.346"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtl::Str(c.x, c.width, c.decimals), c.want)
            << c.x << ":" << c.width << ":" << c.decimals;
}

// The width sets the number of decimals: sign or blank, digit, point and a four-character exponent
// take 7, the rest are decimals. Width 17 leaves 10, width 9 leaves 2 and width 8 leaves 1. There
// is at least one decimal, even if the text then overruns the field, and at most ten, with blanks
// filling a wider field.
TEST(Str, FloatingFormHasTenDecimalsInSeventeenCharacters)
{
    struct Case {
        double x;
        int width;
        const char* want;
    };
    const Case cases[] = {
        {1.0, 17, " 1.0000000000E+00"},
        {-1.0, 17, "-1.0000000000E+00"},
        {0.0, 17, " 0.0000000000E+00"},
        {123.456, 17, " 1.2345600000E+02"},
        {1e-6, 17, " 1.0000000000E-06"},  // 9.99999999999999954748e-07 carries into the exponent
        {rtl::kReal48Max, 17, " 1.7014118346E+38"},
        {9.99999999996, 17, " 1.0000000000E+01"},  // rounding carries into the exponent
        {-0.000123456789012345, 17, "-1.2345678901E-04"},
        {rtl::kReal48Min, 17, " 2.9387358771E-39"},
        {1.25, 9, " 1.25E+00"},
        {1.25, 8, " 1.3E+00"},  // fewer decimals in a narrower field; the half goes up
        {-1.25, 8, "-1.3E+00"},
        {1.25, 3, " 1.3E+00"},  // one decimal at least
        {1.0, 20, "    1.0000000000E+00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtl::StrFloat(c.x, c.width), c.want) << c.x << ":" << c.width;
    EXPECT_EQ(rtl::StrFloat(1.0), " 1.0000000000E+00");
    EXPECT_EQ(rtl::Str(1.0, 17, -1), " 1.0000000000E+00")
        << "negative decimals take the floating form";
}

TEST(Str, IntegersRightAligned)
{
    EXPECT_EQ(rtl::StrInt(3, 2), " 3");
    EXPECT_EQ(rtl::StrInt(-32768), "-32768");
    EXPECT_EQ(rtl::StrInt(12345, 2), "12345");
    // "2.50" takes 4 of the 99 characters, which leaves 95 blanks.
    EXPECT_EQ(rtl::Str(2.5, 99, 2), std::string(95, ' ') + "2.50") << "the field of RealtoString";
}

// Leading blanks are skipped, and digits may be missing on either side of the point or on both.
// The values are compared exactly, so 0.1 must come back as the double nearest to 0.1 and not
// narrowed to a 6-byte real; only the range is that of the 6-byte real.
TEST(Val, AcceptsTheRunTimesDecimalForms)
{
    struct Case {
        const char* text;
        double want;
    };
    const Case cases[] = {
        {"5.", 5.0},
        {".5", 0.5},
        {".", 0.0},
        {"-.", 0.0},
        {"0", 0.0},
        {"12.7", 12.7},
        {"  42", 42.0},
        {"+3", 3.0},
        {"-5.", -5.0},
        {"3.1415926536", 3.1415926536},
        {".123450", 0.12345},
        {"8.50", 8.5},
        {"1E5", 1e5},
        {"2.5e-3", 2.5e-3},
        {"1e+2", 100.0},
        {".e1", 0.0},
        {"1.7e38", 1.7e38},
        {"1.7014118346e38", 1.7014118346e38},
        {"3e-39", 3e-39},
        {"1e-39", 0.0},  // below the smallest 6-byte real: zero, not an error
        {"-1e-99999999999", 0.0},
        {"0e99999", 0.0},
        {"000000000000000000000000000000000000000001", 1.0},
        {"0.1", 0.1},  // correctly rounded, as a literal would be
        {"123456789012345678", 123456789012345678.0},
    };
    for (const Case& c : cases) {
        const rtl::ValResult r = rtl::Val(c.text);
        EXPECT_EQ(r.code, 0) << "«" << c.text << "»";
        EXPECT_EQ(r.value, c.want) << "«" << c.text << "»";
    }
}

// A bad character gives its own position, while a text that ends too early or a value out of range
// gives length + 1. So "1e99" fails at 5 although every character is valid, and "1E30x" also fails
// at 5, but because of the x.
TEST(Val, FailsWithTheOneBasedPositionAndZero)
{
    struct Case {
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"", 1},  // nothing to read: the end, length + 1
        {" ", 2},
        {"-", 2},
        {"+", 2},
        {"x", 1},
        {"e5", 1},
        {"12x", 3},  // trailing garbage at its position
        {"12 ", 3},  // a trailing blank is garbage too
        {"1.2.3", 4},
        {"1e", 3},  // an exponent without digits ends too early
        {"1e+", 4},
        {"1ex", 3},
        {"1e99", 5},  // beyond the 6-byte real: length + 1
        {"-1e99", 6},
        {"1.8e38", 7},
        {"1e99999999999", 14},
        {"1234567890123456789012345678901234567890", 41},
        {"1E30x", 5},
    };
    for (const Case& c : cases) {
        const rtl::ValResult r = rtl::Val(c.text);
        EXPECT_EQ(r.code, c.code) << "«" << c.text << "»";
        EXPECT_EQ(r.value, 0.0) << "«" << c.text << "»";
        EXPECT_FALSE(r.ok()) << "«" << c.text << "»";
    }
}

TEST(Val, ReadsBackWhatStrWrites)
{
    for (double x : {0.0, 1.5, -2.25, 1234.5678, 1e-7, 98765.4321}) {
        // Ten decimals are off by at most half of 1e-10, so an absolute tolerance fits here.
        const rtl::ValResult fixed = rtl::Val(rtl::Str(x, 0, 10));
        EXPECT_NEAR(fixed.value, x, 1e-10) << x;
        // The floating form carries a leading blank, which Val skips.
        const rtl::ValResult floating = rtl::Val(rtl::StrFloat(x));
        EXPECT_EQ(floating.code, 0) << x;
        // The floating form keeps eleven significant digits, so its error grows with x and the
        // tolerance is relative. For 0.0 it is zero and the value must match exactly.
        EXPECT_NEAR(floating.value, x, std::fabs(x) * 1e-10) << x;
    }
}

// Without a range given, the limits are those of a signed 16-bit integer. Overflow answers length
// + 1 with value 0, as for "32768" at 6, while "12.7" stops at the point, position 3.
TEST(ValInt, ReadsSixteenBitIntegers)
{
    struct Case {
        const char* text;
        int64_t value;
        int code;
    };
    const Case cases[] = {
        {"12", 12, 0},       {" 7", 7, 0},    {"+7", 7, 0},     {"-32768", -32768, 0},
        {"32767", 32767, 0}, {"32768", 0, 6}, {"-32769", 0, 7}, {"12.7", 0, 3},
        {"", 0, 1},          {"-", 0, 2},     {"7 ", 0, 2},     {"99999999999999999999", 0, 21},
    };
    for (const Case& c : cases) {
        const rtl::ValIntResult r = rtl::ValInt(c.text);
        EXPECT_EQ(r.value, c.value) << "«" << c.text << "»";
        EXPECT_EQ(r.code, c.code) << "«" << c.text << "»";
    }
    EXPECT_EQ(rtl::ValInt("100", 0, 90).code, 4) << "a caller's own range";
}

TEST(Val, AnyTextGivesAValueInRangeOrAPositionWithin)
{
    // A fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 generator(5);
    // The point stands twice to be drawn more often.
    const std::string alphabet = "0123456789..eE+- x\xE3";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 45);
    for (int i = 0; i < 20000; ++i) {
        std::string text(length(generator), ' ');
        for (char& c : text) c = alphabet[pick(generator)];
        const rtl::ValResult r = rtl::Val(text);
        ASSERT_GE(r.code, 0) << "«" << text << "»";
        ASSERT_LE(r.code, static_cast<int>(text.size()) + 1) << "«" << text << "»";
        if (r.ok()) {
            ASSERT_LE(std::fabs(r.value), rtl::kReal48Max) << "«" << text << "»";
            // A success must be a value a 6-byte real can hold: zero, or a magnitude between its
            // smallest and largest.
            ASSERT_TRUE(r.value == 0 || std::fabs(r.value) >= rtl::kReal48Min)
                << "«" << text << "»";
        } else {
            ASSERT_EQ(r.value, 0.0) << "«" << text << "»";
        }
    }
}

}  // namespace
