/*
 * Reads a stroked-font image in place and answers questions about its characters. open() checks
 * the header fields, the table bounds and that every character's strokes reach an end marker; only
 * then does it hand out a font. char_width() and stroke_start() rest on those checks and index the
 * image without bounds tests of their own.
 */
#include "platform/fonts/fonts.h"

namespace fonts {
namespace {

uint16_t word_at(std::span<const uint8_t> image, size_t at)
{
    return static_cast<uint16_t>(image[at] | (image[at + 1] << 8));
}

int signed_at(std::span<const uint8_t> image, size_t at)
{
    return static_cast<int8_t>(image[at]);
}

// True when the strokes starting at `at` reach an end marker inside the image.
bool strokes_end_inside(std::span<const uint8_t> image, size_t at)
{
    for (; at + 1 < image.size(); at += 2)
        if ((image[at] & 0x80) == 0 && (image[at + 1] & 0x80) == 0) return true;
    return false;
}

}  // namespace

std::optional<StrokedFont> StrokedFont::open(std::span<const uint8_t> image)
{
    if (image.size() < kOffsetTableAt || image[kSignatureAt] != '+') return std::nullopt;
    StrokedFont font;
    font.image_ = image;
    font.num_chars_ = word_at(image, 129);
    font.first_char_ = image[132];
    font.top_of_capital_ = signed_at(image, 136);
    font.base_line_ = signed_at(image, 137);
    font.bottom_descender_ = signed_at(image, 138);
    const size_t n = static_cast<size_t>(font.num_chars_);
    // Codes are single bytes: first 32 with 224 characters ends at 255 and passes, 225 would not.
    if (n == 0 || font.first_char_ + n > 256) return std::nullopt;
    // The table holds n two-byte offsets and then n one-byte widths: with n = 2 the widths start
    // at 148 and the strokes at 150.
    const size_t strokes_at = kOffsetTableAt + 3 * n;
    if (strokes_at > image.size()) return std::nullopt;
    // The stroke offset field counts from the signature.
    if (kSignatureAt + word_at(image, 133) != strokes_at) return std::nullopt;
    for (size_t i = 0; i < n; ++i) {
        const size_t start = strokes_at + word_at(image, kOffsetTableAt + 2 * i);
        if (!strokes_end_inside(image, start)) return std::nullopt;
    }
    return font;
}

int StrokedFont::char_width(uint8_t c) const
{
    if (!has_char(c)) return 0;
    return image_[kOffsetTableAt + 2 * static_cast<size_t>(num_chars_) + (c - first_char_)];
}

// The caller must have checked has_char(c).
size_t StrokedFont::stroke_start(uint8_t c) const
{
    const size_t n = static_cast<size_t>(num_chars_);
    return kOffsetTableAt + 3 * n + word_at(image_, kOffsetTableAt + 2 * size_t(c - first_char_));
}

}  // namespace fonts
