#pragma once
// Calculatur: the pocket calculator of window 27. It executes immediately: a binary operator
// applies the one entered before it, strictly left to right with no precedence; brackets (at
// most 14 open) group a sub-calculation; a function key replaces the shown value at once. Its
// state lives for the whole run, across closing and reopening the window.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Calculatur {

using Real = double;

// The kinds of a stack cell.
inline constexpr uint8_t Cella_Vuota = 0, Cella_Numero = 1, Cella_Operatore = 2,
                         Cella_Parentesi = 3;
inline constexpr int16_t kCelle = 60;
inline constexpr int16_t kMassimoParentesi = 14;

struct Cella {
    uint8_t Tipo = Cella_Vuota;
    Real Valore = 0;     // a number
    char Operatore = 0;  // '+', '-', '*', '/', 'E' power, 'R' root
};

struct State {
    std::array<Cella, kCelle + 1> Pila_Calcolatrice{};  // cells 1..60; 0 is unused
    int16_t Cima_Pila = 0;                              // the top cell; 0 when empty
    std::string Testo_Display = "0";                    // as last shown in field 3
    int16_t Parentesi_Aperte = 0;                       // shown in the bracket box
    bool Valore_In_Pila = false;  // the shown value is already the top number of the stack
    bool Nuovo_Numero = false;    // the next digit or point starts a new number
};

inline State calc;  // reset in tests with `calc = {};`

// Window 27's handler: "Calcolatrice" when the window is drawn, "27" and a button number for
// every key, "273" for the display field edited. Anything else does nothing.
void Bingo_Bongo27(std::string_view command);

}  // namespace Calculatur
