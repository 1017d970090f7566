#pragma once
// The only door to the outside: host events in (feeding the mouse and keyboard modules), frames
// out, time, the pointer warp and the window's visibility. The program reaches the current host
// through `platform::host()`; the executables install theirs with `platform::set_host`.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/video/video.h"

namespace platform {

// The PC's timer ticks 1193182 / 65536 times a second (about 18.2).
inline constexpr uint64_t kTimerTickUs = 54925;

class Host {
public:
    virtual ~Host() = default;

    // Takes the host events that are waiting into the mouse and keyboard modules; when nothing
    // is waiting, waits up to timeout_ms for the next one (never spins). Modal loops call it
    // again and again while they wait for a key or a release.
    virtual void poll(int timeout_ms) = 0;
    // Monotonic milliseconds.
    virtual uint64_t now_ms() = 0;
    // Presents, then lets ms pass (taking host events meanwhile).
    virtual void delay(int ms) = 0;
    // Shows the framebuffer if it or the pointer changed, at most 60 times a second.
    virtual void present() {}
    // Moves the host's own pointer to a screen pixel (the driver's set position).
    virtual void warp_mouse(int x, int y) {}
    // True while the program is in text mode: the window is hidden meanwhile.
    virtual void set_text_mode(bool text) {}
    // Every command delivered to the program's command routine comes through here.
    virtual void log_command(std::string_view name, uint16_t window) {}
    // A file written for the user to take away (a print to a file) is complete: the browser
    // offers it as a download; the desktop hosts leave it where it was written.
    virtual void offer_download(const std::string& path) {}
    // A host on a virtual clock, or one where the program cannot start threads (the browser),
    // runs `tick` itself, from its polls, once for every tick of the PC's timer that its clock
    // passed, and answers true; any other host answers false and the caller keeps time itself.
    // An empty `tick` ends it.
    virtual bool run_timer_ticks(std::function<void()> tick) { return false; }
    // The folder the data files (icons, backgrounds, help) are read from, ending with "/";
    // empty: the program's own folder. The browser unpacks them into a folder of their own.
    virtual std::string data_folder() { return {}; }
    // Returns once the program's folder holds what earlier runs left there. The browser reads
    // it back from its storage while the program starts, which must not look at it before.
    virtual void wait_for_files() {}

    // Closing the window asks the program to exit through its own path; the request stays until
    // the program takes it.
    bool close_requested() const { return close_requested_; }
    void clear_close_request() { close_requested_ = false; }
    void request_close() { close_requested_ = true; }

private:
    bool close_requested_ = false;
};

// Until an executable installs its host: no window and no events, real time; a poll waits out
// its timeout.
class HeadlessHost final : public Host {
public:
    void poll(int timeout_ms) override { sleep(timeout_ms); }
    uint64_t now_ms() override
    {
        using namespace std::chrono;
        return uint64_t(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void delay(int ms) override { sleep(ms); }

private:
    static void sleep(int ms)
    {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

struct HostSlot {
    HeadlessHost headless;
    Host* current = &headless;  // not owned
};
inline HostSlot hosts;

inline Host& host()
{
    return *hosts.current;
}
inline void set_host(Host& h)
{
    hosts.current = &h;
}
inline void reset_host()
{
    hosts.current = &hosts.headless;
}

// The start-up as the test run measures it on the hosts with a real screen: from the host's
// clock origin to the main loop's first wait (the first poll that may wait, in graphics mode,
// once the main window is shown), with the animation delays until then apart, since they do
// not count.
struct StartupFigures {
    double main_window_ms = -1;  // -1: the main loop has not waited yet
    double delays_ms = 0;

    void delay_passed(double ms)
    {
        if (main_window_ms < 0) delays_ms += ms;
    }
    // Answers true the one time the main window is reached.
    bool waiting(int timeout_ms, double now_ms)
    {
        if (main_window_ms >= 0 || timeout_ms <= 0 || !video::vga.graphics) return false;
        main_window_ms = now_ms;
        return true;
    }
    double startup_ms() const { return main_window_ms - delays_ms; }
};

// Waits for the start of the next vertical retrace of the display, in host time (the script
// host's clock jumps there at once). Presents first, as every delay does.
inline void wait_vertical_retrace()
{
    Host& h = host();
    const uint64_t now_us = h.now_ms() * 1000;
    const uint64_t next_us = video::next_retrace_start_us(now_us);
    h.delay(int((next_us - now_us + 999) / 1000));
}

// True while the display is in its vertical retrace, in host time.
inline bool in_vertical_retrace()
{
    return video::in_vertical_retrace(host().now_ms() * 1000);
}

// What a script may ask of the window toolkit (expect-active, expect-open, expect-closed,
// expect-text, open). The program installs these; the hosts do not depend on the toolkit.
// Texts are code page 437 bytes.
struct ScriptQueries {
    std::function<uint16_t()> active_window;
    std::function<bool(uint16_t window)> is_open;
    // The text of field `field` of window `window`, or nothing when there is no such field.
    std::function<std::optional<std::string>(uint16_t window, uint16_t field)> field_text;
    // Opens a window as a handler would.
    std::function<void(uint16_t window)> open;
};
inline ScriptQueries script_queries;

}  // namespace platform
