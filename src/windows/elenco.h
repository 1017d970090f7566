#pragma once
// What the two list windows share (28, the extremes; 33, the zeros): the list area, the white box
// with the line under its headings, and the walk over the rows that fit.
#include <cstdint>

#include "plot/frame.h"

namespace Scelta {

// The list area: the window's rectangle less 10 on the left, 36 at the top, 40 on the right and
// 32 at the bottom.
Math::Rettangolo Area_Elenco(uint16_t finestra);

// A black frame on the area, white inside, and in the global text colour the line under the
// headings (CY + 30, from CX + 10 to CX1 - 10); the text is the default font, left and top.
void Cornice_Elenco(const Math::Rettangolo& area);

// Calls riga(I, y) for the rows from element `primo` (1 when it is below 1) to `voci`, the first
// at CY + 35 and each 20 pixels lower, while the next one still lies 10 pixels above the bottom.
template <class Riga>
void Righe_Elenco(const Math::Rettangolo& area, int primo, int voci, Riga&& riga)
{
    for (int I = primo < 1 ? 1 : primo, y = area.Y + 35; I <= voci; ++I, y += 20) {
        riga(I, y);
        if (y + 20 > area.Y1 - 10) break;
    }
}

}  // namespace Scelta
