#include <string>

#include "gui/stesto.h"
#include "harness.h"

namespace gui_test {
namespace {

const std::string S =
    "\xFE"
    "S"
    "\xFE";

class Formatted : public Toolkit {
protected:
    // Whether any pixel of colour 15 lies in the rectangle.
    static bool lit(int x1, int y1, int x2, int y2)
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (pixel(x, y) == 15) return true;
        return false;
    }
    static int first_lit_column(int x1, int y1, int x2, int y2)
    {
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                if (pixel(x, y) == 15) return x;
        return -1;
    }
};

TEST_F(Formatted, OnlyTheTextBetweenTwoUnderlineCommandsIsUnderlined)
{
    STesto::Ste_Put_Text(0, 0, 300, 50, 15, 1, "Press " + S + "Esc" + S + " to stop");
    // "Press" takes 0..39, a blank, then "Esc" at 48..71; the underline is row 9.
    EXPECT_TRUE(lit(48, 9, 72, 9));
    EXPECT_FALSE(lit(0, 9, 47, 9));
    EXPECT_FALSE(lit(73, 9, 299, 9));
}

TEST_F(Formatted, LayoutRules)
{
    struct Case {
        const char* name;
        std::string text;
        int x1, y1, x2, y2;
        bool want;
    };
    for (const auto& c : {
             // Two blanks: a gap of two blank widths, "b" starting at 24.
             Case{"two blanks", "a  b", 24, 0, 31, 7, true},
             Case{"two blanks, nothing before b", "a  b", 9, 0, 23, 7, false},
             // A word wider than the line goes to a new line, even the first word.
             Case{"wide first word leaves line 1 empty", "ABCDEFGHIJ", 0, 0, 49, 7, false},
             Case{"wide first word on line 2", "ABCDEFGHIJ", 0, 12, 49, 19, true},
             // The last character right after a command is not written.
             Case{"last after a command", "ab" + S + "c", 16, 0, 60, 7, false},
             Case{"before it", "ab" + S + "c", 0, 0, 15, 7, true},
             // An unclosed command stops at the end of the text.
             Case{"unclosed command",
                  "ab\xFE"
                  "C4",
                  0, 0, 15, 7, true},
             // A new line only where a word could start: after a command, not inside a word.
             Case{"a new line", "ab\xFE\xFE\ncd", 0, 10, 15, 17, true},
             Case{"10 inside a word", "ab\ncd ", 0, 10, 40, 17, false},
         }) {
        SetUp();
        STesto::Ste_Put_Text(0, 0, 56, 40, 15, 1, c.text);
        EXPECT_EQ(lit(c.x1, c.y1, c.x2, c.y2), c.want) << c.name;
    }
    SetUp();
    STesto::Ste_Put_Text(0, 0, 300, 40, 15, 1, "a  b");
    EXPECT_EQ(first_lit_column(9, 0, 40, 7), 24);
}

TEST_F(Formatted, TheRectangleIsClearedEvenForAnEmptyText)
{
    bgi::SetFillStyle(bgi::SolidFill, 4);
    bgi::Bar(10, 10, 100, 100);
    const int y = STesto::Ste_Put_Text(10, 10, 100, 100, 15, 2, "");
    EXPECT_EQ(y, 0);
    EXPECT_EQ(pixel(11, 11), 2);
    EXPECT_EQ(pixel(99, 99), 2);
    EXPECT_EQ(pixel(10, 10), 4);  // the border row is left to the caller
}

TEST_F(Formatted, ColourAndParagraphCommands)
{
    STesto::Ste_Put_Text(0, 0, 300, 60, 15, 1,
                         "a\xFE"
                         "C14\xFE"
                         "b\xFE"
                         "A\xFE"
                         "cd");
    bool yellow = false;
    for (int x = 8; x < 24; ++x)
        for (int y = 0; y < 8; ++y) yellow |= pixel(x, y) == 14;
    EXPECT_TRUE(yellow);
    // The paragraph goes down by the text height + 4.
    bool below = false;
    for (int x = 0; x < 16; ++x)
        for (int y = 12; y < 20; ++y) below |= pixel(x, y) == 14;
    EXPECT_TRUE(below);
}

// The box command takes its number and one placement letter; the commands written after it
// between the same pair of 254 bytes still run.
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
