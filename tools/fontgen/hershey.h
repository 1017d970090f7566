#pragma once
// Glyphs of the Hershey fonts in their .jhf text form: per glyph a 5-character number, a
// 3-character count of coordinate pairs, then the pairs as letters offset from 'R'. The first
// pair is the left and right edge, " R" lifts the pen. y grows downwards; the baseline of the
// roman sets is at y = 9 and their capitals reach y = -12.
#include <string>
#include <string_view>
#include <vector>

#include "outcome.h"

namespace fontgen {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
};

using Stroke = std::vector<Point>;  // a polyline; one point alone is a dot

struct Glyph {
    int left = 0;
    int right = 0;
    std::vector<Stroke> strokes;
};

// All glyphs of a .jhf text in file order. Fails, naming the glyph, on a malformed record.
Outcome<std::vector<Glyph>> parse_jhf(std::string_view text);

// Reads and parses a .jhf file.
Outcome<std::vector<Glyph>> read_jhf(const std::string& path);

}  // namespace fontgen
