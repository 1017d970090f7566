#pragma once
// The range window (4), shared by every cartesian graph window: it edits a working copy of the
// served window's range record and copies each change back.
#include <optional>
#include <string_view>

#include "plot/frame.h"

namespace Scelta {

// The graph area of the window whose range the range window serves, as that window's redraw
// takes it; none for a window whose area is not known here.
std::optional<Math::Rettangolo> Area_Servita(int finestra);

// A graph window asks for the range window: it will serve that window, under the title given.
void Apri_Intervallo(int16_t finestra, std::string_view titolo);

// The units per pixel of the served window's area for the working copy's range; left as they
// are when the area is not known.
void Ricalcola_Unita();

}  // namespace Scelta
