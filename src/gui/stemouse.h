#pragma once
// SteMouse: the program's layer over the mouse driver service.
#include <cstdint>

namespace SteMouse {

// The last event the driver reported.
struct Rat {
    uint16_t Cond_Mask = 0;
    uint16_t Butt_State = 0;
    uint16_t X = 0, Y = 0;
    // Relative to the active window's top-left corner; -32768 left of or above it (and before
    // any window is shown), 32767 beyond its width or height.
    int16_t X_Win = -32768, Y_Win = -32768;
};

struct State {
    Rat Topo{};
    bool Smista_Gia_In_Esecuzione = false;
    // The presses (the driver's left and right down bits) since they were last taken: a click
    // whose press and release both fall between two polls is not lost.
    uint16_t Pressioni = 0;
};

inline State sm;  // reset in tests with `sm = {};`

// Driver reset; false when there is no mouse (the caller reports it and stops).
bool InitMouse();
void AttivaMouse();
void TogliMouse();
// Position and buttons as the driver has them now (bit 0 left, bit 1 right).
void GetMousePos(uint16_t& x, uint16_t& y, int16_t& buttons);
// Lets the host deliver what is waiting (waiting up to timeout_ms when nothing is), then reads
// the driver: the read of every modal loop, which never spins.
void Leggi_Mouse(uint16_t& x, uint16_t& y, int16_t& buttons, int timeout_ms = 10);
void SetMousePos(int x, int y);
// The ranges are kept on the screen and an inverted pair is swapped.
void SetMouseWin(int x1, int y1, int x2, int y2);
void SetForme(int shape);
void Aggancia_Mouse();
// The presses since the last call, then none.
uint16_t Prendi_Pressioni();
// The handler the driver calls on every event.
void Smista(uint16_t cond, uint16_t buttons, int x, int y);

}  // namespace SteMouse
