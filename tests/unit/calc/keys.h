/*
 * Provides the fixture that lets a test operate the calculator with a readable string of keys.
 * press() splits the string at blanks, key_of() turns a caption into a button number, and key()
 * sends the matching command to the dispatcher; edit() goes through the display field instead.
 * SetUp resets the global calculator and random state before opening the window.
 */
#pragma once
// The calculator on the Catalogue fixture: window 27 open, keys pressed through the dispatcher
// as the toolkit delivers them, by their captions.
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "calc/calculatur.h"
#include "rtl/random.h"
#include "windows/fixture.h"

class Calculator : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        Calculatur::calc = {};
        rtl::rnd = {};
        // A fixed seed makes runs repeatable. It must be in place before WinA, because opening the
        // window seeds the generator.
        rtl::rnd.randomize_source = [] { return 7u; };
        GraphWin::WinA(27);
    }
    void TearDown() override
    {
        // The generator is global, so the fixed seed source is removed before other tests run.
        rtl::rnd = {};
        Catalogue::TearDown();
    }

    // The button number of a caption (ASCII names for the symbols), 0 for none.
    static int key_of(std::string_view name)
    {
        static constexpr std::pair<std::string_view, int> kKeys[] = {
            {"0", 4},      {".", 5},      {"pi", 6},     {"1", 7},      {"2", 8},
            {"3", 9},      {"4", 10},     {"5", 11},     {"6", 12},     {"7", 13},
            {"8", 14},     {"9", 15},     {"(", 16},     {")", 17},     {"abs", 18},
            {"clr", 19},   {"=", 20},     {"+", 21},     {"-", 22},     {"*", 23},
            {"sin", 24},   {"cos", 25},   {"tan", 26},   {"sqrt", 27},  {"root", 28},
            {"pow", 29},   {"1/x", 30},   {"x2", 31},    {"x3", 32},    {"asin", 33},
            {"acos", 34},  {"atan", 35},  {"/", 36},     {"x!", 37},    {"rst", 38},
            {"sec", 39},   {"ctn", 40},   {"csc", 41},   {"asec", 42},  {"actn", 43},
            {"acsc", 44},  {"e^", 45},    {"ln", 46},    {"sinh", 47},  {"cosh", 48},
            {"tanh", 49},  {"sech", 50},  {"csch", 51},  {"ctnh", 52},  {"rnd", 53},
            {"asinh", 54}, {"acosh", 55}, {"atanh", 56}, {"asech", 57}, {"acsch", 58},
            {"actnh", 59}, {"10^", 60},   {"log", 61},
        };
        // Names must match whole. Button numbers start at 4, so 0 can safely mean that no key was
        // found.
        for (auto [n, k] : kKeys)
            if (n == name) return k;
        return 0;
    }

    // The command is the window number followed by the button number: "=" is button 20 and is sent
    // as "2720".
    static void key(int n) { Scelta::Bingo_Bongo_Generale("27" + std::to_string(n), 27); }

    // The display field edited to `text` and Return pressed.
    static void edit(std::string_view text)
    {
        // The text is placed both in the toolkit's last-read string and in field 3 before "273"
        // reports that the field was entered.
        GraphWin::gw.Stringa_Letta = std::string(text);
        GraphWin::Modifica_Lettore(27, 3, text);
        Scelta::Bingo_Bongo_Generale("273", 27);
    }

    // Blank-separated keys: captions, numbers typed digit by digit, or "edit:TEXT".
    static void press(std::string_view sequence)
    {
        std::istringstream in{std::string(sequence)};
        std::string token;
        while (in >> token) {
            if (token.starts_with("edit:")) {
                edit(token.substr(5));
            } else if (const int k = key_of(token)) {
                key(k);
            } else {
                for (char c : token) {
                    const int d = key_of(std::string_view(&c, 1));
                    // A failed assertion leaves only press(), with the remaining keys unsent; the
                    // calling test goes on.
                    ASSERT_NE(d, 0) << "no key for " << token;
                    key(d);
                }
            }
        }
    }

    // The lookup result is used without a null check, so field 3 of window 27 must exist.
    static std::string display() { return GraphWin::Cerca_Lettore(27, 3)->Stringa; }
};
