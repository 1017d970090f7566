// Frames, grips, title-bar faces and captions as the program paints them, and the help window's
// moved flag.
#include "harness.h"

namespace gui_test {
namespace {

using namespace GraphWin;

class Painting : public Toolkit {
protected:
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
    window(2, 100, 100, 300, 250, 5);
    window(3, 350, 100, 550, 250);
    WinA(2);
    // The face of the close button at b = X1 - 23 - 3, right of where its icon would go.
    const int fx = 300 - 26 + 18, fy = 100 + 4 + 10;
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
    for (auto [caption, place] :
         {Case{"A_bc", 2}, {"Abc_", 4}, {"a_b_c", 4}, {"_", 1}, {"Abc", 0}}) {
        SetUp();
        bgi::SetColor(12);
        Scrivi_Etichetta(100, 100, caption);
        // 8x8 characters: the line lies one row under the text's bottom.
        int first = -1, last = -1;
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
    for (auto [n, px, py, moved] : {Case{25, 130, 110, true},
                                    {25, 298, 248, true},
                                    {2, 130, 110, false},
                                    {2, 298, 248, false}}) {
        SetUp();
        window(n, 100, 100, 300, 250);
        WinA(n);
        then_move(px + 20, py + 10);
        then_release();
        press(px, py);
        EXPECT_EQ(gw.TheHelpWindowMoved, moved) << "window " << n << " pressed at " << px;
        EXPECT_NE(Cerca_Finestra(n)->X1, 300) << "window " << n << " pressed at " << px;
    }
}

}  // namespace
}  // namespace gui_test
