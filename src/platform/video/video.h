#pragma once
// The 640x480 16-colour screen: one palette index per pixel, the 16 palette registers that pick
// a DAC entry for each index, the 256-entry DAC of 6-bit levels, and the vertical retrace of a
// 60 Hz display. The hosts present `vga.screen` through the registers and the DAC whenever
// `vga.changes` moved.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace video {

inline constexpr int kWidth = 640, kHeight = 480;
inline constexpr int kColors = 16;

// Palette indices 0..15, row-major, top row first. Default-constructed it is the full screen.
struct Framebuffer {
    int width = kWidth;
    int height = kHeight;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t{kWidth} * kHeight, 0);

    Framebuffer() = default;
    Framebuffer(int width_px, int height_px);

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    uint8_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
};

// One DAC entry: red, green, blue levels 0..63.
struct Rgb6 {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

// Register -> DAC index of the 16-colour mode after a mode set.
inline constexpr std::array<uint8_t, kColors> kDefaultRegisters{0,  1,  2,  3,  4,  5,  20, 7,
                                                                56, 57, 58, 59, 60, 61, 62, 63};

// The DAC after a mode set: entries 0..63 hold the 64 colours of the rgbRGB scheme (so the
// default registers give black, blue, ..., brown at 20, ..., white at 63); 64..255 are black.
std::array<Rgb6, 256> default_dac();

struct State {
    Framebuffer screen;
    std::array<uint8_t, kColors> registers = kDefaultRegisters;
    std::array<Rgb6, 256> dac = default_dac();
    // True between entering the graphics mode and leaving it; the hosts hide the window while
    // the program is in text mode.
    bool graphics = false;
    // Moves on every change to the screen, the registers or the DAC.
    uint64_t changes = 0;
};

inline State vga;  // reset in tests with `vga = {};`

inline void mark_changed()
{
    ++vga.changes;
}

// Palette register writes (values 0..63 pick a DAC entry) and DAC writes and reads.
void set_register(int reg, uint8_t dac_index);
void set_dac(int index, Rgb6 colour);
Rgb6 dac(int index);

// 0xAARRGGBB of one DAC entry, each level v scaled to v * 255 / 63 rounded, alpha 0xFF.
uint32_t dac_rgba(Rgb6 colour);
// The 16 screen colours as they look now, through the registers and the DAC.
std::array<uint32_t, kColors> palette_rgba();

// Converts palette indices (low four bits used) to 0xAARRGGBB through the current registers and
// DAC; converts min(indices.size(), out.size()) pixels.
void to_rgba(std::span<const uint8_t> indices, std::span<uint32_t> out);
void to_rgba(const Framebuffer& fb, std::span<uint32_t> out);

// The vertical retrace of a 60 Hz display in host time: the first 1400 us of every 1/60 s frame
// (frames start at time 0).
inline constexpr uint64_t kRetraceUs = 1400;
bool in_vertical_retrace(uint64_t now_us);
// The start of the first retrace after now_us (strictly later), so a waiter can sleep until it.
uint64_t next_retrace_start_us(uint64_t now_us);

}  // namespace video
