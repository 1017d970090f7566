/*
 * Checks how rectangles of the screen are turned into planar image bytes and drawn back. Images
 * come either from GetImage or from encode_planar with known pixels, go through PutImage onto the
 * small canvas, and are then compared pixel by pixel or by the number of lit pixels. Tests that
 * try several cases call SetUp again before each one, because the framebuffer and the graphics
 * state are shared and would carry over.
 */
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/video/planar.h"

namespace {

using namespace bgi;
using Images = Canvas;

// Corners are inclusive, so 0 to 14 is 15 pixels, and they may come in either order. The last case
// is the smallest image: a 4-byte header, one byte for each of the 4 planes and 2 spare bytes.
TEST(ImageSizes, CountTheRowsAndTwoSpareBytes)
{
    EXPECT_EQ(ImageSize(0, 0, 14, 14), 126u);
    EXPECT_EQ(ImageSize(0, 0, 31, 31), 518u);
    EXPECT_EQ(ImageSize(31, 31, 0, 0), 518u);
    EXPECT_EQ(ImageSize(5, 5, 5, 5), 4u + 4u + 2u);
}

TEST_F(Images, GetImageOfNineByTwoGivesTheGoldenBytes)
{
    const uint8_t rows[2][9] = {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {15, 14, 13, 12, 11, 10, 9, 8, 7}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) fb.at(3 + x, 4 + y) = rows[y][x];
    // Each row holds its four planes one after the other, highest bit first, with the leftmost
    // pixel in the top bit of a byte. In the first row only the ninth pixel, 8, has bit 3 set, so
    // plane 3 is 00 80; pixels 4 to 7 have bit 2, which gives 0F 00.
    const std::vector<uint8_t> golden{
        8,    0,    1,    0,                             // 9 - 1, 2 - 1
        0x00, 0x80, 0x0F, 0x00, 0x33, 0x00, 0x55, 0x00,  // planes 3..0
        0xFF, 0x00, 0xF0, 0x80, 0xCC, 0x80, 0xAA, 0x80,  //
        0,    0};
    EXPECT_EQ(GetImage(3, 4, 11, 5), golden);
    EXPECT_EQ(GetImage(3, 4, 11, 5).size(), ImageSize(3, 4, 11, 5));
}

TEST_F(Images, RoundTripsForOddWidths)
{
    // None of the widths is a multiple of 8, so the last byte of each plane row has unused bits.
    // Nine pixels take two bytes and leave 7 bits over.
    for (const int w : {1, 3, 7, 9, 13}) {
        SetUp();
        scramble();
        // The left column is 1, so a right column of w makes the image exactly w pixels wide.
        const auto image = GetImage(1, 2, w, 6);
        const auto saved = fb;
        ClearDevice();
        PutImage(1, 2, image, CopyPut);
        for (int y = 0; y < fb.height; ++y)
            for (int x = 0; x < fb.width; ++x) {
                // Outside the rectangle the cleared screen must stay 0, which shows that the
                // unused bits of the last byte are not drawn as pixels.
                const bool inside = x >= 1 && x <= w && y >= 2 && y <= 6;
                EXPECT_EQ(fb.at(x, y), inside ? saved.at(x, y) : 0)
                    << "width " << w << " at " << x << "," << y;
            }
    }
}

TEST_F(Images, PutImageCombinesByMode)
{
    struct Case {
        int mode;
        uint8_t want;  // screen 0b1010 with image 0b0110
    };
    // The two values hold all four pairings of a screen bit with an image bit, so the five modes
    // give five different results. NotPut ignores the screen and stores the inverted image: 0110
    // becomes 1001.
    for (auto [mode, want] :
         {Case{CopyPut, 0x6}, {XORPut, 0xC}, {OrPut, 0xE}, {AndPut, 0x2}, {NotPut, 0x9}}) {
        SetUp();
        const std::vector<uint8_t> px(6, 0x6);
        const auto image = video::encode_planar(3, 2, px);
        std::fill(fb.pixels.begin(), fb.pixels.end(), uint8_t{0xA});
        PutImage(4, 4, image, mode);
        EXPECT_EQ(fb.at(5, 5), want) << "mode " << mode;
        // The image covers x 4 to 6 and y 4 to 5. This pixel is just right of it and the next one
        // just below, and both must keep the background.
        EXPECT_EQ(fb.at(7, 5), 0xA) << "mode " << mode;
        EXPECT_EQ(fb.at(4, 6), 0xA) << "mode " << mode;
    }
}

TEST_F(Images, PutImageIsCutAtTheClipAndTheScreen)
{
    std::vector<uint8_t> px(10 * 6);
    // Values run from 1 to 15 and skip 0, so lit() counts every pixel that was drawn.
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(1 + i % 15);
    const auto image = video::encode_planar(10, 6, px);
    PutImage(-4, -2, image, CopyPut);  // hangs off the top-left of the screen
    // With 4 columns and 2 rows cut off, the screen's corner shows row 2, column 4 of the image.
    EXPECT_EQ(fb.at(0, 0), px[2 * 10 + 4]);
    EXPECT_EQ(fb.at(5, 3), px[5 * 10 + 9]);
    EXPECT_EQ(fb.at(6, 0), 0);
    EXPECT_EQ(fb.at(0, 4), 0);

    SetUp();
    PutImage(12, 9, image, CopyPut);  // off the bottom-right
    EXPECT_EQ(fb.at(15, 11), px[2 * 10 + 3]);
    EXPECT_EQ(lit(), 4 * 3);

    SetUp();
    SetViewPort(5, 3, 8, 5, true);
    // Positions are now screen coordinates while the clip stays, so the image lies at 0,0 and
    // shows only through x 5 to 8, y 3 to 5.
    ViewPortPatch();
    PutImage(0, 0, image, CopyPut);
    EXPECT_EQ(lit(), 4 * 3);
    EXPECT_EQ(fb.at(5, 3), px[3 * 10 + 5]);
}

TEST_F(Images, MalformedImagesDrawNothing)
{
    auto image = video::encode_planar(4, 4, std::vector<uint8_t>(16, 9));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"header only", {3, 0, 3, 0}},
        {"rows cut short", std::vector<uint8_t>(image.begin(), image.begin() + 10)},
        {"header claims more rows",
         [&] {
             auto b = image;
             // The height is stored less one, so 200 claims 201 rows where there are data for 4.
             b[2] = 200;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        PutImage(2, 2, c.bytes, CopyPut);
        EXPECT_EQ(lit(), 0) << c.what;
    }
    PutImage(2, 2, image, 7);  // no such mode
    EXPECT_EQ(lit(), 0) << "unknown mode";
}

TEST_F(Images, PixelsOffTheScreenReadAsZero)
{
    std::fill(fb.pixels.begin(), fb.pixels.end(), uint8_t{5});
    // Row -1 is wholly off the screen and row 0 starts with two columns off it, so only the last
    // two of the eight pixels are read from the screen.
    const auto image = GetImage(-2, -1, 1, 0);  // 4 x 2, the top-left 2 x 1 on the screen
    const auto px = video::decode_planar(image);
    ASSERT_TRUE(px.has_value());
    EXPECT_EQ(*px, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 5, 5}));
}

}  // namespace
