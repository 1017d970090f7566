#pragma once
// The mouse driver service: position and buttons fed by the host, the hide/show counter, the
// pointer's ranges, the 16x16 cursor shapes with their hot spots, and the event handler. The
// pointer is drawn by us over a copy of the screen at present time, never into the framebuffer.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "platform/video/video.h"

namespace mouse {

// A cursor: the screen is ANDed with the screen mask, then XORed with the cursor mask; bit 15
// of each word is the leftmost pixel. A mask bit acts on all four planes (index 0 or 15).
struct Shape {
    std::array<uint16_t, 16> screen_mask{};
    std::array<uint16_t, 16> cursor_mask{};
    int hot_x = 0, hot_y = 0;
    friend bool operator==(const Shape&, const Shape&) = default;
};

// Shapes 0..8 as the program's SetForme numbers them (0 and 1 the same up-left arrow).
extern const std::array<Shape, 9> kShapes;
// The driver's own pointer after a reset: the up-left arrow.
const Shape& default_shape();

// Event condition bits, as the driver passes them to the handler and takes them as a mask.
inline constexpr uint16_t kMoved = 0x01, kLeftDown = 0x02, kLeftUp = 0x04, kRightDown = 0x08,
                          kRightUp = 0x10, kMiddleDown = 0x20, kMiddleUp = 0x40;
inline constexpr uint16_t kAllEvents = 0x7F;
// Button bits of get_state and of the handler.
inline constexpr uint16_t kLeft = 1, kRight = 2, kMiddle = 4;

using EventHandler = std::function<void(uint16_t cond, uint16_t buttons, int x, int y)>;

struct State {
    // Whether a reset finds a mouse (a script may take it away to test the program's answer).
    bool present = true;
    int x = video::kWidth / 2, y = video::kHeight / 2;
    uint16_t buttons = 0;
    // 0 shows the pointer; every hide takes one off, every show adds one back up to 0.
    int visibility = -1;
    int min_x = 0, max_x = video::kWidth - 1;
    int min_y = 0, max_y = video::kHeight - 1;
    Shape shape = default_shape();
    uint16_t event_mask = 0;
    EventHandler handler;
    // Moves whenever what the pointer looks like or where it is changes (hosts re-present).
    uint64_t changes = 0;
};

inline State driver;  // reset in tests with `driver = {};`

// Reset: hidden, whole-screen ranges, the driver's own pointer, no handler. Answers whether a
// mouse is there. The pointer stays where the host has it.
bool reset();
void show();
void hide();
bool visible();
void get_state(int& x, int& y, uint16_t& buttons);
// Moves the pointer (kept within the ranges) and the host's pointer with it.
void set_position(int x, int y);
// The pointer stays within min..max from now on (the two are swapped when given the wrong way
// round; both kept on the screen).
void set_range_x(int min, int max);
void set_range_y(int min, int max);
// Shapes 0..8 from the table; any other number leaves the pointer as it is.
void set_shape(int n);
void set_event_handler(uint16_t mask, EventHandler handler);

// Draws the pointer, if visible, into a copy of the screen's indices (width x height pixels,
// row-major) with its hot spot at the pointer's position; the parts off the image are cut.
void compose_cursor(std::span<uint8_t> indices, int width = video::kWidth,
                    int height = video::kHeight);

// The host's side: the pointer moved to a screen pixel (kept within the ranges); a button
// (0 left, 1 right, 2 middle) went down or up. Both call the event handler when its mask asks.
void host_motion(int x, int y);
void host_button(int button, bool down);

}  // namespace mouse
