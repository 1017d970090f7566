/*
 * Writes a text into a cleared rectangle, word by word, carrying the pen, margins, style and
 * floats in one Layout. Ste_Put_Text stores the origin in st first, since the drawing helpers add
 * it to the Layout's relative coordinates. Its loop then hands each stretch between 254 bytes to
 * run_commands and each word to place_word, so a command affects only what follows it.
 */
#include "gui/stesto.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "gui/graph2.h"
#include "platform/bgi/bgi.h"
#include "rtl/pascal.h"

namespace STesto {

namespace {

constexpr char kComando = char(254), kNuovaRiga = char(10), kIgnora = char(255);

// A box that text flows beside. It counts while altezza is above zero; margine is then the line's
// start on the left, or the width kept free on the right.
struct Galleggiante {
    int margine = 0;
    int altezza = 0;  // remaining height
};

struct Layout {
    int X = 0, Y = 0;
    int left = 0, right = 0;
    bool bold = false, underline = false;
    Galleggiante sinistra, destra;
    int W = 0, H = 0;
    int colour = 0;
};

void draw_text(int x, int y, std::string_view s)
{
    Graph2::OutTextXY(st.Scost_X1 + x, st.Scost_Y1 + y, s);
}

void rectangle(int x1, int y1, int x2, int y2)
{
    bgi::Rectangle(st.Scost_X1 + x1, st.Scost_Y1 + y1, st.Scost_X1 + x2, st.Scost_Y1 + y2);
}

std::optional<int64_t> number(std::string_view s)
{
    const auto v = rtl::ValInt(s.substr(0, 4));
    if (!v.ok() || s.empty()) return std::nullopt;
    return v.value;
}

void place_word(Layout& L, std::string_view word)
{
    const int w = word.empty() ? 0 : bgi::TextWidth(word);
    const int step = L.H + 4;
    int r = 0;
    // An active float loses H + 4 for each word and again on a wrap: with H 8, a height of 32 goes
    // to 20, 8 and -4 over three words without wraps. r is taken before the subtraction, so the
    // third word still keeps clear.
    if (L.destra.altezza > 0) r = L.destra.margine, L.destra.altezza -= step;
    if (L.sinistra.altezza > 0) L.sinistra.altezza -= step;
    // A word must end before the limit, not on it. One too wide for a whole line is still drawn
    // after the wrap, never split.
    if (!(L.X + w < L.W - r)) {
        int edge = L.left;
        if (L.sinistra.altezza > 0) edge = L.sinistra.margine, L.sinistra.altezza -= step;
        if (L.destra.altezza > 0) L.destra.altezza -= step;
        L.Y += step;
        L.X = edge;
    }
    const int x = L.X;
    if (!word.empty()) {
        draw_text(x, L.Y, word);
        if (L.underline && w > 0)
            bgi::Line(st.Scost_X1 + x, st.Scost_Y1 + L.Y + L.H + 1, st.Scost_X1 + x + w,
                      st.Scost_Y1 + L.Y + L.H + 1);
        // Bold is the word drawn again one pixel to the right; the pen still advances by the plain
        // width.
        if (L.bold) draw_text(x + 1, L.Y, word);
    }
    L.X = x + w;
}

// Answers how many bytes of arg it read: the number, the comma and the placement letter.
size_t box(Layout& L, std::string_view arg)
{
    const size_t comma = arg.find(',');
    // npos is tested first because adding 2 to it would wrap round. For "-1,SG" the comma is at 2
    // and 4 bytes are used, so the caller goes on at G.
    const size_t used =
        comma == std::string_view::npos ? arg.size() : std::min(comma + 2, arg.size());
    const std::string_view value = arg.substr(0, std::min(comma, arg.size())).substr(0, 10);
    const char place = comma == std::string_view::npos || comma + 1 >= arg.size()
                           ? 0
                           : char(std::toupper(static_cast<unsigned char>(arg[comma + 1])));
    const auto v = rtl::Val(value);
    if (!v.ok() || value.empty()) return used;
    const int64_t n = rtl::Trunc(v.value);
    if (L.W - L.right < L.X + 40) L.X = L.left, L.Y += L.H + 2;
    bgi::SetColor(9);
    if (place == 'S') rectangle(L.X, L.Y, L.X + 40, L.Y + 28);
    if (place == 'C') {
        const int c = (L.W - L.right - L.X) / 2 + L.X;
        rectangle(c - 20, L.Y, c + 20, L.Y + 28);
    }
    if (place == 'D') rectangle(L.W - L.right - 40, L.Y, L.W - L.right, L.Y + 28);
    bgi::SetColor(L.colour);
    // A positive number moves the pen down past the box; zero or less lets text run beside a box
    // placed S or D.
    if (n > 0) {
        L.Y += 30;
        return used;
    }
    if (place == 'S') L.X += 44, L.sinistra = {L.left + 44, 28 - L.H};
    if (place == 'C') L.Y += 28, L.X = L.left;
    if (place == 'D') L.X = L.left, L.destra = {L.right + 42, 32};
    return used;
}

// Runs the commands between a pair of 254 bytes.
void run_commands(Layout& L, std::string_view cmd)
{
    for (size_t i = 0; i < cmd.size(); ++i) {
        const char c = char(std::toupper(static_cast<unsigned char>(cmd[i])));
        const std::string_view rest = cmd.substr(i + 1);
        switch (c) {
            case 'A': {
                const int edge = L.sinistra.altezza > 0 ? L.sinistra.margine : L.left;
                const auto n = number(rest);
                L.X = edge;
                L.Y += n ? int(*n) : L.H + 4;
                return;
            }
            case 'C':
                if (auto n = number(rest)) L.colour = int(*n) & 15, bgi::SetColor(L.colour);
                return;
            case 'M':
                if (auto n = number(rest)) {
                    // A value above zero sets the left margin and also moves the pen right by it;
                    // -30 sets the right margin to 30, and 0 clears it.
                    if (*n > 0)
                        L.left = int(*n), L.X += int(*n);
                    else
                        L.right = int(-*n);
                }
                return;
            case 'G':
                L.bold = !L.bold;
                break;
            case 'S':
                L.underline = !L.underline;
                break;
            case 'I':
                i += box(L, rest);  // the commands after it go on
                break;
            default:
                break;  // other bytes are ignored
        }
    }
}

}  // namespace

int Ste_Put_Text(int X, int Y, int X1, int Y1, uint8_t text_colour, uint8_t background,
                 std::string_view text, uint16_t)
{
    st.Scost_X1 = X, st.Scost_Y1 = Y;
    bgi::SetFillStyle(bgi::SolidFill, background & 15);
    bgi::Bar(X + 1, Y + 1, X1 - 1, Y1 - 1);
    Layout L;
    L.colour = text_colour & 15;
    bgi::SetColor(L.colour);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    L.W = X1 - X - 6;
    L.H = bgi::TextHeight("H");
    const int blank = bgi::TextWidth(" ");
    const size_t len = text.size();
    size_t pos = 1;  // the reading position, counting from 1
    while (pos < len) {
        const char b = text[pos - 1];
        if (b == kComando) {
            const size_t end = text.find(kComando, pos);
            // An unclosed command runs to the end of the text.
            const size_t stop = end == std::string_view::npos ? len : end;
            run_commands(L, text.substr(pos, stop - pos));
            // stop is a 0-based index and pos counts from 1, so adding 2 lands just after the
            // closing byte: a stop of 2 gives 4, the byte at index 3.
            pos = stop + 2;
        } else if (b == kNuovaRiga) {
            L.X = L.left;
            L.Y += L.H + 2;
            ++pos;
        } else if (b == kIgnora) {
            ++pos;
        } else {
            size_t from = pos;  // 1-based start of the word
            if (b == ' ') {
                L.X += blank;
                ++from;
            }
            // Only a space or 254 ends a word, so bytes 10 and 255 inside one stay part of it.
            // After a space the word may be empty, yet pos still moves on.
            size_t to = from;
            while (to <= len && text[to - 1] != ' ' && text[to - 1] != kComando) ++to;
            place_word(L, text.substr(from - 1, to - from));
            pos = to;
        }
    }
    return L.Y;
}

}  // namespace STesto
