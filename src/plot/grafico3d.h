#pragma once
// Math: the 3D surface z = f(x, y). Points are turned by the three view angles (units of pi/360),
// window 12 previews the turned axes, Calcola evaluates and turns the grid once into
// plot.Superficie, and Disegna paints it cell by cell in a fixed order, later cells over earlier
// ones. The depth of a turned point is never drawn: a point is seen at column Xo + b / UmsY and
// row Yo - c / UmsZ.
#include <cstdint>
#include <optional>

#include "plot/state.h"

namespace Math {

// Radians per angle unit.
inline constexpr Real kRadiantiPerUnita = std::numbers::pi / 360;

// The rotation by given angles, its sines and cosines computed once.
struct Rotatore {
    Real ca, sa, cb, sb, cg, sg;
    Rotatore(int alfa, int beta, int gamma);
    // Turns (depth a, horizontal b, vertical c) in place: about y by beta, then about z by gamma,
    // then about x by alfa.
    void operator()(Real& a, Real& b, Real& c) const;
};

// Turns one point by the current angles Alfa, Beta, Gamma.
void Rotazione(Real& a, Real& b, Real& c);

// A real rounded halves away from zero into the 16-bit range of pixel coordinates and angles,
// saturating: a point far off the screen stays off it on its own side, a huge angle stays huge.
int16_t Arrotonda16(Real v);
// The same within the range of the origin's 64 bits, far beyond any screen.
int64_t Origine_3d(Real v);

// Aiu, Rot_Frecce and the unturned axis and arrow points from the computation ranges.
void Inizializza_Rotazione();
// CX..CY1 := window 12's drawing area; drawing is clipped to it in screen coordinates until
// Graph2::RestoreViewport.
void Disegna_Rotazione();
// The preview axes and, with "Vis" ticked, the base rectangle; flag 1 first turns them again.
void Dis_Assi(int flag);
// Erases what Dis_Assi drew, from the stored turned points.
void Canc_Assi();
// Erases the base rectangle that Dis_Assi drew last.
void Canc_Base();

// Evaluates Funzione3d on the grid of TotX x TotY points from the lower bounds of the ranges, one
// step short of the upper ones, turns every point and keeps the result in plot.Superficie with
// TotX, TotY, Err_y, Err_z; sets JuveX, JuveY and the extent Xinf..Ysup. Drives window 12's
// percent bar.
void Calcola();

// Paints plot.Superficie with the current mapping; a cell is painted when its four corners are
// usable and one lies inside X..X1, Y..Y1. Answers the number of cells painted.
int Disegna(int X, int Y, int X1, int Y1);

// The mapping of the box Yinf..Ysup (horizontal), Zinf..Zsup (vertical) on the rectangle
// X..X1, Y..Y1; none while a span of the box is not positive.
struct Mappa_3d {
    int64_t Xo = 0, Yo = 0;
    Real UmsY = 0, UmsZ = 0;
};
std::optional<Mappa_3d> Cornice_3d(int X, int Y, int X1, int Y1);

}  // namespace Math
