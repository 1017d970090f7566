#pragma once
// The 2D graph window (2): the graphs of the six functions Y = f(x), with zoom, panning, grid
// steps and the shared range window.
#include "plot/frame.h"

namespace Scelta {

// Window 2's graph area: its rectangle less 5 on the left, 30 at the top, 54 on the right and 43
// at the bottom.
Math::Rettangolo Area_Grafico_2d();
// The area taken again, then the frame, every active function and the read-out box.
void Ridisegna_Grafico_2d();

}  // namespace Scelta
