/*
 * Drives the web host through a fake page and checks what reaches the emulated mouse, keyboard and
 * screen. Input calls queue events, and poll or delay later passes them to the global drivers, so
 * a test has to poll before it looks at them. The same two calls show frames, run timer ticks and
 * ask the page to wait. Time comes from the fake clock, which moves only by waits and by explicit
 * additions that stand for work, so every duration can be checked exactly.
 */
#include "platform/web_host/web_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/video/video.h"
#include "rtl/record_file.h"

namespace {

using platform::WebHost;

// The browser as the host sees it, on a clock of its own that only waits move.
class FakePage final : public platform::Page {
public:
    double now_ms() override { return now; }
    // The wait is recorded first, then the callback runs, and only then does the clock move. A
    // callback therefore finds the current wait already counted in waits, and the time still at
    // its start.
    void wait(int ms) override
    {
        waits.push_back(ms);
        if (during_wait) during_wait();
        now += ms;
    }
    void put_rect(std::span<const uint8_t> rgba, platform::ScreenRect r) override
    {
        puts.push_back(r);
        // The span is only a view of the caller's pixels, so they are copied for checks made after
        // the call returns.
        last_rgba.assign(rgba.begin(), rgba.end());
    }
    void show_graphics(bool graphics) override { shown.push_back(graphics); }
    void sync_files() override { ++syncs; }
    bool files_ready() override { return waits.size() >= waits_until_files; }
    void offer_download(const std::string& path) override { downloads.push_back(path); }
    void toggle_full_screen() override { ++full_screen_switches; }

    double now = 1000;
    std::vector<int> waits;
    std::vector<platform::ScreenRect> puts;
    std::vector<uint8_t> last_rgba;
    std::vector<bool> shown;
    int syncs = 0;
    size_t waits_until_files = 0;  // the storage is read back after this many waits
    int full_screen_switches = 0;
    std::vector<std::string> downloads;
    std::function<void()> during_wait;
};

class WebHostTest : public ::testing::Test {
protected:
    // The drivers are globals shared by all tests. Graphics mode is switched on here because the
    // host shows frames only in that mode; tests of start-up and of the closing screen switch it
    // off themselves.
    void SetUp() override
    {
        video::vga = {};
        video::vga.graphics = true;
        mouse::driver = {};
        keyboard::keys = {};
    }
    void TearDown() override
    {
        video::vga = {};
        mouse::driver = {};
        keyboard::keys = {};
    }
    // A canvas shown at scale 1.
    void move(double x, double y) { host.pointer_moved(x, y, 640, 480); }
    void button(int b, bool down, double x, double y)
    {
        host.pointer_button(b, down, x, y, 640, 480);
    }

    // The page is declared before the host, which uses it, so it is built first and destroyed
    // last.
    FakePage page;
    WebHost host{page};
};

TEST(WholeScale, IsTheLargestThatFitsInDevicePixels)
{
    struct Case {
        double width, height, ratio;
        int want;
    };
    // Width and height are multiplied by the device pixel ratio, divided by 640 and 480, and the
    // smaller result is rounded down. 1920 by 1080 at 1.25 is 2400 by 1350 device pixels, or 3.75
    // and 2.81, so 2. The scale never drops below 1, even where the space is too small.
    for (auto [w, h, ratio, want] : {Case{640, 480, 1, 1},
                                     {1279, 959, 1, 1},
                                     {1280, 960, 1, 2},
                                     {2000, 960, 1, 2},
                                     {800, 600, 2, 2},
                                     {1920, 1080, 1.25, 2},
                                     {300, 200, 1, 1},
                                     {1000, 800, 0, 1}})
        EXPECT_EQ(platform::whole_scale(w, h, ratio), want) << w << "x" << h << " at " << ratio;
}

TEST_F(WebHostTest, PointerPositionsBecomeScreenPixels)
{
    // At scale 2 the position is halved and rounded down: 641.5 becomes 320 and 3 becomes 1.
    host.pointer_moved(641.5, 3, 1280, 960);  // scale 2
    host.poll(0);
    EXPECT_EQ(mouse::driver.x, 320);
    EXPECT_EQ(mouse::driver.y, 1);
    move(700, 10);  // off the canvas, no button held: not the program's
    host.poll(0);
    EXPECT_EQ(mouse::driver.x, 320);
}

TEST_F(WebHostTest, APressOnTheCanvasCapturesThePointerUntilItsRelease)
{
    button(0, true, 100, 100);
    // While captured, each coordinate is clamped on its own: 900 becomes 639 and -40 becomes 0.
    move(900, -40);  // dragged off the canvas: kept at its edge
    host.poll(0);
    EXPECT_EQ(mouse::driver.buttons, mouse::kLeft);
    EXPECT_EQ(mouse::driver.x, 639);
    EXPECT_EQ(mouse::driver.y, 0);
    button(0, false, 900, 500);  // released outside: still the program's
    host.poll(0);
    EXPECT_EQ(mouse::driver.buttons, 0);
    EXPECT_EQ(mouse::driver.y, 479);
    move(900, 10);  // no longer captured
    host.poll(0);
    EXPECT_EQ(mouse::driver.y, 479);
    button(2, false, 10, 10);  // a release of a press the canvas never had
    button(0, true, 700, 10);  // a press off the canvas
    host.poll(0);
    EXPECT_EQ(mouse::driver.buttons, 0);
    // The stray release and the outside press must not linger in the queue either, so both counts
    // have to agree.
    EXPECT_EQ(host.figures().events_received, host.figures().events_taken);
}

TEST_F(WebHostTest, EachPollTakesOneButtonChangeAndTheMovesAndKeysBeforeIt)
{
    // If press and release were taken together, a program that reads the button state between
    // polls would never see the click. A poll therefore stops after one button change, and what
    // follows keeps its order.
    button(2, true, 10, 20);  // the page's right button is the driver's button 1
    button(2, false, 10, 20);
    host.key_down({"KeyA", "a"});
    host.poll(20);
    EXPECT_EQ(mouse::driver.buttons, mouse::kRight) << "the press, in one poll";
    EXPECT_TRUE(keyboard::keys.queue.empty()) << "the key after the release waits with it";
    EXPECT_TRUE(page.waits.empty()) << "nothing waits while events are queued";
    host.poll(20);
    EXPECT_EQ(mouse::driver.buttons, 0) << "the release, in the next";
    ASSERT_EQ(keyboard::keys.queue.size(), 1u);
    EXPECT_EQ(keyboard::keys.queue.front(), 0x1E61);
}

TEST_F(WebHostTest, KeysBeyondTheKeyboardsBufferWaitInsteadOfBeingDropped)
{
    for (int i = 0; i < 20; ++i) host.key_down({"KeyB", "b"});
    host.poll(0);
    EXPECT_EQ(keyboard::keys.queue.size(), keyboard::kBufferKeys);
    // Reading ten keys makes room for the rest. The host held back 20 - kBufferKeys of them, and
    // once they move over, the 20 - 10 unread keys are all in the keyboard's queue.
    for (int i = 0; i < 10; ++i) keyboard::read_key();
    host.poll(0);
    EXPECT_EQ(keyboard::keys.queue.size(), 10u);
    EXPECT_EQ(host.figures().events_taken, 20u);
}

TEST_F(WebHostTest, DelaysTakeEventsToo)
{
    // A field waiting for a key blinks its caret with delays.
    page.during_wait = [this] {
        // The check for the first wait keeps the key from being sent again if the delay is split
        // into several waits.
        if (page.waits.size() == 1) host.key_down({"Enter", "Enter"});
    };
    host.delay(30);
    ASSERT_EQ(keyboard::keys.queue.size(), 1u);
    EXPECT_EQ(keyboard::keys.queue.front(), keyboard::Special_Keys::Return);
}

using platform::ScreenRect;
const ScreenRect kWholeScreen{0, 0, 640, 480};

TEST_F(WebHostTest, OnlyTheRectangleThatChangedIsShown)
{
    host.present();
    ASSERT_EQ(page.puts, (std::vector<ScreenRect>{kWholeScreen})) << "the first frame whole";
    page.now += 100;
    host.present();
    EXPECT_EQ(page.puts.size(), 1u) << "nothing changed";
    // Columns are widened to multiples of eight: 5 goes down to 0, and 600 lies in the word that
    // ends at 608. Rows are exact, so 100 to 102 gives a height of 3.
    video::vga.screen.at(5, 100) = 14;
    video::vga.screen.at(600, 102) = 1;
    video::mark_changed();
    host.present();
    EXPECT_EQ(page.puts.back(), (ScreenRect{0, 100, 608, 3})) << "whole words of eight pixels";
    // The page receives the whole screen's pixels along with the rectangle, so the offset counts
    // full rows of 640 pixels, four bytes each in the order R, G, B, A.
    const size_t yellow = (100 * 640 + 5) * 4;
    EXPECT_EQ(page.last_rgba[yellow + 0], 0xFF);  // R
    EXPECT_EQ(page.last_rgba[yellow + 1], 0xFF);  // G
    EXPECT_EQ(page.last_rgba[yellow + 2], 0x55);  // B
    EXPECT_EQ(page.last_rgba[yellow + 3], 0xFF);  // A
    page.now += 100;
    // Columns 13 and 30 lie in the words starting at 8 and 24, so the rectangle runs from 8 to 32
    // and is 24 wide.
    video::vga.screen.at(13, 200) = 2;
    video::vga.screen.at(30, 201) = 2;
    video::mark_changed();
    host.present();
    EXPECT_EQ(page.puts.back(), (ScreenRect{8, 200, 24, 2}));
    page.now += 100;
    video::vga.screen.at(13, 200) = 0;  // the canvas took the rectangle: only this differs now
    video::mark_changed();
    host.present();
    EXPECT_EQ(page.puts.back(), (ScreenRect{8, 200, 8, 1}));
    page.now += 100;
    // The pixel bytes stay the same when a register changes, so comparing them would find nothing
    // to show. The whole screen is sent, although only the pixel at 600, 102 has colour 1.
    video::set_register(1, 63);  // a colour changed: every pixel of it anywhere
    host.present();
    EXPECT_EQ(page.puts.back(), kWholeScreen);
}

TEST_F(WebHostTest, AtMostSixtyFramesASecondAndAWaitEndsWhenOneIsDue)
{
    host.present();
    video::vga.screen.at(0, 0) = 4;
    video::mark_changed();
    page.now += 5;
    host.present();
    EXPECT_EQ(page.puts.size(), 1u) << "too soon after the last frame";
    // Five milliseconds of the frame time have passed, so the wait is cut short of the 20 asked
    // for; otherwise the finished drawing would appear late.
    host.poll(20);
    ASSERT_FALSE(page.waits.empty());
    EXPECT_EQ(page.waits.front(), WebHost::kFrameMs - 5) << "the poll waits only until it is due";
    EXPECT_EQ(page.puts.size(), 2u) << "and then shows it";
}

TEST_F(WebHostTest, TheCanvasFollowsTheGraphicsMode)
{
    host.present();
    page.now += 100;
    video::vga.graphics = false;  // the closing screen
    host.present();
    EXPECT_EQ(page.shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(page.puts.size(), 1u);
    // No pixel changed in between, so the whole-screen rectangle comes from the return to graphics
    // mode alone.
    video::vga.graphics = true;
    host.present();
    EXPECT_EQ(page.shown.back(), true);
    EXPECT_EQ(page.puts.back(), kWholeScreen) << "shown whole again";
}

TEST_F(WebHostTest, SettledMeansWaitingForInputWithNothingLeft)
{
    std::vector<bool> settled;
    // The figure is read inside the wait, because that is the moment it describes.
    page.during_wait = [&] { settled.push_back(host.figures().settled); };
    host.poll(20);  // the first frame was owed: shown first, so the wait counts
    host.poll(20);
    EXPECT_EQ(settled, (std::vector<bool>{true, true}));
    settled.clear();
    // An animation: each step draws and waits; its waits are never the program waiting.
    for (int step = 0; step < 5; ++step) {
        // Each step sets a different pixel, so every delay follows a real change.
        video::vga.screen.at(step, 0) = 2;
        video::mark_changed();
        host.delay(20);
    }
    for (bool s : settled) EXPECT_FALSE(s);
    settled.clear();
    // A caret blinking: delays that change nothing for a while are a wait for a key.
    for (int i = 0; i < 20; ++i) host.delay(10);
    ASSERT_FALSE(settled.empty());
    // The first delay comes too soon after the animation's last drawing to count as settled. By
    // the last one, almost 200 ms have passed without a change.
    EXPECT_FALSE(settled.front());
    EXPECT_TRUE(settled.back());
}

TEST_F(WebHostTest, AnIdleProgramIsPolledLessOften)
{
    for (int i = 0; i < 80; ++i) host.poll(20);  // 1.6 s with nothing to do
    EXPECT_EQ(page.waits.front(), 20);
    EXPECT_EQ(page.waits.back(), WebHost::kIdleWaitMs);
    move(10, 10);
    host.poll(20);
    // The first poll takes the move, and the second has no input left, so the short wait holds
    // beyond the poll that took the event.
    host.poll(20);
    EXPECT_EQ(page.waits.back(), 20) << "input makes it lively again";
}

TEST_F(WebHostTest, StartUpCountsToTheMainLoopsFirstWaitWithoutTheDelays)
{
    video::vga.graphics = false;
    host.poll(20);  // before the graphics mode: not yet
    video::vga.graphics = true;
    host.delay(300);  // the start-up's animations
    page.now += 7;    // work
    host.poll(0);     // a poll that does not wait is not the main loop's
    // A negative time means that the main loop has not been reached.
    EXPECT_LT(host.figures().startup.main_window_ms, 0);
    host.poll(20);
    const platform::StartupFigures f = host.figures().startup;
    // The value is a reading of the page's clock, which started at 1000, so it comes to 1327. The
    // 300 ms of delays are part of it and are also reported separately, so that they can be
    // subtracted.
    EXPECT_DOUBLE_EQ(f.main_window_ms, 1000 + 20 + 300 + 7);
    EXPECT_DOUBLE_EQ(f.delays_ms, 300);
    host.delay(50);
    EXPECT_DOUBLE_EQ(host.figures().startup.delays_ms, 300) << "later delays are not start-up's";
    EXPECT_DOUBLE_EQ(host.figures().program_start_ms, 1000);
}

TEST_F(WebHostTest, AReactionIsTimedFromItsInputToItsLastDrawingWithoutItsDelays)
{
    host.poll(20);
    button(0, true, 50, 50);
    host.poll(20);  // taken
    page.now += 4;  // drawing
    video::vga.screen.at(1, 1) = 3;
    video::mark_changed();
    host.delay(100);  // an animation
    page.now += 2;    // the window's own command
    // The command's time starts at this call, so the 2 ms before it belong only to the whole
    // reaction and the 3 ms after it to both.
    host.log_command("grafico 2d", 2);
    page.now += 3;
    video::vga.screen.at(2, 1) = 3;
    video::mark_changed();
    host.poll(20);
    host.poll(20);
    const WebHost::Figures f = host.figures();
    // The total is 9 ms: the 100 ms delay is left out, and so is the waiting after the last
    // drawing.
    EXPECT_DOUBLE_EQ(f.last_busy_ms, 4 + 2 + 3);
    EXPECT_DOUBLE_EQ(f.last_command_ms, 3);
    EXPECT_EQ(f.last_command_window, 2);
}

TEST_F(WebHostTest, WritesReachTheBrowsersStorageAndFilesMayBeDownloaded)
{
    // The call reaches the page through the global hook that the host installed. Two notes give
    // two syncs; they are not merged into one.
    rtl::note_files_changed();
    rtl::note_files_changed();
    EXPECT_EQ(page.syncs, 2);
    EXPECT_EQ(host.figures().syncs_asked, 2u);
    platform::Host& h = host;
    h.offer_download("/kalvera/page.pcl");
    EXPECT_EQ(page.downloads, (std::vector<std::string>{"/kalvera/page.pcl"}));
    {
        // The hook is a single global, so the second host's end also clears it for the fixture's
        // host. The sync counts are therefore checked before this block.
        FakePage other;
        WebHost gone(other);
    }
    EXPECT_FALSE(rtl::io_hooks.files_changed) << "a host gone leaves no hook behind";
}

TEST_F(WebHostTest, DataComeFromThePackageAndTheProgramsFolderOnceReadBack)
{
    platform::Host& h = host;
    EXPECT_EQ(h.data_folder(), "/kalvera-data/");
    // The fake storage reports ready once two waits are recorded, so the host asks, waits, asks,
    // waits and then finds it ready.
    page.waits_until_files = 2;
    h.wait_for_files();
    EXPECT_EQ(page.waits, (std::vector<int>{WebHost::kFilesWaitMs, WebHost::kFilesWaitMs}));
    h.wait_for_files();
    EXPECT_EQ(page.waits.size(), 2u) << "once read back, the folder is there at once";
}

TEST_F(WebHostTest, PollsThatDoNotWaitStillGiveTheBrowserItsTurnEveryFrame)
{
    host.poll(20);
    // Only the turns given during the loop are to be counted. Waits of 0 ms do not move the clock,
    // so the loop lasts exactly 100 ms, and the integer division leaves out the unfinished last
    // frame.
    page.waits.clear();
    // A page printing: polls that ask not to wait, a millisecond of work between them.
    for (int i = 0; i < 100; ++i) {
        page.now += 1;
        host.poll(0);
    }
    EXPECT_EQ(page.waits.size(), 100u / WebHost::kFrameMs) << "one turn a frame";
    for (int w : page.waits) EXPECT_EQ(w, 0);
}

TEST_F(WebHostTest, TheTimersTicksComeFromTheWaitsAndAFewLateOnesAtMost)
{
    int ticks = 0;
    // The result tells the caller that the host runs the ticks itself, from inside its waits.
    EXPECT_TRUE(host.run_timer_ticks([&ticks] { ++ticks; })) << "no thread in a page";
    host.poll(20);
    host.poll(20);
    EXPECT_EQ(ticks, 0) << "40 ms: no tick yet";
    host.delay(100);
    EXPECT_EQ(ticks, 2) << "140 ms";
    page.now += 10000;  // a page kept busy
    // Ten seconds would owe far more ticks than this. The limit keeps the program from being
    // flooded with them after a long pause, and the surplus is dropped.
    host.poll(20);
    EXPECT_EQ(ticks, 2 + int(WebHost::kMostLateTicks));
    // An empty function ends the ticks, so the 200 ms that follow must not add one.
    host.run_timer_ticks({});
    host.delay(200);
    EXPECT_EQ(ticks, 2 + int(WebHost::kMostLateTicks)) << "ended";
}

TEST_F(WebHostTest, AltEnterSwitchesFullScreenAndIsNoKeyOfTheProgram)
{
    // The last of the three flags is Alt. The switch happens at once, without a poll, and the
    // result is true, so the browser does not get the key either.
    EXPECT_TRUE(host.key_down({"Enter", "Enter", false, false, true}));
    EXPECT_TRUE(host.key_down({"NumpadEnter", "Enter", false, false, true}));
    EXPECT_EQ(page.full_screen_switches, 2);
    EXPECT_TRUE(host.key_down({"Enter", "Enter", false, true, false}));  // Ctrl+Enter: a key
    host.poll(0);
    // Three key presses came in and one is queued, so neither Alt+Enter left a key behind.
    EXPECT_EQ(keyboard::keys.queue.size(), 1u);
}

TEST_F(WebHostTest, ALostFocusReleasesTheHeldButtons)
{
    button(0, true, 10, 10);
    host.poll(0);
    // A release that happens in another window never reaches the page, so the host makes one up.
    // It is taken by the next poll like any other event.
    host.focus_lost();
    host.poll(0);
    EXPECT_EQ(mouse::driver.buttons, 0);
    move(700, 10);  // and the pointer is no longer captured
    host.poll(0);
    EXPECT_EQ(mouse::driver.x, 10);
}

}  // namespace
