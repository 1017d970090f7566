/*
 * Checks that rebuilding the expression trees brings them in line with the texts in the plot
 * table, and that an association counts only if it names a slot from 1 to 6. Both tests reset the
 * global plot, fill its slots and then call the function, which takes its input from there.
 */
#include "plot/trees.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "plot/state.h"

namespace {

using Math::plot;
using Math::Real;

// The parser's message is dropped, so a text that fails to parse would show only in the tree
// returned.
Math::Tree parsed(const std::string& text)
{
    std::string message;
    return Parse::ParseExpr(text, message);
}

TEST(Costruisci_Alberi, EachTreeIsTheTreeOfTheTextInItsSlot)
{
    plot = {};
    // Trees left from texts of before: every one of them must go.
    for (int n = 1; n <= 6; ++n) {
        // No case expects 1000, so a tree that survives the rebuild gives itself away by its
        // value.
        plot.Fun[n] = parsed("1000");
        plot.Fun_para[n] = parsed("1000");
    }
    plot.Fun[7] = parsed("7");  // the tangent line is no text of the table
    struct Case {
        const char* y;
        const char* x;
        Real y_at_2, x_at_2;  // BigValue: no tree
    };
    // Entry 0 is a blank filler so that case n belongs to slot n. An unclosed bracket, a missing
    // operand and an empty text all have to end without a tree.
    const Case cases[7] = {{},
                           {"x^2", "cos(0)", 4, 1},
                           {"", "x+1", Parse::BigValue, 3},
                           {"sin(x", "", Parse::BigValue, Parse::BigValue},
                           {"2*", "x*", Parse::BigValue, Parse::BigValue},
                           {"abs(x-5)", "\xE3", 3, std::numbers::pi},
                           {"-x", "y", -2, 0}};
    for (int n = 1; n <= 6; ++n) {
        plot.Funzione[n].F = cases[n].y;
        plot.Funz_para[n].F = cases[n].x;
    }
    Math::Costruisci_Alberi();
    for (int n = 1; n <= 6; ++n) {
        const Case& c = cases[n];
        EXPECT_EQ(plot.Fun[n] != nullptr, c.y_at_2 != Parse::BigValue) << c.y;
        EXPECT_EQ(plot.Fun_para[n] != nullptr, c.x_at_2 != Parse::BigValue) << c.x;
        // Evaluation is at x = 2, y = 0, so "abs(x-5)" gives 3. A null tree may be evaluated too
        // and yields BigValue.
        EXPECT_DOUBLE_EQ(Parse::Eval(plot.Fun[n], 2, 0), c.y_at_2) << c.y;
        EXPECT_DOUBLE_EQ(Parse::Eval(plot.Fun_para[n], 2, 0), c.x_at_2) << c.x;
    }
    // The rebuild must leave slot 7 alone.
    EXPECT_DOUBLE_EQ(Parse::Eval(plot.Fun[7], 0, 0), 7);
}

TEST(Funzione_Associata, OnlyAFunctionOfTheTableNamesACurve)
{
    plot = {};
    struct Case {
        int n;
        int16_t associata;
        int16_t want;
    };
    // The numbers 1 to 6 come back unchanged and the rest give 0, even 7, although Fun has a slot
    // 7.
    for (auto [n, associata, want] : {Case{1, 0, 0},
                                      {1, 1, 1},
                                      {2, 6, 6},
                                      {3, 7, 0},
                                      {4, 9, 0},
                                      {5, -1, 0},
                                      {6, 32767, 0},
                                      {6, -32768, 0},
                                      {6, 3, 3}}) {
        plot.Funz_para[n].Associata = associata;
        EXPECT_EQ(Math::Funzione_Associata(n), want) << n << ": " << associata;
        EXPECT_EQ(plot.Funz_para[n].Associata, associata) << "kept as it stands";
    }
    // Here the slot asked about is itself outside the table, which also gives 0.
    for (int n : {0, 7, -1}) EXPECT_EQ(Math::Funzione_Associata(n), 0) << n;
}

}  // namespace
