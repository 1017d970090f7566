#include "platform/web_host/dom_keys.h"

#include <utility>

#include "platform/textscreen/textscreen.h"

namespace platform {

namespace {

using keyboard::Key;

Key offset(Key first, int n)
{
    return Key(int(first) + n);
}

// "KeyQ" -> Q, "Digit7" -> D7, "F11" -> F11, "Numpad3" -> KP3.
std::optional<Key> numbered(std::string_view code)
{
    auto tail = [&code](std::string_view prefix) -> std::optional<std::string_view> {
        if (!code.starts_with(prefix)) return std::nullopt;
        return code.substr(prefix.size());
    };
    if (auto t = tail("Key"); t && t->size() == 1 && (*t)[0] >= 'A' && (*t)[0] <= 'Z')
        return offset(Key::A, (*t)[0] - 'A');
    if (auto t = tail("Digit"); t && t->size() == 1 && (*t)[0] >= '0' && (*t)[0] <= '9')
        return offset(Key::D0, (*t)[0] - '0');
    if (auto t = tail("Numpad"); t && t->size() == 1 && (*t)[0] >= '0' && (*t)[0] <= '9')
        return offset(Key::KP0, (*t)[0] - '0');
    if (auto t = tail("F"); t && !t->empty() && t->size() <= 2) {
        int n = 0;
        for (char c : *t) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12 && (*t)[0] != '0') return offset(Key::F1, n - 1);
    }
    return std::nullopt;
}

Key named(std::string_view code)
{
    static constexpr std::pair<std::string_view, Key> kNames[] = {
        {"Space", Key::Space},
        {"Enter", Key::Return},
        {"Escape", Key::Esc},
        {"Tab", Key::Tab},
        {"Backspace", Key::Backspace},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"Home", Key::Home},
        {"End", Key::End},
        {"Delete", Key::Del},
        {"Insert", Key::Ins},
        {"PageUp", Key::PgUp},
        {"PageDown", Key::PgDn},
        {"NumpadDecimal", Key::KPPeriod},
        {"NumpadEnter", Key::KPEnter},
        {"NumpadAdd", Key::KPPlus},
        {"NumpadSubtract", Key::KPMinus},
        {"NumpadMultiply", Key::KPMultiply},
        {"NumpadDivide", Key::KPDivide},
    };
    for (auto [name, key] : kNames)
        if (code == name) return key;
    return Key::None;
}

// The one code point of a key that types a character, else nothing ("Enter", "Shift", "").
std::optional<char32_t> typed_char(std::string_view key)
{
    const std::u32string chars = textscreen::decode_utf8(key);
    if (chars.size() != 1 || chars[0] < 0x20 || chars[0] == 0x7F || chars[0] == 0xFFFD)
        return std::nullopt;
    return chars[0];
}

bool is_letter_or_digit(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool is_keypad_digit(Key k)
{
    return int(k) >= int(Key::KP0) && int(k) <= int(Key::KPPeriod);
}

}  // namespace

keyboard::Key dom_key_of(const DomKey& k)
{
    const std::optional<Key> place = numbered(k.code);
    if (place && int(*place) >= int(Key::A) && int(*place) <= int(Key::D9)) {
        // The layout's letter or digit on that key, when it has one.
        if (const auto c = typed_char(k.key); c && is_letter_or_digit(*c)) {
            if (*c >= '0' && *c <= '9') return offset(Key::D0, int(*c - '0'));
            const char32_t upper = *c >= 'a' ? *c - 'a' + 'A' : *c;
            return offset(Key::A, int(upper - 'A'));
        }
    }
    if (place) return *place;
    return named(k.code);
}

DomKeyResult translate_dom_key(const DomKey& k)
{
    // The system's own combinations (Command on a Mac, the Windows key) stay the browser's.
    if (k.meta) return {};
    keyboard::HostKey host;
    host.key = dom_key_of(k);
    host.shift = k.shift;
    host.ctrl = k.ctrl;
    host.alt = k.alt;
    const std::optional<char32_t> c = typed_char(k.key);
    if (is_keypad_digit(host.key)) {
        // The event does not say whether NumLock is on; the keypad's meaning shows it.
        const bool digit = c && ((*c >= '0' && *c <= '9') || *c == '.' || *c == ',');
        host.num_lock = digit != k.shift;
    }
    // Ctrl and Alt together with a character that is no letter or digit are AltGr typing.
    const bool alt_gr = k.ctrl && k.alt && c && !is_letter_or_digit(*c);
    const bool text =
        !k.ctrl && !k.alt ? host.key == Key::None || keyboard::comes_as_text(host) : alt_gr;
    DomKeyResult out;
    if (text && c)
        out.code = keyboard::map_char(*c);
    else if (host.key != Key::None)
        out.code = keyboard::map_key(host);
    // What gives the program a key is the program's; anything else stays the browser's.
    out.keep_from_browser = out.code.has_value();
    return out;
}

}  // namespace platform
