#pragma once
// The numerical derivative, the table of 200 derivative values behind the derivative window's
// second graph, its drawing, and the routines that build and redraw that window's graphs.
#include <string>

#include "plot/frame.h"
#include "plot/state.h"

namespace Math {

// The derivative of function n (the tree Fun[n]) at x: the five-point central difference
// (f(x-2h) - 8f(x-h) + 8f(x+h) - f(x+2h)) / 12h with h = 1E-5, through the guarded operators, so
// an undefined neighbour makes it BigValue.
Real Derivata(Real x, int n);

// The derivative window's working area: its rectangle less 5 on the left, 45 at the top and 43
// at the bottom. The function graph takes its left part, the derivative graph its right part.
Rettangolo Area_Derivata();
Rettangolo Area_Funzione_Derivata(const Rettangolo& area);
Rettangolo Area_Grafico_Derivata(const Rettangolo& area);

// Samples the derivative of function n at 200 points of Per_Deri's x range into Deriva[1..200]
// (the last one a step short of EstremoSupX), then draws it with Disegna_Derivata. The area is
// the working area.
void Calcolo_Derivata(int X1, int Y1, int X2, int Y2, int n);
// The derivative graph's frame with Per_Deri and the table Deriva as a curve in function n's
// colour, drawn as Grafico draws its samples; a table not computed draws no curve.
void Disegna_Derivata(int X1, int Y1, int X2, int Y2, int n);

// The derivative window takes function n: drawn alone in the function graph, with the value at
// a point erased and the derivative graph of the one before dropped and cleared.
void Costruisci_Grafico_der(int n);
// Redraws the function graph after its range moved, and shows its x range in the range
// window's fields 5 and 6. The derivative graph is left alone.
void Cambia_Per_Derivata();

// How a derivative is shown: "+∞" above 1E12, "-∞" below -1E14, else 12 decimals.
std::string Testo_Derivata(Real valore);

}  // namespace Math
