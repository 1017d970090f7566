#pragma once
// The program's data files built from pixel grids: icon files of fixed planar records and
// background pictures of a 27-byte prefix and one planar image.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "packers/grid.h"

namespace artwork {

inline constexpr GridSize small_icon_size{15, 15};
inline constexpr GridSize large_icon_size{32, 32};
inline constexpr size_t background_prefix_size = 27;
// The program reads the image part with a 16-bit count.
inline constexpr size_t max_background_image_size = 65535;

// Our own prefix; the program skips it unread.
inline constexpr std::array<uint8_t, background_prefix_size> background_prefix{
    'K', 'a', 'l', 'v', 'e', 'r', 'a', ' ', 'd', 'e',  's',  'k',  't', 'o',
    'p', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '\r', '\n', 0x1A, 0};

// One planar record per grid, in order.
std::vector<uint8_t> pack_icon_records(std::span<const PixelGrid> icons);

struct PackOutcome {
    std::vector<uint8_t> bytes;
    std::string error;  // empty when `bytes` holds the file
};

// The prefix and the planar image of a picture drawn with its top-left corner at (x, y), or an
// error when it leaves the screen or is too large for the program to read.
PackOutcome pack_background(const PixelGrid& picture, int x, int y);

// Writes through a temporary file renamed over `path`, so a failed write leaves the old file.
bool write_file_replacing(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace artwork
