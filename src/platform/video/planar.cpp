/*
 * Converts between row-major palette indices and images whose rows are split into four bit planes.
 * Encoder, decoder and single-pixel reader share one addressing rule: plane p of a row sits in
 * slot 3 - p, and x picks a byte and a bit within it. Decoding checks the header first, because
 * the pixel reader trusts its arguments.
 */
#include "platform/video/planar.h"

namespace video {

std::optional<PlanarHeader> read_planar_header(std::span<const uint8_t> image)
{
    if (image.size() < 4) return std::nullopt;
    // Sizes are stored less one, so neither can be 0: bytes 7F 02 give 0x27F + 1 = 640.
    const PlanarHeader h{(image[0] | image[1] << 8) + 1, (image[2] | image[3] << 8) + 1};
    // The spare bytes are not required here, and extra bytes are accepted.
    if (image.size() < planar_data_size(h.width, h.height)) return std::nullopt;
    return h;
}

std::vector<uint8_t> encode_planar(int width, int height, std::span<const uint8_t> pixels)
{
    std::vector<uint8_t> out(planar_image_size(width, height), 0);
    out[0] = static_cast<uint8_t>((width - 1) & 0xFF);
    out[1] = static_cast<uint8_t>((width - 1) >> 8);
    out[2] = static_cast<uint8_t>((height - 1) & 0xFF);
    out[3] = static_cast<uint8_t>((height - 1) >> 8);
    const int b = planar_row_bytes(width);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = &out[4 + static_cast<size_t>(y) * 4 * b];
        for (int x = 0; x < width; ++x) {
            const uint8_t c = pixels[static_cast<size_t>(y) * width + x] & 0x0F;
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
            // With width 16, colour 5 at x = 10 sets bit 0x20 in row[3] (plane 2) and row[7]
            // (plane 0).
            for (int plane = 3; plane >= 0; --plane)
                if (c & (1 << plane)) row[(3 - plane) * b + x / 8] |= bit;
        }
    }
    return out;
}

uint8_t planar_pixel(std::span<const uint8_t> image, int row_bytes, int x, int y)
{
    const uint8_t* row = &image[4 + static_cast<size_t>(y) * 4 * row_bytes];
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    uint8_t c = 0;
    for (int plane = 3; plane >= 0; --plane)
        if (row[(3 - plane) * row_bytes + x / 8] & bit) c |= static_cast<uint8_t>(1 << plane);
    return c;
}

std::optional<std::vector<uint8_t>> decode_planar(std::span<const uint8_t> image)
{
    const auto h = read_planar_header(image);
    if (!h) return std::nullopt;
    const int b = planar_row_bytes(h->width);
    std::vector<uint8_t> pixels(static_cast<size_t>(h->width) * h->height);
    for (int y = 0; y < h->height; ++y)
        for (int x = 0; x < h->width; ++x)
            pixels[static_cast<size_t>(y) * h->width + x] = planar_pixel(image, b, x, y);
    return pixels;
}

}  // namespace video
