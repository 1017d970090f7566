/*
 * Checks what happens to window levels, geometry and pixels as windows are opened, raised, moved,
 * resized, closed and repainted. The fixture helpers only build a window; WinA puts it on the
 * screen, gives it the top level and delivers its command. The tests then read the shared state in
 * gw, the Finestra records and single screen pixels. Pixel values are palette numbers and edges
 * are inclusive, so a window ending at 639, 479 reaches the last column and row of the screen.
 */
#include <algorithm>

#include "harness.h"

namespace gui_test {
namespace {

using namespace GraphWin;

class Display : public Toolkit {
protected:
    // Builds window n with a close button and "w" plus its number as its command, but does not
    // show it. Tests call WinA afterwards.
    static void window(uint16_t n, int16_t x, int16_t y, int16_t x1, int16_t y1,
                       bool resizable = false, bool exclusive = false)
    {
        Costruisci_Win(n, x, y, x1, y1, 100, 80, resizable, exclusive, true,
                       "w" + std::to_string(n), 1, "Window " + std::to_string(n), Centro);
        Costruisci_Tasto(0, 0, 0, 0, _Pulsante_0, Meno, 0, 1, 3, n, 1, "close", "", Centro,
                         "Close window");
    }
    // Level 1 is the bottom and 0 means the window is not open. The window must have been built,
    // because the result of the search is used without a check.
    static uint16_t level(uint16_t n) { return Cerca_Finestra(n)->Livello; }
    // Gives 0 when no window is active, so a failed check reports a number and does not follow a
    // null pointer.
    static uint16_t active()
    {
        return gw.Finestra_Attiva ? gw.Finestra_Attiva->Numero_Finestra : 0;
    }
};

TEST_F(Display, ClosingAMiddleWindowKeepsTheLevelsWithoutGaps)
{
    window(2, 10, 10, 200, 200);
    window(3, 50, 50, 250, 250);
    window(4, 90, 90, 290, 290);
    for (uint16_t n : {2, 3, 4}) WinA(n);
    // Window 3 held level 2 of 3. Window 4 above it has to drop from 3 to 2, while window 2 below
    // keeps 1 and the active window does not change.
    Close_Win(3);
    EXPECT_EQ(level(2), 1);
    EXPECT_EQ(level(3), 0);
    EXPECT_EQ(level(4), 2);
    EXPECT_EQ(active(), 4);
    EXPECT_EQ(gw.Numero_Livello, 2);
    // Closing the active window hands activity to the next one down.
    Close_Win(4);
    EXPECT_EQ(active(), 2);
    EXPECT_EQ(level(2), 1);
    EXPECT_TRUE(Cerca_Finestra(2)->Attiva);
}

TEST_F(Display, RaisingTheBottomWindowMovesTheOthersDown)
{
    window(2, 10, 10, 200, 200);
    window(3, 50, 50, 250, 250);
    window(4, 90, 90, 290, 290);
    for (uint16_t n : {2, 3, 4}) WinA(n);
    // Levels go from 1, 2, 3 to 3, 1, 2: the raised window takes the top and those that were above
    // it each drop by one.
    WinA(2);
    EXPECT_EQ(level(2), 3);
    EXPECT_EQ(level(3), 1);
    EXPECT_EQ(level(4), 2);
    EXPECT_EQ(active(), 2);
    EXPECT_FALSE(Cerca_Finestra(4)->Attiva);
    // The window that was active just before is remembered here.
    EXPECT_EQ(gw.Ex_Finestra_Attiva, Cerca_Finestra(4));
}

TEST_F(Display, RipristinaSchermoPaintsTheScreenAsTheWindowsLeftIt)
{
    Define_Sfondo(1, 9);
    // A lower window is drawn again without its resize grip: window 3 covers window 2's.
    window(2, 10, 10, 300, 250, true);
    window(3, 200, 150, 500, 400);
    window(4, 350, 50, 620, 300);
    // The second 3 raises that window over window 4, so the order from the bottom is 2, 4, 3 and
    // differs from the order of building.
    for (uint16_t n : {2, 3, 4, 3}) WinA(n);
    const std::vector<uint8_t> before = video::vga.screen.pixels;
    // Fills the whole screen with colour 4, so whatever the repaint missed would differ from the
    // saved picture.
    bgi::SetFillStyle(bgi::SolidFill, 4);
    bgi::Bar(0, 0, 639, 479);
    commands.clear();
    Ripristina_Schermo();
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole screens of pixels.
    EXPECT_TRUE(video::vga.screen.pixels == before);
    // Every present window was drawn again and told so, the active one last.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands.back().first, "w3");
}

// The explosion, the flying title and the frame stay inside the window: what a close repaints.
TEST_F(Display, OpeningAWindowDrawsNothingOutsideIt)
{
    struct Case {
        int16_t x, y, x1, y1;
    };
    for (auto [x, y, x1, y1] : {Case{150, 190, 490, 310},  // the exit confirmation
                                {170, 180, 470, 300},      // the error window
                                {300, 200, 460, 260},
                                {10, 10, 90, 50},
                                {100, 100, 550, 385}}) {
        Reset();
        // Colour 4 serves as a marker: a pixel outside the window that no longer has it was drawn
        // over.
        bgi::SetFillStyle(bgi::SolidFill, 4);
        bgi::Bar(0, 0, 639, 479);
        window(2, x, y, x1, y1);
        WinA(2);
        int outside = 0;
        // Visits each pixel of the 640 by 480 screen. The edges x1 and y1 belong to the window,
        // and a pixel is only read when it lies outside.
        for (int py = 0; py < 480; ++py)
            for (int px = 0; px < 640; ++px)
                outside += (px < x || px > x1 || py < y || py > y1) && pixel(px, py) != 4;
        EXPECT_EQ(outside, 0) << "window " << x << "," << y << "-" << x1 << "," << y1;
    }
}

TEST_F(Display, TheTitleFliesInOnlyFromAwayFromTheOrigin)
{
    // The two step lengths differ so that the recorded delays can be told apart by value when they
    // are counted below.
    Modify_Graphwin_Delay(-1, 1, 2);  // explosion steps of 1 ms, title steps of 2 ms
    struct Case {
        int16_t x, y;
        bool expanded;
        int explosion, title;
    };
    uint16_t n = 10;
    // An opening takes 19 explosion steps in all four cases. The title adds 10 steps from (100,
    // 100) and also from (0, 100), but none from (20, 30) or for an expanded window.
    for (auto c : {Case{100, 100, false, 19, 10},
                   {20, 30, false, 19, 0},
                   {0, 100, false, 19, 10},
                   {100, 100, true, 19, 0}}) {
        // Drops the delays of the previous window's opening and closing, so the counts cover this
        // opening alone.
        host.delays.clear();
        window(++n, c.x, c.y, int16_t(c.x + 200), int16_t(c.y + 150), true);
        // Has to be set between building and WinA, because the opening depends on it.
        Cerca_Finestra(n)->Esploso = c.expanded;
        WinA(n);
        EXPECT_EQ(std::count(host.delays.begin(), host.delays.end(), 1), c.explosion)
            << c.x << "," << c.y;
        EXPECT_EQ(std::count(host.delays.begin(), host.delays.end(), 2), c.title)
            << c.x << "," << c.y;
        Close_Win(n);
    }
}

TEST_F(Display, WindowsThatWereNeverBuiltAreIgnored)
{
    window(2, 10, 10, 200, 200);
    WinA(2);
    // Number 25 was not built in this test: activating or closing it must leave the active window
    // and the level count alone.
    WinA(25);
    Close_Win(25);
    EXPECT_EQ(active(), 2);
    EXPECT_EQ(gw.Numero_Livello, 1);
}

TEST_F(Display, WinADeliversTheWindowCommandAndDrawsTheFrame)
{
    window(2, 100, 100, 300, 250, true);
    WinA(2);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], (std::pair<std::string, uint16_t>{"w2", 2}));
    EXPECT_EQ(pixel(100, 150), 15);  // raised outer bevel, left
    EXPECT_EQ(pixel(300, 150), 0);   // and right
    EXPECT_EQ(pixel(150, 200), 7);   // background
    EXPECT_EQ(pixel(298, 248), 0);   // the resize grip
    EXPECT_EQ(pixel(5, 5), 0);       // the desktop was never drawn in this test
}

TEST_F(Display, AWindowMovedPartlyOffTheScreenClosesAndReopens)
{
    // Columns -200 to -1 are off the screen. Opening, closing and reopening have to cope with a
    // window of which only columns 0 to 150 can be drawn or put back.
    window(2, -200, 100, 150, 300);
    window(3, 300, 300, 500, 450);
    WinA(3);
    WinA(2);
    Close_Win(2);
    EXPECT_EQ(active(), 3);
    WinA(2);
    EXPECT_EQ(active(), 2);
    EXPECT_EQ(pixel(150, 200), 0);  // its right bevel is on the screen
    EXPECT_EQ(pixel(0, 200), 7);    // its background reaches the left edge
}

TEST_F(Display, AnExclusiveWindowStopsClicksFromActivatingOthers)
{
    window(2, 10, 10, 200, 200);
    window(3, 300, 300, 500, 450, false, true);
    WinA(2);
    WinA(3);
    // Goes up when an exclusive window opens and down when it closes; while it is above 0 a click
    // on another window does not activate that window.
    EXPECT_EQ(gw.Ce_esclusiva, 1);
    click(100, 150);
    EXPECT_EQ(active(), 3);
    Close_Win(3);
    EXPECT_EQ(gw.Ce_esclusiva, 0);
    // Closing window 3 left window 2 active, so another window has to take over before the same
    // click can prove anything.
    window(4, 300, 10, 500, 200);
    WinA(4);
    click(100, 150);
    EXPECT_EQ(active(), 2);
}

TEST_F(Display, KeyboardMoveAndResize)
{
    namespace K = keyboard::Special_Keys;
    struct Case {
        std::vector<uint16_t> keys;
        int dx, dy, dx1, dy1;
    };
    // Each arrow key counts 5 pixels. With Alt it moves only the right or bottom edge, so five
    // times Alt+Right gives X1 + 25; without Alt the whole window moves. Return accepts the change
    // and Esc drops it.
    for (const auto& c :
         {Case{{K::AltRight, K::AltRight, K::AltRight, K::AltRight, K::AltRight, K::Return},
               0,
               0,
               25,
               0},
          Case{{K::AltRight, K::AltRight, K::Esc}, 0, 0, 0, 0},
          Case{{K::Right, K::Down, K::Return}, 5, 5, 5, 5},
          Case{{K::AltUp, K::Return}, 0, 0, 0, -5}, Case{{K::Return}, 0, 0, 0, 0}}) {
        SetUp();
        window(2, 100, 100, 300, 300, true);
        WinA(2);
        // Removes the "w2" of the first opening, so the count at the end shows repaints only.
        commands.clear();
        key(K::AltF5);
        // All keys are queued before Controlla_Tasti, since the move started by Alt+F5 reads them
        // inside that call. Each list ends in Return or Esc to finish it.
        for (uint16_t k : c.keys) key(k);
        Controlla_Tasti();
        const Finestra& w = *Cerca_Finestra(2);
        EXPECT_EQ(w.X, 100 + c.dx) << c.keys.size() << " keys";
        EXPECT_EQ(w.Y, 100 + c.dy) << c.keys.size() << " keys";
        EXPECT_EQ(w.X1, 300 + c.dx1) << c.keys.size() << " keys";
        EXPECT_EQ(w.Y1, 300 + c.dy1) << c.keys.size() << " keys";
        // Repainted (its command issued again) only when it changed.
        EXPECT_EQ(count("w2"), c.dx || c.dy || c.dx1 || c.dy1 ? 1 : 0) << c.keys.size();
    }
}

TEST_F(Display, ExpandingAndShrinking)
{
    window(2, 100, 100, 300, 300, true);
    WinA(2);
    // Must do nothing here: there is no earlier size to go back to until the window has been
    // expanded.
    Riduci_Finestra(*Cerca_Finestra(2));  // never expanded: nothing
    EXPECT_EQ(Cerca_Finestra(2)->X1, 300);
    Espandi_Finestra(*Cerca_Finestra(2));
    const Finestra& w = *Cerca_Finestra(2);
    EXPECT_TRUE(w.Esploso);
    // An expanded window cannot be resized; shrinking it restores the flag together with the old
    // corners.
    EXPECT_FALSE(w.Regolabile);
    EXPECT_EQ(w.X1, 639);
    EXPECT_EQ(w.Y1, 479);
    Riduci_Finestra(*Cerca_Finestra(2));
    EXPECT_FALSE(w.Esploso);
    EXPECT_TRUE(w.Regolabile);
    EXPECT_EQ(w.X, 100);
    EXPECT_EQ(w.X1, 300);
}

TEST_F(Display, DraggingTheTitleWellMovesTheWindow)
{
    window(2, 100, 100, 300, 300);
    WinA(2);
    then_move(150, 150);
    then_move(170, 160);
    then_release();
    // The window follows the distance from the press to the last position: 170 - 130 = 40 across
    // and 160 - 110 = 50 down, which takes the corner from (100, 100) to (140, 150) at the same
    // size.
    press(130, 110);
    const Finestra& w = *Cerca_Finestra(2);
    EXPECT_EQ(w.X, 140);
    EXPECT_EQ(w.Y, 150);
    EXPECT_EQ(w.X1, 340);
    EXPECT_EQ(w.Y1, 350);
    // The flag is still set when the press returns after a drag.
    EXPECT_TRUE(gw.No_Other_Operations);
}

TEST_F(Display, ResizingPastTheScreenEdgeKeepsThePointerOnTheScreen)
{
    // The window already ends at the last column and row, so the move to (700, 700) asks for a
    // size the screen cannot hold.
    window(2, 100, 100, 639, 479, true);
    WinA(2);
    then_move(700, 700);
    then_release();
    // Two pixels inside the corner, which is on the resize grip.
    press(637, 477);
    EXPECT_LE(mouse::driver.max_x, 639);
    EXPECT_GE(mouse::driver.min_x, 0);
    EXPECT_LE(Cerca_Finestra(2)->X1, 639);
    EXPECT_EQ(mouse::driver.max_x, 639);  // ranges back to the whole screen
}

// Frames, grips, title-bar faces and captions as the program paints them, and the help window's
// moved flag.
class Painting : public Toolkit {
protected:
    // Differs from the helper in Display: these windows are all resizable, and title_face chooses
    // the colour the close button has while its window is active.
    static void window(uint16_t n, int16_t x, int16_t y, int16_t x1, int16_t y1,
                       int8_t title_face = 3)
    {
        Costruisci_Win(n, x, y, x1, y1, 100, 80, true, false, true, "w" + std::to_string(n), 1,
                       "Window " + std::to_string(n), Centro);
        Costruisci_Tasto(0, 0, 0, 0, _Pulsante_0, Meno, 0, 1, title_face, n, 1, "close", "", Centro,
                         "Close window");
    }
};

TEST_F(Painting, OnlyTheActiveWindowShowsItsResizeGrip)
{
    // The two windows do not overlap, so the pixel at (198, 198) belongs to window 2 whichever of
    // them is on top.
    window(2, 10, 10, 200, 200);
    window(3, 300, 100, 500, 300);
    WinA(2);
    WinA(3);
    Ripristina_Schermo();  // window 2 drawn again under window 3
    // Inside the grip's square the frame line shows where the grip is not drawn.
    EXPECT_EQ(pixel(198, 198), 7) << "window 2, drawn under window 3";
    EXPECT_EQ(pixel(498, 298), 0) << "window 3, active";
    Close_Win(3);  // window 2 drawn again, then raised
    EXPECT_EQ(pixel(198, 198), 0) << "window 2, raised";
}

TEST_F(Painting, TitleBarButtonsOfTheActiveWindowUseTheirOwnColour)
{
    // Face 5 differs from the 7 of a button in an inactive window, so the two states can be told
    // apart.
    window(2, 100, 100, 300, 250, 5);
    window(3, 350, 100, 550, 250);
    WinA(2);
    // The face of the close button at b = X1 - 23 - 3, right of where its icon would go.
    const int fx = 300 - 26 + 18, fy = 100 + 4 + 10;
    // The point is (292, 114). Window 3 starts at column 350 and does not cover it, so a change
    // there comes from window 2 being drawn again.
    EXPECT_EQ(pixel(fx, fy), 5) << "active";
    WinA(3);
    EXPECT_EQ(pixel(fx, fy), 7) << "deactivated";
    Ripristina_Schermo();
    EXPECT_EQ(pixel(fx, fy), 7) << "drawn under another window";
}

TEST_F(Painting, TheLastUnderscoreIsUnderlinedWhereverItFalls)
{
    struct Case {
        const char* caption;
        int place;  // the underlined character place, counting from 1; 0 for none
    };
    // The place is where the last underscore stands in the string. In "a_b_c" that is the fourth
    // character, so the line runs from 100 + 24 = 124 to 100 + 32 - 2 = 130. In "Abc_" it falls
    // after the last letter.
    for (auto [caption, place] :
         {Case{"A_bc", 2}, {"Abc_", 4}, {"a_b_c", 4}, {"_", 1}, {"Abc", 0}}) {
        // Starts again with a fresh screen, so a line left by the previous caption cannot be found
        // by the scan.
        SetUp();
        bgi::SetColor(12);
        Scrivi_Etichetta(100, 100, caption);
        // 8x8 characters: the line lies one row under the text's bottom.
        int first = -1, last = -1;
        // Scans row 109 across the whole screen for the text colour. With no underline both ends
        // stay -1, which is what the last case expects.
        for (int x = 0; x < 640; ++x)
            if (pixel(x, 100 + 8 + 1) == 12) {
                if (first < 0) first = x;
                last = x;
            }
        const int want_first = place ? 100 + 8 * (place - 1) : -1;
        const int want_last = place ? 100 + 8 * place - 2 : -1;
        EXPECT_EQ(first, want_first) << caption;
        EXPECT_EQ(last, want_last) << caption;
    }
}

TEST_F(Painting, MovingOrResizingTheHelpWindowMarksItMoved)
{
    struct Case {
        uint16_t window;
        int px, py;  // press: the title well, or the grip
        bool moved;
    };
    // Window 25 is the help window. The same two drags on window 2 must leave the flag false.
    for (auto [n, px, py, moved] : {Case{25, 130, 110, true},
                                    {25, 298, 248, true},
                                    {2, 130, 110, false},
                                    {2, 298, 248, false}}) {
        // Also clears the flag that the previous case may have set.
        SetUp();
        window(n, 100, 100, 300, 250);
        WinA(n);
        then_move(px + 20, py + 10);
        then_release();
        press(px, py);
        EXPECT_EQ(gw.TheHelpWindowMoved, moved) << "window " << n << " pressed at " << px;
        // Shows that the drag really took place, so a false flag cannot come from a press that
        // missed the title or the grip.
        EXPECT_NE(Cerca_Finestra(n)->X1, 300) << "window " << n << " pressed at " << px;
    }
}

}  // namespace
}  // namespace gui_test
