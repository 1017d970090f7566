/*
 * Drives the mouse driver from the host side, through host_motion and host_button, and checks what
 * the program side gets from get_state, the event handler and compose_cursor. The tests share one
 * global, mouse::driver, so the fixture gives it default values and calls reset before each of
 * them. Some tests read or set its fields directly, where the functions don't report them. The
 * drawing tests go through composed(), which returns a small image to be compared pixel by pixel.
 */
#include "platform/mouse/mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/host.h"

namespace {

// Keeps the last position the driver asked the host to move to. The starting -1, -1 lies outside
// the ranges used here, so it means that no request came.
struct WarpHost : platform::Host {
    int x = -1, y = -1;
    void poll(int) override {}
    uint64_t now_ms() override { return 0; }
    void delay(int) override {}
    void warp_mouse(int wx, int wy) override { x = wx, y = wy; }
};

class Mouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The defaults must be assigned as well as reset: reset leaves driver.present as it finds
        // it, so a false set by one test would otherwise reach the next.
        mouse::driver = {};
        mouse::reset();
    }
    void TearDown() override { platform::reset_host(); }
};

TEST_F(Mouse, IsHiddenAfterResetAndCountsHidesAndShows)
{
    EXPECT_FALSE(mouse::visible());
    mouse::show();
    EXPECT_TRUE(mouse::visible());
    // A show while visible isn't saved up, so the single hide after it is enough to hide the
    // pointer.
    mouse::show();  // never past visible
    mouse::hide();
    EXPECT_FALSE(mouse::visible());
    mouse::hide();
    mouse::show();
    EXPECT_FALSE(mouse::visible()) << "two hides need two shows";
    mouse::show();
    EXPECT_TRUE(mouse::visible());
    mouse::reset();
    EXPECT_FALSE(mouse::visible());
}

TEST_F(Mouse, ResetAnswersWhetherAMouseIsThere)
{
    EXPECT_TRUE(mouse::reset());
    mouse::driver.present = false;
    EXPECT_FALSE(mouse::reset());
}

TEST_F(Mouse, RangesKeepThePointerWithin)
{
    mouse::set_range_x(10, 100);
    mouse::set_range_y(20, 200);
    struct Case {
        int x, y, want_x, want_y;
    };
    // Each axis is cut on its own: -40, 300 becomes 10, 200, the lower bound in x and the upper
    // one in y.
    for (auto [x, y, want_x, want_y] :
         {Case{0, 0, 10, 20}, {639, 479, 100, 200}, {50, 150, 50, 150}, {-40, 300, 10, 200}}) {
        mouse::host_motion(x, y);
        int gx, gy;
        uint16_t b;
        mouse::get_state(gx, gy, b);
        EXPECT_EQ(gx, want_x) << x << "," << y;
        EXPECT_EQ(gy, want_y) << x << "," << y;
    }
    mouse::set_range_x(0, 639);
    mouse::set_range_y(0, 479);
    mouse::host_motion(639, 479);
    EXPECT_EQ(mouse::driver.x, 639);
    EXPECT_EQ(mouse::driver.y, 479);
}

TEST_F(Mouse, RangeGivenTheWrongWayRoundIsSwappedAndPullsThePointerIn)
{
    // The pointer moves first, so the new ranges find it outside: 300 drops to 200 in x and rises
    // to 400 in y. The y bounds are swapped to 400 and 900, and 900 is then cut to 479.
    mouse::host_motion(300, 300);
    mouse::set_range_x(200, 50);
    mouse::set_range_y(900, 400);
    EXPECT_EQ(mouse::driver.min_x, 50);
    EXPECT_EQ(mouse::driver.max_x, 200);
    EXPECT_EQ(mouse::driver.min_y, 400);
    EXPECT_EQ(mouse::driver.max_y, 479);
    EXPECT_EQ(mouse::driver.x, 200);
    EXPECT_EQ(mouse::driver.y, 400);
}

TEST_F(Mouse, SetPositionStaysInRangeAndMovesTheHostPointer)
{
    WarpHost h;
    platform::set_host(h);
    mouse::set_range_x(10, 100);
    mouse::set_position(500, 30);
    EXPECT_EQ(mouse::driver.x, 100);
    EXPECT_EQ(mouse::driver.y, 30);
    // The host gets the cut position, 100 and not the 500 asked for; otherwise the host's pointer
    // and the driver's would disagree.
    EXPECT_EQ(h.x, 100);
    EXPECT_EQ(h.y, 30);
}

TEST_F(Mouse, ShapesHaveTheirHotSpotsAndOtherNumbersChangeNothing)
{
    struct Case {
        int n, hot_x, hot_y;
    };
    for (auto [n, hx, hy] : {Case{0, 0, 0},
                             {1, 0, 0},
                             {2, 5, 0},
                             {3, 5, 0},
                             {4, 5, 0},
                             {5, 5, 0},
                             {6, 5, 0},
                             {7, 5, 0},
                             {8, 7, 7}}) {
        mouse::set_shape(n);
        EXPECT_EQ(mouse::driver.shape.hot_x, hx) << "shape " << n;
        EXPECT_EQ(mouse::driver.shape.hot_y, hy) << "shape " << n;
    }
    EXPECT_EQ(mouse::kShapes[0], mouse::kShapes[1]);
    EXPECT_EQ(mouse::default_shape(), mouse::kShapes[0]);
    // Shape 2 has another hot spot than the default, so a bad number that fell back to the default
    // shape would show up here.
    mouse::set_shape(2);
    for (int n : {9, 10, -1, 255}) {
        mouse::set_shape(n);
        EXPECT_EQ(mouse::driver.shape, mouse::kShapes[2]) << "shape " << n;
    }
    mouse::reset();
    EXPECT_EQ(mouse::driver.shape, mouse::default_shape());
}

// A 20x20 screen of colour 9 with the pointer drawn over it.
std::vector<uint8_t> composed(int shape, int x, int y, bool shown = true)
{
    std::vector<uint8_t> px(20 * 20, 9);
    // Reset comes first because it puts the default shape back and hides the pointer; later on it
    // would undo set_shape and show.
    mouse::reset();
    mouse::set_shape(shape);
    mouse::driver.max_x = mouse::driver.max_y = 19;
    mouse::host_motion(x, y);
    if (shown) mouse::show();
    mouse::compose_cursor(px, 20, 20);
    return px;
}

TEST_F(Mouse, ComposeAndsTheScreenMaskThenXorsTheCursorMask)
{
    // Over colour 9, a pixel that the screen mask clears and the cursor mask leaves alone becomes
    // 0, one that is cleared and then set becomes 15, and one that neither mask touches stays 9.
    const auto px = composed(1, 2, 3);
    auto at = [&](int x, int y) { return int(px[size_t(y) * 20 + x]); };
    struct Case {
        int x, y, want;
    };
    // Up-left arrow: its tip (the hot spot) is a black border pixel, inside it is white, and
    // the screen shows through where both masks let it.
    for (auto [x, y, want] : {Case{2, 3, 0},
                              {3, 4, 15},
                              {2, 4, 0},
                              {4, 3, 9},
                              {3, 5, 15},
                              {4, 5, 15},
                              {0, 0, 9},
                              {19, 19, 9},
                              {10, 3, 9}})
        EXPECT_EQ(at(x, y), want) << x << "," << y;
}

TEST_F(Mouse, UpwardArrowHasItsTipInColumnFive)
{
    const auto px = composed(2, 10, 2);
    auto at = [&](int x, int y) { return int(px[size_t(y) * 20 + x]); };
    // The hot spot (5, 0) sits at the pointer: the tip's border above the white column.
    EXPECT_EQ(at(10, 2), 0);
    EXPECT_EQ(at(11, 2), 0);
    EXPECT_EQ(at(10, 3), 15);
    EXPECT_EQ(at(11, 3), 15);
    EXPECT_EQ(at(9, 2), 9);
    EXPECT_EQ(at(12, 2), 9);
}

TEST_F(Mouse, ComposeCutsAtTheEdgesAndDrawsNothingWhileHidden)
{
    // The picture's top left corner falls at 19 - 7 = 12 in both directions. Its first 8 rows and
    // columns are on the image; the rest must be dropped, not wrapped into the next row or written
    // past the end.
    auto px = composed(8, 19, 19);  // hourglass, hot spot 7, 7: most of it off the image
    EXPECT_EQ(px[19 * 20 + 19], 15) << "the hourglass's waist at its hot spot";
    EXPECT_EQ(px[12 * 20 + 12], 9) << "its top row is transparent";
    EXPECT_EQ(px[13 * 20 + 12], 0) << "its frame's corner";
    EXPECT_EQ(px[13 * 20 + 13], 15) << "its top bar";
    px = composed(1, 5, 5, false);
    for (uint8_t p : px) ASSERT_EQ(p, 9);
}

TEST_F(Mouse, EventHandlerGetsWhatItsMaskAsksFor)
{
    struct Event {
        uint16_t cond, buttons;
        int x, y;
    };
    std::vector<Event> seen;
    mouse::set_event_handler(mouse::kMoved | mouse::kLeftDown | mouse::kRightUp,
                             [&](uint16_t c, uint16_t b, int x, int y) {
                                 seen.push_back({c, b, x, y});
                             });
    mouse::host_motion(7, 8);
    mouse::host_button(0, true);
    mouse::host_button(0, true);  // no change, no event
    mouse::host_button(1, true);  // right down: not in the mask
    mouse::host_button(1, false);
    mouse::host_button(0, false);  // left up: not in the mask
    mouse::host_motion(7, 8);      // no movement
    // Seven host calls give three events. The count is asserted because the lines below index the
    // vector.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].cond, mouse::kMoved);
    EXPECT_EQ(seen[0].x, 7);
    EXPECT_EQ(seen[0].y, 8);
    EXPECT_EQ(seen[1].cond, mouse::kLeftDown);
    EXPECT_EQ(seen[1].buttons, mouse::kLeft);
    EXPECT_EQ(seen[2].cond, mouse::kRightUp);
    // The buttons are those held after the change: the right one is already up and the left one
    // still down.
    EXPECT_EQ(seen[2].buttons, mouse::kLeft);
    uint16_t b;
    int x, y;
    mouse::get_state(x, y, b);
    // The mask filters the handler's calls, not the state: the left release raised no event but
    // still cleared its bit.
    EXPECT_EQ(b, 0);
}

TEST_F(Mouse, ButtonsReportLeftRightAndMiddleBits)
{
    mouse::host_button(0, true);
    mouse::host_button(1, true);
    mouse::host_button(2, true);
    // 1 + 2 + 4 for left, right and middle; letting go of button 0 takes off the 1.
    EXPECT_EQ(mouse::driver.buttons, 7);
    mouse::host_button(0, false);
    EXPECT_EQ(mouse::driver.buttons, 6);
    mouse::host_button(3, true);  // no such button
    EXPECT_EQ(mouse::driver.buttons, 6);
}

}  // namespace
