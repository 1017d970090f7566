/*
 * Checks the encoding of one-byte pixels into a planar image and its decoding, first against fixed
 * bytes, then by round trips, then with damaged input. An image is a four-byte header, rows of
 * four bit planes and two spare bytes. Decoding returns an optional, which is empty when the bytes
 * cannot hold the claimed size.
 */
#include "platform/video/planar.h"

#include <gtest/gtest.h>

namespace {

TEST(Planar, NineByTwoImageHasTheGoldenBytes)
{
    const std::vector<uint8_t> pixels{0,  1,  2,  3,  4,  5,  6, 7, 8,   // first row
                                      15, 14, 13, 12, 11, 10, 9, 8, 7};  // second row
    // Nine pixels need two bytes per plane, highest bit leftmost. In the first row only pixel 8
    // has bit 3 set, so plane 3 is 0x00, 0x80.
    const std::vector<uint8_t> golden{
        8,    0,    1,    0,                             // 9 - 1, 2 - 1
        0x00, 0x80, 0x0F, 0x00, 0x33, 0x00, 0x55, 0x00,  // planes 3..0
        0xFF, 0x00, 0xF0, 0x80, 0xCC, 0x80, 0xAA, 0x80,  //
        0,    0};                                        // spare bytes
    EXPECT_EQ(video::encode_planar(9, 2, pixels), golden);
    EXPECT_EQ(video::decode_planar(golden), pixels);
}

TEST(Planar, RoundTripsForOddWidths)
{
    for (const int w : {1, 3, 7, 9, 15, 17, 33}) {
        const int h = 3;
        std::vector<uint8_t> pixels(size_t(w) * h);
        // Steps of 7 modulo 16 visit all sixteen colours before repeating, so every plane gets
        // mixed bits.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i * 7 + 3) & 15);
        const auto image = video::encode_planar(w, h, pixels);
        EXPECT_EQ(image.size(), video::planar_image_size(w, h)) << "width " << w;
        EXPECT_EQ(video::decode_planar(image), pixels) << "width " << w;
    }
}

TEST(Planar, MalformedImagesAreRefused)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The third case claims 8 by 2 pixels, which takes 8 bytes of rows, but brings 3.
    for (const auto& [what, bytes] : {Case{"empty", {}}, Case{"half a header", {1, 0}},
                                      Case{"rows missing", {7, 0, 1, 0, 1, 2, 3}},
                                      Case{"huge claim", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}}})
        EXPECT_FALSE(video::decode_planar(bytes).has_value()) << what;
    // The rows without the spare bytes are enough.
    EXPECT_TRUE(video::read_planar_header(std::vector<uint8_t>(4 + 4, 0)).has_value());
}

}  // namespace
