/*
 * Writes the program's text screen to a terminal stream and converts between code page 437,
 * Unicode and UTF-8. Text goes out through Write, which turns its bytes into UTF-8; colours go out
 * as ANSI sequences, and only when the stream takes them. The colour calls change the shared
 * screen state first and then send all of it, so the terminal follows that state. The terminal's
 * own colours are put back by NormVideo and again at exit.
 */
#include "platform/textscreen/textscreen.h"

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/host/host.h"
#include "platform/video/video.h"

namespace textscreen {

namespace {

// Code page 437 as the PC shows it, the control codes as their glyphs.
constexpr std::array<char16_t, 256> kUnicode{
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Other spellings of a few of the characters (Greek letters for the mathematical signs).
constexpr std::array<std::pair<char32_t, uint8_t>, 6> kAliases{{{0x03B2, 0xE1},
                                                                {0x03BC, 0xE6},
                                                                {0x2126, 0xEA},
                                                                {0x2211, 0xE4},
                                                                {0x2208, 0xEE},
                                                                {0x03D5, 0xED}}};

// Splits the code point into groups of six bits behind a lead byte that tells the length: U+2588
// becomes E2 96 88.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// One code point from the front of utf8 (U+FFFD for a malformed sequence, which is skipped).
char32_t take_utf8(std::string_view& s)
{
    // The view must not be empty; both callers loop until it is.
    const auto lead = uint8_t(s[0]);
    // The lead byte's high bits give the number of bytes to follow. A continuation byte in this
    // place (10xxxxxx) matches none of them and gives -1.
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x06 ? 1
                      : (lead >> 4) == 0x0E ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    if (extra < 0 || s.size() < size_t(extra) + 1) {
        // At least one byte is always taken, or the callers' loops would not end.
        s.remove_prefix(1);
        return 0xFFFD;
    }
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto b = uint8_t(s[size_t(i)]);
        if ((b & 0xC0) != 0x80) {
            // Drops the bytes before the offending one, which is then read afresh: E2 41 42 gives
            // U+FFFD, then A and B.
            s.remove_prefix(size_t(i));
            return 0xFFFD;
        }
        // C3 A9 gives 3 << 6 | 0x29 = 0xE9.
        c = c << 6 | (b & 0x3F);
    }
    s.remove_prefix(size_t(extra) + 1);
    return c;
}

// Sends no escape while colours are off or were never decided, so redirected output stays plain.
// It also runs at exit, so it relies on nothing but screen.
void restore_terminal()
{
    if (screen.colours.value_or(false)) std::fputs("\x1b[0m", screen.out);
    std::fflush(screen.out);
}

// Decides once, by whether the stream is a terminal, unless screen.colours was already set. The
// static registers the exit handler a single time, on the first call.
bool colours_on()
{
    if (!screen.colours) screen.colours = isatty(fileno(screen.out)) == 1;
    // The terminal gets its own colours back when the program ends.
    static const bool restore_at_exit = std::atexit(restore_terminal) == 0;
    (void)restore_at_exit;
    return *screen.colours;
}

// ANSI colour numbers of the PC's colours 0..7 (blue and red swap places).
constexpr std::array<int, 8> kAnsi{0, 4, 2, 6, 1, 5, 3, 7};

// Sends the whole state each time. The leading 0 resets everything, which is how an earlier blink
// is switched off; foreground 9 on background 1 gives 0;94;44.
void send_colours()
{
    if (!colours_on()) return;
    // Masked so that the table index below stays within 0..7 whatever the fields hold.
    const int fg = screen.foreground & 15, bg = screen.background & 15;
    std::fprintf(screen.out, "\x1b[0;%s%d;%dm", screen.blink ? "5;" : "",
                 (fg < 8 ? 30 : 90) + kAnsi[size_t(fg & 7)],
                 (bg < 8 ? 40 : 100) + kAnsi[size_t(bg & 7)]);
}

}  // namespace

char32_t to_unicode(uint8_t byte)
{
    return kUnicode[byte];
}

// Each byte becomes one to three bytes, so the reserved size is only a lower bound. A zero byte
// comes out as a space, so the result holds no NUL.
std::string to_utf8(std::string_view cp437)
{
    std::string out;
    out.reserve(cp437.size());
    for (char ch : cp437) {
        // char may be signed; without the cast, bytes from 0x80 up would index before the table.
        const auto b = uint8_t(ch);
        // The controls the text screen obeys stay controls.
        if (b == '\a' || b == '\b' || b == '\n' || b == '\r' || b == '\t')
            out += ch;
        else
            append_utf8(out, kUnicode[b]);
    }
    return out;
}

// Tries ASCII, then the table, then the other spellings, and answers nothing for the rest. U+0041
// gives 0x41, U+00E9 gives 0x82, and U+03B2 gives 0xE1 through its alias.
std::optional<uint8_t> from_unicode(char32_t c)
{
    // 0x7F is left out because the table shows another glyph there.
    if (c >= 0x20 && c < 0x7F) return uint8_t(c);
    // Entry 0 is a second space and must not be the answer for one.
    for (size_t i = 0; i < kUnicode.size(); ++i)
        if (i != 0 && kUnicode[i] == c) return uint8_t(i);
    for (auto [alias, byte] : kAliases)
        if (alias == c) return byte;
    return std::nullopt;
}

std::u32string decode_utf8(std::string_view utf8)
{
    std::u32string out;
    while (!utf8.empty()) out += take_utf8(utf8);
    return out;
}

// Characters the code page lacks, and malformed input, become '?'. Newline, return and tab are
// passed first because from_unicode knows no control codes; other controls end as '?'.
std::string from_utf8(std::string_view utf8)
{
    std::string out;
    while (!utf8.empty()) {
        const char32_t c = take_utf8(utf8);
        if (c == '\n' || c == '\r' || c == '\t')
            out += char(c);
        else
            out += char(from_unicode(c).value_or('?'));
    }
    return out;
}

void TextMode(int mode)
{
    // Cleared before the host is told, so that the flag and the host's window agree when the host
    // next looks at it.
    video::vga.graphics = false;
    platform::host().set_text_mode(true);
    screen.foreground = LightGray;
    screen.background = Black;
    screen.blink = false;
    send_colours();
}

void TextColor(int colour)
{
    // The low four bits are the colour; the Blink bit is kept apart, so a call without it ends
    // blinking.
    screen.foreground = colour & 15;
    screen.blink = (colour & Blink) != 0;
    send_colours();
}

void TextBackground(int colour)
{
    // All sixteen colours are allowed here: 8..15 come out as the bright backgrounds, 100 to 107.
    screen.background = colour & 15;
    send_colours();
}

void NormVideo()
{
    screen.foreground = LightGray;
    screen.background = Black;
    screen.blink = false;
    // Goes back to the terminal's own colours rather than sending light gray on black; the next
    // colour call sends the state set here.
    restore_terminal();
}

void ClrScr()
{
    // Clears the screen and moves the cursor to the top left. A stream without colours gets
    // nothing, so a file or pipe is not littered with escapes.
    if (colours_on()) std::fputs("\x1b[2J\x1b[H", screen.out);
    std::fflush(screen.out);
}

// Takes code page 437, not UTF-8, and flushes so the text is seen at once.
void Write(std::string_view text)
{
    // fputs stops at a NUL, which to_utf8 never leaves in its result.
    std::fputs(to_utf8(text).c_str(), screen.out);
    std::fflush(screen.out);
}

void WriteLn(std::string_view text)
{
    Write(text);
    std::fputs("\n", screen.out);
    std::fflush(screen.out);
}

// Counts bytes as columns, which holds for code page 437 but not for UTF-8. The result is exactly
// width long, with an odd space going to the right: "abc" in 10 gets 3 before and 4 after.
std::string centred_line(std::string_view text, std::size_t width)
{
    // Cutting first also keeps the subtraction below from wrapping around.
    text = text.substr(0, std::min(text.size(), width));
    std::string line(width, ' ');
    line.replace((width - text.size()) / 2, text.size(), text);
    return line;
}

}  // namespace textscreen
