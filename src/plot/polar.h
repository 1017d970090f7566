#pragma once
// The polar graph: a frame of dashed circles every Scala and 16 rays around the pole, and the
// functions drawn as radii r = f(angle), the angle in radians from Teta0 to Teta1 by Incr.
#include "plot/state.h"

namespace Math {

// The frame draws no more circles than this, however close they lie.
inline constexpr int kCerchiMassimi = 10000;

// Draws the polar frame into X1..X2 x Y1..Y2, the graph being drawn (CX..CY1), and sets Umis (the
// circle of radius Visuale fits the smaller side with 10 pixels to spare on each), Xo, Yo (the
// pole, at the centre) and the read-out box.
void Sfondo_Pol(int X1, int Y1, int X2, int Y2);

// Function n (1..6, the tree Fun[n]) as r = f(angle) in colour Andamento[n] around the pole the
// frame fixed, cut at the graph CX..CY1. A radius beyond Visuale (an undefined one too) is not
// drawn and breaks the curve: the next point only moves the pen. A negative radius lies opposite
// its angle. A missing tree draws nothing.
void Grafico_Polare(int n);

// Every active function, each parsed again from its text; an empty or unparseable text is
// skipped.
void Costruisci_grafici_pol();

// Function n shown: active, parsed again and drawn; window 5's function field shows it in the
// angle, window 2's as it is; the function drawn last.
void Costruisci_Grafico_pol(int n);

}  // namespace Math
