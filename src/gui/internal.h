#pragma once
// What the toolkit's own files share and the application does not use.
#include <string_view>

#include "gui/graphwin.h"

namespace GraphWin::detail {

// Control colours above 15 use their low four bits.
inline int colore(int c)
{
    return c & 15;
}

// The left edge of a window's title-bar button group.
inline int inizio_tasti(const Finestra& w)
{
    return w.X1 - 23 * w.Numero_Tasti - 3;
}

inline bool dentro(int x, int y, int x1, int y1, int x2, int y2)
{
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}
inline bool nel_pozzo_titolo(const Finestra& w, int x, int y)
{
    return dentro(x, y, w.X + 4, w.Y + 5, inizio_tasti(w) - 3, w.Y + 24);
}

void Bar(int x1, int y1, int x2, int y2, int colour);
void Riempi_Desktop(int x1, int y1, int x2, int y2);
// Writes text in font 0 (or the current font) through the layer, with a justification.
void Testo(int x, int y, std::string_view text, int colour, int horiz = 0, int vert = 2);

// Painting of the buttons: resolved (WinA) or at their stored places (Ridisegna_Finestra).
void Risolvi_Pulsante(const Finestra& w, Pulsante& p, int k_titolo);
void Disegna_Pulsante(const Finestra& w, const Pulsante& p, int8_t depth, int face_titolo);
void Disegna_Didascalia_32(const Finestra& w, const Pulsante& p, bool evidenziata);

// Controls (static texts, fields, check boxes, radio groups, scroll bars, percent bars).
void Risolvi_Controlli(Finestra& w);
void Disegna_Testi(Finestra& w);
void Disegna_Lettori(Finestra& w);
void Disegna_Scelte(Finestra& w);
void Disegna_Scelte_Esclusive(Finestra& w);
void Disegna_Sbarre(Finestra& w);
void Disegna_Barre_Percentuali_WinA(Finestra& w);
void Disegna_Sbarra(Sbarra& s);

// Behaviours started by a press or a hot key.
void Edita_Lettore(Lettore& l);
void Cambia_Scelta(Scelta& c);
void Seleziona_Opzione(Scelta_Esclusiva& g, int i);
void Premi_Freccia(Pulsante& p);
// Press feedback; answers whether the press ended inside the button.
bool Traccia_Pressione(const Finestra& w, Pulsante& p);

void Comando_Interno(std::string_view command);

}  // namespace GraphWin::detail
