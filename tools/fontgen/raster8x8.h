#pragma once
// The 8x8 character table, rasterised from a TrueType font whose outlines are 8x8 pixel cells.
#include <array>
#include <cstdint>
#include <string>

#include "outcome.h"

namespace fontgen {

using Table8x8 = std::array<uint8_t, 2048>;

// 256 glyphs of 8 rows, top row first, bit 7 the leftmost pixel, in CP437 order. Fails when the
// file cannot be read or lacks a glyph of the set.
Outcome<Table8x8> rasterise_8x8(const std::string& ttf_path);

}  // namespace fontgen
