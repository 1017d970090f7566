#pragma once
// The keyboard service: host keys become the program's 16-bit key codes (scan code in the high
// byte, character in the low byte; 0xE0 for the grey keys, 0 for Alt and function keys), queued
// for the key-waiting test, the extended read and the text-field editor's character read.
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

namespace keyboard {

// The program's key codes.
namespace Special_Keys {
// clang-format off
inline constexpr uint16_t
    F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00, F6 = 0x4000, F7 = 0x4100,
    F8 = 0x4200, F9 = 0x4300, F10 = 0x4400, F11 = 0x8500, F12 = 0x8600,
    ShiftF1 = 0x5400, ShiftF2 = 0x5500, ShiftF3 = 0x5600, ShiftF4 = 0x5700, ShiftF5 = 0x5800,
    ShiftF6 = 0x5900, ShiftF7 = 0x5A00, ShiftF8 = 0x5B00, ShiftF9 = 0x5C00, ShiftF10 = 0x5D00,
    ShiftF11 = 0x8700, ShiftF12 = 0x8800,
    CtrlF1 = 0x5E00, CtrlF2 = 0x5F00, CtrlF3 = 0x6000, CtrlF4 = 0x6100, CtrlF5 = 0x6200,
    CtrlF6 = 0x6300, CtrlF7 = 0x6400, CtrlF8 = 0x6500, CtrlF9 = 0x6600, CtrlF10 = 0x6700,
    CtrlF11 = 0x8900, CtrlF12 = 0x8A00,
    AltF1 = 0x6800, AltF2 = 0x6900, AltF3 = 0x6A00, AltF4 = 0x6B00, AltF5 = 0x6C00,
    AltF6 = 0x6D00, AltF7 = 0x6E00, AltF8 = 0x6F00, AltF9 = 0x7000, AltF10 = 0x7100,
    AltF11 = 0x8B00, AltF12 = 0x8C00,
    Alt1 = 0x7800, Alt2 = 0x7900, Alt3 = 0x7A00, Alt4 = 0x7B00, Alt5 = 0x7C00, Alt6 = 0x7D00,
    Alt7 = 0x7E00, Alt8 = 0x7F00, Alt9 = 0x8000, Alt0 = 0x8100,
    AltQ = 0x1000, AltW = 0x1100, AltE = 0x1200, AltR = 0x1300, AltT = 0x1400, AltY = 0x1500,
    AltU = 0x1600, AltI = 0x1700, AltO = 0x1800, AltP = 0x1900, AltA = 0x1E00, AltS = 0x1F00,
    AltD = 0x2000, AltF = 0x2100, AltG = 0x2200, AltH = 0x2300, AltJ = 0x2400, AltK = 0x2500,
    AltL = 0x2600, AltZ = 0x2C00, AltX = 0x2D00, AltC = 0x2E00, AltV = 0x2F00, AltB = 0x3000,
    AltN = 0x3100, AltM = 0x3200,
    CtrlQ = 0x1011, CtrlW = 0x1117, CtrlE = 0x1205, CtrlR = 0x1312, CtrlT = 0x1414,
    CtrlY = 0x1519, CtrlU = 0x1615, CtrlI = 0x1709, CtrlO = 0x180F, CtrlP = 0x1910,
    CtrlA = 0x1E01, CtrlS = 0x1F13, CtrlD = 0x2004, CtrlF = 0x2106, CtrlG = 0x2207,
    CtrlH = 0x2308, CtrlJ = 0x240A, CtrlK = 0x250B, CtrlL = 0x260C, CtrlZ = 0x2C1A,
    CtrlX = 0x2D18, CtrlC = 0x2E03, CtrlV = 0x2F16, CtrlB = 0x3002, CtrlN = 0x310E,
    CtrlM = 0x320D,
    Esc = 0x011B, AltEsc = 0x0100, Return = 0x1C0D, CtrlReturn = 0x1C0A, AltReturn = 0x1C00,
    BkSp = 0x0E08, CtrlBkSp = 0x0E7F, AltBkSp = 0x0E00, Tab = 0x0F09, ShiftTab = 0x0F00,
    CtrlTab = 0x9400, AltTab = 0xA500,
    Home = 0x47E0, Up = 0x48E0, PgUp = 0x49E0, Left = 0x4BE0, Right = 0x4DE0, EndL = 0x4FE0,
    Down = 0x50E0, PgDown = 0x51E0, InsKey = 0x52E0, Canc = 0x53E0,
    CtrlLeft = 0x73E0, CtrlRight = 0x74E0, CtrlEndL = 0x75E0, CtrlPgDown = 0x76E0,
    CtrlHome = 0x77E0, CtrlPgUp = 0x84E0, CtrlUp = 0x8DE0, CtrlDown = 0x91E0,
    CtrlInsKey = 0x92E0, CtrlCanc = 0x93E0,
    AltHome = 0x9700, AltUp = 0x9800, AltPgUp = 0x9900, AltLeft = 0x9B00, AltRight = 0x9D00,
    AltEndL = 0x9F00, AltDown = 0xA000, AltPgDown = 0xA100, AltInsKey = 0xA200,
    AltCanc = 0xA300,
    Nothing = 0xFFFF;
// clang-format on
}  // namespace Special_Keys

// A key of the host's keyboard, neutral of any host library.
// clang-format off
enum class Key : uint8_t {
    None,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    D0, D1, D2, D3, D4, D5, D6, D7, D8, D9,  // the main row's digits
    Space, Return, Esc, Tab, Backspace,
    Up, Down, Left, Right, Home, End, Del, Ins, PgUp, PgDn,  // the grey keys
    KP0, KP1, KP2, KP3, KP4, KP5, KP6, KP7, KP8, KP9, KPPeriod,
    KPEnter, KPPlus, KPMinus, KPMultiply, KPDivide,
};
// clang-format on

struct HostKey {
    Key key = Key::None;
    bool shift = false, ctrl = false, alt = false;
    bool num_lock = false;
};

// The code a key press gives, or nothing for a combination the keyboard service has no code
// for. Letters, digits and Space give their US-layout character too: a host that also sends
// typed text takes those from the text instead (see comes_as_text).
std::optional<uint16_t> map_key(const HostKey& k);
// True when the host's typed text brings this press's character (no Ctrl or Alt held, a key
// that types one): the host then maps the text, not the key.
bool comes_as_text(const HostKey& k);
// One typed character (a Unicode code point): ASCII with its US-layout scan code; any other
// character of code page 437 with scan code 0, as the BIOS gives Alt-numpad entry.
std::optional<uint16_t> map_char(char32_t c);
// The code a script's key name gives ("F1", "Alt+F4", "Ctrl+X", "Shift+Tab", "a", "PgUp", ...).
std::optional<uint16_t> key_by_name(std::string_view name);

struct State {
    std::deque<uint16_t> queue;
    // The scan code the character read owes after answering 0 for an extended key.
    std::optional<uint8_t> pending_scan;
};

inline State keys;  // reset in tests with `keys = {};`

// The BIOS buffer's room; a key typed into a full buffer is dropped.
inline constexpr size_t kBufferKeys = 15;

// The host's side: a key code arrived.
void host_key(uint16_t code);

// A key is waiting (does not poll: the caller's loop polls the host).
bool key_pressed();
// The extended read: the next code, waiting for one by polling the host.
uint16_t read_key();
// The text-field editor's read: the character of the next key (Backspace 8, Return 13, Esc 27);
// an extended key answers 0, and the next call its scan code.
uint8_t read_char();
// Drops every waiting key.
void flush();

}  // namespace keyboard
