#pragma once
// Reading 8x8 text back from the screen: how many pixels of `text`, written at (x, y) in the 8x8
// font, differ from ink where the glyph is set and from paper elsewhere.
#include <cstdint>
#include <string_view>

#include "platform/bgi/bgi.h"
#include "platform/fonts/fonts.h"

inline int text_mismatches(int x, int y, std::string_view text, int ink, int paper)
{
    const auto& font = fonts::font8x8();
    int wrong = 0;
    for (int k = 0; k < int(text.size()); ++k)
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const bool set = font[uint8_t(text[k]) * 8 + row] & (0x80 >> col);
                wrong += bgi::GetPixel(x + 8 * k + col, y + row) != (set ? ink : paper);
            }
    return wrong;
}
