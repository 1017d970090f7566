#pragma once
// What the cartesian graph windows of the analyses share: the frame their window command draws,
// their pans and zooms, and a function typed into their function field.
#include <functional>
#include <optional>
#include <string_view>

#include "plot/frame.h"
#include "plot/state.h"

namespace Scelta {

// A graph window's drawing begins: its area taken, the units per pixel of the area for the range,
// the steps widened where their lines would crowd (shown by the range window while it serves
// `finestra`), and the frame.
void Cornice_Grafico(const Math::Rettangolo& area, Math::Dati_per_Grafico& range, int finestra);

// The pans of a graph window whose commands end in `suffisso` ("sin t", "des t", "su t",
// "giu t"): each moves the range by one step and redraws with `ridisegna`.
void Sposta_Grafico(std::string_view command, std::string_view suffisso,
                    Math::Dati_per_Grafico& range, void (*ridisegna)());
// The pans and also the zooms ("zoom in t", "zoom out t"): a zoom in that would leave a range
// empty changes nothing, a zoom out widens crowded steps first.
void Sposta_Zoom(std::string_view command, std::string_view suffisso, Math::Dati_per_Grafico& range,
                 int finestra, void (*ridisegna)());

// Function n chosen with a selector of window `finestra`: one without a text changes nothing
// (false); otherwise the window takes it (`costruisci`) and its field `campo` shows the text.
bool Funzione_Scelta(int n, uint16_t finestra, uint16_t campo, void (*costruisci)(int));

// The point typed into field `campo` of window `finestra` on function n, the one the window
// shows: nothing when the text is empty or no function is shown (n = 0), and nothing but the
// message "The point is over the domain" where the function is undefined (either marker).
std::optional<Math::Real> Punto_Nel_Dominio(uint16_t finestra, uint16_t campo, int n);

// A function typed into field `campo` of window `finestra`: when the text is not empty and parses
// (else the parser's message, with the focus back to the field), it is stored where a new
// function goes, the window takes it (`costruisci`, with its place) and then window 3 shows it;
// answers its place, 0 when nothing was stored.
int Funzione_Digitata(uint16_t finestra, uint16_t campo,
                      const std::function<void(int)>& costruisci);

}  // namespace Scelta
