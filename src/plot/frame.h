#pragma once
// The frame of every cartesian graph: background, axes, the dashed grid with its labels, and the
// mapping between function units and pixels that the plotting routines then draw with; and the
// coordinate read-out box in the graph's top-right corner.
#include <cstdint>
#include <vector>

#include "plot/state.h"

namespace Math {

// A screen rectangle, corners included.
struct Rettangolo {
    int16_t X = 0, Y = 0, X1 = 0, Y1 = 0;
    friend bool operator==(const Rettangolo&, const Rettangolo&) = default;
};

// A window's rectangle less the given margins: the graph area its redraw takes.
Rettangolo Area_Finestra(uint16_t finestra, int sinistra, int alto, int destra, int basso);
// Stores an area as the graph being drawn (CX, CY, CX1, CY1).
void Imposta_Area(const Rettangolo& area);
// The graph being drawn, as the last Imposta_Area stored it.
Rettangolo Area_Impostata();

// An origin farther than this outside the graph starts the grid at the graph's edge.
inline constexpr int64_t kOrigineLontana = 32767;
// Pixel positions are kept within this, so that no arithmetic on them can overflow.
inline constexpr int64_t kPixelLontano = int64_t(1) << 62;

// A real rounded to the nearest pixel, halves away from zero, held within +-kPixelLontano; a
// value that is not a number lies far outside.
int64_t Pixel(Real v);

// Drawn coordinates follow one rule in every graph: a real becomes whole pixels with Pixel; a
// position is an origin plus whole pixels, added by Posizione, which saturates instead of
// wrapping; and a position is narrowed to an int for a drawing call, by Vicino within
// kFuoriGrafico of the graph (curves and marks, whose rows the program keeps that near), or, for
// the polygons of a solid, whose edges must keep their slope across the graph, by bgi::far_clamp
// where the graphics library pulls every coordinate in anyway.
inline constexpr int kFuoriGrafico = 10000;
int64_t Posizione(int64_t origine, int64_t pixel);
int Vicino(int64_t v, int lo, int hi);

// Clips to the inside of the frame X1..X2 x Y1..Y2 less one pixel, drawing at screen
// coordinates: false, with the clip region given back at once, when nothing can show; otherwise
// the caller gives it back (Graph2::RestoreViewport) when it has drawn.
bool Ritaglia_Interno(int X1, int Y1, int X2, int Y2);

// The mapping of the graph whose inner rectangle (the frame's inside) is X1..X2 x Y1..Y2: sets
// UmisX, UmisY, Xo, Yo.
void Fissa_Mappa(int X1, int Y1, int X2, int Y2, const Dati_per_Grafico& range);

// One grid line: its screen column (vertical) or row (horizontal), the value its label shows,
// and where the label is written.
struct Linea_Griglia {
    int c = 0;
    Real valore = 0;
    int x = 0, y = 0;
    friend bool operator==(const Linea_Griglia&, const Linea_Griglia&) = default;
};

struct Reticolo {
    std::vector<Linea_Griglia> verticali, orizzontali;  // in drawing order
};

// The grid lines Sfondo1 draws into the inner rectangle X1..X2 x Y1..Y2 with the mapping as
// Fissa_Mappa left it. A family whose spacing is below one pixel, or not finite, has no lines.
Reticolo Linee_Griglia(int X1, int Y1, int X2, int Y2, const Dati_per_Grafico& range);

// Draws the frame of a graph in the screen rectangle X1..X2 x Y1..Y2 for the range and fixes the
// mapping (UmisX, UmisY, Xo, Yo) for the curves drawn into it next.
void Sfondo1(int X1, int Y1, int X2, int Y2, const Dati_per_Grafico& range);

// The read-out box, 70 x 25 pixels at the top right of the graph being drawn (CX1, CY), labelled
// "X:" and "Y:"; the polar graph's is labelled with the angle and radius characters.
void Box_Coordinate();
void Box_Coordinate_Pol();
// Writes the read-out's two texts (Coordinate.CoordX above, CoordY 10 pixels below) in the
// global text colour, cut at the box.
void Scrivi_Testi_Coordinate();

}  // namespace Math
