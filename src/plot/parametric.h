#pragma once
// Parametric curves (x(k), y(k)): x is one of the six X texts (Funz_para, Fun_para), y the
// function its Associata names (Funzione, Fun), drawn in that function's colour over a
// cartesian frame whose grid step is the same on both axes.
#include "plot/state.h"

namespace Math {

// A point's offsets from the origin are kept within this many pixels.
inline constexpr Real kFuoriParametrico = 10000;

// Sets Umis_p from Visuale_p and the graph's height, Per_Parametriche (y from -Visuale_p to
// Visuale_p, x as wide as the graph makes it), widens Scala_p by tenths until its lines lie 16
// pixels apart (window 9's field 9 shows it), then draws the frame with Sfondo1 and the read-out
// box.
void Sfondo_Param(int X1, int Y1, int X2, int Y2);

// Curve n with y component function a (both 1..6) from T0 to T1 by Incr_p into the rectangle
// X1..X2 x Y1..Y2 that Sfondo_Param drew, in colour Andamento[a]. An undefined point breaks the
// curve. A segment is left out when both its ends are out: in the read-out box's corner (70 x 25
// at the top right) or at least half the graph's height away from the origin horizontally. A
// missing tree draws nothing.
void Grafico_Param(int X1, int Y1, int X2, int Y2, int a, int n);

// Every curve paired with a function of the table, both texts parsed again, into the graph being
// drawn (CX..CY1); a pair with an empty or unparseable text is skipped.
void Costruisci_Grafici_Para();

}  // namespace Math
