#pragma once
// Code page 437, the PC's character set, as Unicode code points.
#include <array>

namespace fontgen {

// Code point of each CP437 code. Codes 0x00-0x1F and 0x7F are the PC's graphic symbols; 0x00 maps
// to 0, which stands for the blank cell.
extern const std::array<char32_t, 256> cp437_to_unicode;

}  // namespace fontgen
