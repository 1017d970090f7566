#pragma once
// The relative maxima and minima of the function the max & min window shows: the search by sign
// changes of the numerical derivative, the marks on the graph, and the routines that build and
// redraw that window's graph.
#include "plot/frame.h"
#include "plot/state.h"

namespace Math {

// The work table of a search holds this many extremes; the search stops when it is full.
inline constexpr int kMassimoEstremi = 500;

// The max & min window's graph area: its rectangle less 5 on the left, 30 at the top, 55 on the
// right and 23 at the bottom.
Rettangolo Area_Estremi();

// Searches function n over Per_Estremi's x range for the points where its derivative changes
// sign: sampled every hundredth of the range, the step before each change searched again ten
// times finer, six times over. A point counts when it lies strictly inside the range, its value
// and the derivatives on both sides of it are defined, and it is not within about 0.001 of the
// point found just before it; a maximum when the derivative just left of it is positive. Each
// point is marked as it is found (when its value lies in the y range) with the mapping as the
// last graph drawn left it, and stored in Tmp_estre[1..N_E], which the caller allocates for
// kMassimoEstremi. A scan level ends where its step no longer moves x. Answers the number of
// evaluations of the function it made.
int Estremanti(int n);

// Discs of radius 2 in the next function's colour at the stored extremes Estre[1..N_E] that lie
// strictly inside Per_Estremi.
void Disegna_estremi(int n);

// The max & min window takes function n: drawn alone, with the extremes of the one before
// dropped and their list closed.
void Costruisci_Grafico_Estremi(int n);
// Redraws the window's graph with the marks of the stored extremes, and shows its x range in the
// range window's fields 5 and 6.
void Cambia_per_Estremi();

}  // namespace Math
