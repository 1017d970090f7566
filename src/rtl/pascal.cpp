#include "rtl/pascal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "rtl/real48.h"

namespace rtl {

int64_t Round(double x)
{
    return static_cast<int64_t>(std::round(x));
}

int64_t Trunc(double x)
{
    return static_cast<int64_t>(std::trunc(x));
}

double Frac(double x)
{
    return x - std::trunc(x);
}

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Right-aligns text in a field of at least width characters.
std::string pad_left(std::string text, int width)
{
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// The exact decimal expansion of |x| (finite): integer digits, then fraction digits, the
// fraction at least min_fraction digits long. Every double has a finite expansion, at most
// 1074 fraction digits, and the C library prints it exactly when asked for all of them.
struct Expansion {
    std::string integer;
    std::string fraction;
};

Expansion exact_expansion(double x, int min_fraction)
{
    int exponent = 0;
    std::frexp(x, &exponent);
    const int needed = std::max(0, 53 - exponent);
    const int digits = std::max(needed, min_fraction);
    const int size = std::snprintf(nullptr, 0, "%.*f", digits, std::fabs(x));
    if (size <= 0) return {"0", {}};
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", digits, std::fabs(x));
    const std::string_view text(buffer.data(), static_cast<std::size_t>(size));
    const auto point = text.find('.');
    if (point == std::string_view::npos) return {std::string(text), {}};
    return {std::string(text.substr(0, point)), std::string(text.substr(point + 1))};
}

// Adds one to the last digit of a run of decimal digits; answers true on a carry out.
bool increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

bool all_zero(std::string_view digits)
{
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

std::string non_finite(double x)
{
    if (std::isnan(x)) return "NAN";
    return x < 0 ? "-INF" : "INF";
}

}  // namespace

std::string Str(double x, int width, int decimals)
{
    if (decimals < 0) return StrFloat(x, width);
    if (!std::isfinite(x)) return pad_left(non_finite(x), width);
    decimals = std::min(decimals, 255);
    Expansion e = exact_expansion(x, decimals + 1);
    // Halves go away from zero: on the exact expansion that is "the next digit is 5 or more".
    const bool round_up = e.fraction[static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = e.integer + e.fraction.substr(0, static_cast<std::size_t>(decimals));
    if (round_up && increment(kept)) kept.insert(0, 1, '1');
    const std::size_t integer_digits = kept.size() - static_cast<std::size_t>(decimals);
    std::string text;
    // A value that rounds to zero shows no minus sign.
    if (std::signbit(x) && !all_zero(kept)) text += '-';
    text.append(kept, 0, integer_digits);
    if (decimals > 0) {
        text += '.';
        text.append(kept, integer_digits, std::string::npos);
    }
    return pad_left(std::move(text), width);
}

std::string StrFloat(double x, int width)
{
    if (!std::isfinite(x)) return pad_left(non_finite(x), width);
    // " d.ddddddddddE+dd": sign or blank, one digit, point, at least one and at most ten
    // decimals, the exponent with its sign and two digits; a narrower field gives fewer decimals.
    const int decimals = std::clamp(width - 7, 1, 10);
    std::string mantissa;
    int exponent = 0;
    if (x != 0) {
        Expansion e = exact_expansion(x, 0);
        std::string digits = e.integer + e.fraction;
        const std::size_t first = digits.find_first_not_of('0');
        exponent = static_cast<int>(e.integer.size()) - 1 - static_cast<int>(first);
        digits.erase(0, first);
        digits.resize(std::max<std::size_t>(digits.size(), decimals + 2), '0');
        const bool round_up = digits[static_cast<std::size_t>(decimals) + 1] >= '5';
        mantissa = digits.substr(0, static_cast<std::size_t>(decimals) + 1);
        if (round_up && increment(mantissa)) {
            mantissa.insert(0, 1, '1');
            mantissa.pop_back();
            ++exponent;
        }
    } else {
        mantissa.assign(static_cast<std::size_t>(decimals) + 1, '0');
    }
    std::string text(1, std::signbit(x) && x != 0 ? '-' : ' ');
    text += mantissa[0];
    text += '.';
    text.append(mantissa, 1, std::string::npos);
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return pad_left(std::move(text), width);
}

std::string StrInt(int64_t n, int width)
{
    return pad_left(std::to_string(n), width);
}

ValResult Val(std::string_view text)
{
    const auto fail = [](std::size_t index) { return ValResult{0, static_cast<int>(index) + 1}; };
    const std::size_t end = text.size();
    std::size_t i = 0;
    while (i < end && text[i] == ' ') ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Significant digits and the decimal exponent that scales them.
    std::string digits;
    long long scale = 0;
    bool any_mantissa = false;
    for (; i < end && is_digit(text[i]); ++i) {
        any_mantissa = true;
        if (digits.empty() && text[i] == '0') continue;
        digits += text[i];
    }
    if (i < end && text[i] == '.') {
        any_mantissa = true;
        for (++i; i < end && is_digit(text[i]); ++i) {
            if (digits.empty() && text[i] == '0') {
                --scale;
                continue;
            }
            digits += text[i];
            --scale;
        }
    }
    if (!any_mantissa) return fail(i);
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponent_negative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
        if (i >= end || !is_digit(text[i])) return fail(i);
        long long exponent = 0;
        for (; i < end && is_digit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000LL);
        scale += exponent_negative ? -exponent : exponent;
    }
    if (i < end) return fail(i);
    if (digits.empty()) return ValResult{0, 0};

    // Correctly rounded conversion of digits x 10^scale; the exponent is kept inside what the
    // library can read, beyond which the value is far out of range either way.
    const long long magnitude =
        static_cast<long long>(digits.size()) - 1 + std::clamp(scale, -100000LL, 100000LL);
    if (magnitude > 400) return fail(end);
    if (magnitude < -400) return ValResult{0, 0};
    // strtod rather than from_chars: the browser build's library has no floating from_chars.
    // The text holds digits and an exponent only, which no locale reads otherwise.
    const std::string normal = digits + "e" + std::to_string(scale);
    char* stop = nullptr;
    errno = 0;
    double value = std::strtod(normal.c_str(), &stop);
    if (errno == ERANGE) {
        if (magnitude > 0) return fail(end);
        return ValResult{0, 0};
    }
    if (stop != normal.c_str() + normal.size()) return fail(end);
    if (value > kReal48Max) return fail(end);
    if (value < kReal48Min) value = 0;
    return ValResult{negative ? -value : value, 0};
}

ValIntResult ValInt(std::string_view text, int64_t min, int64_t max)
{
    const auto fail = [](std::size_t index) {
        return ValIntResult{0, static_cast<int>(index) + 1};
    };
    const std::size_t end = text.size();
    std::size_t i = 0;
    while (i < end && text[i] == ' ') ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= end || !is_digit(text[i])) return fail(i);
    // Accumulated towards the sign so that the most negative value is reachable.
    int64_t value = 0;
    bool out_of_range = false;
    for (; i < end && is_digit(text[i]); ++i) {
        const int digit = text[i] - '0';
        if (out_of_range) continue;
        if (negative) {
            if (value < (min + digit) / 10)
                out_of_range = true;
            else
                value = value * 10 - digit;
            if (value < min) out_of_range = true;
        } else {
            if (value > (max - digit) / 10)
                out_of_range = true;
            else
                value = value * 10 + digit;
            if (value > max) out_of_range = true;
        }
    }
    if (i < end) return fail(i);
    if (out_of_range) return fail(end);
    if (value < min || value > max) return fail(end);
    return ValIntResult{value, 0};
}

}  // namespace rtl
