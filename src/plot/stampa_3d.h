#pragma once
// The printed 3D surface: the cells of the computed surface (plot.Superficie) as contoured
// polygons printed back to front, each hiding those before it, framed by the page rectangle.
#include <cstdint>

#include "print/drawer.h"

namespace Math {

// The surface in the page rectangle X..X1 x Y..Y1, mapped from the box Yinf..Ysup (across) and
// Zinf..Zsup (down) as window 13 maps it on the screen; a box with an empty span prints the
// frame only. Answers the number of cells printed.
int Stampa_Superficie(int64_t X, int64_t Y, int64_t X1, int64_t Y1, GPrint::TDrawer& d);

}  // namespace Math
