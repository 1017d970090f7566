/*
 * Checks the put and get helpers that lay fields out in a byte vector at given offsets, by
 * comparing raw bytes and by reading them back. Where a buffer starts with filler bytes, a write
 * outside its field shows up. A put that does not fit changes nothing, and a number that does not
 * fit reads as zero.
 */
#include "rtl/bytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Bytes, FieldsGoLittleEndianAtTheirOffsets)
{
    // The video block of the configuration file: a word, a 6-byte real, three signed words.
    std::vector<uint8_t> block(14, 0xEE);
    rtl::put_u16(block, 0, 3);
    rtl::put_real48(block, 2, 1.0);
    rtl::put_i16(block, 8, 8);
    rtl::put_i16(block, 10, -2);
    rtl::put_i16(block, 12, 16);
    // -2 as a signed word is 0xFFFE, hence FE FF at offset 10; 1.0 takes offsets 2 to 7, with 0x81
    // first.
    const std::vector<uint8_t> want{3, 0, 0x81, 0, 0, 0, 0, 0, 8, 0, 0xFE, 0xFF, 16, 0};
    EXPECT_EQ(block, want);
    EXPECT_EQ(rtl::get_u16(block, 0), 3);
    EXPECT_EQ(rtl::get_real48(block, 2), 1.0);
    EXPECT_EQ(rtl::get_i16(block, 10), -2);
    EXPECT_EQ(rtl::get_u16(block, 10), 0xFFFE);

    std::vector<uint8_t> entry(8, 0);
    rtl::put_u32(entry, 0, 0x5D967BDD);
    rtl::put_bool(entry, 4, true);
    EXPECT_EQ(entry, (std::vector<uint8_t>{0xDD, 0x7B, 0x96, 0x5D, 1, 0, 0, 0}));
    EXPECT_EQ(rtl::get_u32(entry, 0), 0x5D967BDDu);
    entry[5] = 7;
    EXPECT_TRUE(rtl::get_bool(entry, 5)) << "any non-zero byte is true";
}

TEST(Bytes, StringFieldsTakeCapacityPlusOne)
{
    // Three bytes before the field, a length byte with 40 characters, and two guard bytes after
    // it.
    std::vector<uint8_t> record(3 + 41 + 2, 0xAA);
    rtl::put_string(record, 3, rtl::ShortString<40>("sin(x) and \xE3"));
    EXPECT_EQ(record[3], 12);
    EXPECT_EQ(record[3 + 12], 0xE3);
    EXPECT_EQ(record[3 + 13], 0) << "unused bytes are zero";
    EXPECT_EQ(record[3 + 41], 0xAA) << "the field ends at its capacity";
    EXPECT_EQ(rtl::get_string<40>(record, 3), "sin(x) and \xE3");
}

TEST(Bytes, FieldsOutsideTheBufferAreLeftAndReadAsZero)
{
    // The first three puts each miss by one byte. Offset -1 becomes the largest size_t, where
    // offset + 2 wraps round to 1 and would look in range.
    std::vector<uint8_t> b(5, 9);
    rtl::put_u32(b, 2, 0);
    rtl::put_real48(b, 0, 2.0);
    rtl::put_string(b, 1, rtl::ShortString<4>("abcd"));
    rtl::put_u16(b, static_cast<std::size_t>(-1), 0);
    EXPECT_EQ(b, std::vector<uint8_t>(5, 9));
    EXPECT_EQ(rtl::get_u32(b, 2), 0u);
    EXPECT_EQ(rtl::get_u16(b, 4), 0);
    EXPECT_EQ(rtl::get_u16(b, static_cast<std::size_t>(-1)), 0);
    EXPECT_EQ(rtl::get_real48(b, 0), 0.0);
    EXPECT_EQ(rtl::get_u8(b, 5), 0);
    b = {3, 'a', 'b'};
    EXPECT_EQ(rtl::get_string<40>(b, 0), "ab") << "a string field cut short by the end";
    EXPECT_EQ(rtl::get_string<40>(b, 9), "");
}

}  // namespace
