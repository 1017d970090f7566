// The box command takes its number and one placement letter; the commands written after it
// between the same pair of 254 bytes still run.
#include <string>

#include "gui/stesto.h"
#include "harness.h"

namespace gui_test {
namespace {

class BoxCommand : public Toolkit {
protected:
    static bool any(int colour, int x1, int y1, int x2, int y2)
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (pixel(x, y) == colour) return true;
        return false;
    }
};

TEST_F(BoxCommand, CommandsAfterItRun)
{
    struct Case {
        const char* name;
        std::string command;  // between the pair of 254 bytes, before the text "ab"
        int colour;           // looked for where "ab" is written
        int x1, y1, x2, y2;
        bool want;
    };
    // A box of positive value: no float, the pen goes down by 30, "ab" is written at (0, 30).
    // The underline of that line is row 30 + 8 + 1; bold lights column 15, which "b" leaves
    // dark.
    for (const auto& c : {
             Case{"colour after the box", "I1,SC14", 14, 0, 30, 15, 37, true},
             Case{"without it the text keeps its colour", "I1,S", 14, 0, 30, 15, 37, false},
             Case{"underline after the box", "I1,CS", 15, 0, 39, 15, 39, true},
             Case{"bold after the box", "I1,DG", 15, 15, 30, 15, 37, true},
             Case{"no bold without it", "I1,D", 15, 15, 30, 15, 37, false},
             // No placement letter: the 254 stands in its place, no box.
             Case{"no placement", "I1,", 9, 0, 0, 299, 29, false},
             // Not a number: no box, and the letters after the placement still run.
             Case{"not a number", "Ix,SS", 15, 0, 9, 15, 9, true},
             Case{"its box", "I1,SS", 9, 0, 0, 40, 28, true},
         }) {
        SetUp();
        STesto::Ste_Put_Text(0, 0, 300, 100, 15, 1, "\xFE" + c.command + "\xFE" + "ab ");
        EXPECT_EQ(any(c.colour, c.x1, c.y1, c.x2, c.y2), c.want) << c.name;
    }
}

}  // namespace
}  // namespace gui_test
