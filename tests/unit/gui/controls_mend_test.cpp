/*
 * Replays queued keys and pointer moves against window 2 and compares the screen pixels they
 * leave. One test ends a text edit with Esc and looks for caret remains; the other takes the
 * pointer off a held scroll arrow and back. Input has to be queued before the call that reads it,
 * because that call returns only when the edit or the press is over.
 */
#include "harness.h"

namespace gui_test {
namespace {

using namespace GraphWin;
namespace K = keyboard::Special_Keys;

class ControlsMend : public Toolkit {
protected:
    void SetUp() override
    {
        Toolkit::SetUp();
        Costruisci_Win(2, 100, 100, 500, 400, 100, 80, false, false, true, "w2", 0, "Two", Centro);
    }
    void show()
    {
        // Controls are built before this; clearing the record afterwards lets count() see only
        // what the test itself causes.
        WinA(2);
        commands.clear();
    }
};

// The field covers (120, 140) to (300, 157); its caret rows are 153 and 154.
TEST_F(ControlsMend, EscLeavesNoCaretWhereTheEditedTextEnded)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<uint16_t> typed;
    };
    for (const auto& c :
         {Case{"empty field, five typed", "", {0x0231, 0x0332, 0x0433, 0x0534, 0x0635}},
          Case{"two kept, three typed", "12", {0x1E61, 0x3062, 0x2E63}}}) {
        // Each case starts from a fresh window so that field number 1 can be built again.
        SetUp();
        host.events.clear();
        std::string* text =
            Costruisci_Lettore(20, 40, 200, 0, 15, false, 2, 1, "field", c.text, "", Sinistra, "");
        show();
        for (uint16_t k : c.typed) then_key(k);
        then_key(K::Esc);
        Attiva_Lettore(2, 1);
        EXPECT_EQ(*text, c.text) << c.name;
        EXPECT_EQ(count("field"), 1) << c.name;
        // The whole width is scanned, since the caret stood after the typed text and not where the
        // restored text ends.
        for (int y = 153; y <= 154; ++y)
            for (int x = 121; x < 300; ++x)
                ASSERT_EQ(pixel(x, y), 15)
                    << c.name << ": caret row pixel (" << x << ", " << y << ")";
    }
}

class ArrowMend : public ControlsMend {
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

TEST_F(ArrowMend, AnArrowLeftAtTheFirstReadingIsDrawnRaisedUntilThePointerComesBack)
{
    int16_t* first = build();
    const Pulsante& down = *Cerca_Pulsante(2, 1001);
    const std::vector<int> raised = face(down);
    bool raised_while_off = false, pressed_when_back = false;
    then_move(450, 380);  // taken by the first reading
    // The look can be sampled only while the press is still held, so a queued step takes it.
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
