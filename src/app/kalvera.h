#pragma once
// The main program's own state and routines: start-up, the main loop, the command routine and
// shut-down.
#include <cstdint>
#include <string>
#include <string_view>

namespace Kalvera {

struct State {
    std::string ExePath;  // the program's directory, ending with the separator
    std::string ExeName;
    uint16_t M_X = 0, M_Y = 0;  // mouse position of the latest poll
    uint16_t PrX = 0, PrY = 0;  // and of the one before
    int16_t Tasto = 0;          // buttons of the latest poll: 1 left, 2 right, 3 both
    // A close request before the exit command exists ends the loops at once.
    bool Fine_Immediata = false;
    // The memory watch, installed with the windows (step 5), registered at step 13 beside the
    // screen saver (GraphWin::gw.Attivita_Tastiera, which also hears every key and move).
    void (*Bingo_Bongo_Memoria)(std::string_view) = nullptr;
};

inline State app;  // reset in tests with `app = {};`

// The command routine every command reaches (cut to 20 characters on entry).
void Bingo_Bongo2(std::string_view command, uint16_t window);
// The point-picking check offered every left click first; true when it took the click.
bool Alternativ();
// Start-up step 5: every window built as records, nothing drawn.
void Costruisci_Finestre();
// The help window's commands (window 25).
void Bingo_Bongo25(std::string_view command);

// Start-up failures: what the program writes and the exit code.
inline constexpr int kExitNoMouse = 2, kExitBackground = 11;

}  // namespace Kalvera
