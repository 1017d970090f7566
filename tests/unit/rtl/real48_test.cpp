/*
 * Checks the conversion between doubles and 6-byte reals, first on known byte patterns, then at
 * the edges of the range, then on random input in both directions. Byte 0 holds the exponent, with
 * 0x81 standing for 2^0; the top bit of byte 5 is the sign, and the other 39 bits are the fraction
 * after an implied leading 1. The step between neighbours is therefore 2^-39 of the leading power
 * of two, which is where the tolerance of 2^-40 comes from.
 */
#include "rtl/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

using rtl::Real48Bytes;

// Comparing as text makes a failed check print the bytes in file order.
std::string hex(const Real48Bytes& b)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", b[0], b[1], b[2], b[3], b[4],
                  b[5]);
    return text;
}

TEST(Real48, EncodesAndDecodesTheKnownValuesExactly)
{
    struct Case {
        const char* name;
        double value;
        Real48Bytes bytes;
    };
    const Case cases[] = {
        {"0", 0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"1", 1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"-1", -1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
        {"0.5", 0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"1E30", 1e30, {0xE4, 0x04, 0xCD, 0xC9, 0xF2, 0x49}},
        {"1E-6", 1e-6, {0x6D, 0xAF, 0x05, 0xBD, 0x37, 0x06}},
        {"1/3", 1.0 / 3.0, {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},
        {"-123456.789", -123456.789, {0x91, 0xF4, 0xFD, 0x64, 0x20, 0xF1}},
        {"2^-128", std::ldexp(1.0, -128), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"largest", rtl::kReal48Max, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"-largest", -rtl::kReal48Max, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(rtl::encode_real48(c.value)), hex(c.bytes)) << c.name;
        // Rounded values decode to their 6-byte neighbour, which is within half a unit.
        const double decoded = rtl::decode_real48(c.bytes);
        EXPECT_NEAR(decoded, c.value, std::fabs(c.value) * 0x1p-40) << c.name;
    }
    // Exponent byte 0xFF stands for 2^126, and a full fraction is 2 - 2^-39; their product is
    // 2^127 - 2^87.
    EXPECT_EQ(rtl::kReal48Max, std::ldexp(1.0, 127) - std::ldexp(1.0, 87));
    EXPECT_EQ(rtl::kReal48Min, std::ldexp(1.0, -128));
}

// Too large a magnitude clamps to the largest real, but anything below 2^-128 becomes zero, even
// the double just under it. Ties go to the even fraction: 1 + 2^-40 lies between fractions 0 and 1
// and drops to 1.0, while 1 + 3*2^-40 lies between 1 and 2 and rises to 1 + 2^-38.
TEST(Real48, RangeEdgesFlushToZeroOrClampWithTheSignKept)
{
    struct Case {
        const char* name;
        double value;
        double want;
    };
    const double tiny = std::ldexp(1.0, -128);
    const Case cases[] = {
        {"just below 2^-128", std::nextafter(tiny, 0.0), 0.0},
        {"-just below 2^-128", -std::nextafter(tiny, 0.0), 0.0},
        {"1E-300", 1e-300, 0.0},
        {"2^-128", tiny, tiny},
        {"1E39", 1e39, rtl::kReal48Max},
        {"-1E300", -1e300, -rtl::kReal48Max},
        {"infinity", INFINITY, rtl::kReal48Max},
        {"-infinity", -INFINITY, -rtl::kReal48Max},
        {"NaN", NAN, 0.0},
        {"2^127 rounds past the largest", std::ldexp(1.0, 127), rtl::kReal48Max},
        {"1 + 2^-40 ties to even", 1.0 + 0x1p-40, 1.0},
        {"1 + 3*2^-40 ties to even", 1.0 + 3 * 0x1p-40, 1.0 + 0x1p-38},
        {"1 + 2^-40 + 2^-52 rounds up", 1.0 + 0x1p-40 + 0x1p-52, 1.0 + 0x1p-39},
        {"2 - 2^-41 carries into the exponent", 2.0 - 0x1p-41, 2.0},
    };
    for (const Case& c : cases) EXPECT_EQ(rtl::to_real48(c.value), c.want) << c.name;
}

TEST(Real48, EveryEncodedPatternDecodesAndEncodesBackUnchanged)
{
    std::mt19937_64 generator(20240101);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = generator();
        Real48Bytes bytes{};
        for (int k = 0; k < 6; ++k) bytes[k] = static_cast<uint8_t>(bits >> (8 * k));
        // Exponent byte 0 means zero whatever the other bytes hold, so such a pattern would come
        // back as six zero bytes.
        if (bytes[0] == 0) bytes[0] = 1;
        EXPECT_EQ(hex(rtl::encode_real48(rtl::decode_real48(bytes))), hex(bytes)) << hex(bytes);
    }
}

TEST(Real48, RandomDoublesRoundToTheNearestSixByteReal)
{
    std::mt19937_64 generator(7);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    // With a mantissa from 1 to 2, this keeps magnitudes between 2^-127 and 2^127, clear of the
    // flush to zero.
    std::uniform_int_distribution<int> exponent(-127, 126);
    for (int i = 0; i < 20000; ++i) {
        const double value =
            std::ldexp(mantissa(generator), exponent(generator)) * (i % 2 ? -1.0 : 1.0);
        const double stored = rtl::to_real48(value);
        EXPECT_LE(std::fabs(stored - value), std::fabs(value) * 0x1p-40) << value;
        // A value already rounded must not move again.
        EXPECT_EQ(rtl::to_real48(stored), stored) << value;
    }
}

}  // namespace
