/*
 * Drives the 2D graph window (2) and the windows tied to it: the Y editor (3), the range window
 * (4) and window 5, whose field mirrors the current function. Commands are sent as a user action
 * would send them, and the results are read from plot, the window fields and the pixels of the
 * graph. Function n keeps its text, flags, tree and colour under the same number n, and its text
 * in window 3 is field n + 4. Where a redraw matters, segna() comes right before the command and
 * ridisegnato() right after it.
 */
#include <cmath>

#include "cartesian_fixture.h"
#include "plot/range.h"

namespace {

using Math::plot;
using Math::Real;

class Grafico2d : public Cartesiani {
protected:
    // The base has to finish before window 2 is drawn. Every test then starts with the graph on
    // the screen and its mapping already computed.
    void SetUp() override
    {
        Cartesiani::SetUp();
        GraphWin::WinA(2);
    }
};

TEST_F(Grafico2d, DrawingTheWindowFixesItsAreaMappingAndReadOut)
{
    // The outer parentheses are needed: the macro would otherwise split its arguments at the
    // commas inside the braces.
    EXPECT_EQ((Math::Rettangolo{plot.CX, plot.CY, plot.CX1, plot.CY1}),
              (Math::Rettangolo{CX, CY, CX1, CY1}));
    EXPECT_EQ(plot.Coordinate.X, 550 - 104);
    EXPECT_EQ(plot.Coordinate.Y, 100 + 35);
    // The range -4 to 4 is 8 units over the 389 columns inside the frame, so one unit is about
    // 48.6 pixels. Zero falls in column 301 and row 236.
    EXPECT_DOUBLE_EQ(plot.UmisX, 8.0 / 389);
    EXPECT_EQ(plot.Xo, 301);
    EXPECT_EQ(plot.Yo, 236);
    EXPECT_EQ(bgi::GetPixel(CX, CY + 100), Math::Assi);
    EXPECT_EQ(bgi::GetPixel(CX1 - 20, CY + 12), bgi::LightGray);  // the read-out box
    EXPECT_EQ(bgi::GetPixel(301, 300), Math::Assi);
}

// One typed text has to reach every place that depends on it: slot 1, its parsed tree, the number
// of the function drawn last, the Y editor, window 5 and the graph.
TEST_F(Grafico2d, ATypedFunctionIsStoredDrawnAndShownInTheEditors)
{
    comando("2014", 2, "sin(x)");
    const auto& f = plot.Funzione[1];
    EXPECT_EQ(f.F, "sin(x)");
    EXPECT_TRUE(f.Attiva);
    EXPECT_TRUE(plot.Fun[1]);
    EXPECT_EQ(plot.Ultima_Dis, 1);
    EXPECT_EQ(campo(3, 5), "sin(x)");
    // Window 5 shows the byte \xE9 in place of x.
    EXPECT_EQ(campo(5, 11), "sin(\xE9)");
    // x = pi/2 near column 377: row 236 - 1 / UmisY.
    EXPECT_TRUE(tocca(plot.Andamento[1], 377, 210));
    EXPECT_FALSE(GraphWin::Cerca_Finestra(24)->Presente);
}

// Both texts leave the slot empty. The rejected one also opens the error window and records window
// 2, field 15 as the place to correct.
TEST_F(Grafico2d, ARejectedOrEmptyTextChangesNothing)
{
    comando("2014", 2, "");
    EXPECT_TRUE(plot.Funzione[1].F.empty());
    comando("2014", 2, "sin(");
    EXPECT_TRUE(plot.Funzione[1].F.empty());
    EXPECT_FALSE(plot.Funzione[1].Attiva);
    EXPECT_TRUE(open(24));
    EXPECT_EQ(plot.N_Finestra_d_att, 2);
    EXPECT_EQ(plot.N_Lettore_d_att, 15);
}

// A hidden function still occupies its place: 2 is not shown, yet the new text goes to 3.
TEST_F(Grafico2d, ANewFunctionTakesTheFirstEmptyPlace)
{
    funzione(1, "1", true);
    funzione(2, "2", false);
    // Slot 1 holds "1", so a rewrite of all the fields would replace this marker.
    GraphWin::Modifica_Lettore(3, 5, "kept");
    comando("2014", 2, "x");
    EXPECT_EQ(plot.Funzione[3].F, "x");
    EXPECT_EQ(plot.Ultima_Dis, 3);
    EXPECT_EQ(campo(3, 7), "x");
    EXPECT_EQ(campo(3, 5), "kept");  // only the new function's field is written
}

// With all six places taken, the texts and trees move down by one and the new function gets place
// 6. The flags belong to the place and not to the text: 4 was hidden, so the text "5" that moves
// into it is hidden as well.
TEST_F(Grafico2d, ASeventhFunctionDropsTheFirstAndTheFlagsStayInPlace)
{
    for (int n = 1; n <= 6; ++n) funzione(n, std::to_string(n), n != 4);
    plot.Funzione[3].Integra = true;
    // Kept only to compare addresses: finding the same tree in place 1 afterwards shows that it
    // was moved and not parsed again.
    const Parse::TreeRec* albero_2 = plot.Fun[2].get();
    comando("2014", 2, "x*7");
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(plot.Funzione[n].F, std::to_string(n + 1));
        EXPECT_EQ(campo(3, uint16_t(n + 4)), std::to_string(n + 1));
    }
    EXPECT_EQ(plot.Funzione[6].F, "x*7");
    EXPECT_EQ(campo(3, 10), "x*7");
    EXPECT_EQ(plot.Fun[1].get(), albero_2);
    EXPECT_TRUE(plot.Funzione[3].Integra);
    EXPECT_FALSE(plot.Funzione[4].Attiva);
    EXPECT_TRUE(plot.Funzione[6].Attiva);
    EXPECT_EQ(plot.Ultima_Dis, 6);
    EXPECT_EQ(campo(5, 11), "\xE9*7");
}

// A selector acts only on a function that has a text and is not shown yet. In the loop, 1 and 4
// are empty, 2 is already shown, and the other two commands match no selector of this window, so
// the marker in the field survives.
TEST_F(Grafico2d, ASelectorShowsAFunctionNotShownYet)
{
    funzione(2, "x", true);
    funzione(3, "x*x", false);
    GraphWin::Modifica_Lettore(2, 15, "before");
    for (const char* c : {"f1", "f2", "f4", "f3_i", "f7"}) comando(c, 2);  // empty, shown, other
    EXPECT_EQ(campo(2, 15), "before");
    EXPECT_EQ(plot.Ultima_Dis, 0);
    comando("f3", 2);
    EXPECT_TRUE(plot.Funzione[3].Attiva);
    EXPECT_EQ(plot.Ultima_Dis, 3);
    EXPECT_EQ(campo(2, 15), "x*x");
    EXPECT_EQ(campo(5, 11), "\xE9*\xE9");
    EXPECT_TRUE(tocca(plot.Andamento[3], 349, 210));  // x = 1 near column 349
}

// The move equals the grid step, here 1, so "su" turns -4..4 into -3..5 and the width stays 8. The
// values in the braces are the X and Y steps, then the lower and upper X bounds, then the same for
// Y.
TEST_F(Grafico2d, PanningMovesBothBoundsByOneStep)
{
    struct Case {
        const char* command;
        Math::Dati_per_Grafico want;
        uint16_t field;
        const char* shown;
    };
    for (auto [command, want, field, shown] : {Case{"su", {1, 1, -4, 4, -3, 5}, 7, "-3"},
                                               {"giu", {1, 1, -4, 4, -5, 3}, 8, "3"},
                                               {"sin", {1, 1, -5, 3, -4, 4}, 5, "-5"},
                                               {"des", {1, 1, -3, 5, -4, 4}, 6, "5"}}) {
        // Reset in each round, or the moves would add up from one case to the next.
        plot.Per_Grafico = Math::Per_Iniziale;
        segna();
        comando(command, 2);
        EXPECT_EQ(plot.Per_Grafico, want) << command;
        EXPECT_EQ(campo(4, field), shown) << command;
        EXPECT_TRUE(ridisegnato()) << command;
    }
}

// Each bound moves inwards by one step. In the second case X would go from -1..1 to 0..0, so
// nothing changes on either axis, even though Y still has room, and the graph is not redrawn.
TEST_F(Grafico2d, ZoomInNeverLeavesAnEmptyRange)
{
    comando("zoom in", 2);
    EXPECT_EQ(plot.Per_Grafico, (Math::Dati_per_Grafico{1, 1, -3, 3, -3, 3}));
    EXPECT_EQ(campo(4, 5), "-3");
    EXPECT_EQ(campo(4, 8), "3");
    plot.Per_Grafico = {1, 0.5, -1, 1, -4, 4};
    segna();
    comando("zoom in", 2);
    EXPECT_EQ(plot.Per_Grafico, (Math::Dati_per_Grafico{1, 0.5, -1, 1, -4, 4}));
    EXPECT_FALSE(ridisegnato());
}

TEST_F(Grafico2d, ZoomOutWidensCrowdedStepsAndShowsThem)
{
    plot.Per_Grafico.ScalaX = plot.Per_Grafico.ScalaY = 0.3;
    comando("zoom out", 2);
    const auto& g = plot.Per_Grafico;
    // The bounds move by the old step, before it is widened: -4 - 0.3 = -4.3.
    EXPECT_DOUBLE_EQ(g.EstremoInfX, -4.3);
    EXPECT_DOUBLE_EQ(g.EstremoSupY, 4.3);
    // Over the new width of 8.6 units a step of 0.3 covers about 14 of the 389 columns, too close
    // for the minimum of 16 pixels.
    EXPECT_GT(g.ScalaX, 0.3);
    EXPECT_GE(std::round(g.ScalaX / (8.0 / 389)), 16);
    EXPECT_GE(std::round(g.ScalaY / (8.0 / 210)), 16);
    EXPECT_EQ(campo(2, 16), Math::RealtoString(g.ScalaX, 4));
    EXPECT_EQ(campo(2, 17), Math::RealtoString(g.ScalaY, 4));
    EXPECT_EQ(campo(4, 6), "4.3");
}

// Typing the step already in force is neither an error nor a reason to redraw. A text that is not
// a number gets the same refusal as zero or a negative step.
TEST_F(Grafico2d, ATypedStepRedrawsOnlyWhenItIsNewAndPositive)
{
    segna();
    comando("2015", 2, "1");  // the step in force
    EXPECT_FALSE(ridisegnato());
    EXPECT_FALSE(open(24));
    comando("2016", 2, "2");
    EXPECT_TRUE(ridisegnato());
    EXPECT_EQ(plot.Per_Grafico.ScalaY, 2);
    EXPECT_EQ(campo(4, 10), "2");
    struct Case {
        const char* command;
        const char* text;
        const char* message;
        uint16_t field;
    };
    for (auto [command, text, message, field] : {Case{"2015", "0", "X-Scale cannot be <=0", 16},
                                                 {"2015", "-2", "X-Scale cannot be <=0", 16},
                                                 {"2016", "abc", "Y-Scale cannot be <=0", 17}}) {
        // The error window is closed first, so that finding it open below belongs to this case.
        GraphWin::Close_Win(24);
        segna();
        comando(command, 2, text);
        EXPECT_FALSE(ridisegnato()) << command << " " << text;
        EXPECT_EQ(plot.Errore, message);
        EXPECT_EQ(plot.N_Finestra_d_att, 2);
        EXPECT_EQ(plot.N_Lettore_d_att, field);
        EXPECT_TRUE(open(24));
    }
    EXPECT_EQ(plot.Per_Grafico.ScalaX, 1);
    EXPECT_EQ(plot.Per_Grafico.ScalaY, 2);
}

// The field and the number of the last function are cleared in both halves; the redraw is what
// depends on a function being shown. Function 2 keeps its text, which is why "f2" can show it
// again.
TEST_F(Grafico2d, ClearingHidesTheFunctionsAndRedrawsOnlyWhenOneWasShown)
{
    funzione(2, "x", false);
    plot.Ultima_Dis = 2;
    GraphWin::Modifica_Lettore(2, 15, "x");
    segna();
    comando("pulisci schermo", 2);
    EXPECT_FALSE(ridisegnato());
    EXPECT_EQ(campo(2, 15), "");
    EXPECT_EQ(plot.Ultima_Dis, 0);

    comando("f2", 2);
    EXPECT_TRUE(tocca(plot.Andamento[2], 350, 209));  // x = 1.02
    comando("pulisci schermo", 2);
    EXPECT_FALSE(plot.Funzione[2].Attiva);
    // Counts inside the frame only, one pixel in from each side.
    EXPECT_EQ(conta(plot.Andamento[2], CX + 1, CY + 1, CX1 - 1, CY1 - 1), 0);
    EXPECT_EQ(campo(5, 11), "");
}

TEST_F(Grafico2d, TheRangeButtonOpensTheRangeWindowForThisGraph)
{
    plot.Per_Grafico = {0.5, 2, -1, 3, -2, 6};
    comando("int", 2);
    EXPECT_TRUE(open(4));
    EXPECT_EQ(GraphWin::Cerca_Finestra(4)->Nome_Finestra, "Graph range");
    EXPECT_EQ(plot.Finestra_Chiamante, 2);
    // The range window works on its own copy, taken from the graph that opened it, and
    // Finestra_Chiamante tells it which graph that is.
    EXPECT_EQ(plot.Per_Generale, plot.Per_Grafico);
    const char* want[] = {"-1", "3", "-2", "6", "0.5", "2"};
    for (uint16_t field = 5; field <= 10; ++field)
        EXPECT_EQ(campo(4, field), want[field - 5]) << "field " << field;
    // Drawn again, the fields keep what the user typed.
    GraphWin::Modifica_Lettore(4, 5, "7");
    GraphWin::WinA(2);
    GraphWin::WinA(4);
    EXPECT_EQ(campo(4, 5), "7");
    // Closing the graph closes the range window too.
    comando("21", 2);
    EXPECT_FALSE(open(4));
}

// Reversed, empty and enormous ranges and a step far below one pixel must not keep a drawing loop
// running. With bounds of 1e30, for instance, adding a step of 1 does not change the value at all.
TEST_F(Grafico2d, DegenerateRangesEndAtOnceAndAFarCurveShows)
{
    funzione(1, "404+sin(x)", true);
    // The range 400 to 408 has to stay last, because the checks after the loop look at the picture
    // it leaves.
    const Math::Dati_per_Grafico cases[] = {
        {1, 1, 4, -4, 4, -4}, {1, 1, 0, 1e30, 0, 1e30},     {1, 1, 2, 2, -4, 4},
        {1, 1, -4, 4, 3, 3},  {1e-30, 1e-30, -4, 4, -4, 4}, {1, 1, -4, 4, 400, 408},
    };
    for (const auto& r : cases) {
        plot.Per_Grafico = r;
        EXPECT_TRUE(finisce_subito([] { GraphWin::WinA(2); }))
            << r.EstremoInfX << ".." << r.EstremoSupX << " x " << r.EstremoInfY << ".."
            << r.EstremoSupY;
    }
    // y 400..408: 404 + sin(x) through the middle of the graph.
    EXPECT_TRUE(tocca(plot.Andamento[1], 301, 236));
    EXPECT_TRUE(tocca(plot.Andamento[1], 377, 210));
}

TEST_F(Grafico2d, ABoundOfTenToTheThirtyTypedInTheRangeWindowStillDraws)
{
    // Opening window 4 from the graph comes first: it makes the typed bound apply to this graph.
    comando("int", 2);
    comando("4005", 4, "1000000000000000000000000000000");
    EXPECT_EQ(plot.Per_Grafico.EstremoSupX, 1e30);
    EXPECT_TRUE(finisce_subito([] { GraphWin::WinA(2); }));
    const auto& g = plot.Per_Grafico;
    EXPECT_TRUE(std::isfinite(g.ScalaX));
    // The step of 1 has to grow to about 4e28 to span 16 pixels, without running into infinity on
    // the way.
    EXPECT_GE(std::round(g.ScalaX / ((g.EstremoSupX - g.EstremoInfX) / 391)), 16);
    EXPECT_EQ(campo(4, 9), Math::RealtoString(g.ScalaX, 4));
}

// A text changed in the editor is stored but no longer shown, and the picture is left alone. When
// it belonged to the last drawn function, that role passes to the nearest shown one below: from 4
// to 2, then to 1, then to 0 when none is left.
TEST_F(Grafico2d, TheYEditorStoresTextsAndUnshowsThem)
{
    funzione(1, "x", true);
    funzione(2, "x*x", true);
    funzione(4, "1", true);
    plot.Funzione[2].Zeri = plot.Funzione[2].LImiti = true;
    plot.Ultima_Dis = 4;
    segna();
    comando("3004", 3, "cos(x)");  // the function drawn last: the nearest shown below takes over
    EXPECT_EQ(plot.Funzione[4].F, "cos(x)");
    EXPECT_FALSE(plot.Funzione[4].Attiva);
    EXPECT_EQ(plot.Ultima_Dis, 2);
    EXPECT_EQ(campo(2, 15), "x*x");
    comando("3002", 3, "");  // emptied: deleted, LImiti kept
    EXPECT_TRUE(plot.Funzione[2].F.empty());
    EXPECT_FALSE(plot.Funzione[2].Attiva || plot.Funzione[2].Zeri);
    EXPECT_TRUE(plot.Funzione[2].LImiti);
    EXPECT_EQ(plot.Ultima_Dis, 1);
    EXPECT_EQ(campo(2, 15), "x");
    comando("3001", 3, "2");
    EXPECT_EQ(plot.Ultima_Dis, 0);
    EXPECT_EQ(campo(2, 15), "");
    EXPECT_FALSE(ridisegnato());  // the graph stays as drawn
    comando("3005", 3, "sin(");   // rejected
    EXPECT_TRUE(plot.Funzione[5].F.empty());
    EXPECT_EQ(plot.N_Finestra_d_att, 3);
    EXPECT_EQ(plot.N_Lettore_d_att, 9);
    // The dispatcher matches the window as well as the command, so the same string from another
    // window has no effect.
    comando("3006", 2, "x");  // not window 2's command
    EXPECT_TRUE(plot.Funzione[6].F.empty());
}

}  // namespace
