// exprcalc: each input line is TEXT, TEXT<TAB>x or TEXT<TAB>x<TAB>y (x and y default to 0); each
// output line is the value printed with %.12g, or "error: MESSAGE". Bad lines never stop it.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "expr/eval.h"
#include "expr/parse.h"

namespace {

// A decimal number, optionally signed and between blanks, nothing else on the field.
std::optional<double> read_number(std::string_view field)
{
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so a leading plus has to be dropped first.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end test refuses text after the number, as in "1.5abc"; isfinite refuses "inf" and
    // "nan", which from_chars itself accepts.
    if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string answer(std::string_view line)
{
    // getline strips only the line feed, so a CRLF line still ends in a carriage return here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first_tab = line.find('\t');
    std::string message;
    // Without a tab first_tab is npos, and substr then takes the whole line.
    const Parse::Tree tree = Parse::ParseExpr(line.substr(0, first_tab), message);
    if (!tree) return "error: " + message;
    double x = 0;
    double y = 0;
    if (first_tab != std::string_view::npos) {
        const std::string_view rest = line.substr(first_tab + 1);
        const std::size_t second_tab = rest.find('\t');
        // A tab with nothing after it is "bad x"; the default 0 applies only when the tab itself
        // is absent.
        const auto parsed_x = read_number(rest.substr(0, second_tab));
        if (!parsed_x) return "error: bad x";
        x = *parsed_x;
        if (second_tab != std::string_view::npos) {
            // All that follows the second tab is the y field, so a third tab with more text after
            // it gives "bad y".
            const auto parsed_y = read_number(rest.substr(second_tab + 1));
            if (!parsed_y) return "error: bad y";
            y = *parsed_y;
        }
    }
    // Twelve significant digits with sign, point and exponent stay far below 64 characters.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.12g", Parse::Eval(tree, x, y));
    return buffer;
}

void usage(std::FILE* to)
{
    std::fputs(
        "Usage: exprcalc [--help] < LINES\n"
        "Evaluates function texts of the expression engine, one a line on standard input:\n"
        "  TEXT, TEXT<TAB>x or TEXT<TAB>x<TAB>y (x and y default to 0)\n"
        "and prints one line for each: the value (%.12g) or \"error: MESSAGE\".\n",
        to);
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        // An unknown option ends the run before any input is read, and the message goes to stderr
        // so that standard output holds only answers.
        std::fprintf(stderr, "exprcalc: unknown option %s\n\n", argv[i]);
        usage(stderr);
        return 2;
    }
    // This has to precede the first use of the standard streams.
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) std::cout << answer(line) << '\n';
    std::cout.flush();
    return 0;
}
