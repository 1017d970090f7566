#pragma once
// Function texts rewritten for the variable of another graph.
#include <string>
#include <string_view>

namespace Math {

// The angle character (code page 437 0xE9) that the polar graph's texts use for the variable.
inline constexpr char kTeta = '\xE9';

// The text with every "x" or "X" replaced by the angle character, as the polar graph shows it.
std::string Trasforma_stringa_in_polare(std::string_view testo);

}  // namespace Math
