// Window 22 at 100, 100 .. 550, 385 draws its graph in 105, 130 .. 495, 362 (x = 0 at column 300,
// y = 0 at row 246 for -4..4); the list window 28 at 175, 75 .. 475, 405 has its list area in
// 185, 111 .. 435, 373 with columns 84 pixels wide.
#include <cmath>
#include <numbers>

#include "cartesian_fixture.h"
#include "gui/graph2.h"
#include "plot/extremes.h"
#include "windows/max_min_list.h"

namespace {

using Math::plot;
using Math::Real;

// Opens window 22 for each test and offers checks on what its list window 28 has really drawn, not
// only on the stored extremes.
class MaxMin : public Cartesiani {
protected:
    // Left edges of the three texts in a row and the top of the first row; the rows follow every
    // 20 pixels.
    static constexpr int kX = 200, kY = 284, kTipo = 374, kRiga = 146;
    void SetUp() override
    {
        Cartesiani::SetUp();
        GraphWin::WinA(22);
    }
    // The selector ignores a function without a text, so the text is stored first.
    static void scegli(int n, const std::string& testo)
    {
        funzione(n, testo, false);
        comando("f" + std::to_string(n) + "_e", 22);
    }
    // The text as the list writes it, black on white, is at (x, y).
    static bool scritto(int x, int y, std::string_view testo)
    {
        // The letters of the default font are 8 pixels wide and high.
        const int w = 8 * int(testo.size());
        bgi::SetFillStyle(bgi::SolidFill, bgi::White);
        // Writes a reference copy in a strip at the foot of the screen, below both windows, and
        // compares the two pixel by pixel. Only black or not black counts, so other background
        // colours do not matter.
        bgi::Bar(0, 470, w, 479);
        bgi::SetColor(bgi::Black);
        Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
        bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
        Graph2::OutTextXY(0, 471, testo);
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < w; ++i)
                if ((bgi::GetPixel(i, 471 + j) == bgi::Black) !=
                    (bgi::GetPixel(x + i, y + j) == bgi::Black))
                    return false;
        return true;
    }
    static int16_t voci_elenco() { return GraphWin::Cerca_Sbarra(28, 1)->Numero_Elementi; }
};

TEST_F(MaxMin, FindListsTheExtremesAndMarksThem)
{
    scegli(1, "sin(x)");
    EXPECT_EQ(campo(22, 15), "sin(x)");
    comando("trova est", 22);
    ASSERT_EQ(plot.N_E, 2);
    // Slot 0 is unused: two extremes take three elements, and the numbering starts at 1.
    ASSERT_EQ(plot.Estre.size(), 3u);
    EXPECT_TRUE(plot.Tmp_estre.empty());
    EXPECT_NEAR(plot.Estre[1].X, -std::numbers::pi / 2, 1e-7);
    EXPECT_TRUE(plot.Estre[2].Massimo);
    EXPECT_TRUE(open(28));
    EXPECT_EQ(voci_elenco(), 2);
    // The rows: X with as many decimals as fit beside its whole part (at most 8), Y likewise (at
    // most 7), and the kind.
    EXPECT_TRUE(scritto(kX, kRiga, Math::RealtoString(plot.Estre[1].X, 6)));
    EXPECT_TRUE(scritto(kY, kRiga, "-1"));
    EXPECT_TRUE(scritto(kTipo, kRiga, "Minimum"));
    // Without a minus sign there is room for one decimal more than in the first row.
    EXPECT_TRUE(scritto(kX, kRiga + 20, Math::RealtoString(plot.Estre[2].X, 7)));
    EXPECT_TRUE(scritto(kY, kRiga + 20, "1"));
    EXPECT_TRUE(scritto(kTipo, kRiga + 20, "Maximum"));
    // The marks, once the list no longer covers them: (-pi/2, -1) and (pi/2, 1).
    comando("fatto", 28);
    EXPECT_FALSE(open(28));
    // With 390 by 232 pixels for 8 by 8 units, pi / 2 is 76.6 columns and 1 is 29 rows. The marks
    // take the colour of the function after the one shown.
    EXPECT_EQ(bgi::GetPixel(300 - 77, 246 + 29), plot.Andamento[2]);
    EXPECT_EQ(bgi::GetPixel(300 + 77, 246 - 29), plot.Andamento[2]);
}

TEST_F(MaxMin, FindTwiceReopensTheSameListAndPanningKeepsIt)
{
    scegli(1, "x^2");
    comando("trova est", 22);
    const Real x = plot.Estre[1].X;
    comando("fatto", 28);
    std::string messaggio;
    // Only the parsed form is exchanged, behind the back of the list. A result of one extreme
    // therefore proves that no new search was made.
    plot.Fun[1] = Parse::ParseExpr("sin(x)", messaggio);  // a search now would find two
    comando("trova est", 22);
    EXPECT_EQ(plot.N_E, 1);
    EXPECT_EQ(plot.Estre[1].X, x);
    EXPECT_TRUE(open(28));
    comando("des est", 22);
    EXPECT_EQ(plot.Per_Estremi.EstremoInfX, -3);
    EXPECT_EQ(campo(4, 5), "-3");
    EXPECT_EQ(plot.N_E, 1);
    comando("su est", 22);
    EXPECT_EQ(plot.Per_Estremi.EstremoSupY, 5);
}

TEST_F(MaxMin, ASelectorTakesOnlyAnotherFunctionAndDropsTheList)
{
    scegli(1, "x^2");
    comando("trova est", 22);
    segna();
    comando("f1_e", 22);  // the function shown: nothing
    EXPECT_FALSE(ridisegnato());
    EXPECT_EQ(plot.N_E, 1);
    comando("f2_e", 22);  // no text: nothing
    EXPECT_TRUE(plot.Funzione[1].Estremi);
    // Function 2 now has a text, so the same selector that did nothing above moves the flag and
    // drops the list.
    scegli(2, "x");
    EXPECT_TRUE(plot.Funzione[2].Estremi && !plot.Funzione[1].Estremi);
    EXPECT_EQ(plot.N_E, 0);
    EXPECT_TRUE(plot.Estre.empty());
    EXPECT_FALSE(open(28));
    comando("trova est", 22);  // x has none: no list
    EXPECT_EQ(plot.N_E, 0);
    EXPECT_FALSE(open(28));
}

TEST_F(MaxMin, ATypedFunctionTheCloseButtonAndTheRangeWindow)
{
    scegli(1, "x^2");
    comando("trova est", 22);
    // Function 1 is taken, so the text goes to place 2, which is field 6 of window 3.
    comando("220015", 22, "-x^2");
    EXPECT_EQ(plot.Funzione[2].F, "-x^2");
    EXPECT_TRUE(plot.Funzione[2].Estremi);
    EXPECT_EQ(campo(3, 6), "-x^2");
    EXPECT_EQ(plot.N_E, 0);
    EXPECT_FALSE(open(28));
    comando("220015", 22, "(x");
    EXPECT_TRUE(open(24));
    EXPECT_EQ(plot.N_Lettore_d_att, 15);
    GraphWin::Close_Win(24);
    comando("int", 22);
    EXPECT_EQ(GraphWin::Cerca_Finestra(4)->Nome_Finestra, "Max & Min range");
    EXPECT_EQ(plot.Finestra_Chiamante, 22);
    comando("trova est", 22);
    EXPECT_TRUE(open(28));
    // Closing takes the range and list windows along and empties the extremes.
    comando("221", 22);
    EXPECT_FALSE(open(4) || open(28));
    EXPECT_EQ(plot.N_E, 0);
    EXPECT_TRUE(plot.Estre.empty());
}

TEST_F(MaxMin, TheListScrollsAndStopsAboveItsBottom)
{
    scegli(1, "sin(10*x)");
    comando("trova est", 22);
    // The extremes lie pi / 10 apart, which makes 26 of them in -4 .. 4, more than the list can
    // show at once.
    ASSERT_GT(plot.N_E, 20);
    // Eleven rows fit, from 146 to 346.
    EXPECT_TRUE(scritto(kTipo, kRiga + 200, plot.Estre[11].Massimo ? "Maximum" : "Minimum"));
    // A twelfth row would start at 366 and run past the area's bottom at 373, so it must be left
    // out whole.
    EXPECT_EQ(conta(bgi::Black, 190, kRiga + 220, 270, 372), 0);
    *plot.Pos_Elenco_estremi = 3;
    comando("Inc Elenco", 28);
    // The position is the number of the first extreme shown, so the third now stands in the top
    // row.
    EXPECT_TRUE(scritto(kTipo, kRiga, plot.Estre[3].Massimo ? "Maximum" : "Minimum"));
    EXPECT_TRUE(scritto(kX, kRiga, Math::RealtoString(plot.Estre[3].X, 6)));
    comando("281", 28);
    // Closing the list puts it back to the top for the next opening.
    EXPECT_EQ(*plot.Pos_Elenco_estremi, 1);
}

TEST_F(MaxMin, AColumnShowsTheDecimalsThatFitAndANarrowOneTheMost)
{
    struct Case {
        Real v;
        // The decimals are W / 8 letters less the whole part with its sign, less riserva, and at
        // most massimo. For 123.456 in 59 pixels: 7 - 3 - 2 = 2, giving 123.46. A negative result
        // wraps round and so ends at massimo, which makes the text wider than its column.
        int W, riserva, massimo;
        const char* want;
    };
    for (auto [v, W, riserva, massimo, want] : {
             Case{-1.23456789, 84, 2, 8, "-1.234568"},  // 10 letters: 2 whole, 2 kept
             {1.23456789, 84, 2, 8, "1.2345679"},
             {1.23456789, 84, 1, 7, "1.2345679"},    // 8 would fit: 7 at most
             {1.23456789, 120, 2, 8, "1.23456789"},  // 15 would fit: 8 at most
             {123.456, 59, 2, 8, "123.46"},
             {100000.123456789, 59, 2, 8, "100000.12345679"},  // 7 - 6 - 2 wraps to 255
             {1e9 + 0.5, 84, 1, 7, "1000000000.5"},
             {0, 84, 2, 8, "0"},
         })
        EXPECT_EQ(Scelta::Valore_Colonna(v, W, riserva, massimo), want) << v << " in " << W;
}

}  // namespace
