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
        for (int y = 153; y <= 154; ++y)
            for (int x = 121; x < 300; ++x)
                ASSERT_EQ(pixel(x, y), 15)
                    << c.name << ": caret row pixel (" << x << ", " << y << ")";
    }
}

}  // namespace
}  // namespace gui_test
