#include "plot/variable_text.h"

#include <algorithm>

#include "plot/state.h"

namespace Math {

namespace {

// A new text, cut to a function text's length, with the characters `da` answers for become `a`.
template <class Da>
std::string Sostituisci(std::string_view testo, Da&& da, char a)
{
    std::string nuovo(testo.substr(0, std::min(testo.size(), kLunghezzaFunzione)));
    std::replace_if(nuovo.begin(), nuovo.end(), da, a);
    return nuovo;
}

bool x_o_X(char c)
{
    return c == 'x' || c == 'X';
}

}  // namespace

std::string Trasforma_stringa_in_polare(std::string_view testo)
{
    return Sostituisci(testo, x_o_X, kTeta);
}

std::string Trasforma_stringa_in_2d(std::string_view testo)
{
    return Sostituisci(
        testo, [](char c) { return c == kTeta; }, 'x');
}

std::string Trasforma_stringa_in_para(std::string_view testo)
{
    return Sostituisci(testo, x_o_X, 'k');
}

std::string Trasforma_stringa_in_2d_da_para(std::string_view testo)
{
    return Sostituisci(
        testo, [](char c) { return c == 'k'; }, 'x');
}

}  // namespace Math
