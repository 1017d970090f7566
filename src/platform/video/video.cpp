/*
 * Turns palette indices into 32-bit colours and computes retrace times. An index picks a register,
 * the register a DAC entry, and the entry's 6-bit levels are widened to eight bits. Register and
 * DAC writes change the shared state and move its change counter, while the retrace functions
 * depend only on the time passed in.
 */
#include "platform/video/video.h"

#include <algorithm>

namespace video {

Framebuffer::Framebuffer(int width_px, int height_px)
    : width(std::max(width_px, 0)),
      height(std::max(height_px, 0)),
      pixels(size_t(width) * size_t(height), 0)
{
}

std::array<Rgb6, 256> default_dac()
{
    // Bits 0..2 give two thirds of blue, green, red; bits 3..5 the remaining third.
    std::array<Rgb6, 256> dac{};
    for (int i = 0; i < 64; ++i) {
        // Entry 20 is binary 010100: bit 2 gives red 42, bit 4 gives green 21, blue stays 0, which
        // is brown.
        const auto level = [i](int high_bit, int low_bit) {
            return static_cast<uint8_t>(((i >> high_bit) & 1) * 42 + ((i >> low_bit) & 1) * 21);
        };
        dac[i] = {level(2, 5), level(1, 4), level(0, 3)};
    }
    return dac;
}

void set_register(int reg, uint8_t dac_index)
{
    // Register numbers wrap, so 17 writes register 1.
    vga.registers[size_t(reg) & 15] = dac_index & 63;
    mark_changed();
}

void set_dac(int index, Rgb6 colour)
{
    vga.dac[size_t(index) & 255] = {uint8_t(colour.r & 63), uint8_t(colour.g & 63),
                                    uint8_t(colour.b & 63)};
    mark_changed();
}

Rgb6 dac(int index)
{
    return vga.dac[size_t(index) & 255];
}

uint32_t dac_rgba(Rgb6 colour)
{
    // Adding 31, half the divisor, rounds to nearest: level 42 gives 10741 / 63 = 170.
    const auto eight = [](uint8_t v) { return uint32_t((v & 63) * 255 + 31) / 63; };
    return 0xFF000000u | eight(colour.r) << 16 | eight(colour.g) << 8 | eight(colour.b);
}

std::array<uint32_t, kColors> palette_rgba()
{
    std::array<uint32_t, kColors> out{};
    for (int i = 0; i < kColors; ++i) out[i] = dac_rgba(vga.dac[vga.registers[i]]);
    return out;
}

void to_rgba(std::span<const uint8_t> indices, std::span<uint32_t> out)
{
    const auto lut = palette_rgba();
    // Two pixels per look-up: the table of all 256 pairs is small next to a frame.
    std::array<uint64_t, 256> pairs;
    // The low half holds the first pixel's colour, matching the index built in the loop below.
    for (int i = 0; i < 256; ++i) pairs[i] = lut[i & 15] | uint64_t(lut[i >> 4]) << 32;
    const size_t n = std::min(indices.size(), out.size());
    const uint8_t* in = indices.data();
    uint32_t* to = out.data();
    size_t i = 0;
    for (; i + 1 < n; i += 2) {
        const uint64_t two = pairs[(in[i] & 15) | (in[i + 1] & 15) << 4];
        to[i] = uint32_t(two);
        to[i + 1] = uint32_t(two >> 32);
    }
    if (i < n) to[i] = lut[in[i] & 15];
}

void to_rgba(const Framebuffer& fb, std::span<uint32_t> out)
{
    to_rgba(fb.pixels, out);
}

namespace {
// One frame is 1/60 s: frame k starts at k * 1000000 / 60 us, exactly, in sixtieths.
constexpr uint64_t kSixtiethsPerSecond = 1'000'000;
uint64_t frame_of(uint64_t now_us)
{
    return now_us * 60 / kSixtiethsPerSecond;
}
uint64_t frame_start_us(uint64_t frame)
{
    // Rounded up so that the result already lies in its frame: frame 1 starts at 16667, since
    // frame_of(16666) is still 0.
    return (frame * kSixtiethsPerSecond + 59) / 60;
}
}  // namespace

bool in_vertical_retrace(uint64_t now_us)
{
    return now_us - frame_start_us(frame_of(now_us)) < kRetraceUs;
}

uint64_t next_retrace_start_us(uint64_t now_us)
{
    return frame_start_us(frame_of(now_us) + 1);
}

}  // namespace video
