/*
 * Captures what the text screen writes by pointing its output at a temporary file, then compares
 * the bytes. The tests set colours, clear and write through the shared ts::screen state, once as a
 * plain file and once with colours turned on as for a terminal. The helpers for centring a line
 * and decoding UTF-8 are tested without that state.
 */
#include "platform/textscreen/textscreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/host/host.h"
#include "platform/video/video.h"

namespace {

namespace ts = textscreen;

// Counts the switches into text mode; switches out of it are ignored.
struct ModeHost : platform::Host {
    int text_calls = 0;
    void poll(int) override {}
    uint64_t now_ms() override { return 0; }
    void delay(int) override {}
    void set_text_mode(bool text) override { text_calls += text ? 1 : 0; }
};

class TextScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = std::tmpfile();
        ASSERT_NE(file_, nullptr);
        ts::screen = {};
        ts::screen.out = file_;
    }
    void TearDown() override
    {
        // The screen lets go of the file before it is closed, so no stream pointer to a closed
        // file stays behind.
        ts::screen = {};
        platform::reset_host();
        std::fclose(file_);
    }
    std::string written()
    {
        // A stream must be flushed or repositioned between writing and reading. Reading leaves the
        // position at the end of the file.
        std::fflush(file_);
        std::rewind(file_);
        std::string s;
        // The character is kept as an int so that a byte of 0xFF is not taken for EOF.
        for (int c; (c = std::fgetc(file_)) != EOF;) s += char(c);
        return s;
    }
    std::FILE* file_ = nullptr;
};

TEST_F(TextScreen, WritesCodePage437AsUtf8WithoutColoursOffATerminal)
{
    // Colours are off after the reset, so neither the colour calls nor ClrScr may leave an escape
    // sequence in the file.
    ts::TextColor(ts::Yellow);
    ts::TextBackground(ts::Blue);
    ts::ClrScr();
    ts::Write("x\xFD \xF8");
    ts::WriteLn(" \xC9\xCD\xBB");
    ts::WriteLn();
    EXPECT_EQ(written(), "x² ° ╔═╗\n\n");
}

TEST_F(TextScreen, SendsAnsiColoursToATerminal)
{
    ts::screen.colours = true;
    ts::TextColor(ts::Yellow);
    ts::TextBackground(ts::Blue);
    ts::Write("A");
    ts::TextColor(ts::LightGray);
    ts::TextBackground(ts::Black);
    ts::ClrScr();
    ts::TextColor(ts::Blue + ts::Blink);
    ts::TextBackground(ts::LightBlue);
    // Each colour change sends a full sequence: 0 to reset, 5 if blinking, then foreground and
    // background. Colour numbers need translating, as Blue is 1 here but 4 in ANSI, hence 34.
    // Bright colours use the 90 and 100 ranges: Yellow gives 93, LightBlue as background 104.
    EXPECT_EQ(written(),
              "\x1b[0;93;40m\x1b[0;93;44mA\x1b[0;37;44m\x1b[0;37;40m\x1b[2J\x1b[H"
              "\x1b[0;5;34;40m\x1b[0;5;34;104m");
}

TEST_F(TextScreen, TextModeLeavesGraphicsAndHidesTheWindow)
{
    ModeHost h;
    platform::set_host(h);
    video::vga.graphics = true;
    // A colour other than the default, to show that TextMode puts it back.
    ts::screen.foreground = ts::White;
    ts::TextMode(ts::CO80);
    EXPECT_FALSE(video::vga.graphics);
    EXPECT_EQ(h.text_calls, 1);
    EXPECT_EQ(ts::screen.foreground, ts::LightGray);
    EXPECT_EQ(ts::screen.background, ts::Black);
}

TEST_F(TextScreen, NormVideoGivesTheTerminalItsOwnColours)
{
    ts::screen.colours = true;
    ts::TextColor(ts::White + ts::Blink);
    ts::TextBackground(ts::LightBlue);
    ts::NormVideo();
    ts::Write("$");
    // The bare reset "0m" names no colours, so the terminal falls back to its own, while the
    // stored state returns to light gray on black.
    EXPECT_EQ(written(), "\x1b[0;5;97;40m\x1b[0;5;97;104m\x1b[0m$");
    EXPECT_EQ(ts::screen.foreground, ts::LightGray);
    EXPECT_EQ(ts::screen.background, ts::Black);
    EXPECT_FALSE(ts::screen.blink);
}

TEST(CentredLine, CentresBetweenBlanksAndCutsToTheWidth)
{
    struct Case {
        const char* text;
        std::size_t width;
        std::string want;
    };
    // An odd blank goes to the right: "abc" in 6 leaves 3 blanks, 1 before and 2 after. The 14
    // characters of the title in 80 leave 66, 33 on each side.
    const Case cases[] = {
        {"ab", 6, "  ab  "},
        {"abc", 6, " abc  "},
        {"", 3, "   "},
        {"abcdef", 4, "abcd"},
        {"Kalvera v.0.8b", 80, std::string(33, ' ') + "Kalvera v.0.8b" + std::string(33, ' ')}};
    for (const Case& c : cases) EXPECT_EQ(ts::centred_line(c.text, c.width), c.want) << c.text;
}

TEST(Utf8, DecodesAndMarksMalformedSequences)
{
    EXPECT_EQ(ts::decode_utf8("a\xC3\xA8\xE2\x88\x9E"), U"aè∞");
    EXPECT_EQ(ts::decode_utf8("\xFF"), U"\uFFFD");
    // Each byte of the cut sequence gets its own replacement mark. Below, the "(" after a lone
    // lead byte is kept and not swallowed as part of the sequence.
    EXPECT_EQ(ts::decode_utf8("\xE2\x88"), U"\uFFFD\uFFFD") << "a cut sequence";
    EXPECT_EQ(ts::decode_utf8("\xC3("), U"\uFFFD(");
    EXPECT_EQ(ts::decode_utf8("\xF0\x9F\x98\x80"), U"\U0001F600");
}

}  // namespace
