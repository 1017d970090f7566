/*
 * Plays a parsed script as if a user sat at the machine, on a clock of its own that step() moves
 * forward. Both poll() and delay() enter step(), where one call delivers at most one input event;
 * checks, snapshots and log lines run in a row on the way, but only in a poll. The members line_,
 * sub_ and polls_on_line_ hold the place in the script between calls. The end of the script and
 * any failure leave as a thrown ScriptEnd, which unwinds through the program code that called the
 * host.
 */
#include "platform/host/script_host.h"

#include <algorithm>
#include <utility>

#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/textscreen/textscreen.h"
#include "platform/video/video.h"

namespace platform {

namespace {

using script::Line;
using script::Op;

// A drag moves the pointer in this many steps between press and release.
constexpr int kDragSteps = 8;

bool runs_at_once(const Line& line)
{
    switch (line.op) {
        case Op::Snap:
        case Op::Log:
        case Op::ExpectPixel:
        case Op::ExpectActive:
        case Op::ExpectOpen:
        case Op::ExpectClosed:
        case Op::ExpectText:
            return true;
        default:
            return false;
    }
}

// How many calls of step() a line's events take, one each. A drag takes 11: the move to its start,
// the press, eight steps and the release. Lines that count 0 are handled by step() before it asks.
int event_count(const Line& line)
{
    switch (line.op) {
        case Op::Move:
        case Op::Up:
        case Op::Key:
        case Op::Open:
            return 1;
        case Op::Down:
            return 2;
        case Op::Click:
            return 3;
        case Op::Drag:
            return 2 + kDragSteps + 1;
        case Op::Type:
            return int(line.keys.size());
        default:
            return 0;
    }
}

void release_all()
{
    for (int b = 0; b < 3; ++b) mouse::host_button(b, false);
}

}  // namespace

ScriptHost::ScriptHost(script::Parsed script, std::string name)
    : script_(std::move(script)), name_(std::move(name))
{
}

void ScriptHost::poll(int timeout_ms)
{
    // Even a poll that asks not to wait lets time pass, so a wait always ends.
    step(uint64_t(std::max(timeout_ms, 1)), false);
    run_timer_ticks_due();
}

bool ScriptHost::run_timer_ticks(std::function<void()> tick)
{
    timer_tick_ = std::move(tick);
    // Ticks that the clock passed before this call are not made up. At 1000 ms the count starts at
    // 18 (1000000 / 54925); at 1100 ms it is 20, so two ticks are due.
    timer_ticks_done_ = clock_ms_ * 1000 / kTimerTickUs;
    return true;
}

// Called from poll() alone, so ticks that fall due during delays run at the next poll.
void ScriptHost::run_timer_ticks_due()
{
    const uint64_t due = clock_ms_ * 1000 / kTimerTickUs;
    while (timer_tick_ && timer_ticks_done_ < due) {
        // Counted before the call, so that a tick that polls does not run itself again.
        ++timer_ticks_done_;
        // A copy, since the tick may replace or end timer_tick_ while it runs.
        const std::function<void()> tick = timer_tick_;
        tick();
    }
}

void ScriptHost::delay(int ms)
{
    step(uint64_t(std::max(ms, 0)), true);
}

void ScriptHost::log_command(std::string_view name, uint16_t window)
{
    if (!log_.is_open()) return;
    log_ << window << ' ' << textscreen::to_utf8(name) << '\n';
    log_.flush();
}

// whole is true for a delay and false for a poll. A delay spends all of ms; a poll spends time
// only on a wait line, and then no more than the wait has left.
void ScriptHost::step(uint64_t ms, bool whole)
{
    bool passed = false;
    // A delay lets all of its time pass, counted from the moment it began.
    auto pass_whole = [&] {
        // The loop can come round again after a wait ends; passed keeps the same delay from being
        // counted twice.
        if (whole && !passed) clock_ms_ += ms;
        passed = true;
    };
    for (;;) {
        if (line_ >= script_.lines.size()) {
            // The run ends at the next poll; delays (drawing under way) may finish first, up to
            // a limit, since a loop of delays alone would never reach a poll.
            if (!ended_) ended_ = true, ended_at_ms_ = clock_ms_;
            pass_whole();
            if (whole && clock_ms_ - ended_at_ms_ <= kDelaysAfterEndMs) return;
            throw ScriptEnd{};
        }
        const Line& line = script_.lines[line_];
        // A wait adds its milliseconds to the limit because a poll may move the clock by only 1
        // ms.
        if (++polls_on_line_ > kPollsPerLine + (line.op == Op::Wait ? uint64_t(line.args[0]) : 0))
            fail(line, 1,
                 "the program kept polling without taking this line (" +
                     std::to_string(kPollsPerLine) + " polls since its last event)");
        // Checks and snapshots wait for a poll: a delay comes in the middle of drawing.
        if (whole && runs_at_once(line)) {
            pass_whole();
            return;
        }
        if (run_at_once(line)) {
            next_line();
            continue;
        }
        if (line.op == Op::Wait) {
            if (!waiting_) {
                waiting_ = true;
                // With the clock at 1000, "wait 100" ends at 1100: a delay of 30 brings 1030, a
                // poll of 500 adds only the 70 left, and the call after that goes on to the next
                // line.
                wait_until_ms_ = clock_ms_ + uint64_t(line.args[0]);
            }
            pass_whole();
            if (clock_ms_ >= wait_until_ms_) {
                next_line();
                continue;
            }
            if (!whole) clock_ms_ += std::min(ms, wait_until_ms_ - clock_ms_);
            return;
        }
        pass_whole();
        if (line.op == Op::Open) {
            // The program draws the window while it opens, through delays that come back here:
            // the line is done before it is delivered, so it is delivered once.
            const Line open = line;
            next_line();
            deliver(open);
            return;
        }
        deliver(line);
        // The limit counts polls without progress: a long `type` line takes one a key.
        polls_on_line_ = 0;
        if (++sub_ >= event_count(line)) next_line();
        return;
    }
}

void ScriptHost::next_line()
{
    ++line_;
    sub_ = 0;
    waiting_ = false;
    polls_on_line_ = 0;
}

// Always throws, so code after a failed test may rely on the condition, as run_at_once() does with
// *text. Status 1 is for a check that failed or a program that stopped taking a line, 2 for a line
// that could not be carried out.
void ScriptHost::fail(const Line& line, int status, std::string_view why)
{
    throw ScriptEnd{status, name_ + ":" + std::to_string(line.number) + ": " +
                                script::readable(line.source) + ": " + std::string(why)};
}

// An empty answer means the question can be asked. Calling a std::function that was not installed
// would throw bad_function_call, which does not name the script line.
std::string_view ScriptHost::query_missing(const Line& line)
{
    const ScriptQueries& q = script_queries;
    const bool missing =
        ((line.op == Op::ExpectActive && !q.active_window) ||
         ((line.op == Op::ExpectOpen || line.op == Op::ExpectClosed) && !q.is_open) ||
         (line.op == Op::ExpectText && !q.field_text) || (line.op == Op::Open && !q.open));
    return missing ? "the program answers no window questions" : "";
}

// Answers false for lines that step() must handle itself; a failed check does not return at all.
bool ScriptHost::run_at_once(const Line& line)
{
    const ScriptQueries& q = script_queries;
    const int* a = line.args;
    switch (line.op) {
        case Op::Snap:
            if (std::string e = write_snapshot(line.text); !e.empty()) fail(line, 2, e);
            return true;
        case Op::Log:
            log_.close();
            log_.clear();
            log_.open(line.text, std::ios::out | std::ios::trunc);
            if (!log_) fail(line, 2, "cannot write the log file");
            return true;
        case Op::ExpectPixel: {
            const int got = video::vga.screen.at(a[0], a[1]) & 0x0F;
            if (got != a[2]) fail(line, 1, "the pixel is " + std::to_string(got));
            return true;
        }
        case Op::ExpectActive:
        case Op::ExpectOpen:
        case Op::ExpectClosed:
        case Op::ExpectText:
            break;
        default:
            return false;
    }
    if (auto why = query_missing(line); !why.empty()) fail(line, 2, why);
    const auto window = uint16_t(a[0]);
    if (line.op == Op::ExpectActive) {
        const uint16_t active = q.active_window();
        if (active != window) fail(line, 1, "the active window is " + std::to_string(active));
    } else if (line.op == Op::ExpectOpen) {
        if (!q.is_open(window)) fail(line, 1, "the window is not open");
    } else if (line.op == Op::ExpectClosed) {
        if (q.is_open(window)) fail(line, 1, "the window is open");
    } else {
        const auto text = q.field_text(window, uint16_t(a[1]));
        if (!text) fail(line, 1, "the window has no such field");
        if (*text != line.text)
            fail(line, 1, "the field holds \"" + textscreen::to_utf8(*text) + "\"");
    }
    return true;
}

void ScriptHost::deliver(const Line& line)
{
    const int* a = line.args;
    const int button = line.right ? 1 : 0;
    switch (line.op) {
        case Op::Move:
            mouse::host_motion(a[0], a[1]);
            break;
        case Op::Down:
        case Op::Click:
            if (sub_ == 0) mouse::host_motion(a[0], a[1]);
            if (sub_ == 1) mouse::host_button(button, true);
            if (sub_ == 2) mouse::host_button(button, false);
            break;
        case Op::Up:
            release_all();
            break;
        case Op::Drag:
            if (sub_ == 0) {
                mouse::host_motion(a[0], a[1]);
            } else if (sub_ == 1) {
                mouse::host_button(0, true);
            } else if (sub_ <= 1 + kDragSteps) {
                // sub_ 2 to 9 become k 1 to 8. Multiplying before dividing makes the last step
                // land exactly: from x 100 to 105, k = 8 gives 105, whereas 5 / 8 taken first
                // would be 0 and the pointer would stay put.
                const int k = sub_ - 1;
                mouse::host_motion(a[0] + (a[2] - a[0]) * k / kDragSteps,
                                   a[1] + (a[3] - a[1]) * k / kDragSteps);
            } else {
                mouse::host_button(0, false);
            }
            break;
        case Op::Key:
        case Op::Type:
            keyboard::host_key(line.keys[size_t(sub_)]);
            break;
        case Op::Open:
            if (auto why = query_missing(line); !why.empty()) fail(line, 2, why);
            script_queries.open(uint16_t(a[0]));
            break;
        default:
            break;
    }
}

}  // namespace platform
