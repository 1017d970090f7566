#include "platform/web_host/dom_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::DomKey;
namespace K = keyboard::Special_Keys;

struct Mods {
    bool shift = false, ctrl = false, alt = false, meta = false;
};

DomKey key(const char* code, const char* text, Mods m = {})
{
    return {code, text, m.shift, m.ctrl, m.alt, m.meta};
}

TEST(DomKeys, GiveTheCodesTheDesktopGives)
{
    const Mods shift{true}, ctrl{false, true}, alt{false, false, true}, alt_gr{false, true, true};
    struct Case {
        DomKey key;
        std::optional<uint16_t> want;
    };
    const Case cases[] = {
        {key("KeyA", "a"), 0x1E61},
        {key("KeyA", "A", shift), 0x1E41},
        {key("Digit9", "(", shift), 0x0A28},  // the typed character, with its US scan code
        {key("KeyX", "x", ctrl), K::CtrlX},
        {key("KeyF", "f", alt), K::AltF},
        {key("F1", "F1"), K::F1},
        {key("F4", "F4", alt), K::AltF4},
        {key("F12", "F12"), K::F12},
        {key("Backspace", "Backspace"), K::BkSp},
        {key("Tab", "Tab", shift), K::ShiftTab},
        {key("Enter", "Enter"), K::Return},
        {key("NumpadEnter", "Enter"), K::Return},
        {key("ArrowUp", "ArrowUp"), K::Up},
        {key("Delete", "Delete", ctrl), K::CtrlCanc},
        {key("Escape", "Escape"), K::Esc},
        {key("Space", " "), 0x3920},
        {key("Numpad1", "1"), 0x0231},     // NumLock on: a digit, as the desktop types it
        {key("Numpad1", "End"), K::EndL},  // NumLock off: the grey key it stands for
        {key("Numpad5", "Clear"), 0x4C00},
        {key("NumpadAdd", "+"), 0x0D2B},
        {key("KeyQ", "a", ctrl), K::CtrlA},    // a French keyboard: the layout's letter counts
        {key("Digit2", "\xC3\xA9"), 0x0082},   // é, code page 437's 0x82, scan code 0
        {key("Digit0", "@", alt_gr), 0x0340},  // AltGr typing, as Ctrl+Alt on some systems
        {key("KeyC", "c", {false, false, false, true}), std::nullopt},  // Command+C
        {key("ShiftLeft", "Shift", shift), std::nullopt},
        {key("Minus", "-", ctrl), std::nullopt},  // the browser's zoom
        {key("BracketLeft", "Dead"), std::nullopt},
        {key("F13", "F13"), std::nullopt},
    };
    for (const Case& c : cases) {
        const platform::DomKeyResult r = platform::translate_dom_key(c.key);
        const std::string what = std::string(c.key.code) + " \"" + std::string(c.key.key) + "\"";
        EXPECT_EQ(r.code, c.want) << what;
        EXPECT_EQ(r.keep_from_browser, c.want.has_value()) << what;
    }
}

TEST(DomKeys, KeepTheBrowsersShortcutsOnlyFromKeysTheProgramTakes)
{
    // F1 (the browser's help), Alt+letters (its menus) and Backspace (its way back) are the
    // program's; a combination the keyboard has no code for stays the browser's.
    for (const DomKey& k : {key("F1", "F1"), key("KeyE", "e", {false, false, true}),
                            key("Backspace", "Backspace"), key("F5", "F5")})
        EXPECT_TRUE(platform::translate_dom_key(k).keep_from_browser) << k.code;
    EXPECT_FALSE(platform::translate_dom_key(key("Digit1", "1", {false, true})).keep_from_browser)
        << "Ctrl+1 has no code";
}

}  // namespace
