/*
 * Checks how script text becomes a list of Line records, without running any of them. Valid text
 * is parsed one line at a time through only_line and compared by action, arguments, keys and text.
 * Other tests check line numbering over a whole script and the error given for each kind of bad
 * line. A script with an error yields the line number and reason but no lines at all.
 */
#include "platform/host/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard/keyboard.h"

namespace {

using platform::script::Line;
using platform::script::Op;
using platform::script::parse;
namespace K = keyboard::Special_Keys;

// Parses text that should hold exactly one line. The expectations do not stop the test, so an
// empty result is answered with a default Line instead of reading past the end of the list.
Line only_line(const std::string& text)
{
    const auto p = parse(text);
    EXPECT_TRUE(p.ok()) << text << ": " << p.error;
    EXPECT_EQ(p.lines.size(), 1u) << text;
    return p.lines.empty() ? Line{} : p.lines[0];
}

TEST(ScriptParse, ReadsEveryAction)
{
    struct Case {
        std::string text;
        Op op;
        std::vector<int> args;
        bool right = false;
    };
    // Trailing comments and leading blanks are mixed in to show that they leave the arguments
    // alone. The position 639, 479 is the largest allowed.
    const Case cases[] = {
        {"move 10 20", Op::Move, {10, 20}},
        {"down 639 479 right", Op::Down, {639, 479}, true},
        {"down 1 2", Op::Down, {1, 2}},
        {"up", Op::Up, {}},
        {"click 137 190        # main window: the Zeroes icon", Op::Click, {137, 190}},
        {"click 5 6 right", Op::Click, {5, 6}, true},
        {"  drag 1 2 300 400", Op::Drag, {1, 2, 300, 400}},
        {"wait 250", Op::Wait, {250}},
        {"expect-pixel 245 270 12   # the mark", Op::ExpectPixel, {245, 270, 12}},
        {"expect-active 3", Op::ExpectActive, {3}},
        {"expect-open 33", Op::ExpectOpen, {33}},
        {"expect-closed 60001", Op::ExpectClosed, {60001}},
        {"open 24", Op::Open, {24}},
        {"expect-text 2 1 sin(x)", Op::ExpectText, {2, 1}},
    };
    for (const auto& c : cases) {
        const Line l = only_line(c.text);
        EXPECT_EQ(l.op, c.op) << c.text;
        // Only the arguments listed in the case are compared, so "up" is checked by its action and
        // button alone.
        for (size_t i = 0; i < c.args.size(); ++i) EXPECT_EQ(l.args[i], c.args[i]) << c.text;
        EXPECT_EQ(l.right, c.right) << c.text;
    }
}

TEST(ScriptParse, ReadsKeysTextsAndFiles)
{
    struct Case {
        std::string text;
        std::vector<uint16_t> keys;
        std::string str;
    };
    // A # starts a comment only after a blank: "x#2" types all three characters, while "a b #
    // comment" types a, blank, b and loses the blank before the #. Quotes keep both # and outer
    // blanks. Typed text becomes key codes, scan code above character, with scan code 0 for π.
    // Expected texts are turned from UTF-8 into code page 437, so the bytes C2 B0 become F8.
    const Case cases[] = {
        {"key Alt+F4", {K::AltF4}, ""},
        {"key Ctrl+X  # exit", {K::CtrlX}, ""},
        {"type x*x-1", {0x2D78, 0x092A, 0x2D78, 0x0C2D, 0x0231}, ""},
        {"type a b # comment", {0x1E61, 0x3920, 0x3062}, ""},
        {"type x#2", {0x2D78, 0x0423, 0x0332}, ""},
        {"type \"# \"", {0x0423, 0x3920}, ""},
        {"type π", {0x00E3}, ""},
        {"snap out/first.png", {}, "out/first.png"},
        {"log commands.log # all of them", {}, "commands.log"},
        {"expect-text 2 1 sin(x) # the Y field", {}, "sin(x)"},
        {"expect-text 2 1 \"  two  blanks # kept \"", {}, "  two  blanks # kept "},
        {"expect-text 2 1 \"\"", {}, ""},
        {"expect-text 5 3 x\xC2\xB0", {}, "x\xF8"},
    };
    for (const auto& c : cases) {
        const Line l = only_line(c.text);
        EXPECT_EQ(l.keys, c.keys) << c.text;
        EXPECT_EQ(l.text, c.str) << c.text;
    }
}

TEST(ScriptParse, SkipsCommentsAndBlankLinesAndNumbersLinesFromOne)
{
    const auto p = parse("# a scenario\n\nmove 1 1\r\n   \n  # more\nkey F1\nwait 5");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.lines.size(), 3u);
    EXPECT_EQ(p.lines[0].number, 3);
    EXPECT_EQ(p.lines[1].number, 6);
    EXPECT_EQ(p.lines[2].number, 7);
    // Having nothing to do is no error.
    EXPECT_TRUE(parse("").ok());
    EXPECT_TRUE(parse("# nothing\n").lines.empty());
}

TEST(ScriptParse, NamesTheFirstLineItCannotRead)
{
    struct Case {
        std::string line;
        std::string why;
    };
    // Several values are the first ones outside their range: x 640, y 480, colour 16, windows 0
    // and 65536. The last two cases cover how bad text is quoted: a zero byte is shown as \0, and
    // 300 characters are cut to 200 with dots behind them.
    const Case cases[] = {
        {"clik 1 2", "unknown action"},
        {"move 1", "missing"},
        {"move 640 0", "not an x"},
        {"move 0 480", "not a y"},
        {"move -1 0", "not an x"},
        {"move 1 2 3", "unexpected"},
        {"move 1x 2", "not an x"},
        {"click 1 2 left", "not \"right\""},
        {"drag 1 2 3", "missing"},
        {"key", "missing key"},
        {"key Alt+Q+", "unknown key"},
        {"key F13", "unknown key"},
        {"type", "nothing to type"},
        {"type   # only a comment", "nothing to type"},
        {"type €", "cannot type"},
        {"type \"abc", "unterminated"},
        {"wait", "missing"},
        {"wait -5", "not milliseconds"},
        {"snap", "missing file"},
        {"expect-pixel 1 2 16", "not a colour"},
        {"expect-open 0", "not a window"},
        {"expect-open 65536", "not a window"},
        {"expect-text 2", "missing a field"},
        {"expect-text 2 1 \"a\" b", "after the closing quote"},
        {"up now", "unexpected"},
        {std::string("mo\0ve 1 2", 10), "unknown action \"mo\\0ve\""},
        {"key " + std::string(300, 'Q'), "unknown key \"" + std::string(200, 'Q') + "...\""},
    };
    for (const auto& c : cases) {
        const auto p = parse("move 1 1\n# fine\n" + c.line + "\nkey F1\n");
        EXPECT_EQ(p.error_line, 3) << c.line;
        EXPECT_NE(p.error.find(c.why), std::string::npos) << c.line << ": " << p.error;
        EXPECT_TRUE(p.lines.empty()) << c.line;
    }
}

}  // namespace
