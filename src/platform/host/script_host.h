#pragma once
// The host of kalvera-script: input from a script, a virtual clock, no window. Every input line
// becomes host events taken one per poll (a click is a move, a press and a release, so the
// program sees the press in one poll and the release in a later one); snap, log and expect lines
// run when a poll reaches them (a delay lets time pass and takes events, but leaves them to the
// next poll, since delays come in the middle of drawing). When the script is used up or an expect
// fails, the host ends the run by throwing ScriptEnd out of its poll (the one place an exception is
// used): kalvera-script catches it and exits with its status.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/host/host.h"
#include "platform/host/script.h"

namespace platform {

struct ScriptEnd {
    int status = 0;       // 0 the script was used up, 1 an expect failed, 2 a line went wrong
    std::string message;  // for stderr; empty when the script simply ended
};

// Writes the screen as it looks (palette indices through the registers and the DAC) to a PNG
// file; the old file stays whole if writing fails. Answers an empty string or the error.
std::string write_snapshot(const std::string& path);

class ScriptHost final : public Host {
public:
    // name is the script's file name, for messages ("name:line: ...").
    ScriptHost(script::Parsed script, std::string name);

    void poll(int timeout_ms) override;
    uint64_t now_ms() override { return clock_ms_; }
    void delay(int ms) override;
    void log_command(std::string_view name, uint16_t window) override;
    // The timer ticks follow the virtual clock: a poll runs those its clock passed.
    bool run_timer_ticks(std::function<void()> tick) override;

    // Polls allowed on one line without an event of it taken, beyond the milliseconds it waits.
    static constexpr uint64_t kPollsPerLine = 100000;
    // Host time that delays may still take once the script is used up.
    static constexpr uint64_t kDelaysAfterEndMs = 10000;

private:
    // Runs the lines a poll or delay reaches and delivers at most one event. A poll (whole
    // false) lets up to ms pass when a wait keeps it from delivering; a delay lets all ms pass.
    void step(uint64_t ms, bool whole);
    // Runs a line that acts at once (snap, log, expect); false for input and wait lines.
    bool run_at_once(const script::Line& line);
    void deliver(const script::Line& line);
    void next_line();
    void run_timer_ticks_due();
    [[noreturn]] void fail(const script::Line& line, int status, std::string_view why);
    std::string_view query_missing(const script::Line& line);

    script::Parsed script_;
    std::string name_;
    size_t line_ = 0;
    int sub_ = 0;  // events of the current line already delivered
    uint64_t clock_ms_ = 0;
    uint64_t wait_until_ms_ = 0;
    bool waiting_ = false;
    uint64_t polls_on_line_ = 0;
    bool ended_ = false;
    uint64_t ended_at_ms_ = 0;
    std::ofstream log_;
    std::function<void()> timer_tick_;
    uint64_t timer_ticks_done_ = 0;
};

}  // namespace platform
