/*
 * Drives text fields, check boxes, radio groups, scroll bars and percentage bars through simulated
 * keys and pointer, then checks the value behind the control, the commands recorded and pixels on
 * the screen. Controls are built on window 2 first; show() then activates it and empties the
 * command record. Steps queued with the then_ calls are used up by the next call that waits for
 * input, such as Attiva_Lettore or press, so they come before it. Window 2 starts at (100, 100),
 * so a control at 20, 40 appears at (120, 140).
 */
#include "harness.h"
#include "rtl/pascal.h"

namespace gui_test {
namespace {

using namespace GraphWin;
namespace K = keyboard::Special_Keys;

class Controls : public Toolkit {
protected:
    void SetUp() override
    {
        Toolkit::SetUp();
        Costruisci_Win(2, 100, 100, 500, 400, 100, 80, false, false, true, "w2", 0, "Two", Centro);
    }
    void show()
    {
        WinA(2);
        commands.clear();
    }
};

TEST_F(Controls, TextFieldEditingKeys)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        const char* want;
    };
    // Editing starts with the caret after the last character: Backspace turns 12 into 1, and Left
    // then a gives 1a2. Right at the end moves nothing, so the 3 lands after 12. Esc puts the old
    // text back, undoing the deletion. A key's low byte is its character, as in 0x0433 for 3.
    for (const auto& c :
         {Case{"Home Del Enter", {K::Home, K::Canc, K::Return}, "2"},
          Case{"Home Del Esc", {K::Home, K::Canc, K::Esc}, "12"},
          Case{"Backspace at the first place", {K::Home, K::BkSp, K::Return}, "12"},
          Case{"Backspace at the end", {K::BkSp, K::Return}, "1"},
          Case{"Left and type", {K::Left, 0x1E61 /* a */, K::Return}, "1a2"},
          Case{
              "End and Right past the end", {K::Home, K::EndL, K::Right, 0x0433, K::Return}, "123"},
          Case{"Up does nothing", {K::Up, K::Return}, "12"}}) {
        SetUp();
        std::string* text =
            Costruisci_Lettore(20, 40, 200, 0, 15, false, 2, 1, "field", "12", "", Sinistra, "");
        show();
        for (uint16_t k : c.keys) then_key(k);
        Attiva_Lettore(2, 1);
        EXPECT_EQ(*text, c.want) << c.name;
        EXPECT_EQ(count("field"), 1) << c.name;
        EXPECT_TRUE(gw.Stringa_Da_Leggere.empty()) << c.name;
    }
}

TEST_F(Controls, ATextFieldTakesCharactersOnlyWhileTheCaretFits)
{
    std::string* text =
        Costruisci_Lettore(20, 40, 120, 0, 15, false, 2, 1, "field", "", "", Sinistra, "");
    show();
    // Twenty keys go in and a field 100 pixels wide keeps 11; the others are dropped without
    // ending the edit, which Return does.
    for (int i = 0; i < 20; ++i) then_key(0x1E61);
    then_key(K::Return);
    Attiva_Lettore(2, 1);
    EXPECT_EQ(text->size(), 11u);
}

TEST_F(Controls, ModificaLettorePaintsOnlyOnTheActiveWindow)
{
    Costruisci_Lettore(20, 40, 200, 0, 15, false, 2, 1, "field", "", "", Sinistra, "");
    Costruisci_Win(3, 400, 10, 600, 90, 0, 0, false, false, true, "w3", 0, "Three", Centro);
    show();
    // Window 3 ends at row 90 and window 2 starts at row 100, so the field stays uncovered and its
    // pixels can still be read.
    WinA(3);
    const auto painted = [] {
        for (int x = 125; x < 160; ++x)
            for (int y = 145; y < 153; ++y)
                if (pixel(x, y) == 7) return true;
        return false;
    };
    // The text is stored even while the window is inactive; only the painting is held back.
    Modifica_Lettore(2, 1, "HHHH");
    EXPECT_EQ(*Get_Stringa_Lettore(2, 1), "HHHH");
    EXPECT_FALSE(painted());
    WinA(2);
    Modifica_Lettore(2, 1, "WWWW");
    EXPECT_TRUE(painted());
}

TEST_F(Controls, CheckBoxesToggleAndDeliver)
{
    bool* ticked = Costruisci_Scelta(20, 40, 35, 55, 0, 15, false, 2, 1, "tick", "_Tick", Destra);
    show();
    click(127, 147);
    EXPECT_TRUE(*ticked);
    EXPECT_EQ(pixel(122, 142), 0);  // the cross
    key(K::AltT);
    Controlla_Tasti();
    EXPECT_FALSE(*ticked);
    EXPECT_EQ(pixel(122, 142), 15);
    // One command for the click and one for Alt+T, whether the tick goes on or off.
    EXPECT_EQ(count("tick"), 2);
}

TEST_F(Controls, RadioGroupsSelectByClickAndCycleByHotKey)
{
    uint8_t* selected = Costruisci_Scelta_Esclusiva(
        20, 40, 0, 0, -1, 7, 1, 1, 2, 1, "radio", "_Mode",
        Costruisci_P_S_E(
            30, 60, 6, 15, 0, true, "one",
            Costruisci_P_S_E(30, 80, 6, 15, 0, false, "two",
                             Costruisci_P_S_E(30, 100, 6, 15, 0, false, "three", nullptr))));
    show();
    click(130, 180);
    EXPECT_EQ(*selected, 2);
    click(130, 180);  // already selected: delivered again
    EXPECT_EQ(count("radio"), 2);
    const Prossima_Scelta* first = Cerca_Scelta_Esclusiva(2, 1)->Punta_Prossima_Scelta;
    EXPECT_FALSE(first->Selezionata);
    // From option 2 the hot key steps to 3 and then wraps to 1.
    for (int want : {3, 1}) {
        key(K::AltM);
        Controlla_Tasti();
        EXPECT_EQ(*selected, want);
    }
    Modifica_Scelta_Esclusiva(2, 1, 0);
    key(K::AltM);
    Controlla_Tasti();
    EXPECT_EQ(*selected, 0);  // nothing selected: the hot key does nothing
    // Two clicks and two hot-key steps; the key pressed with nothing selected adds none.
    EXPECT_EQ(count("radio"), 4);
}

class ScrollBar : public Controls {
protected:
    // A vertical bar whose trough holds 100 pixels: room for 10 elements of 10 pixels.
    int16_t* build(int16_t elements, int16_t pixels_per_element = 10)
    {
        int16_t* first =
            Costruisci_Sbarra(300, 40, 0, 40 + 22 + 24 + 102, Verticale, elements, 1, 0,
                              pixels_per_element, 7, 7, 9, 2, 1, "A", "B", "Up", "Down");
        show();
        return first;
    }
    // Takes a pixel of colour 15 inside the trough as the sign of a thumb, keeping off the border
    // columns.
    static bool thumb_drawn()
    {
        const Sbarra& s = *Cerca_Sbarra(2, 1);
        for (int y = s._Y + 1; y < s._Y1; ++y)
            for (int x = s._X + 2; x <= s._X + 17; ++x)
                if (pixel(x, y) == 15) return true;
        return false;
    }
    static const Pulsante& arrow(uint16_t n) { return *Cerca_Pulsante(2, n); }
};

TEST_F(ScrollBar, FewerElementsThanRoomShowNoThumbAndTheArrowsOnlyDeliver)
{
    int16_t* first = build(5);
    EXPECT_EQ(Cerca_Sbarra(2, 1)->Pixel_Zona, 100);
    EXPECT_EQ(Cerca_Sbarra(2, 1)->Elementi_Rappresentabili, 10);
    EXPECT_FALSE(thumb_drawn());
    click(arrow(1001)._X + 5, arrow(1001)._Y + 5);
    click(arrow(1000)._X + 5, arrow(1000)._Y + 5);
    // All 5 elements fit in the room for 10, so there is nowhere to scroll and the position stays
    // 1, though both commands go out.
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(count("B"), 1);
    EXPECT_EQ(count("A"), 1);
}

TEST_F(ScrollBar, HoldingTheDownArrowStopsAtTheLastFullPage)
{
    int16_t* first = build(30);
    EXPECT_TRUE(thumb_drawn());
    // The hold is longer than needed: at one step per 40 it would allow 1500 / 40 + 1 = 38 steps,
    // yet 19 take the position from 1 to 30 - 10 = 20, and the commands stop there too.
    then_idle(1500);
    then_release();
    press(arrow(1001)._X + 5, arrow(1001)._Y + 5);
    EXPECT_EQ(*first, 20);
    EXPECT_EQ(count("B"), 19);
    then_idle(100);
    then_release();
    press(arrow(1000)._X + 5, arrow(1000)._Y + 5);
    EXPECT_LT(*first, 20);
    // One step comes with the press and one more after each 40 of hold: 2 + 1 = 3.
    EXPECT_EQ(count("A"), 100 / 40 + 1);
}

TEST_F(ScrollBar, NoElementsOrNoElementSizeShowNoThumb)
{
    // Each pair has a zero count or a zero size; the click checks that the position still does not
    // drop below 1.
    for (auto [elements, size] : {std::pair<int16_t, int16_t>{0, 10}, {30, 0}}) {
        SetUp();
        int16_t* first = build(elements, size);
        EXPECT_FALSE(thumb_drawn()) << elements << " elements of " << size;
        click(arrow(1001)._X + 5, arrow(1001)._Y + 5);
        EXPECT_GE(*first, 1) << elements << " elements of " << size;
    }
}

TEST_F(ScrollBar, ModificaSbarraRepaintsTheThumb)
{
    int16_t* first = build(5);
    EXPECT_FALSE(thumb_drawn());
    // 50 elements no longer fit in the room for 10, so the thumb has to appear without the window
    // being activated again.
    Modifica_Sbarra(2, 1, 50, 40);
    EXPECT_TRUE(thumb_drawn());
    EXPECT_EQ(*first, 40);  // 50 elements with room for 10: the last page starts at 40
}

class PercentBar : public Controls {
protected:
    Barra_Percentuale* build(bool always = false)
    {
        Costruisci_Barra_Percentuale(20, 40, -20, 120, 0, 9, 7, 1, always, 2, 1, "Done");
        show();
        return Cerca_Barra_Percentuale(2, 1);
    }
};

TEST_F(PercentBar, DrawsOnTheFirstChangeAndKeepsValuesOutOfRange)
{
    Barra_Percentuale* b = build();
    const int inside = b->_X + 40, row = b->_Y + 40;
    EXPECT_EQ(pixel(inside, row), 7);  // nothing until its value is set
    Varia_Percentuale(b, 50);
    EXPECT_TRUE(b->Barra_Presente);
    EXPECT_EQ(b->Valore_Attuale, 50);
    const int p = int(rtl::Round(b->Valore_Di_Un_Pixel * 50));
    EXPECT_EQ(pixel(b->_X + 28 + p, row), 0);  // the raised part ends at p
    // 150 is refused rather than clamped, so 50 stays.
    Varia_Percentuale(b, 150);
    EXPECT_EQ(b->Valore_Attuale, 50);
}

TEST_F(PercentBar, TheSameValueTwicePaintsOnce)
{
    Barra_Percentuale* b = build();
    Varia_Percentuale(b, 30);
    const int x = b->_X + 40, y = b->_Y + 40;
    video::vga.screen.at(x, y) = 4;  // a mark that a repaint would cover
    Varia_Percentuale(b, 30);
    EXPECT_EQ(pixel(x, y), 4);
    // A new value must cover the mark; without this check the mark could lie where nothing is
    // painted and the test would prove nothing.
    Varia_Percentuale(b, 31);
    EXPECT_NE(pixel(x, y), 4);
}

TEST_F(PercentBar, AnEmptyRangeDrawsAtZero)
{
    Barra_Percentuale* b = build();
    // Equal limits leave no range to divide by, so the scale is expected to be 0.
    ASSERT_EQ(Limiti_Barra_Percentuale(2, 1, 5, 5), b);
    EXPECT_EQ(b->Valore_Di_Un_Pixel, 0);
    Varia_Percentuale(b, 5);
    EXPECT_EQ(b->Valore_Attuale, 5);
    EXPECT_EQ(b->Valore_Di_Un_Pixel, 0);
    EXPECT_EQ(pixel(b->_X + 40, b->_Y + 40), 9);  // the bar's colour right from its start
}

TEST_F(PercentBar, AnAlwaysPresentBarIsDrawnWithItsWindow)
{
    Barra_Percentuale* b = build(true);
    // No value has been set here; showing the window is enough.
    EXPECT_TRUE(b->Barra_Presente);
    EXPECT_EQ(pixel(b->_X + 40, b->_Y + 40), 9);
}

// The field covers (120, 140) to (300, 157); its caret rows are 153 and 154.
TEST_F(Controls, EscLeavesNoCaretWhereTheEditedTextEnded)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<uint16_t> typed;
    };
    // The keys spell 12345 in the first case and abc in the second, so the caret ends after five
    // characters both times, past the end of the restored text.
    for (const auto& c :
         {Case{"empty field, five typed", "", {0x0231, 0x0332, 0x0433, 0x0534, 0x0635}},
          Case{"two kept, three typed", "12", {0x1E61, 0x3062, 0x2E63}}}) {
        SetUp();
        // Drops any input still queued, so that it cannot end this edit early.
        host.events.clear();
        std::string* text =
            Costruisci_Lettore(20, 40, 200, 0, 15, false, 2, 1, "field", c.text, "", Sinistra, "");
        show();
        for (uint16_t k : c.typed) then_key(k);
        then_key(K::Esc);
        Attiva_Lettore(2, 1);
        EXPECT_EQ(*text, c.text) << c.name;
        EXPECT_EQ(count("field"), 1) << c.name;
        for (int y = 153; y <= 154; ++y)
            for (int x = 121; x < 300; ++x)
                ASSERT_EQ(pixel(x, y), 15)
                    << c.name << ": caret row pixel (" << x << ", " << y << ")";
    }
}

class ArrowLeftAtFirstReading : public Controls {
protected:
    // A vertical bar of 30 elements with room for 10.
    int16_t* build()
    {
        int16_t* first = Costruisci_Sbarra(300, 40, 0, 40 + 22 + 24 + 102, Verticale, 30, 1, 0, 10,
                                           7, 7, 9, 2, 1, "A", "B", "Up", "Down");
        show();
        return first;
    }
    static std::vector<int> face(const Pulsante& p)
    {
        std::vector<int> v;
        for (int y = p._Y; y <= p._Y1; ++y)
            for (int x = p._X; x <= p._X1; ++x) v.push_back(pixel(x, y));
        return v;
    }
};

TEST_F(ArrowLeftAtFirstReading, AnArrowLeftAtTheFirstReadingIsDrawnRaisedUntilThePointerComesBack)
{
    int16_t* first = build();
    const Pulsante& down = *Cerca_Pulsante(2, 1001);
    const std::vector<int> raised = face(down);
    bool raised_while_off = false, pressed_when_back = false;
    // The order of these steps is the test: the pointer is away at the first reading, a sample is
    // taken, it returns, a second sample is taken, and only then does the button come up.
    then_move(450, 380);  // taken by the first reading
    then([&] { raised_while_off = face(down) == raised; });
    then_move(down._X + 5, down._Y + 5);
    then([&] { pressed_when_back = face(down) != raised; });
    then_release();
    press(down._X + 5, down._Y + 5);
    EXPECT_TRUE(raised_while_off);
    EXPECT_TRUE(pressed_when_back);
    EXPECT_EQ(*first, 2);  // one step, on coming back
    EXPECT_EQ(count("B"), 1);
    EXPECT_EQ(face(down), raised);
}

}  // namespace
}  // namespace gui_test
