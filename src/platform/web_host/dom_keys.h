#pragma once
// The browser's key events as the keyboard service takes them: a keydown's `code`, `key` and
// modifiers become the program's 16-bit key code through the keyboard module's one table.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/keyboard/keyboard.h"

namespace platform {

// A keydown event as the page gets it (KeyboardEvent.code and .key, UTF-8).
struct DomKey {
    std::string_view code;  // the key's place: "KeyA", "Digit1", "Numpad4", "ArrowUp", "F1"
    std::string_view key;   // what it means: "a", "A", "(", "Enter", "ArrowUp", "é"
    bool shift = false, ctrl = false, alt = false, meta = false;
};

struct DomKeyResult {
    std::optional<uint16_t> code;    // the key code to queue, if the press gives one
    bool keep_from_browser = false;  // the page cancels the browser's own action: a code came
};

// The keyboard's key for a DOM code, or None. Letters and digits follow the key's meaning when
// it is one, so Ctrl and Alt with a letter go by the layout, as on the desktop.
keyboard::Key dom_key_of(const DomKey& k);
DomKeyResult translate_dom_key(const DomKey& k);

}  // namespace platform
