// The solid of rotation: window 21's commands and window 23's fields as the command routine
// receives them, on the whole catalogue.
#include <cmath>
#include <numbers>

#include "app/kalvera.h"
#include "app/rotazione.h"
#include "platform/video/video.h"
#include "rtl/pascal.h"
#include "windows/fixture.h"
#include "windows/screen_text.h"

namespace {

using Kalvera::rot;
using Math::plot;
constexpr double Pi = std::numbers::pi;

// Window 21 at its built size: the drawing area and the row of the axis at the start-up heights.
constexpr int CX = 151, CY = 81, CX1 = 509, CY1 = 358;
// The area is 277 rows from top to bottom. Less a margin of 10 at each end that leaves 257 for the
// heights, and the axis lies half of them below the margin: 81 + 10 + 129.
constexpr int Yo = 220;

// Drives the program as a user would, by commands and field texts, and reads the results from the
// globals `plot` and `rot` and from the pixels of the simulated screen. Both globals outlive a
// draw, so a test can tell a held solid from a new computation.
class Rotation : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        rot = {};
        // The routine is set before window 21 opens, so commands raised while it opens already
        // reach the program.
        GraphWin::gw.Procedura_richiamata = routine;
        GraphWin::WinA(21);
    }

    static void routine(std::string_view command, uint16_t window)
    {
        // Records the command before passing it on. The helpers below call Bingo_Bongo2 directly,
        // so what they send is not recorded here.
        program.commands.emplace_back(command, window);
        Kalvera::Bingo_Bongo2(command, window);
    }
    // A field's command with the text the user typed.
    static void send(std::string_view command, uint16_t window, std::string_view text)
    {
        // A field command carries no text of its own; it reads it from this global, which must be
        // set first.
        GraphWin::gw.Stringa_Letta = std::string(text);
        Kalvera::Bingo_Bongo2(command, window);
    }
    static void function(std::string_view text)
    {
        // The field's stored text and the command are separate steps: the first puts the text into
        // the field, the second makes the program take it.
        GraphWin::Modifica_Lettore(21, 5, text);
        send("210005", 21, text);
    }
    static void range(char field, std::string_view text)
    {
        // The field's digit completes the command, so '6' sends "2306". The field's own text is
        // left alone here.
        send(std::string("230") + field, 23, text);
    }
    static void draw() { Kalvera::Bingo_Bongo2("traccia rotaz", 21); }
    // The message closed without editing the field it names again.
    static void acknowledge() { GraphWin::Close_Win(24); }
    static std::string volume() { return Math::RealtoString(plot.Rot, 10); }

    static int pixel(int x, int y) { return bgi::GetPixel(x, y); }
    static bool surface(int x, int y)
    {
        // The surface has two colours. The axis line has another, so a column crossed by the axis
        // alone counts as height 0.
        const int c = pixel(x, y);
        return c == plot.Graf[1] || c == plot.Graf[2];
    }
    // The rows of column x in the drawing area that the surface covers.
    static int height(int x)
    {
        int n = 0;
        for (int y = CY; y <= CY1; ++y) n += surface(x, y);
        return n;
    }
    static std::vector<uint8_t> screen() { return video::vga.screen.pixels; }
    // Pixels changed outside the drawing area and outside the volume's text.
    static int changed_outside(const std::vector<uint8_t>& before)
    {
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool area = x >= CX && x <= CX1 && y >= CY && y <= CY1;
                // The box where the volume is written may change without counting, because a draw
                // is meant to rewrite it.
                const bool text = x >= CX + 125 && x <= CX1 - 5 && y >= CY1 + 60 && y <= CY1 + 70;
                n += !area && !text && before[size_t(y) * 640 + x] != video::vga.screen.at(x, y);
            }
        return n;
    }
    static void expect_report(std::string_view message, uint16_t window, uint16_t field,
                              std::string_view context)
    {
        // Window 24 is the message. The window and field numbers say where the user is sent back
        // to; both are 0 when the message names no field.
        EXPECT_TRUE(open(24)) << context;
        EXPECT_EQ(plot.Errore, message) << context;
        EXPECT_EQ(plot.N_Finestra_d_att, window) << context;
        EXPECT_EQ(plot.N_Lettore_d_att, field) << context;
    }
};

TEST_F(Rotation, ACylinderOfRadiusOneHasTheVolumeFourPi)
{
    function("1");
    const auto before = screen();
    draw();
    EXPECT_TRUE(plot.Ce_Rotaz);
    EXPECT_EQ(volume(), "12.5663706144");
    // 25 grid points along the axis for each of 35 rows: the 30 angle steps and 5 rows more.
    EXPECT_EQ(rot.ValoriY_r.size(), 25u * 35u);
    EXPECT_EQ(text_mismatches(CX + 125, CY1 + 60, "12.5663706144", 0, 7), 0);
    EXPECT_EQ(text_mismatches(CX + 10, CY1 + 60, "Solid area is", 0, 7), 0);
    // Radius 1 is 64 pixels at heights -2 ... 2 over 257 rows.
    EXPECT_TRUE(surface(330, Yo - 60));
    // One unit is 257 / 4, about 64 rows, so 60 from the axis is inside the solid and 70 is
    // outside.
    EXPECT_TRUE(surface(330, Yo + 60));
    EXPECT_EQ(pixel(330, Yo - 70), 0);
    EXPECT_EQ(pixel(330, Yo + 70), 0);
    EXPECT_EQ(pixel(CX + 10, Yo), 13) << "the axis line from the left";
    EXPECT_EQ(pixel(CX1 - 11, Yo), 13) << "and right of the solid";
    EXPECT_EQ(changed_outside(before), 0);
}

TEST_F(Rotation, VolumesAreSimpsonsRuleOnTheSquareTimesPi)
{
    struct Case {
        std::string_view f, inf, sup, want;
    };
    // Simpson's rule is exact up to cubic terms, so these are the true volumes: pi/3, 4 pi, 2 pi
    // and 9 pi. The last shows that the sign of the function is lost in the square.
    for (auto [f, inf, sup, want] : {Case{"x", "0", "1", "1.0471975512"},
                                     {"1", "-2", "2", "12.5663706144"},
                                     {"sqrt(x)", "0", "2", "6.2831853072"},
                                     {"-3", "0", "1", "28.2743338823"}}) {
        // The upper bound is moved out of the way first, so that the new lower bound cannot pass
        // it and raise a message.
        range('6', "100");
        range('5', inf);
        range('6', sup);
        function(f);
        draw();
        EXPECT_EQ(volume(), want) << f << " on " << inf << " .. " << sup;
    }
}

TEST_F(Rotation, RadiiAreCutAtFourThirdsOfTheHeightWhileTheVolumeUsesTheFunction)
{
    function("5");
    draw();
    // The height is 2, so a radius of 5 is cut to 8/3. F counts its points from 1, while ValoriY_r
    // counts from 0.
    for (int I = 1; I <= plot.Griglia_R; ++I) EXPECT_DOUBLE_EQ(rot.F[I], 8.0 / 3) << I;
    // pi * 25 * 4. With the cut radius it would be about 28 pi.
    EXPECT_NEAR(plot.Rot, 100 * Pi, 1e-9);
    EXPECT_TRUE(surface(330, CY)) << "cut at the top of the area";
    EXPECT_TRUE(surface(330, CY1));
}

TEST_F(Rotation, AnUndefinedStretchLeavesAGapAndTheDiscClosesTheLastDefinedPoint)
{
    // Defined up to -1 and from 1 to 1.4; the grid points are -2 + k / 6.
    function("sqrt((x*x-1)*(1.4-x))");
    draw();
    // The last grid point not above 1.4 is -2 + 20 / 6 = 1.333, number 21 when counting from 1.
    EXPECT_EQ(rot.Ultima_Rotazione, 21);
    EXPECT_TRUE(rot.Raggio_Definito);
    EXPECT_EQ(rot.ValoriY_r[12], Parse::BigValue) << "x = 0 is undefined";
    // The area is 358 columns wide. Less 30 at each side that leaves 298, and 0 lies in the middle
    // of the range.
    const int zero = CX + 30 + 149;  // the column of axis coordinate 0
    EXPECT_EQ(height(zero), 0) << "no surface in the gap";
    EXPECT_GT(height(CX + 40), 20) << "the piece before the gap";
    // umisy_r is the axis length of one pixel, so dividing turns the coordinate into columns from
    // the origin Xo.
    const int centre = int(plot.Xo + rtl::Round(rot.A_Y_r / rot.umisy_r));
    EXPECT_TRUE(surface(centre, Yo - 5)) << "the disc";
    // Beyond the disc's rim (its radius turned into the axis) there is only the axis line.
    const int rim = int(std::ceil(rot.F[21] * std::sin(std::fabs(rot.alfa_r)) / rot.umisy_r));
    // Two columns of leeway cover the rounding of centre and rim.
    for (int x = centre + rim + 2; x < CX1; ++x) EXPECT_EQ(height(x), 0) << x;
}

TEST_F(Rotation, DrawWithoutAFunctionDoesNothing)
{
    const auto before = screen();
    draw();
    EXPECT_EQ(screen(), before);
    EXPECT_FALSE(plot.Ce_Rotaz);
    EXPECT_TRUE(rot.ValoriY_r.empty());
    EXPECT_FALSE(open(24));
}

TEST_F(Rotation, GridsTakeTheirWholePart)
{
    range('8', "20.7");
    // The fraction is dropped, not rounded: 20.7 gives 20, and the field's text is rewritten to
    // match.
    EXPECT_EQ(plot.Griglia_R, 20);
    EXPECT_EQ(GraphWin::Cerca_Lettore(23, 8)->Stringa, "20");
    range('9', "12.2");
    EXPECT_EQ(plot.Griglia_angolo_r, 12);
    EXPECT_EQ(GraphWin::Cerca_Lettore(23, 9)->Stringa, "12");
    // 90 is the largest grid that is accepted.
    range('8', "90");
    EXPECT_EQ(plot.Griglia_R, 90);
    EXPECT_FALSE(open(24));
}

TEST_F(Rotation, EveryRangeMessageNamesItsField)
{
    struct Case {
        char field;
        std::string_view text, message;
        // Whether the held solid is thrown away although the value is refused. The table shows
        // that this depends on the message.
        bool discards;
    };
    // The order of the checks matters. "0" is refused as <= 0, while "0.5" passes that check, is
    // cut to 0 and then falls below the minimum of 1. In the same way "1.5" becomes 1, below the 2
    // points the axis needs.
    for (auto [field, text, message, discards] : std::initializer_list<Case>{
             {'5', "3", "Value too high", true},
             {'6', "-3", "Value too low", true},
             {'7', "0", "Y value must be >0", false},
             {'7', "-1", "Y value must be >0", false},
             {'8', "0", "The Grid cannot be <=0", false},
             {'9', "-1", "The Grid cannot <=0", false},
             {'8', "95", "The Grid cannot be >90", true},
             {'9', "91", "The Grid cannot be >90", true},
             {'8', "1.5", "The Grid must be at least 2", true},
             {'8', "1", "The Grid must be at least 2", true},
             {'9', "0.5", "The Grid must be at least 1", true},
             {'5', "abc", "Invalid number", false},
             {'8', "", "Invalid number", false},
         }) {
        const std::string context = std::string(1, field) + " <- " + std::string(text);
        // Back to the default ranges and grids, so a bound stored by one case does not affect the
        // next. The solid is then drawn again so that there is something to discard.
        plot = {};
        acknowledge();
        function("1");
        draw();
        ASSERT_TRUE(plot.Ce_Rotaz);
        range(field, text);
        expect_report(message, 23, uint16_t(field - '0'), context);
        EXPECT_EQ(plot.Ce_Rotaz, !discards) << context;
        EXPECT_EQ(rot.ValoriY_r.empty(), discards) << context;
        // A refused grid or height leaves the old value in place: 25 points, 30 angles, height 2.
        EXPECT_EQ(plot.Griglia_R, 25) << context;
        EXPECT_EQ(plot.Griglia_angolo_r, 30) << context;
        EXPECT_EQ(plot.Zsup_r, 2) << context;
    }
    // A bound out of order stays stored.
    EXPECT_EQ(plot.Yinf_r, -2);
    range('5', "3");
    // The message is "Value too high", since the upper bound is 2, but the 3 is kept all the same.
    EXPECT_EQ(plot.Yinf_r, 3);
}

TEST_F(Rotation, RangeFieldsActWhateverTheWindow)
{
    GraphWin::gw.Stringa_Letta = "4";
    // The window number is 2 here and the command still acts, because its text alone decides. The
    // lower height follows as the negative of the upper.
    Kalvera::Bingo_Bongo2("2307", 2);
    EXPECT_EQ(plot.Zsup_r, 4);
    EXPECT_EQ(plot.Zinf_r, -4);
    GraphWin::gw.Stringa_Letta = "2";
    // The command is compared whole; one that merely begins with "2307" is ignored.
    Kalvera::Bingo_Bongo2("23070", 23);
    EXPECT_EQ(plot.Zsup_r, 4) << "only the five field commands";
}

TEST_F(Rotation, AResizeRedrawsTheHeldSolidWithoutComputing)
{
    function("1");
    draw();
    // A new computation would show at once: F would be 2 and the volume four times as large.
    plot.Funz_Rot = "2";  // not through the field: the held solid is that of 1
    GraphWin::Modifica_Finestra(21, 100, 40, 600, 460, "");
    GraphWin::WinA(21);
    EXPECT_EQ(rot.F[1], 1);
    EXPECT_EQ(volume(), "12.5663706144");
    // The new area: 488 x 312 pixels; radius 1 is now 73 rows (heights -2 ... 2 over 292).
    EXPECT_EQ(plot.CX, 106);
    EXPECT_EQ(plot.CX1, 594);
    // The area now runs from row 71 to 383. Less the margins that is 292 rows, half of them 146,
    // and 73 for one unit.
    const int yo = 71 + 10 + 146;
    EXPECT_TRUE(surface(450, yo - 68));
    EXPECT_EQ(pixel(450, yo - 78), 0);
    EXPECT_EQ(text_mismatches(106 + 125, 383 + 60, "12.5663706144", 0, 7), 0);
}

TEST_F(Rotation, ChangingTheHeightKeepsTheSolid)
{
    function("1");
    draw();
    // The heights now run from -4 to 4 over the same 257 rows. The solid is only scaled anew when
    // the window is redrawn, with no draw command in between.
    range('7', "4");
    EXPECT_TRUE(plot.Ce_Rotaz);
    GraphWin::WinA(21);
    EXPECT_TRUE(surface(330, Yo - 28)) << "radius 1 is now 32 rows";
    EXPECT_EQ(pixel(330, Yo - 36), 0);
}

TEST_F(Rotation, ClosingTheWindowForgetsTheFunctionAndClosesTheRanges)
{
    Kalvera::Bingo_Bongo2("int rotaz", 21);
    ASSERT_TRUE(open(23));
    function("1");
    draw();
    GraphWin::Close_Win(21);
    // The test sends the window's closing command itself; the function, the solid and the ranges
    // window are all gone after it.
    Kalvera::Bingo_Bongo2("211", 21);
    EXPECT_FALSE(open(23));
    EXPECT_FALSE(plot.Ce_Rotaz);
    EXPECT_TRUE(plot.Funz_Rot.empty());
    EXPECT_TRUE(rot.ValoriY_r.empty());
    EXPECT_EQ(GraphWin::Cerca_Lettore(21, 5)->Stringa, "");
}

TEST_F(Rotation, ANewFunctionBlanksTheAreaAndARejectedOneChangesNothing)
{
    function("1");
    draw();
    function("sin(");
    // The expected text comes from the parser, so the wording is not repeated here.
    expect_report(Parse::validation_message("sin("), 21, 5, "rejected");
    EXPECT_EQ(plot.Funz_Rot, "1");
    EXPECT_TRUE(plot.Ce_Rotaz);
    acknowledge();
    function("x");
    EXPECT_EQ(plot.Funz_Rot, "x");
    EXPECT_FALSE(plot.Ce_Rotaz);
    EXPECT_EQ(height(330), 0) << "the area is blank";
    // Sent without touching the field's text, unlike function().
    send("210005", 21, "");
    EXPECT_EQ(plot.Funz_Rot, "x") << "an empty text changes nothing";
}

TEST_F(Rotation, DrawingAgainRewritesTheVolume)
{
    // The square of this function is x to the fourth, which Simpson's rule does not integrate
    // exactly, so a coarser grid gives another volume. With a constant the two texts would be the
    // same.
    function("x*x");
    draw();
    const std::string first = volume();
    range('8', "5");
    draw();
    ASSERT_NE(volume(), first);
    // Any pixels left from the first number would count as mismatches.
    EXPECT_EQ(text_mismatches(CX + 125, CY1 + 60, volume(), 0, 7), 0);
}

// The mends.

TEST_F(Rotation, AReversedRangeDrawsMirroredAndEnds)
{
    // The upper bound goes to 0 first, above the lower bound of -2, so the message comes from the
    // second step, when the lower bound becomes 1.
    range('6', "0");
    range('5', "1");
    expect_report("Value too high", 23, 5, "reversed");
    acknowledge();
    range('8', "3");
    function("x+0.5");
    draw();  // the volume's loops would never end here
    EXPECT_TRUE(plot.Ce_Rotaz);
    EXPECT_TRUE(std::isfinite(plot.Rot));
    // The left end is now x = 1 with radius 1.5, the right end x = 0 with radius 0.5.
    EXPECT_GT(height(CX + 40), height(CX1 - 40)) << "radius 1.5 on the left";
    // Lower bound first: 0 and 0 are equal and raise no message, and the upper bound then moves up
    // to 1.
    range('5', "0");
    range('6', "1");
    GraphWin::WinA(21);  // "_Draw" alone would draw over the mirrored picture
    draw();
    EXPECT_LT(height(CX + 40), height(CX1 - 40)) << "the same range forward";
}

TEST_F(Rotation, ARangeFarFromZeroDrawsInsideTheArea)
{
    // The upper bound goes first, because 1000 would be refused against the default upper bound of
    // 2.
    range('6', "1001");
    range('5', "1000");
    range('7', "1000");  // so the turn moves the axis coordinate by far less than a pixel
    function("500");
    const auto before = screen();
    draw();
    // One unit takes 298 columns, so 0 lies about 298000 columns to the left, beyond what a 16-bit
    // coordinate holds.
    EXPECT_LT(plot.Xo, -32768) << "the origin lies about 300 000 pixels to the left";
    // Radius 500 at height 1000 is a quarter of the 257 rows, about 64, so 30 from the axis is
    // well inside.
    EXPECT_TRUE(surface(330, Yo - 30));
    EXPECT_TRUE(surface(CX + 35, Yo - 30));
    EXPECT_TRUE(surface(CX1 - 35, Yo - 30));
    EXPECT_EQ(changed_outside(before), 0);
}

TEST_F(Rotation, ADepthOfBillionsOfPixelsStaysInsideTheArea)
{
    // The turned depth of radius 1 is 0.2 axis units: 6E11 pixels at this scale.
    range('6', "1E-10");
    range('5', "0");
    function("1");
    const auto before = screen();
    draw();
    EXPECT_TRUE(plot.Ce_Rotaz);
    // Such a depth does not fit a 32-bit integer, so a coordinate that wrapped round could show up
    // as pixels outside the area.
    EXPECT_EQ(changed_outside(before), 0);
}

TEST_F(Rotation, EqualBoundsAreReportedAndNothingIsComputed)
{
    range('5', "2");
    EXPECT_FALSE(open(24)) << "equal bounds are in order";
    function("1");
    const auto before = screen();
    draw();
    // Window 0 and field 0: the message belongs to the range as a whole and names no field.
    expect_report("The range is empty: X_inf = X_sup", 0, 0, "equal");
    EXPECT_FALSE(plot.Ce_Rotaz);
    EXPECT_TRUE(rot.ValoriY_r.empty());
    acknowledge();
    GraphWin::WinA(21);
    // A redraw must not bring up a solid either, since none is held.
    EXPECT_EQ(height(330), 0);
}

TEST_F(Rotation, ALongTextHasTheVolumeOfTheShortOne)
{
    // "(" + text + ")^2" would not fit in 255 characters.
    std::string text = "x";
    while (text.size() + 4 <= 249) text += "+0*x";
    // The loop adds 62 terms of 4 characters to the first one, 249 in all, and this makes 252. The
    // added terms are zero, so the value stays x. With the brackets and "^2" it would be 256
    // characters.
    text += "+00";
    ASSERT_EQ(text.size(), 252u);
    ASSERT_TRUE(Parse::validation_message(text).empty()) << text;
    function("x");
    draw();
    const double short_volume = plot.Rot;
    function(text);
    ASSERT_EQ(plot.Funz_Rot, text);
    draw();
    // Exact equality holds because adding zero changes no bit of the result.
    EXPECT_EQ(plot.Rot, short_volume);
}

TEST_F(Rotation, HalfTurnsStayWithinTheirRows)
{
    // The function is set once; each new angle count has to lead to a new computation for the
    // sizes below to change.
    function("1");
    range('8', "7");
    for (int n = 1; n <= 90; ++n) {
        range('9', std::to_string(n));
        draw();
        // The rows in use stay within the n + 5 that are held for them.
        ASSERT_LE(rot.Totx_r, n + 4) << n;
        ASSERT_EQ(rot.ValoriY_r.size(), 7u * (n + 5)) << n;
        // pi/2 starts both halves.
        const size_t second = size_t(rot.Righe_Prima_Meta) * 7;
        for (size_t i = 0; i < 7; ++i) ASSERT_EQ(rot.ValoriZ_r[i], rot.ValoriZ_r[second + i]) << n;
    }
}

}  // namespace
