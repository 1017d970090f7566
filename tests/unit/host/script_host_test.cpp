/*
 * Runs small scripts through a ScriptHost and checks what they do to the mouse, keyboard and
 * screen globals. A test parses its text with host_of, then steps the host by poll or delay, or
 * lets run poll until a ScriptEnd is thrown. That exception is how a script stops: status 0 when
 * it is finished, 1 when a check does not hold, 2 when a request cannot be carried out. Time is
 * virtual and moves as the host is driven, so exact poll counts and clock values can be compared.
 * The globals are shared between tests, so the fixture resets them before each one.
 */
#include "platform/host/script_host.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/video/video.h"

namespace {

using platform::ScriptEnd;
using platform::ScriptHost;
namespace K = keyboard::Special_Keys;

class Script : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expectations build on these defaults: no button held, an empty key queue, screen
        // pixels of 0 and no window queries.
        mouse::driver = {};
        keyboard::keys = {};
        video::vga = {};
        platform::script_queries = {};
        // The running test's name is part of the path, so tests of this fixture write into
        // separate directories.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("kalvera_host_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        // One test stores a lambda that refers to its own local variable. Clearing the queries
        // here keeps a later script from calling into a finished test.
        platform::script_queries = {};
        std::filesystem::remove_all(dir_);
    }

    // A parse error is reported with EXPECT, as ASSERT cannot be used in a function that returns a
    // value. The name "test.ks" comes back as the prefix of error messages, as in "test.ks:4: ".
    static ScriptHost host_of(const std::string& text)
    {
        auto parsed = platform::script::parse(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return ScriptHost(std::move(parsed), "test.ks");
    }

    // Polls until the script ends; answers how it ended and how many polls it took.
    static ScriptEnd run(ScriptHost& h, int& polls, int timeout_ms = 10)
    {
        // Counting from 1 includes the poll that throws, so a script that ends at once gives 1.
        // The bound turns a script that hangs into status 99 instead of blocking the whole run.
        for (polls = 1; polls < 10'000'000; ++polls) {
            try {
                h.poll(timeout_ms);
            } catch (const ScriptEnd& end) {
                return end;
            }
        }
        return {99, "never ended"};
    }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

TEST_F(Script, ClickShowsThePressAndTheReleaseInSeparatePolls)
{
    auto h = host_of("click 100 200\nclick 5 6 right\n");
    struct Want {
        int x, y;
        uint16_t buttons;
    };
    // A click takes three polls: the move with no button, the press, the release. A program that
    // samples the mouse once a poll therefore sees the button down. Left shows as 1 and right as
    // 2.
    for (auto [x, y, b] :
         {Want{100, 200, 0}, {100, 200, 1}, {100, 200, 0}, {5, 6, 0}, {5, 6, 2}, {5, 6, 0}}) {
        h.poll(10);
        EXPECT_EQ(mouse::driver.x, x);
        EXPECT_EQ(mouse::driver.y, y);
        EXPECT_EQ(mouse::driver.buttons, b) << x << "," << y;
    }
    // The two clicks used up six polls; the seventh finds no line left.
    EXPECT_THROW(h.poll(10), ScriptEnd);
}

TEST_F(Script, DragPressesMovesInStepsAndReleasesAtTheEnd)
{
    auto h = host_of("drag 10 10 90 50\n");
    // The first poll moves to the start point, the second presses the button there.
    h.poll(0);
    h.poll(0);
    EXPECT_EQ(mouse::driver.buttons, 1);
    int last_x = 10;
    // The release is the last event of the drag, so the loop ends with the pointer on the target.
    // Between steps x may stay the same but must not go back.
    while (mouse::driver.buttons != 0) {
        h.poll(0);
        EXPECT_GE(mouse::driver.x, last_x);
        last_x = mouse::driver.x;
    }
    EXPECT_EQ(mouse::driver.x, 90);
    EXPECT_EQ(mouse::driver.y, 50);
}

TEST_F(Script, DownThenUpHoldsTheButtonAcrossLines)
{
    auto h = host_of("down 3 4\nmove 30 40\nup\n");
    // Down takes two polls, the move to 3,4 and the press, and the third poll delivers the move
    // line with the button still held.
    h.poll(0), h.poll(0), h.poll(0);
    EXPECT_EQ(mouse::driver.buttons, 1);
    EXPECT_EQ(mouse::driver.x, 30);
    h.poll(0);
    EXPECT_EQ(mouse::driver.buttons, 0);
}

TEST_F(Script, KeysAndTextArriveOneAPoll)
{
    // Every typed character is an event of its own, so this script needs three polls: one for
    // Alt+F4, one for a, one for b.
    auto h = host_of("key Alt+F4\ntype ab\n");
    h.poll(0);
    EXPECT_EQ(keyboard::keys.queue.size(), 1u);
    h.poll(0);
    h.poll(0);
    ASSERT_EQ(keyboard::keys.queue.size(), 3u);
    EXPECT_EQ(keyboard::read_key(), K::AltF4);
    // The high byte is the scan code and the low byte the character: 0x1E61 is scan code 0x1E with
    // 'a' (0x61).
    EXPECT_EQ(keyboard::read_key(), 0x1E61);
    EXPECT_EQ(keyboard::read_key(), 0x3062);
}

TEST_F(Script, WaitAdvancesTheVirtualClockByThePollsTimeouts)
{
    auto h = host_of("wait 1000\nmove 1 1\n");
    int polls = 0;
    const ScriptEnd end = run(h, polls, 10);
    EXPECT_EQ(end.status, 0) << end.message;
    // Polls that deliver an event or end the script add nothing to the clock; otherwise it would
    // read 1010 or more here.
    EXPECT_EQ(h.now_ms(), 1000u);
    EXPECT_EQ(polls, 100 + 2) << "100 waiting polls, one delivering, one ending";
}

TEST_F(Script, PollsThatDoNotWaitStillEndAWait)
{
    // With a timeout of 0 the clock must still creep forward, or the wait would go on for good and
    // run would give up with status 99.
    auto h = host_of("wait 50\n");
    int polls = 0;
    EXPECT_EQ(run(h, polls, 0).status, 0);
    EXPECT_EQ(h.now_ms(), 50u);
}

TEST_F(Script, DelayAdvancesTheClockAtOnceAndTakesAnEvent)
{
    auto h = host_of("wait 100\nkey F1\nwait 10\n");
    // The clock goes to 40, short of the 100 the wait needs, so no key may come yet. The next
    // delay brings it to exactly 100, which ends the wait and delivers F1 within the same call.
    h.delay(40);
    EXPECT_FALSE(keyboard::key_pressed());
    h.delay(60);
    EXPECT_TRUE(keyboard::key_pressed()) << "the wait is over, the key comes";
    EXPECT_EQ(h.now_ms(), 100u);
    h.delay(10);  // the last wait
    EXPECT_EQ(h.now_ms(), 110u);
}

TEST_F(Script, AfterTheLastLineDrawingMayFinishButThePollEndsTheRun)
{
    auto h = host_of("key F1\n");
    h.poll(10);
    // These delays add up to 1000 ms and must all return, because only a poll tells the host that
    // the program is asking for more input.
    for (int i = 0; i < 100; ++i) h.delay(10);  // an animation after the last key
    EXPECT_THROW(h.poll(10), ScriptEnd);
}

TEST_F(Script, AfterTheLastLineEndlessDelaysEndTheRunToo)
{
    auto h = host_of("key F1\n");
    h.poll(10);
    int delays = 0;
    try {
        // A program that delays without polling would otherwise run on after its script. The delay
        // that throws is not counted, so the counter holds the calls that returned; with no throw
        // it would reach 1,000,000 and fail the comparison.
        for (; delays < 1'000'000; ++delays) h.delay(10);
    } catch (const ScriptEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(delays, int(ScriptHost::kDelaysAfterEndMs / 10)) << "delays that returned";
}

TEST_F(Script, ChecksWaitForAPollNotADelay)
{
    auto h = host_of("expect-pixel 0 0 9\nkey F1\n");
    // A delay can deliver events, but it must not evaluate a check, since the picture may be half
    // drawn. Lines behind the check wait with it to keep the script's order.
    h.delay(5);  // drawing under way: the pixel is not there yet
    h.delay(5);
    EXPECT_FALSE(keyboard::key_pressed()) << "the key waits behind the check";
    video::vga.screen.at(0, 0) = 9;
    // One poll both passes the check and delivers the key: a check that holds uses up no poll. The
    // clock stays at the 10 ms of the two delays.
    h.poll(10);
    EXPECT_TRUE(keyboard::key_pressed());
    EXPECT_EQ(h.now_ms(), 10u);
}

TEST_F(Script, WaitingForTheRetraceMovesTheClockToIt)
{
    auto h = host_of("wait 1000\n");
    platform::set_host(h);
    // Starts the clock in the middle of a frame. Frames are 1000/60 ms long and the clock counts
    // whole milliseconds, so the retraces at 16.67 and 33.33 are reached at 17 and 34.
    h.delay(5);
    platform::wait_vertical_retrace();
    EXPECT_EQ(h.now_ms(), 17u) << "the second frame starts at 16.67 ms";
    EXPECT_TRUE(platform::in_vertical_retrace());
    platform::wait_vertical_retrace();
    EXPECT_EQ(h.now_ms(), 34u);
    // The host is a local variable, so it is taken out of use before it is destroyed.
    platform::reset_host();
}

TEST_F(Script, ReadKeyOnTheScriptHostGetsTheScriptsKeys)
{
    auto h = host_of("wait 300\nkey Return\n");
    platform::set_host(h);
    // The read finds the queue empty and has to poll the installed host through the 300 ms wait
    // until Return arrives.
    EXPECT_EQ(keyboard::read_key(), K::Return);
    platform::reset_host();
}

TEST_F(Script, ExpectPixelPassesOrEndsWithStatusOneAndTheLineNumber)
{
    video::vga.screen.at(10, 20) = 9;
    auto h = host_of("expect-pixel 10 20 9\nmove 1 1\n\nexpect-pixel 11 20 9 # next to it\n");
    int polls = 0;
    const ScriptEnd end = run(h, polls);
    EXPECT_EQ(end.status, 1);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(end.message.rfind("test.ks:4: ", 0), 0u) << end.message;
    EXPECT_NE(end.message.find("the pixel is 0"), std::string::npos) << end.message;
    EXPECT_EQ(polls, 2);
}

// A long line is no stall: the polling limit counts polls since the line's last event.
TEST_F(Script, ATypeLineOfAnyLengthIsTakenWhole)
{
    // One character more than the 100000 polls a line may spend without an event, so the line
    // passes only if each event restarts the count.
    auto h = host_of("type " + std::string(100001, 'a') + "\n");
    size_t typed = 0;
    int polls = 0;
    // The queue is emptied after each poll, since the keyboard buffer is small and drops keys when
    // full. A comparison adds 1 for each correct key, so a wrong one shows up as a short total.
    for (;; ++polls) {
        try {
            h.poll(0);
        } catch (const ScriptEnd& end) {
            EXPECT_EQ(end.status, 0) << end.message;
            break;
        }
        while (keyboard::key_pressed()) typed += keyboard::read_key() == 0x1E61;
    }
    EXPECT_EQ(typed, 100001u);
}

TEST_F(Script, AStalledLineSaysWhichLimitItReached)
{
    // Delays alone never take a check: the program draws without ever polling.
    auto h = host_of("expect-open 1\n");
    std::string message;
    try {
        // The loop makes two calls more than the limit, enough to go past it. Delays count towards
        // the limit even though they cannot settle the check.
        for (uint64_t i = 0; i <= ScriptHost::kPollsPerLine + 1; ++i) h.delay(0);
    } catch (const ScriptEnd& end) {
        message = end.message;
    }
    EXPECT_NE(message.find("100000 polls since its last event"), std::string::npos) << message;
}

// A failed line is repeated readably: no raw control bytes, at most its first 200 characters.
TEST_F(Script, AFailedLineIsRepeatedReadablyAndCut)
{
    // The field holds "x" whatever is asked, so both lines below parse well and then fail as
    // checks.
    platform::script_queries.field_text = [](uint16_t, uint16_t) -> std::optional<std::string> {
        return std::string("x");
    };
    struct Case {
        std::string line;
        std::string shown;
    };
    // The explicit length 20 keeps the zero byte, where a plain literal would end. In the second
    // case "expect-text 2 1 " is 16 characters, so 184 of the 300 y's fit into the 200 that are
    // shown.
    for (const auto& c :
         {Case{std::string("expect-text 2 1 a\0b\x1B", 20), "expect-text 2 1 a\\0b\\x1B: "},
          Case{"expect-text 2 1 " + std::string(300, 'y'),
               "expect-text 2 1 " + std::string(184, 'y') + "...: "}}) {
        auto h = host_of(c.line);
        int polls = 0;
        const ScriptEnd end = run(h, polls);
        EXPECT_EQ(end.status, 1);
        EXPECT_EQ(end.message.find('\0'), std::string::npos);
        EXPECT_NE(end.message.find("test.ks:1: " + c.shown), std::string::npos) << end.message;
    }
}

TEST_F(Script, WindowQuestionsFailClearlyUntilTheProgramAnswersThem)
{
    // SetUp left the queries empty. Having nobody to ask gives status 2, which keeps it apart from
    // a check that was answered and failed with 1.
    for (const char* line :
         {"expect-open 3", "expect-closed 3", "expect-active 3", "expect-text 3 1 x", "open 3"}) {
        auto h = host_of(line);
        int polls = 0;
        const ScriptEnd end = run(h, polls);
        EXPECT_EQ(end.status, 2) << line;
        EXPECT_NE(end.message.find("test.ks:1: "), std::string::npos) << end.message;
        EXPECT_NE(end.message.find("no window questions"), std::string::npos) << end.message;
    }
}

TEST_F(Script, WindowQuestionsAskTheProgram)
{
    uint16_t opened = 0;
    // The program's side is in code page 437, where 0xF8 is the degree sign. The script writes
    // that sign in UTF-8, so the match below also needs the parser's conversion.
    platform::script_queries = {
        .active_window = [] { return uint16_t(2); },
        .is_open = [](uint16_t w) { return w == 1 || w == 2; },
        .field_text = [](uint16_t w, uint16_t f) -> std::optional<std::string> {
            if (w == 2 && f == 1) return std::string("sin(x)\xF8");
            return std::nullopt;
        },
        .open = [&](uint16_t w) { opened = w; },
    };
    struct Case {
        const char* script;
        int status;
    };
    // A text must match as a whole, so "sin" fails against "sin(x)°". A field that gives no text
    // fails the check too, with status 1.
    for (auto [script, status] : {Case{"expect-active 2", 0},
                                  {"expect-active 1", 1},
                                  {"expect-open 1", 0},
                                  {"expect-open 3", 1},
                                  {"expect-closed 3", 0},
                                  {"expect-closed 2", 1},
                                  {"expect-text 2 1 sin(x)°", 0},
                                  {"expect-text 2 1 sin", 1},
                                  {"expect-text 2 2 x", 1},
                                  {"open 24", 0}}) {
        auto h = host_of(script);
        int polls = 0;
        EXPECT_EQ(run(h, polls).status, status) << script;
    }
    EXPECT_EQ(opened, 24);
}

TEST_F(Script, AWindowThatDrawsWhileItOpensTakesOnlyItsOwnLine)
{
    // Drawing the window lets time pass through delays while its line is being delivered.
    static ScriptHost* current = nullptr;
    static uint16_t opened = 0;
    opened = 0;
    platform::script_queries.is_open = [](uint16_t w) { return w == opened; };
    // The window counts as open only after both delays. Were a delay to run the following lines,
    // "expect-closed 29" in the first script would be judged while opened is still 0 and would
    // pass, giving 0 instead of 1.
    platform::script_queries.open = [](uint16_t w) {
        current->delay(5);
        current->delay(5);
        opened = w;
    };
    for (auto [script, status] : {std::pair{"open 29\nwait 100\nexpect-closed 29\n", 1},
                                  {"open 29\nexpect-open 29\nexpect-closed 29\n", 1},
                                  {"open 29\nwait 100\nexpect-open 29\n", 0}}) {
        auto h = host_of(script);
        current = &h;
        int polls = 0;
        EXPECT_EQ(run(h, polls).status, status) << script;
    }
}

TEST_F(Script, LogWritesEveryCommandDeliveredFromItsLineOn)
{
    const std::string log = path("commands.log");
    auto h = host_of("move 1 1\nlog " + log + "\nmove 2 2\n");
    // The log line has not been reached yet, so this command must be missing from the file.
    h.log_command("before", 1);
    h.poll(0);
    // The second poll takes the log line and the move behind it, so logging is on from here.
    h.poll(0);
    h.log_command("16", 1);
    h.log_command("grafico 2d", 2);
    // The host is still alive while the file is read, so each command must have been written out
    // by then and not held back until the log is closed.
    std::ifstream in(log);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1 16\n2 grafico 2d\n");
}

TEST_F(Script, SnapWritesTheScreenThroughTheDac)
{
    // Colour 9 everywhere and 14 in the last pixel: the corners show a wrong size, a flipped
    // picture or a wrong palette.
    for (auto& p : video::vga.screen.pixels) p = 9;
    video::vga.screen.at(639, 479) = 14;
    const std::string file = path("shot.png");
    auto h = host_of("snap " + file + "\n");
    int polls = 0;
    ASSERT_EQ(run(h, polls).status, 0);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str())) << image.message;
    // The format must be set between the two read calls: libpng converts to it, and the buffer
    // size on the next line is computed from it, three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
    auto pixel = [&](int x, int y) {
        // Rows are packed without padding. The last pixel gives (479 * 640 + 639) * 3 = 921597,
        // the last three of 921600 bytes.
        const size_t i = (size_t(y) * 640 + size_t(x)) * 3;
        return uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
    };
    EXPECT_EQ(pixel(0, 0), 0x5555FFu) << "light blue";
    EXPECT_EQ(pixel(639, 479), 0xFFFF55u) << "yellow";
    // No partly written file under the ".part" name may stay beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
}

TEST_F(Script, SnapIntoAMissingDirectoryEndsWithStatusTwo)
{
    // The path parses, as the parser does not look at the disk; the failure comes when the line is
    // run.
    auto h = host_of("snap " + path("no/such/dir/shot.png") + "\n");
    int polls = 0;
    const ScriptEnd end = run(h, polls);
    EXPECT_EQ(end.status, 2);
    EXPECT_NE(end.message.find("test.ks:1: "), std::string::npos) << end.message;
}

TEST_F(Script, EmptyScriptEndsAtTheFirstPoll)
{
    // A script of comments alone has no lines to deliver, so even the first poll ends it.
    auto h = host_of("# nothing\n");
    EXPECT_THROW(h.poll(10), ScriptEnd);
}

}  // namespace
