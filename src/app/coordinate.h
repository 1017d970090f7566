#pragma once
// The coordinate read-out of the 2D, polar and parametric graphs: the function coordinates under
// the pointer, written into the box at the graph's top right after every movement.
#include <string>

#include "plot/frame.h"

namespace Kalvera {

// The graph area of windows 2, 5 and 8 for the read-out (and, 56 rather than 43 from the bottom,
// of windows 17 and 18 for picking): the window's rectangle less 5, 30, 54 and `basso`.
Math::Rettangolo Area_Lettura(uint16_t finestra, int basso = 43);
// The pointer lies strictly inside the area.
bool Dentro(const Math::Rettangolo& area, int x, int y);

// The polar read-out of a point (x, y) of the plane: its angle, from 0 on the positive x axis
// counterclockwise, in whole degrees with the degree sign or in radians with 2 decimals, " Indet"
// on the pole; and its radius with 2 decimals.
struct Testi_Coordinate {
    std::string CoordX, CoordY;
};
Testi_Coordinate Coordinate_Polari(Math::Real x, Math::Real y, bool radianti);

// Writes the read-out of the active window when it is 2, 5 or 8: the coordinates while the
// pointer is inside its graph, " Out" once when it has left.
void Scrivi_Coordinate();

}  // namespace Kalvera
