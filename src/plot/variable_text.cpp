#include "plot/variable_text.h"

#include <algorithm>

namespace Math {

std::string Trasforma_stringa_in_polare(std::string_view testo)
{
    std::string polare(testo);
    std::replace_if(
        polare.begin(), polare.end(), [](char c) { return c == 'x' || c == 'X'; }, kTeta);
    return polare;
}

}  // namespace Math
