/*
 * Keeps one shared pointer state, `driver`, which the program changes through the service calls
 * and the host through host_motion() and host_button(). Positions are clamped to the current
 * ranges before they are stored. Changes to the pointer's place, shape or visibility count up
 * driver.changes, which tells a host to present again. Host input then reaches the program's
 * handler if its mask asks for the event. At present time compose_cursor() draws the current shape
 * into a copy of the screen.
 */
#include "platform/mouse/mouse.h"

#include <algorithm>

#include "platform/host/host.h"

namespace mouse {

namespace {

// clang-format off
constexpr Shape kArrow{
    {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
     0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF8F7, 0xFC3F},
    {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
     0x7F80, 0x78C0, 0x7C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0100},
    0, 0};
// clang-format on

}  // namespace

// clang-format off
const std::array<Shape, 9> kShapes{
    kArrow,
    kArrow,
    Shape{{0xF9FF, 0xF0FF, 0xE07F, 0xE07F, 0xC03F, 0xC03F, 0x801F, 0x801F,
           0x000F, 0x000F, 0xF0FF, 0xF0FF, 0xF0FF, 0xF0FF, 0xF0FF, 0xF0FF},
          {0x0000, 0x0600, 0x0F00, 0x0F00, 0x1F80, 0x1F80, 0x3FC0, 0x3FC0,
           0x7FE0, 0x0600, 0x0600, 0x0600, 0x0600, 0x0600, 0x0600, 0x0000},
          5, 0},
    Shape{{0xFE1F, 0xF01F, 0x0000, 0x0000, 0x0000, 0xF01F, 0xFE1F, 0xFFFF,
           0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
          {0x0000, 0x00C0, 0x07C0, 0x7FFE, 0x07C0, 0x00C0, 0x0000, 0x0000,
           0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000},
          5, 0},
    Shape{{0xFFF0, 0xFFE0, 0xFFC0, 0xFF81, 0xFF03, 0x0607, 0x000F, 0x001F,
           0xC03F, 0xF07F, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
          {0x0000, 0x0006, 0x000C, 0x0018, 0x0030, 0x0060, 0x70C0, 0x1D80,
           0x0700, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000},
          5, 0},
    Shape{{0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE000, 0xE000, 0xE000,
           0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000},
          {0x1E00, 0x1200, 0x1200, 0x1200, 0x1200, 0x13FF, 0x1249, 0x1249,
           0xF249, 0x9001, 0x9001, 0x9001, 0x8001, 0x8001, 0x8001, 0xFFFF},
          5, 0},
    Shape{{0x07E0, 0x0180, 0x0000, 0xC003, 0xF00F, 0xC003, 0x0000, 0x0180,
           0x07E0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
          {0x0000, 0x700E, 0x1C38, 0x0660, 0x03C0, 0x0660, 0x1C38, 0x700E,
           0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000},
          5, 0},
    Shape{{0xFC3F, 0xFC3F, 0xFC3F, 0x0000, 0x0000, 0x0000, 0xFC3F, 0xFC3F,
           0xFC3F, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
          {0x0000, 0x0180, 0x0180, 0x0180, 0x7FFE, 0x0180, 0x0180, 0x0000,
           0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000},
          5, 0},
    Shape{{0xFFFF, 0x0000, 0x0000, 0x0000, 0x8001, 0xC003, 0xE007, 0xF00F,
           0xE007, 0xC003, 0x8001, 0x0000, 0x0000, 0x0000, 0x0000, 0xFFFF},
          {0x0000, 0x7FFE, 0x6006, 0x300C, 0x1818, 0x0C30, 0x0660, 0x03C0,
           0x0660, 0x0C30, 0x1998, 0x33CC, 0x67E6, 0x7FFE, 0x0000, 0x0000},
          7, 7},
};
// clang-format on

const Shape& default_shape()
{
    // The table is built from constants, so it is ready before `driver`, whose default shape is
    // read from here, is initialised.
    return kShapes[0];
}

namespace {

void changed()
{
    ++driver.changes;
}

int clamp_x(int x)
{
    // std::clamp needs min <= max, which order_range() guarantees for every range set through this
    // service.
    return std::clamp(x, driver.min_x, driver.max_x);
}

int clamp_y(int y)
{
    return std::clamp(y, driver.min_y, driver.max_y);
}

void notify(uint16_t cond)
{
    // Called after the state is updated, so a handler that calls get_state() sees the same values
    // it was passed.
    if (driver.handler && (cond & driver.event_mask))
        driver.handler(cond, driver.buttons, driver.x, driver.y);
}

// Both ends on the screen, the smaller first.
void order_range(int& lo, int& hi, int a, int b, int limit)
{
    // For example, 50 and -3 with a limit of 199 become 50 and 0, stored as lo 0 and hi 50.
    a = std::clamp(a, 0, limit);
    b = std::clamp(b, 0, limit);
    lo = std::min(a, b);
    hi = std::max(a, b);
}

}  // namespace

bool reset()
{
    // These values outlive the reset; everything else returns to its default, including a
    // visibility of -1. The change count goes on from its old value, because starting again at 0
    // could bring back a number the host has already seen.
    const int x = driver.x, y = driver.y;
    const bool present = driver.present;
    const uint64_t changes = driver.changes;
    driver = {};
    driver.present = present;
    driver.x = x;
    driver.y = y;
    driver.changes = changes + 1;
    return driver.present;
}

void show()
{
    // Stops at 0, so surplus shows are not saved up against a later hide.
    if (driver.visibility < 0) {
        ++driver.visibility;
        changed();
    }
}

void hide()
{
    // Hides nest without a lower limit: two from 0 give -2, and the pointer is back after two
    // shows.
    --driver.visibility;
    changed();
}

bool visible()
{
    return driver.visibility == 0;
}

void get_state(int& x, int& y, uint16_t& buttons)
{
    x = driver.x;
    y = driver.y;
    buttons = driver.buttons;
}

void set_position(int x, int y)
{
    // The host is sent the clamped position. If it reports that same pixel back, host_motion()
    // finds nothing new and raises no event.
    driver.x = clamp_x(x);
    driver.y = clamp_y(y);
    changed();
    platform::host().warp_mouse(driver.x, driver.y);
}

void set_range_x(int min, int max)
{
    order_range(driver.min_x, driver.max_x, min, max, video::kWidth - 1);
    // A pointer outside the new range is pulled to its nearest edge: x 50 with a range of 100..200
    // becomes 100. Neither the host's pointer nor the handler is told.
    driver.x = clamp_x(driver.x);
    changed();
}

void set_range_y(int min, int max)
{
    order_range(driver.min_y, driver.max_y, min, max, video::kHeight - 1);
    driver.y = clamp_y(driver.y);
    changed();
}

void set_shape(int n)
{
    if (n < 0 || n >= int(kShapes.size())) return;
    driver.shape = kShapes[size_t(n)];
    changed();
}

void set_event_handler(uint16_t mask, EventHandler handler)
{
    // The new mask and handler replace the old pair; a mask of 0 or an empty handler stops the
    // events.
    driver.event_mask = mask;
    driver.handler = std::move(handler);
}

void compose_cursor(std::span<uint8_t> indices, int width, int height)
{
    if (!visible() || width <= 0 || height <= 0) return;
    // An image too small for the given size is left untouched, since the pixel index below relies
    // on width x height entries.
    if (indices.size() < size_t(width) * size_t(height)) return;
    const Shape& s = driver.shape;
    // The hot spot, not the corner, lies on the pointer. With a hot spot of 7,7 and the pointer at
    // 0,0 the shape starts at -7,-7, and its first seven rows and columns are cut.
    const int left = driver.x - s.hot_x, top = driver.y - s.hot_y;
    for (int row = 0; row < 16; ++row) {
        const int y = top + row;
        if (y < 0 || y >= height) continue;
        for (int col = 0; col < 16; ++col) {
            const int x = left + col;
            if (x < 0 || x >= width) continue;
            // Column 0 is bit 15; column 3 is 0x1000.
            const uint16_t bit = uint16_t(0x8000u >> col);
            uint8_t& p = indices[size_t(y) * size_t(width) + size_t(x)];
            // The AND has to come before the XOR. Screen and cursor bits 0,0 give index 0; 0,1
            // give 15; 1,0 keep the pixel; 1,1 invert it, so 3 becomes 12.
            if (!(s.screen_mask[size_t(row)] & bit)) p = 0;
            if (s.cursor_mask[size_t(row)] & bit) p ^= 0x0F;
        }
    }
}

void host_motion(int x, int y)
{
    // Clamped before the comparison, so pushing on against the edge of a range causes neither a
    // redraw nor an event.
    x = clamp_x(x);
    y = clamp_y(y);
    if (x == driver.x && y == driver.y) return;
    driver.x = x;
    driver.y = y;
    changed();
    notify(kMoved);
}

void host_button(int button, bool down)
{
    if (button < 0 || button > 2) return;
    const uint16_t bit = uint16_t(1u << button);
    // A repeated report of the same button state is dropped, so the handler gets one event for
    // each real change.
    if (bool(driver.buttons & bit) == down) return;
    // Stored before the handler runs, which thus sees a pressed button set and a released one
    // clear. Button 1 going up gives 4 << 2 = 0x10, kRightUp; button 2 going down gives 2 << 4 =
    // 0x20, kMiddleDown. The pointer looks the same, so the change count stays.
    driver.buttons = down ? uint16_t(driver.buttons | bit) : uint16_t(driver.buttons & ~bit);
    // Down and up bits of button b are 2 << 2b and 4 << 2b.
    notify(uint16_t((down ? 2u : 4u) << (2 * button)));
}

}  // namespace mouse
