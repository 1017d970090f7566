#pragma once
// The planar image layout of the 16-colour mode, as a byte format: a header of width - 1 and
// height - 1 (little-endian words), then per row four plane rows of ceil(width / 8) bytes in the
// order plane 3, 2, 1, 0, bit 7 the leftmost pixel. Buffers carry 2 spare bytes at the end, as
// the graphics library's ImageSize counts them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace video {

struct PlanarHeader {
    int width = 0;
    int height = 0;
};

// Bytes per plane row.
inline constexpr int planar_row_bytes(int width) { return (width + 7) / 8; }
// Bytes of header and rows, without the spare bytes.
inline constexpr size_t planar_data_size(int width, int height)
{
    return 4 + static_cast<size_t>(height) * 4 * planar_row_bytes(width);
}
// What ImageSize answers: the data plus the 2 spare bytes.
inline constexpr size_t planar_image_size(int width, int height)
{
    return planar_data_size(width, height) + 2;
}

// The header of an image, or nothing when the bytes are too short to hold the header and the rows
// it claims.
std::optional<PlanarHeader> read_planar_header(std::span<const uint8_t> image);

// Encodes width x height palette indices (row-major, low four bits used) into the layout, with
// the 2 spare bytes (zero) at the end.
std::vector<uint8_t> encode_planar(int width, int height, std::span<const uint8_t> pixels);

// Decodes an image into row-major palette indices; nothing when the image is malformed.
std::optional<std::vector<uint8_t>> decode_planar(std::span<const uint8_t> image);

// Colour of pixel (x, y) of a well-formed image (no bounds checks).
uint8_t planar_pixel(std::span<const uint8_t> image, int row_bytes, int x, int y);

}  // namespace video
