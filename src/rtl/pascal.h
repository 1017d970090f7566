#pragma once
// Pascal run-time conversions and rounding the program relies on.
#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

// Nearest integer, halves away from zero (how every pixel and dot coordinate rounds).
int64_t Round(double x);
// Towards zero.
int64_t Trunc(double x);
// Fractional part x - Trunc(x).
double Frac(double x);

// Str(x:w:d): fixed point with d decimals (the exact binary value rounded halves away from zero),
// right-aligned in a field of at least w characters.
std::string Str(double x, int width, int decimals);
// Str(x:w) without decimals: the run-time's floating form " 1.2345678900E+00" right-aligned.
std::string StrFloat(double x, int width = 17);
// Str(n:w) of an integer.
std::string StrInt(int64_t n, int width = 0);

// Val(s, v, code): the run-time's decimal conversion: leading blanks, an optional sign, digits
// with at most one point («5.», «.5» and «.» read as 5, 0.5 and 0), an optional exponent (E or e,
// a sign, digits). On success code = 0; a magnitude below the 6-byte real's smallest reads as 0.
// On failure code is the 1-based position of the first byte that could not be taken (or
// length + 1 when the text ended too early or the value left the 6-byte real's range) and
// value = 0.
struct ValResult {
    double value = 0;
    int code = 0;
    bool ok() const { return code == 0; }
};
ValResult Val(std::string_view text);
// Val of an integer (16-bit signed range, as Integer variables take it).
struct ValIntResult {
    int64_t value = 0;
    int code = 0;
    bool ok() const { return code == 0; }
};
ValIntResult ValInt(std::string_view text, int64_t min = -32768, int64_t max = 32767);

}  // namespace rtl
