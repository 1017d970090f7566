#pragma once
// The solid of rotation of window 21: the graph of one function turned about the x axis, drawn as
// a filled, slightly turned surface, with its volume. Window 23 holds its ranges and grids. The
// settings live in the plotting state (Math::plot); what the last computation made lives here.
//
// Inside the solid, the function's argument runs along the screen's horizontal axis (the axis
// coordinate), the vertical screen coordinate is the height, and the third one the depth.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "expr/parse.h"

namespace Kalvera {

using Real = double;

struct Rotazione {
    Real Juve_r = 0;                // the axis step
    Real alfa_r = 0;                // the turning angle of the view, in radians
    Real umisy_r = 0, umisz_r = 0;  // axis and height units per pixel
    Parse::Tree Fun_r;              // the function of the last computation
    std::array<Real, 121> F{};      // radius at each axis grid point, 1..Griglia_R
    int16_t Ultima_Rotazione = 1;   // the last grid point with a defined radius, 1 when none
    bool Raggio_Definito = false;   // some radius was defined: the end disc is drawn
    Real A_Y_r = 0;                 // turned axis coordinate of the end disc's centre
    uint16_t Totx_r = 0;            // rows (angles) computed
    uint16_t Righe_Prima_Meta = 0;  // rows of the first half turn
    // Entry J * Griglia_R + I - 1 is grid point I of row J: its turned axis coordinate and its
    // height, both BigValue where the radius is undefined. Empty while no solid is held.
    std::vector<Real> ValoriY_r, ValoriZ_r;
    Real Teta = 0;
    int16_t Cont = 0;  // the row after which the axis line is drawn
};

inline Rotazione rot;  // reset in tests with `rot = {};`

// Window 21's commands, served whatever window sent them, in the program's order: "211" (closes
// window 23), "rotaz" (window 21 drawn), "int rotaz", "211" again (forgets the solid and the
// function), "210005" (a new function text), "traccia rotaz" (compute and draw).
void Bingo_Bongo21(std::string_view command);
// Window 23's range fields "2305" ... "2309", served whatever window sent them.
void Bingo_Bongo23(std::string_view command);

// Computes the solid of Funz_Rot for the current settings; the rectangle is only the computing
// frame shown meanwhile. Needs the two arrays allocated and CX ... CY1 set to the drawing area.
void Calcola_r(int16_t X, int16_t Y, int16_t X1, int16_t Y1);
// Draws the computed solid, clipped to the rectangle, with the mapping set for the drawing area.
void Disegna_r(int16_t X, int16_t Y, int16_t X1, int16_t Y1);
// The axis line: mode 1 the whole line, mode 2 the part to the right of the solid.
void AsseY_r(int16_t mode);

}  // namespace Kalvera
