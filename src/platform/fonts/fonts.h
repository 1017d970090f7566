#pragma once
// The program's fonts: the 8x8 character table of the PC (code page 437) and the two stroked
// fonts, Small and SansSerif, as file images in the stroked-font format. All three are generated
// at build time from the fonts installed on the system.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace fonts {

// 256 characters of 8 bytes each, one byte per row from the top, bit 7 the leftmost pixel.
const std::array<uint8_t, 2048>& font8x8();

// Whole stroked-font file images, the 128-byte header block included.
std::span<const uint8_t> small_font_image();
std::span<const uint8_t> sansserif_font_image();

// A stroked-font image read in place: the image must outlive the font. open() checks everything
// a reader relies on, so the accessors never look outside the image.
class StrokedFont {
public:
    static std::optional<StrokedFont> open(std::span<const uint8_t> image);

    int first_char() const { return first_char_; }
    int num_chars() const { return num_chars_; }
    int top_of_capital() const { return top_of_capital_; }
    int base_line() const { return base_line_; }
    int bottom_descender() const { return bottom_descender_; }

    // True when the font holds c (from its first character to its last).
    bool has_char(uint8_t c) const { return c >= first_char_ && c < first_char_ + num_chars_; }
    // The advance width of c; 0 when the font has no such character.
    int char_width(uint8_t c) const;

    // Calls f(draw, x, y) for each move (draw false) and draw of c, x to the right and y up from
    // the baseline, until the end marker. Nothing for a character the font lacks.
    template <class F>
    void for_each_stroke(uint8_t c, F&& f) const
    {
        if (!has_char(c)) return;
        for (size_t at = stroke_start(c); at + 1 < image_.size(); at += 2) {
            const uint8_t b0 = image_[at];
            const uint8_t b1 = image_[at + 1];
            const bool op0 = (b0 & 0x80) != 0;
            const bool op1 = (b1 & 0x80) != 0;
            if (!op0 && !op1) return;
            if (!op0) continue;  // (0, 1): an operation the drawer skips
            f(op1, seven_bit(b0), seven_bit(b1));
        }
    }

private:
    static constexpr size_t kSignatureAt = 128;
    static constexpr size_t kOffsetTableAt = 144;

    static int seven_bit(uint8_t b) { return (b & 0x40) ? int(b & 0x7F) - 128 : int(b & 0x7F); }
    size_t stroke_start(uint8_t c) const;

    std::span<const uint8_t> image_;
    int first_char_ = 0;
    int num_chars_ = 0;
    int top_of_capital_ = 0;
    int base_line_ = 0;
    int bottom_descender_ = 0;
};

}  // namespace fonts
