#pragma once
// STesto: the formatted-text writer behind every static text.
#include <cstdint>
#include <string_view>

namespace STesto {

struct State {
    int Scost_X1 = 0, Scost_Y1 = 0;  // the origin of the text being written
};

inline State st;  // reset in tests with `st = {};`

// Clears the rectangle and lays the text out word by word, with its inline commands; answers
// the pen's final Y.
int Ste_Put_Text(int X, int Y, int X1, int Y1, uint8_t text_colour, uint8_t background,
                 std::string_view text, uint16_t unused = 0);

}  // namespace STesto
