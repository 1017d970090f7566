/*
 * Checks the state behind the drawing: the graphics mode, palette, DAC, change counter and error
 * result. There is no canvas here, so drawing goes to the emulated screen in video::vga. The
 * fixture resets both globals before each test, because the calls under test take no context and
 * leave their results there.
 */
#include <gtest/gtest.h>

#include "platform/bgi/bgi.h"

namespace {

using namespace bgi;

class Mode : public ::testing::Test {
protected:
    void SetUp() override
    {
        video::vga = {};
        graph = {};
    }
};

// Colour, viewport and one pixel are spoiled first, so the checks below show that InitGraph sets
// its defaults and clears the screen, and does not merely find them untouched.
TEST_F(Mode, InitGraphOpensTheVgaHighModeWithTheLibrarysDefaults)
{
    SetColor(3);
    SetViewPort(10, 10, 20, 20, false);
    video::vga.screen.at(5, 5) = 9;
    // Both are passed by reference: Detect is replaced by the driver that was chosen, and the mode
    // by the one opened.
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHi);
    EXPECT_EQ(GetMaxX(), 639);
    EXPECT_EQ(GetMaxY(), 479);
    EXPECT_EQ(GetGraphMode(), VGAHi);
    EXPECT_TRUE(video::vga.graphics);
    EXPECT_EQ(GetColor(), White);
    EXPECT_EQ(video::vga.screen.at(5, 5), 0);
    const ViewPortType v = GetViewSettings();
    EXPECT_TRUE(v.x1 == 0 && v.y1 == 0 && v.x2 == 639 && v.y2 == 479 && v.clip);
    const TextSettingsType t = GetTextSettings();
    EXPECT_TRUE(t.font == DefaultFont && t.direction == HorizDir && t.horiz == LeftText &&
                t.vert == TopText);
}

TEST_F(Mode, TextModeAndBackKeepTheScreenUntilTheModeIsSetAgain)
{
    int driver = VGA, mode = VGAHi;
    InitGraph(driver, mode);
    PutPixel(1, 1, 4);
    RestoreCrtMode();
    EXPECT_FALSE(video::vga.graphics);
    // While the text mode is on there is no graphics mode to report, so the answer is -1, yet the
    // pixels can still be read.
    EXPECT_EQ(GetGraphMode(), -1);
    EXPECT_EQ(GetPixel(1, 1), 4);
    SetGraphMode(VGAHi);
    EXPECT_TRUE(video::vga.graphics);
    EXPECT_EQ(GetGraphMode(), VGAHi);
    CloseGraph();
    EXPECT_FALSE(video::vga.graphics);
}

// The counter must move for palette and DAC changes too, although these alter no pixel value. Only
// growth is checked, not by how much.
TEST_F(Mode, DrawingMovesTheChangeCounter)
{
    struct Case {
        const char* what;
        void (*draw)();
    };
    const Case cases[] = {
        {"line", [] { Line(0, 0, 5, 5); }},         {"bar", [] { Bar(0, 0, 5, 5); }},
        {"text", [] { OutTextXY(0, 0, "x"); }},     {"palette", [] { SetPalette(2, 9); }},
        {"dac", [] { SetRGBPalette(2, 1, 2, 3); }}, {"clear", [] { ClearDevice(); }},
    };
    for (const auto& c : cases) {
        // Read again for each case, so that every call has to move the counter by itself.
        const uint64_t before = video::vga.changes;
        c.draw();
        EXPECT_GT(video::vga.changes, before) << c.what;
    }
}

TEST_F(Mode, PaletteRegistersAndDac)
{
    const PaletteType def = GetDefaultPalette();
    EXPECT_EQ(def.size, 16);
    EXPECT_EQ(def.colors[6], 20);
    EXPECT_EQ(def.colors[15], 63);
    SetPalette(1, 9);
    EXPECT_EQ(GetPalette().colors[1], 9);
    PaletteType p = GetPalette();
    p.colors.fill(-1);  // -1 leaves an entry alone
    p.colors[3] = 4;
    SetAllPalette(p);
    EXPECT_EQ(GetPalette().colors[1], 9);
    EXPECT_EQ(GetPalette().colors[3], 4);
    SetAllPalette(def);
    EXPECT_EQ(GetPalette().colors[1], 1);

    // Only the low six bits of a level count: 18 + 64 = 82, and 82 & 63 is 18 again.
    SetRGBPalette(7, 0, 18, 18 + 64);  // 6-bit levels as the DAC's port takes them
    int r = -1, g = -1, b = -1;
    GetRGBPalette(7, r, g, b);
    EXPECT_TRUE(r == 0 && g == 18 && b == 18) << r << "," << g << "," << b;
    // A colour is looked up in two steps, first its palette register and then the DAC entry that
    // the register names.
    SetPalette(LightGray, 7);  // colour 7 now shows DAC entry 7
    EXPECT_EQ(video::palette_rgba()[LightGray], video::dac_rgba({0, 18, 18}));

    // The background is changed through register 0, which takes the value that shows blue; pixels
    // of value 0 stay 0.
    SetBkColor(Blue);
    EXPECT_EQ(GetBkColor(), Blue);
    EXPECT_EQ(GetPalette().colors[0], 1);
}

// A refused call leaves the old setting in place and records an error. Reading GraphResult also
// clears it, as the last two lines show, so each call's result must be read before the next call
// for the checks to mean anything.
TEST_F(Mode, BadArgumentsAreRefusedWithAnError)
{
    SetLineStyle(9, 0, NormWidth);
    EXPECT_EQ(GraphResult(), grError);
    EXPECT_EQ(GetLineSettings().linestyle, SolidLn);
    SetLineStyle(DashedLn, 0, 2);
    EXPECT_EQ(GraphResult(), grError);
    SetFillStyle(40, 3);
    EXPECT_EQ(GraphResult(), grError);
    EXPECT_EQ(GetFillSettings().pattern, SolidFill);
    SetTextJustify(5, 0);
    EXPECT_EQ(GraphResult(), grError);
    SetPalette(16, 3);
    EXPECT_EQ(GraphResult(), grError);
    SetUserCharSize(1, 0, 1, 1);
    EXPECT_EQ(GraphResult(), grError);
    EXPECT_EQ(GraphResult(), grOk);
}

}  // namespace
