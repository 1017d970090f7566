/*
 * Translates host keys, typed characters and script key names into 16-bit codes and hands them to
 * the program through one short queue. A key with modifier forms first yields a row of four codes,
 * and the modifiers held then choose one. The mapping functions leave the queue alone, so their
 * caller passes the result to host_key. Reading takes codes in arrival order, polling the host
 * while the queue is empty, and the character read splits an extended key over two calls by
 * keeping its scan code in the shared state.
 */
#include "platform/keyboard/keyboard.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "platform/host/host.h"
#include "platform/textscreen/textscreen.h"

namespace keyboard {

namespace {

using namespace Special_Keys;

constexpr uint16_t code(uint8_t scan, uint8_t ch)
{
    return uint16_t(scan << 8 | ch);
}

uint8_t scan_of(uint16_t c)
{
    return uint8_t(c >> 8);
}

// US-layout scan codes of the letters A..Z.
constexpr std::array<uint8_t, 26> kLetterScan{0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Scan codes of the printable ASCII characters 0x20..0x7E on a US keyboard.
uint8_t ascii_scan(char c)
{
    // Both cases of a letter share a scan code; the low byte that map_char adds tells them apart.
    if (c >= 'a' && c <= 'z') return kLetterScan[size_t(c - 'a')];
    if (c >= 'A' && c <= 'Z') return kLetterScan[size_t(c - 'A')];
    // '5' gives 0x02 + 4 = 0x06. '0' comes after '9' on the keyboard, so the table holds it.
    if (c >= '1' && c <= '9') return uint8_t(0x02 + (c - '1'));
    static constexpr std::pair<std::string_view, uint8_t> kRows[] = {
        {"0)", 0x0B},  {"-_", 0x0C}, {"=+", 0x0D},  {"[{", 0x1A}, {"]}", 0x1B}, {";:", 0x27},
        {"'\"", 0x28}, {"`~", 0x29}, {"\\|", 0x2B}, {",<", 0x33}, {".>", 0x34}, {"/?", 0x35},
        {" ", 0x39},   {"!", 0x02},  {"@", 0x03},   {"#", 0x04},  {"$", 0x05},  {"%", 0x06},
        {"^", 0x07},   {"&", 0x08},  {"*", 0x09},   {"(", 0x0A}};
    for (auto [chars, scan] : kRows)
        if (chars.find(c) != std::string_view::npos) return scan;
    // Not reached for 0x20 to 0x7E, which the ranges and the table cover in full.
    return 0;
}

// One key's codes by modifier. An empty-braced one is all zeros and so gives no code whatever is
// held.
struct Forms {
    uint16_t plain, shift, ctrl, alt;  // 0: no code
};

// Alt outranks Ctrl and Ctrl outranks Shift, so Ctrl+Shift+C gives the same 0x2E03 as Ctrl+C. A
// missing form is not replaced by a plainer one: Ctrl+5 gives nothing.
std::optional<uint16_t> pick(const Forms& f, const HostKey& k)
{
    const uint16_t c = k.alt ? f.alt : k.ctrl ? f.ctrl : k.shift ? f.shift : f.plain;
    if (c == 0) return std::nullopt;
    return c;
}

int index_in(Key k, Key first)
{
    return int(k) - int(first);
}

// Relies on the order of the enumerators: the runs that map_key and comes_as_text test must stay
// contiguous in Key.
bool between(Key k, Key first, Key last)
{
    return int(k) >= int(first) && int(k) <= int(last);
}

// F11 and F12 have their own bases because their codes do not continue the run of the first ten.
// F12 is n = 11, so m = 1 and its plain code is 0x8600.
Forms function_key(int n)  // n = 0 for F1
{
    if (n < 10)
        return {code(uint8_t(0x3B + n), 0), code(uint8_t(0x54 + n), 0), code(uint8_t(0x5E + n), 0),
                code(uint8_t(0x68 + n), 0)};
    const int m = n - 10;
    return {code(uint8_t(0x85 + m), 0), code(uint8_t(0x87 + m), 0), code(uint8_t(0x89 + m), 0),
            code(uint8_t(0x8B + m), 0)};
}

// Ctrl gives the letter's place in the alphabet as the character. C is n = 2, so its forms are
// 0x2E63, 0x2E43, 0x2E03 and 0x2E00.
Forms letter(int n)
{
    const uint8_t scan = kLetterScan[size_t(n)];
    return {code(scan, uint8_t('a' + n)), code(scan, uint8_t('A' + n)), code(scan, uint8_t(n + 1)),
            code(scan, 0)};
}

// The 0 key sits after 9, so it needs its own scan and Alt codes; 5 gives scan code 0x06 and, with
// Alt, 0x7C00. Ctrl+2 is 0x0300: the scan code keeps its NUL from looking like a missing form.
Forms digit(int d)
{
    static constexpr char kShifted[] = ")!@#$%^&*(";
    const uint8_t scan = d == 0 ? 0x0B : uint8_t(0x01 + d);
    const uint16_t alt = d == 0 ? Alt0 : code(uint8_t(0x77 + d), 0);
    // Of the digits only Ctrl+2 (NUL) and Ctrl+6 (RS) have a control code.
    const uint16_t ctrl = d == 2 ? code(0x03, 0) : d == 6 ? code(0x07, 0x1E) : 0;
    return {code(scan, uint8_t('0' + d)), code(scan, uint8_t(kShifted[d])), ctrl, alt};
}

// Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del.
Forms grey(Key k)
{
    // Shift makes no difference to these keys, so the first two forms are equal.
    switch (k) {
        case Key::Home:
            return {Home, Home, CtrlHome, AltHome};
        case Key::Up:
            return {Up, Up, CtrlUp, AltUp};
        case Key::PgUp:
            return {PgUp, PgUp, CtrlPgUp, AltPgUp};
        case Key::Left:
            return {Left, Left, CtrlLeft, AltLeft};
        case Key::Right:
            return {Right, Right, CtrlRight, AltRight};
        case Key::End:
            return {EndL, EndL, CtrlEndL, AltEndL};
        case Key::Down:
            return {Down, Down, CtrlDown, AltDown};
        case Key::PgDn:
            return {PgDown, PgDown, CtrlPgDown, AltPgDown};
        case Key::Ins:
            return {InsKey, InsKey, CtrlInsKey, AltInsKey};
        case Key::Del:
            return {Canc, Canc, CtrlCanc, AltCanc};
        default:
            return {};
    }
}

// The keypad: with NumLock or Shift (not both) its digits; otherwise the grey keys they stand for.
std::optional<uint16_t> keypad(const HostKey& k)
{
    static constexpr Key kGrey[] = {Key::Ins,  Key::End,  Key::Down,  Key::PgDn,
                                    Key::Left, Key::None, Key::Right, Key::Home,
                                    Key::Up,   Key::PgUp, Key::Del};
    static constexpr uint8_t kScan[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C,
                                        0x4D, 0x47, 0x48, 0x49, 0x53};
    // Indexes both tables, which must keep the order KP0 to KP9 and then the period.
    const int n = index_in(k.key, Key::KP0);  // KPPeriod is 10
    if (k.alt) return std::nullopt;           // Alt+keypad digits are the BIOS's character entry
    // KP7 gives 0x4737 with NumLock alone, and 0x47E0 with NumLock and Shift both on or both off.
    if (k.num_lock != k.shift && !k.ctrl) {
        const char ch = n == 10 ? '.' : char('0' + n);
        return code(kScan[n], uint8_t(ch));
    }
    // KP5 stands for no grey key: it gives a bare scan code, and nothing with Ctrl.
    if (kGrey[n] == Key::None) return k.ctrl ? std::nullopt : std::optional<uint16_t>(0x4C00);
    // Ctrl stays set in the copy, so Ctrl+KP7 becomes CtrlHome, 0x77E0.
    HostKey g = k;
    g.key = kGrey[n];
    g.shift = false;
    return pick(grey(g.key), g);
}

}  // namespace

// Tries the contiguous runs first, then single keys. A combination without a code is nullopt, so a
// caller never sees 0.
std::optional<uint16_t> map_key(const HostKey& k)
{
    const Key key = k.key;
    if (between(key, Key::F1, Key::F12)) return pick(function_key(index_in(key, Key::F1)), k);
    if (between(key, Key::A, Key::Z)) return pick(letter(index_in(key, Key::A)), k);
    if (between(key, Key::D0, Key::D9)) return pick(digit(index_in(key, Key::D0)), k);
    if (between(key, Key::Up, Key::PgDn)) return pick(grey(key), k);
    if (between(key, Key::KP0, Key::KPPeriod)) return keypad(k);
    switch (key) {
        // Space ignores the modifiers: with Ctrl or Alt it still gives 0x3920.
        case Key::Space:
            return code(0x39, ' ');
        case Key::Return:
        case Key::KPEnter:
            return pick({Return, Return, CtrlReturn, AltReturn}, k);
        case Key::Esc:
            return pick({Esc, Esc, Esc, AltEsc}, k);
        case Key::Tab:
            return pick({Tab, ShiftTab, CtrlTab, AltTab}, k);
        case Key::Backspace:
            return pick({BkSp, BkSp, CtrlBkSp, AltBkSp}, k);
        case Key::KPPlus:
            return pick({code(0x0D, '+'), code(0x0D, '+'), 0, 0}, k);
        case Key::KPMinus:
            return pick({code(0x0C, '-'), code(0x0C, '-'), 0, 0}, k);
        case Key::KPMultiply:
            return pick({code(0x09, '*'), code(0x09, '*'), 0, 0}, k);
        case Key::KPDivide:
            return pick({code(0x35, '/'), code(0x35, '/'), 0, 0}, k);
        default:
            return std::nullopt;
    }
}

// Keeps a host that sends both presses and text from queuing a character twice. Shift does not
// matter for the main row, since it only changes which character is typed. Return, Tab and KPEnter
// answer false and stay keys.
bool comes_as_text(const HostKey& k)
{
    if (k.ctrl || k.alt) return false;
    const Key key = k.key;
    if (between(key, Key::A, Key::Z) || between(key, Key::D0, Key::D9) || key == Key::Space)
        return true;
    // With NumLock the keypad's digits and its operators type characters too.
    if (between(key, Key::KP0, Key::KPPeriod)) return k.num_lock != k.shift;
    return key == Key::KPPlus || key == Key::KPMinus || key == Key::KPMultiply ||
           key == Key::KPDivide;
}

// 'A' gives 0x1E41; control characters and 0x7F give nothing. Beyond ASCII only bytes from 0x80 up
// pass, so such a character cannot turn into a control code.
std::optional<uint16_t> map_char(char32_t c)
{
    if (c >= 0x20 && c < 0x7F) return code(ascii_scan(char(c)), uint8_t(c));
    if (c < 0x80) return std::nullopt;
    const auto byte = textscreen::from_unicode(c);
    if (!byte || *byte < 0x80) return std::nullopt;
    return code(0, *byte);
}

// Strips modifier prefixes in any order, ignoring case, then goes through map_key, so a script
// gets the code a real press would give. An unknown name and a combination without a code both
// give nothing.
std::optional<uint16_t> key_by_name(std::string_view name)
{
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& ch : out) ch = char(std::tolower(uint8_t(ch)));
        return out;
    };
    HostKey k;
    for (;;) {
        // Six characters are enough for the longest prefix, "shift+".
        const std::string l = lower(name.substr(0, 6));
        if (l.starts_with("alt+")) {
            k.alt = true;
            name.remove_prefix(4);
        } else if (l.starts_with("ctrl+")) {
            k.ctrl = true;
            name.remove_prefix(5);
        } else if (l.starts_with("shift+")) {
            k.shift = true;
            name.remove_prefix(6);
        } else {
            break;
        }
    }
    const std::string n = lower(name);
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') {
        k.key = Key(int(Key::A) + (n[0] - 'a'));
    } else if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') {
        k.key = Key(int(Key::D0) + (n[0] - '0'));
    } else if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f' && std::isdigit(uint8_t(n[1]))) {
        // stoi stops at the first non-digit, so "f1x" reads as 1; the test of the third character
        // then refuses it.
        const int f = std::stoi(n.substr(1));
        if (f < 1 || f > 12 || (n.size() == 3 && !std::isdigit(uint8_t(n[2])))) return {};
        k.key = Key(int(Key::F1) + f - 1);
    } else {
        static constexpr std::pair<std::string_view, Key> kNames[] = {{"return", Key::Return},
                                                                      {"enter", Key::Return},
                                                                      {"esc", Key::Esc},
                                                                      {"tab", Key::Tab},
                                                                      {"backspace", Key::Backspace},
                                                                      {"up", Key::Up},
                                                                      {"down", Key::Down},
                                                                      {"left", Key::Left},
                                                                      {"right", Key::Right},
                                                                      {"home", Key::Home},
                                                                      {"end", Key::End},
                                                                      {"del", Key::Del},
                                                                      {"ins", Key::Ins},
                                                                      {"pgup", Key::PgUp},
                                                                      {"pgdn", Key::PgDn},
                                                                      {"space", Key::Space}};
        for (auto [text, key] : kNames)
            if (n == text) k.key = key;
        // Still None when no name matched, which includes the empty rest of "ctrl+".
        if (k.key == Key::None) return {};
    }
    return map_key(k);
}

void host_key(uint16_t c)
{
    // The newest key is the one lost; those already waiting keep their order.
    if (keys.queue.size() >= kBufferKeys) return;
    keys.queue.push_back(c);
}

// An owed scan code counts as waiting, so a loop that tests before each read_char also collects
// the second half of an extended key.
bool key_pressed()
{
    return keys.pending_scan.has_value() || !keys.queue.empty();
}

namespace {

constexpr int kWaitMs = 50;

// Loops because a poll may return without a key having come. An exception from poll, such as
// ScriptEnd, passes through before any code is taken.
void wait_for_key()
{
    while (keys.queue.empty()) platform::host().poll(kWaitMs);
}

// For 0xE0 the scan code decides: Up is 0x48E0 and extended, while 0x00E0 from map_char is a
// character of code page 437 and must come through as itself.
bool is_extended(uint16_t c)
{
    const uint8_t ch = uint8_t(c);
    return ch == 0 || (ch == 0xE0 && scan_of(c) != 0);
}

}  // namespace

uint16_t read_key()
{
    wait_for_key();
    const uint16_t c = keys.queue.front();
    keys.queue.pop_front();
    return c;
}

// Up, 0x48E0, answers 0 and then 0x48; 'a', 0x1E61, answers 0x61 at once. The owed scan code is
// given before the queue is looked at, so the two halves stay together.
uint8_t read_char()
{
    if (keys.pending_scan) {
        const uint8_t scan = *keys.pending_scan;
        keys.pending_scan.reset();
        return scan;
    }
    const uint16_t c = read_key();
    if (!is_extended(c)) return uint8_t(c);
    keys.pending_scan = scan_of(c);
    return 0;
}

// Without the second reset the next read_char would answer half of a key already dropped.
void flush()
{
    keys.queue.clear();
    keys.pending_scan.reset();
}

}  // namespace keyboard
