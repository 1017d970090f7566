/*
 * Picks an analysis window's function through flags in the shared plot state, recognises undefined
 * values, and formats numbers and wrapped text for display. Scegli_Funzione sets the flag
 * Funzione_Mostrata later scans for. ScriviACapo draws the lines Righe_ACapo cuts.
 */
#include "plot/state.h"

#include <algorithm>
#include <cmath>

#include "platform/bgi/bgi.h"
#include "rtl/pascal.h"

namespace Math {

int Funzione_Mostrata(bool Stringa_Funzione::*flag)
{
    for (int n = 1; n <= 6; ++n)
        if (plot.Funzione[std::size_t(n)].*flag) return n;
    return 0;
}

void Scegli_Funzione(int n, bool Stringa_Funzione::*flag)
{
    if (n < 1 || n > 6) return;
    for (int k = 1; k <= 6; ++k) plot.Funzione[std::size_t(k)].*flag = k == n;
    plot.Fun[std::size_t(n)] = Parse::ParseExpr(plot.Funzione[std::size_t(n)].F, plot.Errore);
}

bool GrandeConfronto(Real value)
{
    // Exact match on either sign; NaN compares unequal and answers false.
    return std::fabs(value) == BigValue;
}

std::string RealtoString(Real value, int decimals)
{
    // Width 99 pads short numbers with blanks on the left, stripped at the end.
    std::string text = rtl::Str(value, 99, decimals);
    if (text.size() > kLunghezzaFunzione) text.resize(kLunghezzaFunzione);
    // Only zeros after a point may go: 2.50 becomes 2.5, but 100 stays whole.
    if (decimals > 0 && text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string{} : text.substr(first);
}

std::vector<std::string> Righe_ACapo(std::string_view text, int per_line)
{
    // With 0 the loop would remove nothing and never end.
    const std::size_t n = static_cast<std::size_t>(std::max(per_line, 1));
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t length = text.size();
        if (length > n) {
            const auto blank = text.substr(0, n).rfind(' ');
            // With n = 5, "ab cdef" has its blank at 2, giving "ab " and then "cdef".
            length = blank == std::string_view::npos ? n : blank + 1;
        }
        lines.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

void ScriviACapo(int X, int Y, int width, std::string_view text)
{
    // At least 1, because the width is divided by it.
    const int char_width = std::max(bgi::TextWidth("M"), 1);
    const int step = bgi::TextHeight("M") + 4;
    for (const auto& line : Righe_ACapo(text, width / char_width)) {
        bgi::OutTextXY(X, Y, line);
        Y += step;
    }
}

}  // namespace Math
