#pragma once
// Function texts rewritten for the variable of another graph. The texts are stored in x; the
// polar graph shows them in the angle, the parametric graph in k. The replacement is blind:
// letters inside function names change too ("max" shows as "mak"), converting back restores
// them, and the parser reads the angle and k as x anyway.
#include <string>
#include <string_view>

namespace Math {

// The angle character (code page 437 0xE9) that the polar graph's texts use for the variable.
inline constexpr char kTeta = '\xE9';

// The text with every "x" or "X" replaced by the angle character, as the polar graph shows it.
std::string Trasforma_stringa_in_polare(std::string_view testo);
// The text with every angle character replaced by "x".
std::string Trasforma_stringa_in_2d(std::string_view testo);
// The text with every "x" or "X" replaced by "k", as the parametric graph shows it.
std::string Trasforma_stringa_in_para(std::string_view testo);
// The text with every "k" replaced by "x".
std::string Trasforma_stringa_in_2d_da_para(std::string_view testo);

}  // namespace Math
