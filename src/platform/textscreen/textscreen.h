#pragma once
// The 80x25 text screen: the closing screen, fatal reports and the shell banner. It is the
// terminal the program was started from; colours are ANSI sequences, sent only to a terminal.
// Texts are code page 437 bytes, written out as UTF-8.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace textscreen {

// The text mode's colours. Backgrounds take all 16 (a terminal shows the bright ones, as the
// shell banner's light blue wants); TextColor(c + Blink) blinks.
// clang-format off
enum Colour : int {
    Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGray,
    DarkGray, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White
};
// clang-format on
inline constexpr int Blink = 128;
inline constexpr int CO80 = 3;  // 80x25 colour text

struct State {
    std::FILE* out = stdout;  // not owned
    // Sent only when out is a terminal (decided on the first write unless set).
    std::optional<bool> colours;
    int foreground = LightGray;
    int background = Black;
    bool blink = false;
};

inline State screen;  // reset in tests with `screen = {};`

// Leaves the graphics mode for the text mode: the window hides, colours light grey on black.
void TextMode(int mode);
void TextColor(int colour);
void TextBackground(int colour);
// Light grey on black, and the terminal's own colours for whatever writes to it next.
void NormVideo();
void ClrScr();
void Write(std::string_view text);
void WriteLn(std::string_view text = {});
// The text centred between blanks in a line of `width` characters (cut to it): the title line of
// the closing screen and of the shell banner.
std::string centred_line(std::string_view text, std::size_t width = 80);

// Code page 437 <-> Unicode.
char32_t to_unicode(uint8_t byte);
std::string to_utf8(std::string_view cp437);
std::optional<uint8_t> from_unicode(char32_t c);
// The code points of UTF-8 text; a malformed sequence gives U+FFFD.
std::u32string decode_utf8(std::string_view utf8);
// UTF-8 text to code page 437; characters it does not have become '?'.
std::string from_utf8(std::string_view utf8);

}  // namespace textscreen
