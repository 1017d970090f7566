#pragma once
// Scelta: the dispatcher that routes every command by window number to its window's handler,
// the main menu, and the small windows everything else leans on: the error window, the exit
// confirmation, the modal confirmation question, the X function editor and the About window.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/calculatur.h"
#include "print/backprint.h"

namespace Scelta {

// A window handler: takes the command name (already cut to 20 characters).
using Gestore = void (*)(std::string_view command);

// The windows the dispatcher routes; every other window number selects nothing here.
inline constexpr std::array<uint16_t, 27> kFinestreInstradate{1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                              10, 11, 12, 13, 15, 16, 17, 18, 22,
                                                              24, 27, 28, 29, 30, 31, 32, 34, 96};
inline constexpr std::size_t kNumeroMassimoFinestra = 96;

// The background spooler's status when no job is running or the last one has been cleared.
inline constexpr int16_t BPE_PRINT_FINISHED = BackPrint::BPE_PRINT_FINISHED;

void Bingo_Bongo1(std::string_view command);  // main menu
// The cartesian plotter (the main program's own command routine is Kalvera::Bingo_Bongo2).
void Bingo_Bongo2(std::string_view command);   // 2D graph
void Bingo_Bongo3(std::string_view command);   // Y function editor
void Bingo_Bongo4(std::string_view command);   // graph range, shared by every cartesian graph
void Bingo_Bongo5(std::string_view command);   // polar graph
void Bingo_Bongo6(std::string_view command);   // polar range
void Bingo_Bongo7(std::string_view command);   // integral
void Bingo_Bongo8(std::string_view command);   // parametric graph
void Bingo_Bongo9(std::string_view command);   // parametric range
void Bingo_Bongo10(std::string_view command);  // exit confirmation
void Bingo_Bongo11(std::string_view command);  // X function editor
void Bingo_Bongo12(std::string_view command);  // 3D view angles
void Bingo_Bongo13(std::string_view command);  // 3D surface
void Bingo_Bongo15(std::string_view command);  // 3D ranges
void Bingo_Bongo16(std::string_view command);  // derivative
void Bingo_Bongo17(std::string_view command);  // tangent and normal
void Bingo_Bongo18(std::string_view command);  // secant
void Bingo_Bongo22(std::string_view command);  // max & min
void Bingo_Bongo28(std::string_view command);  // max & min list
void Bingo_Bongo24(std::string_view command);  // error window
void Bingo_Bongo32(std::string_view command);  // confirmation question
void Bingo_Bongo34(std::string_view command);  // video setup
void Bingo_Bongo96(std::string_view command);  // About window

struct State {
    // Handlers by window number; the windows whose handlers are not built yet keep nullptr and
    // their commands do nothing.
    std::array<Gestore, kNumeroMassimoFinestra + 1> Gestori = [] {
        std::array<Gestore, kNumeroMassimoFinestra + 1> g{};
        g[1] = Bingo_Bongo1;
        g[2] = Bingo_Bongo2;
        g[3] = Bingo_Bongo3;
        g[4] = Bingo_Bongo4;
        g[5] = Bingo_Bongo5;
        g[6] = Bingo_Bongo6;
        g[7] = Bingo_Bongo7;
        g[8] = Bingo_Bongo8;
        g[9] = Bingo_Bongo9;
        g[10] = Bingo_Bongo10;
        g[11] = Bingo_Bongo11;
        g[12] = Bingo_Bongo12;
        g[13] = Bingo_Bongo13;
        g[15] = Bingo_Bongo15;
        g[16] = Bingo_Bongo16;
        g[17] = Bingo_Bongo17;
        g[18] = Bingo_Bongo18;
        g[22] = Bingo_Bongo22;
        g[28] = Bingo_Bongo28;
        g[24] = Bingo_Bongo24;
        g[27] = Calculatur::Bingo_Bongo27;
        g[32] = Bingo_Bongo32;
        g[34] = Bingo_Bongo34;
        g[96] = Bingo_Bongo96;
        return g;
    }();
    // The question window 32 shows and its answer: -1 unanswered, 1 yes, 0 no.
    std::string Domanda;
    int16_t Risposta = -1;
    // Questions waiting for their answer, the innermost on top of the screen.
    int Domande_Aperte = 0;
    // The background spooler's status, and the DOS shell (installed by its module).
    int16_t (*GetBackPrintingError)() = BackPrint::GetBackPrintingError;
    void (*DosShell)() = nullptr;
};

inline State sc;  // reset in tests with `sc = {};`

// Installs the handler of a routed window; false (and nothing changes) for any other window.
bool Registra_Gestore(uint16_t finestra, Gestore gestore);

// Every command of every window: "13" from any window first, then the window's own handler.
void Bingo_Bongo_Generale(std::string_view command, uint16_t window);

// The error convention: the message, the field that gets the focus back (0, 0 for none), and
// window 24 opened to show it.
void Segnala_Errore(std::string_view messaggio, uint16_t finestra = 0, uint16_t lettore = 0);

// Validates a function text; a text that does not parse is reported in window 24 with the
// focus to go back to field `lettore` of window `finestra`, and answers false.
bool Riconosci_Stringa(std::string_view testo, uint16_t finestra, uint16_t lettore);

// The function a selector command names: n for "f<n>" followed by the window's suffix
// ("f3", "f3_i"), 1..6; 0 for any other command.
int Selettore(std::string_view command, std::string_view suffisso = "");

// A field shows a real with at most 4 decimals.
void Modifica_Lettore_Reale(uint16_t finestra, uint16_t lettore, double valore);

// Asks a yes/no question in window 32 and waits for the answer (1 yes, 0 no), keeping the
// periodic window functions running meanwhile, unless one of them asked it. Only clicks answer.
int16_t Chiedi_Conferma(std::string_view domanda);

// Opens the integral window with a block of sums for N_I sub-intervals, allocated only when none
// exists: a window closed without its close button keeps its results for the next opening.
void Apri_Integrazione();

// Opens a window as the program's handlers would, every one with WinA but windows 7 and 32: 7
// opens as the main menu opens it, with its block of sums; 32 is exclusive and has no close
// button, so it opens only as Chiedi_Conferma's question, asked at the next pass of the periodic
// window functions (the caller may be in the middle of a poll).
void Apri_Finestra(uint16_t finestra);

}  // namespace Scelta
