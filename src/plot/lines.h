#pragma once
// The tangent and the normal of window 17 and the secant of window 18: each line is composed as
// the text of its equation, parsed into its tree slot (7 tangent, 8 normal, 9 secant) and drawn
// by Grafico like any function; a line too steep for that is a vertical segment shown as "X=...".
#include <string>

#include "plot/frame.h"
#include "plot/state.h"

namespace Math {

// The right-hand side of the line of slope m through (x0, y0), coefficients with 3 decimals:
// "2*(X-1)+1", "-(X+2.5)", "+3", "0".
std::string Equazione(Real m, Real x0, Real y0);
// A slope above 1E6 in magnitude is drawn as a vertical segment.
bool Retta_Ripida(Real m);

// Composes and draws the line of slope m through (x0, y0) in slot `slot` (7..9) and its colour,
// into the graph CX..CY1 with range r as Sfondo1 drew it last; answers the text shown.
std::string Traccia_Retta(Real m, Real x0, Real y0, int slot, const Dati_per_Grafico& r);
// The vertical segment of a steep line at x0 across the graph CX..CY1, in the frame's columns
// only; nothing when the mapping has no units per pixel.
void Segmento_Verticale(Real x0, int colore);

// The graph area of windows 17 and 18: the window's rectangle less 5, 30, 54 and 56.
Rettangolo Area_Tangente();
Rettangolo Area_Secante();

// The lines under the graph that hold the equations (with CX..CY1 of the window's graph), which
// clearing fills with the window colour and to which the texts are cut.
Rettangolo Riga_Tangente();
Rettangolo Riga_Normale();
Rettangolo Riga_Secante();
void Cancella_Riga(const Rettangolo& riga);
// An equation written at (x, y) in the default font and `colore`, cut to its line.
void Scrivi_Equazione(const std::string& testo, int x, int y, int colore, const Rettangolo& riga);

// The tangent and normal of function N_Funzione at the point typed (Stringa_Letta): Xt, Yt, both
// lines drawn and their equations written.
void Tan_Nor();
// The secant of function N_Funzione through Xs1 and Xs2 (which differ): Ys1, Ys2, the line and
// its equation.
void Secante();

// The window takes function n: its flag alone, parsed again, its area taken and the graph drawn.
void Costruisci_Grafico_Tangente(int n);
void Costruisci_Grafico_Secante(int n);
// The lines in force drawn into the window's graph drawn last (the graph itself already there).
void Disegna_Tangente();
void Disegna_Secante();
// Redraw the window's graph with the lines in force after its range moved; the range window's
// fields 5 and 6 show its x range.
void Cambia_Per_Tangente();
void Cambia_Per_Secante();

}  // namespace Math
