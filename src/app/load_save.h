#pragma once
// The Load & Save window (window 20): the twenty function-set files of the current directory
// with their comments, the status line of the selected one, and loading and saving it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "rtl/shortstring.h"

namespace Kalvera {

// One slot: the directory entry of its file (the default name and time 0 while none was found)
// and its comment.
struct SearchRec_Commento {
    dos::FoundEntry Search;
    rtl::ShortString<40> Commento;
};

// What the status line shows now (the record the program calls Salva).
struct Riga_Stato {
    rtl::ShortString<12> Name;
    rtl::ShortString<40> Commento;
    std::string Data, Ora;
    uint8_t N = 0;  // the slot index shown
};

struct LoadSaveState {
    std::array<SearchRec_Commento, 20> VentiFile{};  // slot k at index k - 1
    rtl::ShortString<12> File_Attuale = "Math_01.Mth";
    uint8_t Nuovo = 0;  // index of the selected slot
    Riga_Stato Vecchio;
    bool GiaFatto = false;  // the directory has been scanned (once a run)
    dos::DateTime Dt;
};

inline LoadSaveState files;  // reset in tests with `files = {};`

// The window's commands, every matching one acting in the program's order.
void Bingo_Bongo20(std::string_view command);
// Draws the slot list (scanning the current directory the first time) and the status line.
void Carica_Salva();
// Shows slot k (1..20) in the status line, or again the one shown for k = 0.
void MettiFile(uint8_t k);
// Loads the selected file into the function table and the two editors.
void Carica();
// Saves the function table and the slot's comment into the selected file.
void Salva();
// The decimal form of n, two digits at least ("07", "12", "1996").
std::string MettiZero(uint16_t n);

}  // namespace Kalvera
