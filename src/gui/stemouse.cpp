/*
 * Passes cursor, position, range and shape requests to the mouse driver, and keeps in sm what the
 * driver's events report. Aggancia_Mouse installs Smista as the event handler; from then on Smista
 * stores the latest event and gathers press bits until Prendi_Pressioni takes them. Leggi_Mouse
 * lets the host run before it asks the driver for the current state.
 */
#include "gui/stemouse.h"

#include <algorithm>

#include "gui/graphwin.h"
#include "platform/host/host.h"
#include "platform/mouse/mouse.h"

namespace SteMouse {

bool InitMouse()
{
    return mouse::reset();
}

void AttivaMouse()
{
    mouse::show();
}

void TogliMouse()
{
    mouse::hide();
}

void GetMousePos(uint16_t& x, uint16_t& y, int16_t& buttons)
{
    int mx = 0, my = 0;
    uint16_t b = 0;
    mouse::get_state(mx, my, b);
    x = uint16_t(mx), y = uint16_t(my);
    buttons = int16_t(b & (mouse::kLeft | mouse::kRight | mouse::kMiddle));
}

void Leggi_Mouse(uint16_t& x, uint16_t& y, int16_t& buttons, int timeout_ms)
{
    platform::host().poll(timeout_ms);
    GetMousePos(x, y, buttons);
}

void SetMousePos(int x, int y)
{
    mouse::set_position(x, y);
}

void SetMouseWin(int x1, int y1, int x2, int y2)
{
    const auto fit = [](int& a, int& b, int max) {
        // Clamping comes before the swap, so both ends are on the screen and in order: 50 and -5
        // become 50 and 0, then 0 and 50.
        a = std::clamp(a, 0, max), b = std::clamp(b, 0, max);
        if (a > b) std::swap(a, b);
    };
    fit(x1, x2, video::kWidth - 1);
    fit(y1, y2, video::kHeight - 1);
    mouse::set_range_x(x1, x2);
    mouse::set_range_y(y1, y2);
}

void SetForme(int shape)
{
    mouse::set_shape(shape);
}

void Smista(uint16_t cond, uint16_t buttons, int x, int y)
{
    // An event that arrives while another is being handled is dropped whole, its press bits
    // included.
    if (sm.Smista_Gia_In_Esecuzione) return;
    sm.Smista_Gia_In_Esecuzione = true;
    // Bits are ORed in, so two left presses before the next take count as one.
    sm.Pressioni |= uint16_t(cond & (mouse::kLeftDown | mouse::kRightDown));
    Rat& t = sm.Topo;
    t.Cond_Mask = cond, t.Butt_State = buttons, t.X = uint16_t(x), t.Y = uint16_t(y);
    const GraphWin::Finestra* w = GraphWin::gw.Finestra_Attiva;
    const auto relative = [](int v, int near, int far) -> int16_t {
        if (v < near) return -32768;
        if (v > far) return 32767;
        return int16_t(v - near);
    };
    if (w) {
        t.X_Win = relative(x, w->X, w->X1);
        t.Y_Win = relative(y, w->Y, w->Y1);
    } else {
        t.X_Win = t.Y_Win = -32768;
    }
    // No window of the program has a mouse procedure: recording the event is all there is.
    sm.Smista_Gia_In_Esecuzione = false;
}

uint16_t Prendi_Pressioni()
{
    const uint16_t p = sm.Pressioni;
    sm.Pressioni = 0;
    return p;
}

void Aggancia_Mouse()
{
    mouse::set_event_handler(mouse::kAllEvents, Smista);
}

}  // namespace SteMouse
