#pragma once
// The display list: records packed without gaps, each a one-byte code followed by little-endian
// signed 16-bit values, in dots of the paper as it goes through the printer.
#include <cstddef>
#include <cstdint>
#include <span>

namespace GPrint {

inline constexpr uint8_t kDot = 0;            // x, y
inline constexpr uint8_t kLine = 1;           // x1, y1, x2, y2
inline constexpr uint8_t kPolyline = 2;       // n, then n times x, y (open)
inline constexpr uint8_t kRect = 3;           // x1, y1, x2, y2 (outline)
inline constexpr uint8_t kLineStyle = 4;      // the 16-bit dash pattern
inline constexpr uint8_t kPolyClear = 5;      // n, vertices: filled with paper
inline constexpr uint8_t kPolyInk = 6;        // n, vertices: filled with ink
inline constexpr uint8_t kTextBegin = 7;      // nothing
inline constexpr uint8_t kTextEnd = 8;        // nothing
inline constexpr uint8_t kArc = 9;            // centre x, y, start and end degrees, radius
inline constexpr uint8_t kClip = 10;          // x1, y1, x2, y2
inline constexpr uint8_t kPolyOutlined = 11;  // n, vertices: cleared inside, outline drawn

// The signed 16-bit value at the offset.
inline int16_t word_at(std::span<const uint8_t> list, std::size_t at)
{
    return static_cast<int16_t>(list[at] | (list[at + 1] << 8));
}

}  // namespace GPrint
