#pragma once
// The printed cartesian graphs: the title band of a page, the frame, axes and dashed grid of one
// graph in a page rectangle with the page mapping it fixes (XoS, YoS, UmisX, UmisY), the curves
// drawn with that mapping, and the lines and marks of the analysis windows. Printing is
// monochrome: every curve is a solid black line. Coordinates are page dots, origin top left.
#include <cstdint>
#include <string_view>

#include "plot/state.h"
#include "print/drawer.h"

namespace Math {

// The stroked fonts of the printed pages: 2 the small font, 3 the sans-serif one; nil otherwise.
GPrint::PFontData PrintFonts(int n);

// True once a recording call found the display list full: every print loop ends there, and the
// job reports "Graph too complex".
bool Lista_Piena(const GPrint::TDrawer& d);

// True when the page mapping of the graph printed last can place a point: a range of width or
// height 0, or a rectangle without width or height, prints its frame only.
bool Mappa_Stampa_Utile();

// The title, centred in a band 6.75 % of the page high whose capital M is as wide on paper as the
// band is high; sets AltezzaTitolo and keeps everything after it out of the band.
void Stampa_Titolo(std::string_view titolo, GPrint::TDrawer& d);

// Frame, axes, dashed grid and grid labels of a graph in the page rectangle X..X1 x Y..Y1 for the
// range; fixes the page mapping for the curves printed into it next.
void Stampa_Sfondo1(int64_t X, int64_t Y, int64_t X1, int64_t Y1, const Dati_per_Grafico& range,
                    GPrint::TDrawer& d);

// The curve of tree slot Fun[n] (1..9) over columns X..X1, broken where it is undefined and
// where it runs off the page between two columns.
void Stampa_Grafico(int64_t X, int64_t Y, int64_t X1, int64_t Y1, int n,
                    const Dati_per_Grafico& range, GPrint::TDrawer& d);

// Every active function of the 2D graph over the page below the title, with Per_Grafico.
void Stampa_Grafici(GPrint::TDrawer& d);

// The derivative curve from the table Deriva (200 samples of the range's x span); nothing while
// the table is not computed.
void Stampa_Grafico_Derivata(int64_t X, int64_t Y, int64_t X1, int64_t Y1,
                             const Dati_per_Grafico& range, GPrint::TDrawer& d);

// The whole-page graph of each analysis window: its function and its lines or marks, each after
// Stampa_Sfondo1 over the page with the window's range.
void Stampa_Zeri(GPrint::TDrawer& d);
void Stampa_Estremi(GPrint::TDrawer& d);
void Stampa_Tangente(GPrint::TDrawer& d);
void Stampa_Secante(GPrint::TDrawer& d);

// The integral function from the table Area (N_I values at the steps of the range's x span),
// broken where a value is undefined.
void Stampa_Grafico_Integrale(int64_t X, int64_t Y, int64_t X1, int64_t Y1,
                              const Dati_per_Grafico& range, GPrint::TDrawer& d);

// A filled black bar 12 dots wide and 4 high centred on a page point: the mark of a zero or an
// extreme.
void Stampa_Segno(int64_t c, int64_t r, GPrint::TDrawer& d);

}  // namespace Math
