#pragma once
// What the two list windows share (28, the extremes; 33, the zeros): the list area, the white box
// with the line under its headings, the walk over the rows that fit, and the printed report.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

// The printed report: lines of code page 437 characters framed by double lines.
inline constexpr char kVerticale = '\xBA';
inline constexpr char kAltoSinistra = '\xC9', kAltoDestra = '\xBB', kAltoGiunto = '\xCB';
inline constexpr char kMezzoSinistra = '\xCC', kMezzoDestra = '\xB9', kMezzoGiunto = '\xCE';
inline constexpr char kBassoSinistra = '\xC8', kBassoDestra = '\xBC', kBassoGiunto = '\xCA';

// A text cut or filled with blanks to n characters.
std::string Campo(std::string_view testo, std::size_t n);

// A border line: the left corner, runs of that many double lines with a joint between each two,
// the right corner.
std::string Bordo(char sinistra, std::initializer_list<int> tratti, char giunto, char destra);

// Sends a report to the text printer of the printing options, each line ended by CR LF: while a
// background job runs, "Background printing active" instead; "Printing error" when the device
// fails.
void Stampa_Rapporto(const std::vector<std::string>& righe);

}  // namespace Scelta
