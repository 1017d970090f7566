#pragma once
// Cartesian curves y = f(x) drawn into a frame that Sfondo1 has just drawn, one sample per pixel
// column; the entry points that build the 2D graph and the zeros window's graph; and the marks
// of the zeros on the x axis.
#include "plot/frame.h"
#include "plot/state.h"

namespace Math {

// The screen column Xo + [x / UmisX] of x, and the row Yo - [p] of a point p pixels above the x
// axis, as Posizione adds them.
int64_t Colonna(Real x);
int64_t Riga(Real p);
// The column of a table's sample at x, as the derivative and the integral function draw theirs:
// [Xo + x / UmisX] (rounded as a whole, unlike Colonna), held near the graph X1..X2.
int Colonna_Campione(Real x, int X1, int X2);
// A filled disc (a pie slice from 0 to 360 degrees) of radius `raggio` in `colore` at (x, y),
// each coordinate held near the graph being drawn (CX..CX1, CY..CY1).
void Disco(int64_t x, int64_t y, int raggio, int colore);

// A curve drawn one sample at a time as Grafico draws its columns, in `colore`, clipped to the
// inside of X1..X2 x Y1..Y2 (the clip region is given back when the pen goes), with the mapping
// Sfondo1 left (Yo, UmisY): an undefined value breaks the curve, a segment whose two ends both
// lie above screen row 0 or below Y2 is left out, and rows are kept within kFuoriGrafico of the
// graph.
class Penna {
public:
    Penna(int X1, int Y1, int X2, int Y2, int colore);
    ~Penna();
    Penna(const Penna&) = delete;
    Penna& operator=(const Penna&) = delete;
    // False when the inside lies outside the clip region: nothing would show.
    bool Visibile() const { return visibile_; }
    void Campione(int colonna, Real v);

private:
    bool visibile_ = false;
    Real yo_, umis_, fondo_, riga_min_, riga_max_;
    bool prec_indefinito_ = true, prec_fuori_ = false, fuori_ = false;
};

// Draws function n (1..9, the tree Fun[n]) in colour Andamento[n] into the rectangle X1..X2 x
// Y1..Y2 that Sfondo1 was given for the same range: x starts at EstremoInfX and advances by
// UmisX a column; the curve breaks after an undefined value, and a segment whose two ends lie
// above screen row 0 or below Y2 is left out. A missing tree draws nothing.
void Grafico(int X1, int Y1, int X2, int Y2, int n, const Dati_per_Grafico& range);

// A window's graph drawn again with function n alone (0: the frame only), its area taken: what
// erases the lines and marks drawn on it.
void Ridisegna_Funzione(const Rettangolo& area, int n, const Dati_per_Grafico& r);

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
// A new Y function takes its place through Posto_Per_Nuova (results.h), which drops the results
// of the texts that change first.
Posto_Nuovo Posto_Per_Funzione();       // Funzione and Fun
Posto_Nuovo Posto_Per_Funzione_para();  // Funz_para and Fun_para
// The editor's fields after a function was stored at n: field n + 4 of window 3 (Funzione) or
// 11 (Funz_para), all six when n is 6, since the others moved.
void Riscrivi_Editor(uint16_t finestra, int n);

// The zeros window's graph area.
Rettangolo Area_Zeri();
// The zeros window takes function n: drawn alone, and the zeros of the one before dropped.
void Costruisci_Grafico_zer(int n);
// Redraws the zeros window's graph (its area taken again) with the function it shows and the
// marks of the chosen method.
void Ridisegna_Zeri();
// Ridisegna_Zeri, then the range window's fields 5 and 6 show the zeros window's x range.
void Cambia_per_Zeri();

// Discs of radius 2 in the next function's colour on the x axis, where the zeros lie strictly
// inside Per_Zeri and the axis is inside it: every zero found, or the result of the tangent or
// the secant method.
void Disegna_Zeri(int n);
void Disegna_Zero_Tan(int n);
void Disegna_Zero_Sec(int n);

}  // namespace Math
