// The 3D windows: 12 (view angles), 15 (ranges) and 13 (surface).
#include "plot/grafico3d.h"

#include <vector>

#include "fixture.h"

namespace {

using GraphWin::gw;
using Math::plot;

// Drives windows 12, 13 and 15 by command string instead of by mouse. send() calls the dispatcher
// directly, so these commands don't reach program.commands, and the checks read the results from
// plot, the window fields and the framebuffer.
class Windows3d : public Catalogue {
protected:
    void SetUp() override
    {
        // The base goes first: it replaces plot with a fresh state, which would wipe out anything
        // stored there before.
        Catalogue::SetUp();
        Math::Inizializza_Rotazione();  // as at start-up
    }

    static void send(std::string_view command, uint16_t window, std::string_view text = "")
    {
        // The typed text travels in gw.Stringa_Letta, not as an argument, so it is set before the
        // dispatch. A plain button press leaves it empty through the default, so no text lingers
        // from the previous command.
        gw.Stringa_Letta = text;
        Scelta::Bingo_Bongo_Generale(command, window);
    }
    // Window 12 opened, the function typed and Draw pressed.
    static void draw(std::string_view f)
    {
        GraphWin::WinA(12);
        send("12015", 12, f);
        send("fai 3d", 12);
    }
    // Puts the error state back to nothing reported: message, window and field numbers, and the
    // error window 24. Loops over several inputs call it after each one, so that a later check of
    // plot.Errore can't see an earlier message.
    static void clear_error()
    {
        plot.Errore.clear();
        plot.N_Finestra_d_att = plot.N_Lettore_d_att = 0;
        GraphWin::Close_Win(24);
    }
    // Both corners belong to the area, as the loops below run up to x2 and y2 inclusive.
    struct Area {
        int x1, y1, x2, y2;
    };
    // 461 columns by 308 rows, the part of window 12 that holds the drawing.
    static Area layout_12() { return {65, 90, 525, 397}; }
    static Area layout_13() { return {65, 90, 575, 394}; }
    // Reads the area row by row from the top, so two results can be compared directly when they
    // come from the same area. Each colour is kept as one byte.
    static std::vector<uint8_t> pixels(Area a)
    {
        std::vector<uint8_t> out;
        for (int y = a.y1; y <= a.y2; ++y)
            for (int x = a.x1; x <= a.x2; ++x) out.push_back(uint8_t(bgi::GetPixel(x, y)));
        return out;
    }
    static int count(Area a, int colour)
    {
        int n = 0;
        for (uint8_t p : pixels(a)) n += p == colour;
        return n;
    }
    // The first column of the area holding a pixel of the colour, or -1.
    static int first_column(Area a, int colour)
    {
        // Columns are the outer loop, so the search ends at the leftmost match whatever its row.
        for (int x = a.x1; x <= a.x2; ++x)
            for (int y = a.y1; y <= a.y2; ++y)
                if (bgi::GetPixel(x, y) == colour) return x;
        return -1;
    }
};

// One press turns by 5 degrees and stops at 90 or -90: Beta goes from 80 to 85, 90 and 90 in three
// presses. The two rows starting at the ends of int16_t check that adding or subtracting a step
// there does not wrap round. A typed angle skips the limit of ninety and is only rounded and held
// inside int16_t: -12.5 gives -13, 40000 gives 32767.
TEST_F(Windows3d, TheArrowsStopAtNinetyTypedAnglesDoNot)
{
    struct Case {
        const char* command;
        int16_t Math::State::*angle;
        int16_t start;
        int presses;
        int16_t want;
    };
    for (auto [command, angle, start, presses, want] :
         {Case{"su3", &Math::State::Beta, 80, 3, 90},
          {"giu3", &Math::State::Beta, -80, 3, -90},
          {"sin3", &Math::State::Gamma, 0, 4, 20},
          {"des3", &Math::State::Gamma, 0, 30, -90},
          {"dalto", &Math::State::Alfa, 0, 2, -10},
          {"dbasso", &Math::State::Alfa, 0, 19, 90},
          {"su3", &Math::State::Beta, 32767, 1, 90},
          {"dalto", &Math::State::Alfa, -32768, 1, -90}}) {
        GraphWin::WinA(12);
        // The angle is set after the window has opened, so the presses start from exactly this
        // value.
        plot.*angle = start;
        for (int i = 0; i < presses; ++i) send(command, 12);
        EXPECT_EQ(plot.*angle, want) << command << " from " << start;
    }
    GraphWin::WinA(15);
    for (auto [command, text, want] : {std::tuple{"14015", "200", 200},
                                       {"14016", "-12.5", -13},
                                       {"14017", "40000", 32767},
                                       {"14015", "-1E30", -32768}}) {
        send(command, 15, text);
        // The commands are plain char pointers, so one side is made a string_view to compare the
        // characters and not the addresses.
        const int16_t got = command == std::string_view("14015")   ? plot.Alfa
                            : command == std::string_view("14016") ? plot.Beta
                                                                   : plot.Gamma;
        EXPECT_EQ(got, want) << command << " " << text;
    }
}

// An arrow erases the old axes and draws the new ones, while "scelta angoli" draws the whole
// picture again. Equal pixels prove that the erasing left nothing behind. The seven presses add up
// to Beta +5, Gamma +10 and Alfa unchanged, so the final picture differs from the first one.
TEST_F(Windows3d, TurningLeavesNoTraceOfTheAxesItErased)
{
    GraphWin::WinA(12);
    for (const char* c : {"su3", "su3", "sin3", "dbasso", "sin3", "dalto", "giu3"}) send(c, 12);
    const auto turned = pixels(layout_12());
    // Without this, two blank pictures would also compare equal.
    EXPECT_GT(count(layout_12(), Math::Colore_Assi_3d), 100);
    send("scelta angoli", 12);  // drawn afresh at the same angles
    EXPECT_EQ(pixels(layout_12()), turned);
}

// Covers the tick in both directions. The erasing has to use the position where the rectangle was
// drawn, because by then the ranges describe another one.
TEST_F(Windows3d, UntickingVisErasesWhatWasDrawn)
{
    GraphWin::WinA(12);
    send("su3", 12);
    send("dbasso", 12);
    ASSERT_TRUE(*plot.Visuale3d);
    EXPECT_GT(count(layout_12(), plot.Graf[1]), 100);
    // The ranges change under the drawn rectangle and axes: both go from where they lie.
    send("14011", 15, "-1");
    send("14014", 15, "0.5");
    send("14012", 15, "3");
    *plot.Visuale3d = false;
    // The test changes the flag itself, as send() doesn't go through the tick box; the command
    // then acts on the value it finds.
    send("visuale3d", 12);
    EXPECT_EQ(count(layout_12(), plot.Graf[1]), 0);
    const auto unticked = pixels(layout_12());
    send("scelta angoli", 12);
    // Erasing the rectangle must not leave gaps in the axes it crossed, so the result has to match
    // a full redraw without the rectangle.
    EXPECT_EQ(pixels(layout_12()), unticked);
    *plot.Visuale3d = true;
    send("visuale3d", 12);
    EXPECT_GT(count(layout_12(), plot.Graf[1]), 100);
}

// Ties the real tick box to the command string that the previous test sends by hand.
TEST_F(Windows3d, TheVisBoxSendsItsCommand)
{
    GraphWin::WinA(12);
    const auto* box = GraphWin::Cerca_Scelta(12, 14);
    // An ASSERT, because the pointer is dereferenced on the next line.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Numero_Procedura, "visuale3d");
}

TEST_F(Windows3d, AllBoundsZeroStillDrawTheAxes)
{
    // Zeroed before the window opens, since the drawing under test happens while it opens.
    plot.XinfR = plot.XsupR = plot.YinfR = plot.YsupR = 0;
    GraphWin::WinA(12);
    EXPECT_EQ(plot.Aiu, 1);
    EXPECT_GT(count(layout_12(), Math::Colore_Assi_3d), 100);
}

// A text that does not parse leaves the stored function alone and reports window 12, field 11. An
// empty text leaves it alone too, so clearing the field does not delete the function.
TEST_F(Windows3d, TheFunctionFieldTakesOnlyTextsThatParse)
{
    GraphWin::WinA(12);
    send("12015", 12, "x*y");
    EXPECT_EQ(plot.Funzione3d, "x*y");
    send("12015", 12, "sin(");
    EXPECT_EQ(plot.Funzione3d, "x*y");
    EXPECT_FALSE(plot.Errore.empty());
    EXPECT_EQ(plot.N_Finestra_d_att, 12);
    EXPECT_EQ(plot.N_Lettore_d_att, 11);
    clear_error();
    send("12015", 12, "");
    EXPECT_EQ(plot.Funzione3d, "x*y");
}

// Sends the button command alone instead of using draw(), which would type a function first.
// Window 12 has to stay open so that the user can still enter one.
TEST_F(Windows3d, DrawWithoutAFunctionDoesNothing)
{
    GraphWin::WinA(12);
    send("fai 3d", 12);
    EXPECT_TRUE(open(12));
    EXPECT_FALSE(open(13));
    EXPECT_TRUE(plot.Superficie.ValoriZ.empty());
}

TEST_F(Windows3d, DrawComputesShowsTheSurfaceAndRunsTheBar)
{
    draw("x*y");
    EXPECT_FALSE(open(12));
    EXPECT_TRUE(open(13));
    // One Z value for each grid point, 500 on the starting grid of 20 by 25; the bar's final value
    // below is the same number.
    EXPECT_EQ(plot.Superficie.ValoriZ.size(), 20u * 25u);
    EXPECT_GT(count(layout_13(), plot.Graf[2]), 1000);
    const auto* bar = GraphWin::Cerca_Barra_Percentuale(12, 1);
    EXPECT_EQ(bar->Valore_Finale, 500);
    // The bar may stop short of the last point, but it has to pass 475.
    EXPECT_GT(bar->Valore_Attuale, 0.95 * 500);
}

TEST_F(Windows3d, TheGridFieldsTakeWholePointsFromOneToAHundred)
{
    GraphWin::WinA(15);
    struct Case {
        const char* command;
        const char* text;
        uint16_t want;
        const char* message;
        uint16_t field;
    };
    for (auto [command, text, want, message, field] :
         {Case{"14010", "30", 30, "", 14},
          {"14010", "7.9", 7, "", 14},
          {"14010", "0.5", 7, "The Grid cannot be <=0", 14},
          {"14010", "0", 7, "The Grid cannot be <=0", 14},
          {"14010", "-3", 7, "The Grid cannot be <=0", 14},
          {"14010", "101", 7, "The Grid cannot be >100", 14},
          {"14018", "100", 100, "", 15},
          {"14018", "0.99", 100, "The Grid cannot be <=0", 15},
          {"14018", "1", 1, "", 15}}) {
        send(command, 15, text);
        const uint16_t got = field == 14 ? plot.TotY : plot.TotX;
        EXPECT_EQ(got, want) << command << " " << text;
        EXPECT_EQ(plot.Errore, message) << command << " " << text;
        if (*message) {
            // Only a refused text records where the error lies; an empty message in the table
            // means the value was accepted.
            EXPECT_EQ(plot.N_Finestra_d_att, 15);
            EXPECT_EQ(plot.N_Lettore_d_att, field);
        }
        clear_error();
    }
    // The field shows the grid in force and not the last refused text, 101.
    EXPECT_EQ(GraphWin::Cerca_Lettore(15, 14)->Stringa, "7");
}

// Unlike the grid, a bound is stored even when its pair is refused, and the message is only a
// report. Each row starts from the bounds left by the rows before: -1 is too low for XsupR because
// XinfR has just become -1. X and Y refuse equal bounds, but Zinf 2 against Zsup 2 passes without
// a message.
TEST_F(Windows3d, RangesAreStoredAndRefusedPairsReported)
{
    GraphWin::WinA(15);
    struct Case {
        const char* command;
        const char* text;
        Math::Real Math::State::*bound;
        Math::Real want;
        const char* message;
        uint16_t field;
    };
    using S = Math::State;
    for (auto [command, text, bound, want, message, field] :
         {Case{"14011", "3", &S::XinfR, 3, "Value too high", 5},
          {"14011", "2", &S::XinfR, 2, "Value too high", 5},
          {"14011", "-1", &S::XinfR, -1, "", 5},
          {"14012", "-1", &S::XsupR, -1, "Value too low", 6},
          {"14012", "4", &S::XsupR, 4, "", 6},
          {"14013", "2", &S::YinfR, 2, "Value too high", 7},
          {"14014", "-5", &S::YsupR, -5, "Value too low", 8},
          {"14008", "2", &S::Zinf, 2, "", 9},
          {"14008", "2.5", &S::Zinf, 2.5, "Value too high", 9},
          {"14009", "1", &S::Zsup, 1, "Value too low", 10}}) {
        send(command, 15, text);
        EXPECT_EQ(plot.*bound, want) << command << " " << text;
        EXPECT_EQ(plot.Errore, message) << command << " " << text;
        if (*message) {
            EXPECT_EQ(plot.N_Lettore_d_att, field);
        }
        clear_error();
    }
}

// The square root has no real value where x and y differ in sign, so the stored surface contains
// holes as well as points, and both have to survive the redraw.
TEST_F(Windows3d, TheSurfaceKeepsTheGridItWasComputedWith)
{
    GraphWin::WinA(15);
    draw("sqrt(x*y)");
    EXPECT_TRUE(open(15));
    const auto shown = pixels(layout_13());
    // The grid and the limits change under the shown surface.
    GraphWin::WinA(15);
    send("14010", 15, "100");
    send("14018", 15, "100");
    plot.Err_y = plot.Err_z = 1e-9;
    GraphWin::WinA(13);
    // A redraw reads the stored surface. Had it used the new grid of 100 by 100 or the new limits,
    // the picture would change.
    EXPECT_EQ(pixels(layout_13()), shown);
    // A new Draw computes with them.
    draw("x*y");
    EXPECT_EQ(plot.Superficie.ValoriZ.size(), 10000u);
}

// Checked twice: before any surface exists, and after the closing command "1" has dropped one that
// was shown.
TEST_F(Windows3d, WithoutASurfaceTheAreaIsBlack)
{
    GraphWin::WinA(13);
    EXPECT_EQ(count(layout_13(), 0), int(pixels(layout_13()).size()));
    draw("x*y");
    send("1", 13);
    EXPECT_TRUE(plot.Superficie.ValoriZ.empty());
    GraphWin::WinA(13);
    EXPECT_EQ(count(layout_13(), 0), int(pixels(layout_13()).size()));
}

TEST_F(Windows3d, AnEmptySpanDrawsNoSurface)
{
    struct Case {
        const char* command;
        const char* text;
    };
    for (auto [command, text] : {Case{"14008", "2"}, {"14013", "2"}}) {
        // Both lower bounds go back to -2 in each round; otherwise the Z span emptied by the first
        // row would still be empty in the second, and the Y case would prove nothing.
        plot.Zinf = plot.YinfR = -2;
        GraphWin::WinA(15);
        send(command, 15, text);  // equal Z bounds are taken; equal Y bounds stay stored
        clear_error();
        draw("x*y");
        EXPECT_TRUE(open(13)) << command;
        EXPECT_EQ(count(layout_13(), 0), int(pixels(layout_13()).size())) << command;
    }
}

TEST_F(Windows3d, ClosingTheSurfaceForgetsItAndTheAngles)
{
    draw("x*y");
    // Set to values other than zero after the draw, so the zeros below can only come from closing.
    plot.Alfa = 30, plot.Beta = 40, plot.Gamma = -50;
    GraphWin::Close_Win(13);
    // Close_Win and the command are both needed here: the first takes the window away, the second
    // runs the dispatcher's part of the closing.
    send("1", 13);
    EXPECT_EQ(plot.Alfa, 0);
    EXPECT_EQ(plot.Beta, 0);
    EXPECT_EQ(plot.Gamma, 0);
    EXPECT_TRUE(plot.Funzione3d.empty());
    EXPECT_EQ(GraphWin::Cerca_Lettore(12, 11)->Stringa, "");
    EXPECT_TRUE(plot.Superficie.ValoriY.empty());

    draw("x*y");
    // Going back to window 12 drops the surface but keeps the function, while closing window 13
    // above forgot both.
    send("rifai 3d", 13);
    EXPECT_FALSE(open(13));
    EXPECT_TRUE(open(12));
    EXPECT_TRUE(plot.Superficie.ValoriZ.empty());
    EXPECT_EQ(plot.Funzione3d, "x*y");
}

// Closing window 12 ends the whole 3D session: window 15 goes with it, and the function and the
// angles are forgotten.
TEST_F(Windows3d, ClosingTheAnglesWindowClosesTheRanges)
{
    GraphWin::WinA(12);
    send("12015", 12, "x*y");
    GraphWin::WinA(15);
    plot.Gamma = 20;
    GraphWin::WinA(12);
    GraphWin::Close_Win(12);
    send("1", 12);
    EXPECT_FALSE(open(15));
    EXPECT_TRUE(plot.Funzione3d.empty());
    EXPECT_EQ(plot.Gamma, 0);
}

TEST_F(Windows3d, ZoomRedrawsTheStoredGridWithoutEvaluating)
{
    draw("sin(x)*cos(y)");
    // With the function and its tree gone, an evaluation would give holes everywhere.
    plot.Funzione3d.clear();
    plot.Fun3d.reset();
    const auto before = pixels(layout_13());
    // Saved before the zoom, which changes both bounds.
    const Math::Real zinf = plot.Zinf, ysup = plot.Ysup;
    send("Zoom in", 13);
    EXPECT_FALSE(plot.Fun3d);
    EXPECT_DOUBLE_EQ(plot.Ysup, ysup - plot.JuveY);
    // Z has no grid step of its own, so it moves by the mean of the X and Y steps: (0.2 + 0.16) /
    // 2 = 0.18 on the starting grid.
    EXPECT_DOUBLE_EQ(plot.Zinf, zinf + (plot.JuveX + plot.JuveY) / 2);
    EXPECT_NE(pixels(layout_13()), before);
    EXPECT_GT(count(layout_13(), plot.Graf[2]), 1000);
    EXPECT_EQ(GraphWin::Cerca_Lettore(15, 9)->Stringa, Math::RealtoString(plot.Zinf, 5));
    send("Zoom out", 13);
    send("Zoom out", 13);
    EXPECT_GT(count(layout_13(), plot.Graf[2]), 1000);
    EXPECT_EQ(GraphWin::Cerca_Lettore(15, 10)->Stringa, Math::RealtoString(plot.Zsup, 5));
}

TEST_F(Windows3d, ZoomInStopsBeforeASpanEmpties)
{
    GraphWin::WinA(15);
    send("14008", 15, "-0.1");
    send("14009", 15, "0.1");
    draw("x*y");
    const Math::Real zinf = plot.Zinf, zsup = plot.Zsup, yinf = plot.Yinf;
    // Zinf would become 0.08 and Zsup -0.08. The whole zoom is refused, Y included, although the Y
    // range has room for its own step.
    send("Zoom in", 13);  // the step (0.18) would turn the Z range over
    EXPECT_EQ(plot.Zinf, zinf);
    EXPECT_EQ(plot.Zsup, zsup);
    EXPECT_EQ(plot.Yinf, yinf);
    // Only zooming in is blocked; zooming out still widens the same narrow range.
    send("Zoom out", 13);
    EXPECT_LT(plot.Zinf, zinf);
}

TEST_F(Windows3d, ABoxAwayFromTheOriginLandsInTheWindow)
{
    GraphWin::WinA(15);
    send("14012", 15, "5");
    send("14011", 15, "1");
    send("14014", 15, "5");
    send("14013", 15, "1");
    send("14008", 15, "0");
    send("14009", 15, "10");
    draw("x+y");
    // y from 1 to 4.84 in the box 1 - 4/15 .. 4.84 + 4/15 across 510 pixels.
    const Area a = layout_13();
    // The margin is 4/15 of 3.84 + 8/15 = 4.373 units, which is 31.1 of the 510 pixels; the 0.5
    // rounds it to 31, so the first column is 96.
    const int want = a.x1 + int((a.x2 - a.x1) * (4.0 / 15) / (3.84 + 8.0 / 15) + 0.5);
    EXPECT_NEAR(first_column(a, plot.Graf[1]), want, 1);
}

}  // namespace
