#pragma once
// The range records of the graph windows: which record a window draws with, the copy back from
// the range window's working copy, and the grid steps widened until their lines stand apart.
#include <cstdint>

#include "plot/frame.h"
#include "plot/state.h"

namespace Math {

// The range record of graph window `finestra` (2, 7, 16, 17, 18, 19, 22, and 216 for the
// derivative function's graph); nullptr for any other number.
Dati_per_Grafico* Per_Finestra(int finestra);

// Copies Per_Generale into the record of the window Finestra_Chiamante names; any other value
// copies nothing. A new x range for the derivative function's graph drops its cached table first.
void Modifica_Dati_Per_Grafico();

// The units per pixel (UmisX, UmisY) of a graph area for a range.
void Unita_Per_Area(const Rettangolo& area, const Dati_per_Grafico& range);

// The range window's fields 5 and 6 show the x range (4 decimals).
void Mostra_Intervallo_X(const Dati_per_Grafico& range);

// A pan: both x bounds moved by dx, both y bounds by dy.
void Sposta(Dati_per_Grafico& range, Real dx, Real dy);
// Zoom in: each bound one step inward. When either range would be empty or inverted nothing
// changes and the answer is false.
bool Restringi(Dati_per_Grafico& range);
// Zoom out: each bound one step outward.
void Allarga(Dati_per_Grafico& range);

// Grid lines closer than this many pixels are spread by widening the step.
inline constexpr Real kSpaziaturaMinima = 16;

// Widens each step by a tenth at a time until its lines lie at least 16 pixels apart with the
// units per pixel as they stand (UmisX, UmisY). A step is widened only while it and its units per
// pixel are positive and finite, and while the widening changes it. When a step changed and
// window and both fields are given, the fields show the new steps (4 decimals).
void Adegua_Scale(Dati_per_Grafico& range, uint16_t finestra, uint16_t campo_x, uint16_t campo_y);
// Adegua_Scale for graph window `finestra`: the range window's step fields show the new steps
// while it serves that window.
void Adegua_Scale_Servita(Dati_per_Grafico& range, int finestra);

// One step widened the same way, for graphs with a single step (polar and parametric): a step
// or units per pixel that is not positive and finite leaves the step as it is.
Real Scala_Spaziata(Real scala, Real umis);

}  // namespace Math
