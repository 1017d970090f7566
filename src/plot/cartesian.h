#pragma once
// Cartesian curves y = f(x) drawn into a frame that Sfondo1 has just drawn, one sample per pixel
// column; the entry points that build the 2D graph and the zeros window's graph; and the marks
// of the zeros on the x axis.
#include "plot/frame.h"
#include "plot/state.h"

namespace Math {

// Rows of a curve are kept within this many pixels of the graph.
inline constexpr int kFuoriGrafico = 10000;

// Draws function n (1..9, the tree Fun[n]) in colour Andamento[n] into the rectangle X1..X2 x
// Y1..Y2 that Sfondo1 was given for the same range: x starts at EstremoInfX and advances by
// UmisX a column; the curve breaks after an undefined value, and a segment whose two ends lie
// above screen row 0 or below Y2 is left out. A missing tree draws nothing.
void Grafico(int X1, int Y1, int X2, int Y2, int n, const Dati_per_Grafico& range);

// Every active function of the 2D graph, 1 to 6, into CX..CY1 with Per_Grafico, from the trees as
// they are.
void Costruisci_grafici();
// Function n shown in the 2D graph: active, parsed again into Fun[n] (a message goes to Errore),
// drawn into CX..CY1, and the function drawn last.
void Costruisci_Grafico(int n);
// Clears Attiva of all six functions; true when one was set.
bool Nascondi_Funzioni();
// The text just typed (Stringa_Letta) becomes function n's, which no window shows any more; when
// it was the one drawn last, window 2's function field takes the nearest active function below.
void disattiva_stringa(int n);
// The text just typed becomes parametric entry n's x component, paired with no function.
void Disattiva_para(int n);

// Where a new function goes: the first place whose text is empty; when all six hold one, the
// texts and trees of 2..6 move one place down (whatever else an entry holds stays with its
// place) and 6, emptied, is the place.
struct Posto_Nuovo {
    int n = 0;
    bool spostate = false;  // the others moved down
};
Posto_Nuovo Posto_Per_Funzione();       // Funzione and Fun
Posto_Nuovo Posto_Per_Funzione_para();  // Funz_para and Fun_para
// The editor's fields after a function was stored at n: field n + 4 of window 3 (Funzione) or
// 11 (Funz_para), all six when n is 6, since the others moved.
void Riscrivi_Editor(uint16_t finestra, int n);

// The zeros window's graph area.
Rettangolo Area_Zeri();
// The zeros window takes function n: drawn alone, and the zeros of the one before dropped.
void Costruisci_Grafico_zer(int n);
// Redraws the zeros window's graph with the marks of its method, and shows its x range in the
// range window's fields 5 and 6.
void Cambia_per_Zeri();

// Discs of radius 2 in the next function's colour on the x axis, where the zeros lie strictly
// inside Per_Zeri and the axis is inside it: every zero found, or the result of the tangent or
// the secant method.
void Disegna_Zeri(int n);
void Disegna_Zero_Tan(int n);
void Disegna_Zero_Sec(int n);

}  // namespace Math
