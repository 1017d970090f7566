/*
 * Follows a pixel from its colour index through a palette register to a DAC entry of six-bit
 * levels, and from there to a 32-bit colour. Registers, DAC, screen and change counter all live in
 * the global video::vga, which the fixture resets before each test. The retrace functions stand
 * apart from that state: they work out their answer from the microsecond time they are given.
 */
#include "platform/video/video.h"

#include <gtest/gtest.h>

namespace {

class Video : public ::testing::Test {
protected:
    // Some tests rewrite registers and DAC entries, so without this reset the results would depend
    // on the order in which tests run.
    void SetUp() override { video::vga = {}; }
};

TEST_F(Video, TheScreenIs640By480AndBlack)
{
    const video::Framebuffer& fb = video::vga.screen;
    EXPECT_EQ(fb.width, video::kWidth);
    EXPECT_EQ(fb.height, video::kHeight);
    ASSERT_EQ(fb.pixels.size(), 640u * 480u);
    EXPECT_EQ(std::count(fb.pixels.begin(), fb.pixels.end(), 0), 640 * 480);
    const video::Framebuffer small(9, 3);
    EXPECT_EQ(small.pixels.size(), 27u);
}

TEST_F(Video, DefaultPaletteGivesTheSixteenColoursOfTheMode)
{
    struct Case {
        int colour;
        video::Rgb6 want;
    };
    for (auto [colour, want] : {Case{0, {0, 0, 0}},
                                {1, {0, 0, 42}},
                                {2, {0, 42, 0}},
                                {3, {0, 42, 42}},
                                {4, {42, 0, 0}},
                                {5, {42, 0, 42}},
                                {6, {42, 21, 0}},
                                {7, {42, 42, 42}},
                                {8, {21, 21, 21}},
                                {9, {21, 21, 63}},
                                {10, {21, 63, 21}},
                                {11, {21, 63, 63}},
                                {12, {63, 21, 21}},
                                {13, {63, 21, 63}},
                                {14, {63, 63, 21}},
                                {15, {63, 63, 63}}}) {
        // The lookup takes two steps, since a register holds the number of a DAC entry and not a
        // colour. Colour 6 breaks the pattern of its neighbours: its green is 21 instead of 42,
        // which makes it brown.
        const video::Rgb6 got = video::dac(video::vga.registers[colour]);
        EXPECT_EQ(got, want) << "colour " << colour << " got " << int(got.r) << "," << int(got.g)
                             << "," << int(got.b);
    }
}

TEST_F(Video, SixBitLevelsScaleToEightBitsRounded)
{
    struct Case {
        video::Rgb6 in;
        uint32_t want;
    };
    // The result is packed as alpha, red, green, blue from the top byte down, with alpha always
    // full. A level is multiplied by 255 / 63 and rounded: 32 gives 129.5 and so 0x82, and 62
    // gives 250.95 and so 0xFB, where truncation would give 0x81 and 0xFA.
    for (auto [in, want] : {Case{{0, 0, 0}, 0xFF000000u},
                            {{63, 63, 63}, 0xFFFFFFFFu},
                            {{42, 21, 0}, 0xFFAA5500u},
                            {{1, 32, 62}, 0xFF0482FBu}})
        EXPECT_EQ(video::dac_rgba(in), want) << int(in.r) << "," << int(in.g) << "," << int(in.b);
}

TEST_F(Video, ConversionGoesThroughRegistersAndDac)
{
    video::Framebuffer fb(4, 1);
    fb.pixels = {0, 6, 15, 0x1F};  // high bits of an index are ignored
    std::vector<uint32_t> out(4);
    video::to_rgba(fb, out);
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFF000000u, 0xFFAA5500u, 0xFFFFFFFFu, 0xFFFFFFFFu}));

    // The counter must grow with palette changes as well as with drawing, because these calls
    // leave the pixel bytes untouched.
    const uint64_t before = video::vga.changes;
    video::set_register(15, 1);            // white now shows DAC entry 1
    video::set_dac(1, {63, 0, 0});         // which is bright red
    // 0x40 | 10 is 74; masked to six bits it is 10 again, which the check of out[0] relies on.
    video::set_dac(0, {0x40 | 10, 0, 0});  // levels keep 6 bits
    EXPECT_GT(video::vga.changes, before);
    video::to_rgba(fb, out);
    EXPECT_EQ(out[2], 0xFFFF0000u);
    EXPECT_EQ(out[0], video::dac_rgba({10, 0, 0}));
    EXPECT_EQ(video::palette_rgba()[15], 0xFFFF0000u);

    // Two places for four pixels: the conversion must stop at the shorter side. Index 6 was not
    // affected by the changes above, so it is still brown.
    std::vector<uint32_t> shorter(2, 7);
    video::to_rgba(fb, shorter);  // converts only what fits
    EXPECT_EQ(shorter[1], 0xFFAA5500u);
}

TEST_F(Video, RetraceIsTheFirst1400UsOfEverySixtiethOfASecond)
{
    struct Case {
        uint64_t now_us;
        bool in_retrace;
        uint64_t next_us;
    };
    // A sixtieth of a second is 16666.67 us, so starts are rounded up from the exact multiple:
    // 16667, then 33334, and exactly 1'000'000 for the sixtieth. Adding 16667 repeatedly would
    // drift away from that. The next start is strictly later than now, so time 0 gives 16667 and
    // not 0.
    for (auto [now, in, next] : {Case{0, true, 16667},
                                 {1399, true, 16667},
                                 {1400, false, 16667},
                                 {16666, false, 16667},
                                 {16667, true, 33334},
                                 {16667 + 1399, true, 33334},
                                 {16667 + 1400, false, 33334},
                                 {999'999, false, 1'000'000},
                                 {1'000'000, true, 1'016'667}}) {
        EXPECT_EQ(video::in_vertical_retrace(now), in) << now;
        EXPECT_EQ(video::next_retrace_start_us(now), next) << now;
    }
}

}  // namespace
