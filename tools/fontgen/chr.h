#pragma once
// Writing stroked-font file images: a 128-byte header block, then at 128 the "+" signature, the
// character count, first character, stroke offset and the three heights, at 144 the offset
// table, the width table and the stroke data. Strokes are two bytes, each an operation bit
// (bit 7) and a 7-bit two's-complement coordinate; (1,0) moves, (1,1) draws, (0,0) ends.
#include <cstdint>
#include <string>
#include <vector>

#include "hershey.h"
#include "outcome.h"

namespace fontgen {

// One character in font units: x right, y up from the baseline.
struct CharStrokes {
    int width = 0;
    std::vector<Stroke> strokes;  // a single-point stroke is a dot
};

struct ChrFont {
    std::string name;         // four letters, stored in the header block
    std::string description;  // the header block's text
    int first_char = 32;
    int top_of_capital = 0;
    int bottom_descender = 0;
    std::vector<CharStrokes> chars;  // first_char, first_char + 1, ...
};

inline constexpr int kMinCoordinate = -64;
inline constexpr int kMaxCoordinate = 63;

// The file image; fails, naming the character, when a coordinate or width does not fit.
Outcome<std::vector<uint8_t>> write_chr(const ChrFont& font);

}  // namespace fontgen
