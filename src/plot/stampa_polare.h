#pragma once
// The printed polar graph. On paper a dot across and a dot down need not be
// equally long: lengths down are corrected by the page's aspect, so that the printed circles,
// rays and curves keep their shapes whatever the printer's resolutions.
#include <cstdint>

#include "print/drawer.h"

namespace Math {

// The polar frame in the page rectangle X..X1 x Y..Y1: the circle of radius Visuale fits the
// smaller side with 10 dots to spare on each; dashed circles every Scala with their radii, 16
// rays, the polar axis. Sets Umis, XoS and YoS (the pole, at the centre). A Visuale that is not
// positive prints the frame only; a Scala that is not positive prints no circles.
void Stampa_Sfondo_Pol(int64_t X, int64_t Y, int64_t X1, int64_t Y1, GPrint::TDrawer& d);

// Function n (1..6, the tree Fun[n]) as r = f(angle) from Teta0 to Teta1 by Incr around the pole
// the frame fixed; a radius beyond Visuale (an undefined one too) breaks the curve.
void Stampa_Grafico_Polare(int n, GPrint::TDrawer& d);

}  // namespace Math
