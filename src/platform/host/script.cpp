/*
 * Turns a script's text into a list of Lines that a host can play, or into the first error found.
 * parse() splits the text at newlines, skips blank and comment lines, cuts off the action word and
 * gives the rest to a LineReader. The reader works through that rest from left to right, its parts
 * taking words off the front and filling in the Line. These parts report success with an empty
 * string and failure with the reason.
 */
#include "platform/host/script.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <utility>

#include "platform/keyboard/keyboard.h"
#include "platform/textscreen/textscreen.h"
#include "platform/video/video.h"

namespace platform::script {

namespace {

// The '\r' counts as blank because lines are split at '\n' alone: a line ending in "\r\n" loses
// its '\r' in trim().
bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Cuts a comment: a '#' at the start of the text or after a blank.
std::string_view strip_comment(std::string_view s)
{
    // A '#' inside a word stays, so "shot#2.png" is a whole file name.
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '#' && (i == 0 || is_blank(s[i - 1]))) return trim(s.substr(0, i));
    return trim(s);
}

// Takes the first word off the front of s and leaves s trimmed. The answer is empty when nothing
// is left, which callers report as missing or, for a button, take as the default.
std::string_view next_word(std::string_view& s)
{
    s = trim(s);
    size_t n = 0;
    while (n < s.size() && !is_blank(s[n])) ++n;
    const std::string_view w = s.substr(0, n);
    s.remove_prefix(n);
    s = trim(s);
    return w;
}

std::optional<int> number(std::string_view w, int min, int max)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word must be the number: from_chars stops at the 'x' of "12x", so end falls short
    // and the word is refused. A value too large for an int comes back through ec.
    if (ec != std::errc() || end != w.data() + w.size() || v < min || v > max) return std::nullopt;
    return v;
}

// A piece of a line in double quotes, as messages repeat it.
std::string quoted(std::string_view piece)
{
    return "\"" + readable(piece) + "\"";
}

// Reads a line; answers an empty string or the reason it cannot be read.
class LineReader {
public:
    LineReader(std::string_view rest, Line& line) : rest_(rest), line_(line) {}

    std::string read(std::string_view op)
    {
        using enum Op;
        static constexpr std::pair<std::string_view, Op> kOps[] = {{"move", Move},
                                                                   {"down", Down},
                                                                   {"up", Up},
                                                                   {"click", Click},
                                                                   {"drag", Drag},
                                                                   {"key", Key},
                                                                   {"type", Type},
                                                                   {"wait", Wait},
                                                                   {"snap", Snap},
                                                                   {"log", Log},
                                                                   {"expect-pixel", ExpectPixel},
                                                                   {"expect-active", ExpectActive},
                                                                   {"expect-open", ExpectOpen},
                                                                   {"expect-closed", ExpectClosed},
                                                                   {"expect-text", ExpectText},
                                                                   {"open", Open}};
        bool known = false;
        for (auto [name, o] : kOps)
            if (name == op) line_.op = o, known = true;
        if (!known) return "unknown action " + quoted(op);
        // Texts read their own comments, since a quoted text may hold a '#'.
        if (line_.op != Type && line_.op != ExpectText) rest_ = strip_comment(rest_);
        switch (line_.op) {
            case Move:
                return first({point(0), end()});
            case Down:
            case Click:
                return first({point(0), button(), end()});
            case Up:
                return end();
            case Drag:
                return first({point(0), point(2), end()});
            case Key:
                return first({key(), end()});
            case Type:
                return type();
            case Wait:
                return first({arg(0, 0, 24 * 3600 * 1000, "milliseconds"), end()});
            case Snap:
            case Log:
                return first({file(), end()});
            case ExpectPixel:
                return first({point(0), arg(2, 0, video::kColors - 1, "a colour 0..15"), end()});
            case ExpectActive:
            case ExpectOpen:
            case ExpectClosed:
            case Open:
                return first({window(0), end()});
            case ExpectText:
                return first({window(0), arg(1, 0, 65535, "a field number"), text()});
        }
        return "unknown action";
    }

private:
    // Braced lists run their parts in order: the first reason wins.
    static std::string first(std::initializer_list<std::string> errors)
    {
        // All parts have run by now, even after one failed. For "move 700 5" the x is refused, the
        // y is not read and end() complains of the 5, but the reason for the x comes first and is
        // the one reported.
        for (const std::string& e : errors)
            if (!e.empty()) return e;
        return {};
    }

    std::string arg(int i, int min, int max, std::string_view what)
    {
        const std::string_view w = next_word(rest_);
        if (w.empty()) return "missing " + std::string(what);
        const auto v = number(w, min, max);
        if (!v) return quoted(w) + " is not " + std::string(what);
        line_.args[i] = *v;
        return {};
    }

    std::string point(int i)
    {
        std::string e = arg(i, 0, video::kWidth - 1, "an x of 0..639");
        if (e.empty()) e = arg(i + 1, 0, video::kHeight - 1, "a y of 0..479");
        return e;
    }

    std::string window(int i) { return arg(i, 1, 65535, "a window number"); }

    std::string button()
    {
        const std::string_view w = next_word(rest_);
        if (w.empty()) return {};
        // The word is optional, and without it right stays false; "down 10 20 left" is an error.
        if (w != "right") return quoted(w) + " is not \"right\"";
        line_.right = true;
        return {};
    }

    std::string key()
    {
        const std::string_view w = next_word(rest_);
        if (w.empty()) return "missing key name";
        const auto code = keyboard::key_by_name(w);
        if (!code) return "unknown key " + quoted(w);
        line_.keys.push_back(*code);
        return {};
    }

    std::string file()
    {
        const std::string_view w = next_word(rest_);
        if (w.empty()) return "missing file name";
        line_.text = std::string(w);
        return {};
    }

    // The rest of the line as a text, quoted or not.
    std::string text()
    {
        std::string_view t = trim(rest_);
        if (!t.empty() && t.front() == '"') {
            // With "a # b" # note the closing quote is at index 6, so the text is the 5 characters
            // from index 1, '#' included. There is no escape, so a quoted text cannot hold a
            // double quote.
            const size_t close = t.find('"', 1);
            if (close == std::string_view::npos) return "unterminated quote";
            if (!strip_comment(t.substr(close + 1)).empty()) return "text after the closing quote";
            t = t.substr(1, close - 1);
            // Kept for type(), which needs the UTF-8 piece; line_.text gets the converted bytes.
            quoted_ = t;
        } else {
            t = strip_comment(t);
        }
        line_.text = textscreen::from_utf8(t);
        return {};
    }

    // Shares the quote handling with text(), then turns each character into a key code, so one
    // without a key is refused before the script starts. An empty text is an error here, though
    // expect-text accepts it.
    std::string type()
    {
        std::string_view t = trim(rest_);
        if (!t.empty() && t.front() == '"') {
            if (std::string e = text(); !e.empty()) return e;
            t = quoted_;
        } else {
            t = strip_comment(t);
        }
        if (t.empty()) return "nothing to type";
        for (char32_t u : textscreen::decode_utf8(t)) {
            const auto code = keyboard::map_char(u);
            if (!code) return "cannot type U+" + hex(u);
            line_.keys.push_back(*code);
        }
        // text() filled this in for a quoted text; typed characters travel in keys only.
        line_.text.clear();
        return {};
    }

    static std::string hex(char32_t u)
    {
        // A 32-bit value has at most 8 hex digits, so 16 bytes suffice and ec needs no check.
        char buf[16];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, uint32_t(u), 16);
        return std::string(buf, end);
    }

    std::string end()
    {
        if (!strip_comment(rest_).empty()) return "unexpected " + quoted(rest_);
        return {};
    }

    // Both views point into the script text given to parse(), which must outlive the reader.
    std::string_view rest_;
    std::string_view quoted_;  // the inside of the last quoted text
    Line& line_;
};

}  // namespace

std::string readable(std::string_view text, std::size_t max)
{
    // The cut steps back over continuation bytes: when a two-byte character sits at 199 and 200
    // and max is 200, n drops to 199 and the character is left out whole.
    std::size_t n = std::min(text.size(), max);
    // Not inside a character of the script's UTF-8.
    while (n < text.size() && n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
    std::string out;
    for (const char c : text.substr(0, n)) {
        // char may be signed: without the cast a byte of 0x80 or more could compare as below 0x20
        // and be escaped.
        const auto b = uint8_t(c);
        if (b >= 0x20 && b != 0x7F) {
            out += c;
        } else if (b == 0) {
            out += "\\0";
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out.append("\\x").append(1, kHex[b >> 4]).append(1, kHex[b & 15]);
        }
    }
    if (n < text.size()) out += "...";
    return out;
}

Parsed parse(std::string_view script)
{
    Parsed out;
    int number = 0;
    for (size_t start = 0; start < script.size();) {
        const size_t nl = script.find('\n', start);
        const size_t stop = nl == std::string_view::npos ? script.size() : nl;
        std::string_view rest = trim(script.substr(start, stop - start));
        // Steps over the newline; when the last line has none, start becomes size + 1 and the loop
        // ends.
        start = stop + 1;
        // Counted before blank and comment lines are skipped, so the numbers match those of a text
        // editor.
        ++number;
        if (rest.empty() || rest.front() == '#') continue;
        Line line;
        line.number = number;
        line.source = std::string(rest);
        const std::string_view op = next_word(rest);
        if (std::string e = LineReader(rest, line).read(op); !e.empty()) {
            out.error_line = number;
            out.error = std::move(e);
            // A script with an error yields no lines at all, so no part of it can be played.
            out.lines.clear();
            return out;
        }
        out.lines.push_back(std::move(line));
    }
    return out;
}

}  // namespace platform::script
