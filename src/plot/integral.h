#pragma once
// The definite integral of window 7 by the rectangle, trapezium and Simpson rules over the
// function graph's x range, the graph of the integral function beside it, and the three results
// in the band below both.
#include "plot/frame.h"
#include "plot/state.h"

namespace Math {

// Window 7's whole area: its rectangle less 5 on the left, 45 at the top, 54 on the right and 23
// at the bottom.
Rettangolo Area_Integrale();
// Half and a third of an area's width, rounded.
int Meta(const Rettangolo& area);
int Terzo(const Rettangolo& area);
// The function graph in the left half of the area, above the band of the results.
Rettangolo Grafico_Funzione_Integrale(const Rettangolo& area);

// A block of the running sums for N_I sub-intervals, 1..N_I, every entry undefined until computed.
std::vector<Real> Nuova_Area();

// Computes AreaV, Area[1..N_I], Max and Min for function n over Per_Integrale's x range; false,
// and nothing changes, when N_I is below 1 or n has no tree. Each rule's loop ends after N_I + 1
// passes at most, however the range lies.
bool Calcola_Integrale(int n);

// The computation, then the integral function's graph and the three results in the area
// X1..X2 x Y1..Y2 (CX..CY1); false when nothing was computed.
bool Integrale(int X1, int Y1, int X2, int Y2, int n);
// The integral function's graph in the right half, from the stored Area, in function n's colour.
void Grafico_Integerale(int X1, int Y1, int X2, int Y2, int n);
// The three headings and results. The positions are worked out in Xo and Yo, which no longer
// hold the graph's origin afterwards.
void Scrivi_Valori(int X1, int Y1, int X2, int Y2);

// Window 7 takes function n: its flag alone, parsed again, drawn on the left; a shown integral
// is erased.
void Costruisci_Grafico_int(int n);
// The three result cells of the area cleared to black.
void Pulisci_Valori(const Rettangolo& area);
// Erases the results and the integral graph (with the layout CX..CY1 as it stands) and clears
// Inte.
void Ripristina_Integrale();

}  // namespace Math
