#pragma once
// The printed page of each graph window, and its print command: a new print job, the title and
// the window's graphs drawn on its page, the page sent. While a background job runs, or when
// the job cannot be prepared (the error window says why), nothing is drawn.
#include "print/drawer.h"

namespace Math {

// A page: the title band and the window's graphs.
using Pagina = void (*)(GPrint::TDrawer& d);

// The 2D graph (window 2): every active function over the whole page with Per_Grafico.
void Pagina_Grafico_2d(GPrint::TDrawer& d);
// The 3D surface (window 13) over the whole page.
void Pagina_Grafico_3d(GPrint::TDrawer& d);
// The polar graph (window 5): the frame and every active function over the whole page.
void Pagina_Polare(GPrint::TDrawer& d);
// The parametric graph (window 8): the frame and every curve paired with a function.
// The derivative window (16): its function on the left half, the derivative function's graph on
// the right, with its curve once computed.
void Pagina_Derivata(GPrint::TDrawer& d);
// The zeros window (19): its function and the bars of the zeros found by the full search.
void Pagina_Zeri(GPrint::TDrawer& d);
// The max & min window (22): its function and the bars of the extremes found.
void Pagina_Estremi(GPrint::TDrawer& d);
// The tangent window (17): its function with the tangent and the normal in force.
void Pagina_Tangente(GPrint::TDrawer& d);
// The secant window (18): its function with the secant in force.
void Pagina_Secante(GPrint::TDrawer& d);
// The integral window (7): its function on the left half; on the right the integral function's
// graph over the same x range, with its curve only while an integral is shown (before one is
// computed, or after the range moved, the frame alone).
void Pagina_Integrale(GPrint::TDrawer& d);

// Prepares a job, draws the page on it and sends it.
void Stampa_Pagina(Pagina pagina);

// Window 13's print: a grid of more than 3000 points is refused with "Graph too complex for
// printing. Decrease grid size".
void Stampa_Grafico_3d();

}  // namespace Math
