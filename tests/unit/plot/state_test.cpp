/*
 * Runs tables of inputs through number formatting, the marker comparison and line breaking, then
 * checks the values a fresh plot state starts with. The first four tests pass everything as
 * arguments and share nothing. The last one reads the global plot, so it resets it first and does
 * not depend on what ran before.
 */
#include "plot/state.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using Math::plot;
using Math::Real;

TEST(RealtoString, DropsTrailingZerosAndThePoint)
{
    struct Case {
        Real value;
        int decimals;
        const char* want;
    };
    // The number of decimals is a maximum: 1.005 at 4 is rounded to 1.0050 and loses its last
    // zero. Zeros may go only after a point, so 100 at 0 decimals and 120 at 2 keep theirs. A
    // value that rounds away, such as 0.001 at 2, leaves a plain 0.
    for (auto [value, decimals, want] : {Case{2.5, 2, "2.5"},
                                         {3, 2, "3"},
                                         {10, 2, "10"},
                                         {-0.5, 2, "-0.5"},
                                         {7, 0, "7"},
                                         {0, 2, "0"},
                                         {100, 0, "100"},
                                         {0.02, 4, "0.02"},
                                         {6.28318530718, 4, "6.2832"},
                                         {-4, 2, "-4"},
                                         {0.001, 2, "0"},
                                         {1.005, 4, "1.005"},
                                         {120, 2, "120"}})
        EXPECT_EQ(Math::RealtoString(value, decimals), want) << value << " with " << decimals;
}

TEST(GrandeConfronto, OnlyTheExactMarkerIsUndefined)
{
    struct Case {
        Real value;
        bool want;
    };
    // The sign is ignored but the size must match exactly. It is no threshold: 1.5e30 is as
    // ordinary a value as 9.99e29.
    for (auto [value, want] : {Case{Math::BigValue, true},
                               {-Math::BigValue, true},
                               {0, false},
                               {1e29, false},
                               {9.99e29, false},
                               {1.5e30, false}})
        EXPECT_EQ(Math::GrandeConfronto(value), want) << value;
}

TEST(Righe_ACapo, BreaksAtTheLastBlankOfEachLine)
{
    struct Case {
        const char* text;
        int per_line;
        std::vector<std::string> want;
    };
    // A blank stays at the end of the line it closes and counts in its width, so "one two " fills
    // all 8 places. The break is sought within the first per_line characters: at 7 these are "aaa
    // bbb", whose last blank gives "aaa ", though both words would fit. A rest that fits is taken
    // whole, like "ccc ddd". Empty text gives no lines at all.
    const Case cases[] = {
        {"short", 10, {"short"}},
        {"", 10, {}},
        {"one two three", 8, {"one two ", "three"}},
        {"exactly ten", 11, {"exactly ten"}},
        {"aaa bbb ccc ddd", 7, {"aaa ", "bbb ", "ccc ddd"}},
        {"Cannot exit while background printing is active",
         20,
         {"Cannot exit while ", "background printing ", "is active"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Math::Righe_ACapo(c.text, c.per_line), c.want) << c.text;
}

TEST(Righe_ACapo, ALongWordOrANarrowColumnStillMovesOn)
{
    struct Case {
        const char* text;
        int per_line;
        std::vector<std::string> want;
    };
    // With no blank in reach the word is cut at the width. A width of zero or less works as 1,
    // since a line that took no character would never use up the text.
    const Case cases[] = {
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab verylongword", 5, {"ab ", "veryl", "ongwo", "rd"}},
        {"abc", 0, {"a", "b", "c"}},
        {"abc", -3, {"a", "b", "c"}},
        {"   ", 1, {" ", " ", " "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Math::Righe_ACapo(c.text, c.per_line), c.want) << c.text << " at " << c.per_line;
}

TEST(PlotState, StartValues)
{
    plot = {};
    const Math::Dati_per_Grafico start{1, 1, -4, 4, -4, 4};
    for (const auto* range :
         {&plot.Per_Grafico, &plot.Per_Integrale, &plot.Per_Integrale_Calcolato, &plot.Per_Derivata,
          &plot.Per_Deri, &plot.Per_Tangente, &plot.Per_Secante, &plot.Per_Zeri, &plot.Per_Estremi,
          &plot.Per_Parametriche})
        EXPECT_EQ(*range, start);
    // This range is compared with a default-constructed one, not with start.
    EXPECT_EQ(plot.Per_Generale, Math::Dati_per_Grafico{});
    // The table's slots run from 1 to 6; index 0 is left out.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_TRUE(plot.Funzione[n].F.empty());
        EXPECT_FALSE(plot.Funzione[n].Attiva || plot.Funzione[n].Integra ||
                     plot.Funzione[n].Estremi || plot.Funzione[n].Zeri ||
                     plot.Funzione[n].Tangente || plot.Funzione[n].Secante ||
                     plot.Funzione[n].Deriva || plot.Funzione[n].LImiti);
        EXPECT_EQ(plot.Funz_para[n].Associata, 0);
        EXPECT_FALSE(plot.Fun[n]);
        EXPECT_FALSE(plot.Fun_para[n]);
    }
    EXPECT_EQ(plot.Andamento, (std::array<int16_t, 10>{0, 11, 12, 15, 13, 14, 10, 14, 10, 13}));
    EXPECT_EQ(plot.N_I, 100);
    EXPECT_DOUBLE_EQ(plot.Teta1, 2 * std::numbers::pi);
    EXPECT_DOUBLE_EQ(plot.T1, 14 * std::numbers::pi);
    EXPECT_EQ(plot.TotX, 20);
    EXPECT_EQ(plot.TotY, 25);
    EXPECT_EQ(plot.Griglia_R, 25);
    // Rot starts at the marker that GrandeConfronto recognises, not at an ordinary angle such as
    // 0.
    EXPECT_EQ(plot.Rot, Math::BigValue);
    EXPECT_FALSE(plot.Uscita);
    EXPECT_EQ(plot.Ultima_Dis, 0);
    EXPECT_EQ(plot.Finestra_Chiamante, 0);
}

}  // namespace
