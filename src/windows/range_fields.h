#pragma once
// The fields the polar and parametric range windows (6 and 9) share, and the zoom in of their
// graphs. A value that stays stored after its message is the program's own rule; a value the
// graph could not be drawn with is refused and the old one kept.
#include <cstdint>
#include <string_view>

#include "plot/state.h"

namespace Scelta {

// The value of the numeric field just read; a text that is no number reads as 0.
Math::Real Valore_Letto();

// A value that must be above 0: stored, or refused with the message and the focus back on field
// `campo` of window `finestra`; answers whether it was stored.
bool Nuovo_Positivo(Math::Real& valore, std::string_view messaggio, uint16_t finestra,
                    uint16_t campo);

// The first or the last value of a range, stored; when they then cross, "Value too high" (the
// first) or "Value too low" (the last) is reported for the field.
void Nuovo_Inizio(Math::Real& inizio, Math::Real fine, uint16_t finestra, uint16_t campo);
void Nuova_Fine(Math::Real inizio, Math::Real& fine, uint16_t finestra, uint16_t campo);

// A step: a negative one is taken as its size and the field shows the typed text without its
// first character; 0 is refused with "Increment cannot be zero".
void Nuovo_Incremento(Math::Real& incremento, uint16_t finestra, uint16_t campo);

// Zoom in: the visible size shrinks by one grid step while it stays beyond one step; otherwise
// nothing changes and the answer is false.
bool Riduci_Visuale(Math::Real& visuale, Math::Real scala);

}  // namespace Scelta
