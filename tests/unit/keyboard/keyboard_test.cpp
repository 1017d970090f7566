/*
 * Checks how key presses, characters and key names become 16-bit codes with the scan code in the
 * high byte and the character in the low byte. The mapping tests are tables of input and wanted
 * code, where an empty result means that no code exists. The queue tests put such codes into the
 * shared keyboard::keys and read them back whole or as single characters, with a host that
 * delivers keys while it is polled. The last test checks the code page 437 conversion that the
 * character codes rely on.
 */
#include "platform/keyboard/keyboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/host/host.h"
#include "platform/textscreen/textscreen.h"

namespace {

using keyboard::HostKey;
using keyboard::Key;
namespace K = keyboard::Special_Keys;

// Puts the key number and the held modifiers into failure messages, as HostKey has no printed form
// of its own here.
std::string describe(const HostKey& k)
{
    char buf[80];
    std::snprintf(buf, sizeof buf, "key %d%s%s%s%s", int(k.key), k.shift ? " shift" : "",
                  k.ctrl ? " ctrl" : "", k.alt ? " alt" : "", k.num_lock ? " numlock" : "");
    return buf;
}

// This and the next four helpers fill HostKey by position, in the order key, shift, ctrl, alt,
// num_lock. A change in the order of its fields would silently change their meaning.
HostKey plain(Key k)
{
    return {k};
}
HostKey shift(Key k)
{
    return {k, true};
}
HostKey ctrl(Key k)
{
    return {k, false, true};
}
HostKey alt(Key k)
{
    return {k, false, false, true};
}
HostKey numlock(Key k, bool sh = false)
{
    return {k, sh, false, false, true};
}

TEST(MapKey, GivesTheProgramsCodes)
{
    struct Case {
        HostKey key;
        uint16_t want;
    };
    // Ctrl wins over Shift, so Ctrl+Shift+C gives the same code as Ctrl+C, and Shift leaves arrow
    // keys as they are. On the keypad Shift and NumLock cancel each other: either one alone makes
    // KP8 or KP2 a digit, such as 0x4838 for scan code 0x48 with '8', and both together make KP8
    // the arrow again.
    const Case cases[] = {
        {plain(Key::F1), K::F1},
        {plain(Key::F10), K::F10},
        {plain(Key::F11), K::F11},
        {plain(Key::F12), K::F12},
        {shift(Key::F1), K::ShiftF1},
        {shift(Key::F10), K::ShiftF10},
        {shift(Key::F12), K::ShiftF12},
        {ctrl(Key::F5), K::CtrlF5},
        {ctrl(Key::F11), K::CtrlF11},
        {alt(Key::F1), K::AltF1},
        {alt(Key::F4), K::AltF4},
        {alt(Key::F7), K::AltF7},
        {alt(Key::F10), K::AltF10},
        {alt(Key::F12), K::AltF12},
        {alt(Key::D1), K::Alt1},
        {alt(Key::D9), K::Alt9},
        {alt(Key::D0), K::Alt0},
        {alt(Key::Q), K::AltQ},
        {alt(Key::L), K::AltL},
        {alt(Key::M), K::AltM},
        {alt(Key::I), K::AltI},
        {ctrl(Key::X), K::CtrlX},
        {ctrl(Key::A), K::CtrlA},
        {ctrl(Key::M), K::CtrlM},
        {ctrl(Key::Z), K::CtrlZ},
        {HostKey{Key::C, true, true}, K::CtrlC},
        {plain(Key::Esc), K::Esc},
        {alt(Key::Esc), K::AltEsc},
        {plain(Key::Return), K::Return},
        {ctrl(Key::Return), K::CtrlReturn},
        {alt(Key::Return), K::AltReturn},
        {plain(Key::Backspace), K::BkSp},
        {ctrl(Key::Backspace), K::CtrlBkSp},
        {alt(Key::Backspace), K::AltBkSp},
        {plain(Key::Tab), K::Tab},
        {shift(Key::Tab), K::ShiftTab},
        {ctrl(Key::Tab), K::CtrlTab},
        {alt(Key::Tab), K::AltTab},
        {plain(Key::Home), K::Home},
        {plain(Key::Up), K::Up},
        {plain(Key::PgUp), K::PgUp},
        {plain(Key::Left), K::Left},
        {plain(Key::Right), K::Right},
        {plain(Key::End), K::EndL},
        {plain(Key::Down), K::Down},
        {plain(Key::PgDn), K::PgDown},
        {plain(Key::Ins), K::InsKey},
        {plain(Key::Del), K::Canc},
        {shift(Key::Up), K::Up},
        {ctrl(Key::Left), K::CtrlLeft},
        {ctrl(Key::Right), K::CtrlRight},
        {ctrl(Key::End), K::CtrlEndL},
        {ctrl(Key::PgDn), K::CtrlPgDown},
        {ctrl(Key::Home), K::CtrlHome},
        {ctrl(Key::PgUp), K::CtrlPgUp},
        {ctrl(Key::Up), K::CtrlUp},
        {ctrl(Key::Down), K::CtrlDown},
        {ctrl(Key::Ins), K::CtrlInsKey},
        {ctrl(Key::Del), K::CtrlCanc},
        {alt(Key::Home), K::AltHome},
        {alt(Key::Up), K::AltUp},
        {alt(Key::PgUp), K::AltPgUp},
        {alt(Key::Left), K::AltLeft},
        {alt(Key::Right), K::AltRight},
        {alt(Key::End), K::AltEndL},
        {alt(Key::Down), K::AltDown},
        {alt(Key::PgDn), K::AltPgDown},
        {alt(Key::Ins), K::AltInsKey},
        {alt(Key::Del), K::AltCanc},
        // Letters, digits and Space with their characters.
        {plain(Key::A), 0x1E61},
        {shift(Key::A), 0x1E41},
        {plain(Key::D5), 0x0635},
        {shift(Key::D5), 0x0625},
        {plain(Key::D0), 0x0B30},
        {plain(Key::Space), 0x3920},
        // The keypad: grey forms without NumLock, digits with it (Shift swaps).
        {plain(Key::KP8), K::Up},
        {plain(Key::KP7), K::Home},
        {plain(Key::KP3), K::PgDown},
        {plain(Key::KP0), K::InsKey},
        {plain(Key::KPPeriod), K::Canc},
        {ctrl(Key::KP4), K::CtrlLeft},
        {plain(Key::KP5), 0x4C00},
        {numlock(Key::KP8), 0x4838},
        {numlock(Key::KP0), 0x5230},
        {numlock(Key::KPPeriod), 0x532E},
        {numlock(Key::KP8, true), K::Up},
        {shift(Key::KP2), 0x5032},
        {plain(Key::KPEnter), K::Return},
        {plain(Key::KPPlus), 0x0D2B},
        {plain(Key::KPMinus), 0x0C2D},
        {plain(Key::KPMultiply), 0x092A},
        {plain(Key::KPDivide), 0x352F},
    };
    for (const auto& [key, want] : cases) {
        const auto got = keyboard::map_key(key);
        // ASSERT stops the test here because the next line reads the value, which must not be done
        // on an empty result.
        ASSERT_TRUE(got.has_value()) << describe(key);
        EXPECT_EQ(*got, want) << describe(key) << " gave " << std::hex << *got;
    }
}

TEST(MapKey, CombinationsWithoutACodeGiveNothing)
{
    // These must give an empty result and not a code of 0, so that a caller can tell that there is
    // no key to queue.
    for (const HostKey& k : {plain(Key::None), ctrl(Key::D1), alt(Key::KP5), ctrl(Key::KP5),
                             alt(Key::KPPlus), ctrl(Key::KPDivide)})
        EXPECT_FALSE(keyboard::map_key(k).has_value()) << describe(k);
}

TEST(MapKey, TypingKeysComeAsTextUnlessCtrlOrAltIsHeld)
{
    struct Case {
        HostKey key;
        bool want;
    };
    // The keypad digit follows NumLock: KP1 is text with it and the End key without it. KPPlus
    // gives its character either way.
    for (auto [key, want] : {Case{plain(Key::A), true},
                             {shift(Key::Z), true},
                             {plain(Key::D3), true},
                             {plain(Key::Space), true},
                             {alt(Key::A), false},
                             {ctrl(Key::A), false},
                             {plain(Key::F1), false},
                             {plain(Key::Return), false},
                             {numlock(Key::KP1), true},
                             {plain(Key::KP1), false},
                             {plain(Key::KPPlus), true},
                             {plain(Key::Up), false}})
        EXPECT_EQ(keyboard::comes_as_text(key), want) << describe(key);
}

TEST(MapChar, GivesAsciiWithItsScanCodeAndOtherCharactersInCodePage437)
{
    struct Case {
        char32_t c;
        uint16_t want;
    };
    // ASCII characters carry the scan code of their key on a US layout, with shifted ones sharing
    // it: '(' is on the 9 key and gives 0x0A28. The others have no key there, so the high byte is
    // 0 and the low byte is their place in code page 437, as in 0x00E3 for π.
    for (auto [c, want] :
         {Case{U'a', 0x1E61}, {U'Q', 0x1051}, {U'1', 0x0231}, {U'0', 0x0B30}, {U'*', 0x092A},
          {U'(', 0x0A28},     {U'-', 0x0C2D}, {U'.', 0x342E}, {U' ', 0x3920}, {U'^', 0x075E},
          {U'/', 0x352F},     {U'~', 0x297E}, {U'π', 0x00E3}, {U'°', 0x00F8}, {U'è', 0x008A},
          {U'√', 0x00FB},     {U'∞', 0x00EC}, {U'Θ', 0x00E9}, {U'β', 0x00E1}, {U'²', 0x00FD}})
        EXPECT_EQ(keyboard::map_char(c), want) << "U+" << std::hex << uint32_t(c);
    // Two of these are not in code page 437 and three are control characters; Return and the like
    // have to come as keys.
    for (char32_t c : {U'€', U'\x07', U'\n', U'\x7F', U'中'})
        EXPECT_FALSE(keyboard::map_char(c).has_value()) << "U+" << std::hex << uint32_t(c);
}

TEST(KeyByName, ReadsTheScriptNames)
{
    struct Case {
        const char* name;
        uint16_t want;
    };
    // Names are read without regard to case, and modifiers can be stacked in front with +. A
    // single character names its key, so "7" gives 0x0837 and "Shift+a" the capital, 0x1E41.
    for (auto [name, want] : {Case{"F1", K::F1},
                              {"f12", K::F12},
                              {"Alt+F4", K::AltF4},
                              {"Ctrl+X", K::CtrlX},
                              {"Alt+L", K::AltL},
                              {"alt+l", K::AltL},
                              {"Shift+Tab", K::ShiftTab},
                              {"Shift+F3", K::ShiftF3},
                              {"Ctrl+Shift+x", K::CtrlX},
                              {"Return", K::Return},
                              {"Esc", K::Esc},
                              {"Tab", K::Tab},
                              {"Backspace", K::BkSp},
                              {"Up", K::Up},
                              {"Down", K::Down},
                              {"Left", K::Left},
                              {"Right", K::Right},
                              {"Home", K::Home},
                              {"End", K::EndL},
                              {"Del", K::Canc},
                              {"Ins", K::InsKey},
                              {"PgUp", K::PgUp},
                              {"PgDn", K::PgDown},
                              {"Ctrl+Left", K::CtrlLeft},
                              {"Alt+1", K::Alt1},
                              {"a", 0x1E61},
                              {"Shift+a", 0x1E41},
                              {"7", 0x0837},
                              {"Space", 0x3920}})
        EXPECT_EQ(keyboard::key_by_name(name), want) << name;
    // The whole name must match, so "F1x" and "Enterr" are refused rather than read up to the part
    // that fits. "Ctrl+1" is well formed, but that combination has no code.
    for (const char* name : {"", "F0", "F13", "F1x", "Alt+", "Meta+A", "Enterr", "ab", "Ctrl+1"})
        EXPECT_FALSE(keyboard::key_by_name(name).has_value()) << name;
}

// A host whose polls run a scripted action; counts them.
struct PollHost : platform::Host {
    int polls = 0;
    // Receives the number of the poll, counted from 1. It must be set before the first poll, as
    // calling an empty std::function throws.
    std::function<void(int)> on_poll;
    void poll(int) override { on_poll(++polls); }
    uint64_t now_ms() override { return 0; }
    void delay(int) override {}
};

class Queue : public ::testing::Test {
protected:
    void SetUp() override { keyboard::keys = {}; }
    // Takes a test's local host out of use, so that the next test does not poll an object that is
    // gone.
    void TearDown() override { platform::reset_host(); }
};

TEST_F(Queue, ReadKeyWaitsByPollingTheHost)
{
    PollHost h;
    // The key arrives during the third poll, so read_key has to keep polling through two that
    // bring nothing, and must return without a fourth.
    h.on_poll = [](int n) {
        if (n == 3) keyboard::host_key(K::F2);
    };
    platform::set_host(h);
    EXPECT_FALSE(keyboard::key_pressed());
    EXPECT_EQ(keyboard::read_key(), K::F2);
    EXPECT_EQ(h.polls, 3);
    EXPECT_FALSE(keyboard::key_pressed());
}

TEST_F(Queue, CharacterReadGivesExtendedKeysAsZeroThenTheirScanCode)
{
    // Nine keys give thirteen characters. Up, F1, Canc and AltX have a low byte of 0, so each is
    // read as 0 and then its scan code, 0x48 for Up. The code 0x00E0 is an ordinary character and
    // must come as one value.
    for (uint16_t c : {K::Up, uint16_t(0x1E61), K::BkSp, K::Return, K::Esc, K::F1, K::Canc,
                       uint16_t(0x00E0), K::AltX})
        keyboard::host_key(c);
    for (int want : {0, 0x48, 0x61, 8, 13, 27, 0, 0x3B, 0, 0x53, 0xE0, 0, 0x2D}) {
        // This must also hold between the 0 and its scan code, when the key itself may already
        // have left the queue.
        ASSERT_TRUE(keyboard::key_pressed()) << "before " << want;
        EXPECT_EQ(keyboard::read_char(), want);
    }
    EXPECT_FALSE(keyboard::key_pressed());
}

TEST_F(Queue, FullBufferDropsKeysAndFlushEmptiesIt)
{
    for (int i = 0; i < 20; ++i) keyboard::host_key(uint16_t(0x1E61 + i));
    // The buffer holds fewer than 20 keys. The newest ones are dropped, so the first key read is
    // still 0x1E61.
    EXPECT_EQ(keyboard::keys.queue.size(), keyboard::kBufferKeys);
    EXPECT_EQ(keyboard::read_key(), 0x1E61);
    // The read above made room for one more key, which goes to the back of the queue.
    keyboard::host_key(K::Up);
    // Reads one ordinary key by its character; the loop then drops the others until only Up is
    // left.
    keyboard::read_char();
    while (keyboard::keys.queue.size() > 1) keyboard::read_key();
    // Reading the 0 of Up leaves its scan code owed outside the queue, so flush has to clear that
    // as well.
    EXPECT_EQ(keyboard::read_char(), 0);
    keyboard::flush();
    EXPECT_FALSE(keyboard::key_pressed()) << "flush also drops the owed scan code";
}

TEST(CodePage, RoundTripsEveryCharacterThroughUnicode)
{
    // The counter is an int because a uint8_t would wrap to 0 after 255 and the loop would not
    // end. Going there and back only works if no two bytes share a character.
    for (int b = 1; b < 256; ++b) {
        const char32_t u = textscreen::to_unicode(uint8_t(b));
        EXPECT_EQ(textscreen::from_unicode(u), uint8_t(b)) << "byte " << b;
    }
    // A newline stays a newline in UTF-8 and is not turned into a picture character.
    EXPECT_EQ(textscreen::to_utf8("\xE3r\xFD\n"), "πr²\n");
    // Both a character that the code page lacks and a cut sequence become a question mark, so the
    // text keeps one byte for each of them.
    EXPECT_EQ(textscreen::from_utf8("x°€\xC3"), "x\xF8??");
}

}  // namespace
