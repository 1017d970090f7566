#pragma once
// The results the analysis windows keep for the function they show (zeros, extremes, the
// derivative table, the integral, the tangent and normal), and what releases them. A result belongs
// to the text it was computed from: when the text under a window's flag changes without that window
// choosing it, the result goes as it goes when the window chooses another function.
#include <cstdint>

#include "plot/cartesian.h"

namespace Math {

// The zeros window's tables: every zero found, and the approximations of the two iterative
// methods.
void Rilascia_Zeri();
// The extremes, with their list window closed.
void Rilascia_Estremi();
// The derivative table, and the value at a point is no longer shown.
void Rilascia_Derivata();
// The integral: no longer shown, so that nothing is drawn from it until it is computed again.
void Rilascia_Integrale();
// The tangent and the normal: their equations emptied, and the tangent window's point field.
void Rilascia_Tangente();

// The text of function n (1..6) changes without the analysis windows choosing it: a seventh
// function moves the texts, a set is loaded, the Y function editor rewrites it. Every window
// whose flag is on function n drops its result (a list window showing it closes). Call it while
// the flags are still those the results were computed under.
void Testo_Cambiato(int n);
// The same for all six functions.
void Testi_Cambiati();

// Where a new function text goes: the first empty place; when all six are taken, the texts and
// trees of 2..6 move one place down (the flags stay with their places) and the text goes to 6.
// The results of the functions whose text changes are dropped first.
Posto_Nuovo Posto_Per_Nuova();

}  // namespace Math
