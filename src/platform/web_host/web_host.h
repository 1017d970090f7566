#pragma once
// The program in a web page: the 640x480 screen on a canvas, scaled by the largest whole factor
// the page has room for; mouse and keys from the page's events; waits that yield to the browser
// until their time is up or an event arrives. The page itself (browser_page.cpp, Emscripten's
// HTML5 API and a 2D canvas) sits behind `Page`, so the host runs in native tests as well.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/web_host/dom_keys.h"

namespace platform {

// The page's files: the data files come packed with the page and are unpacked into a folder of
// their own; the program's folder, also its current folder, lives in the browser's storage with
// the files the program writes (kalvr.cfg, spool.tmp, Math_NN.Mth).
inline constexpr const char* kPackedDataDir = "/kalvera-data/";
inline constexpr const char* kProgramDir = "/kalvera";

// A rectangle of the screen in pixels.
struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// What the host needs of the browser.
class Page {
public:
    virtual ~Page() = default;
    // Milliseconds since the page began to load (performance.now()).
    virtual double now_ms() = 0;
    // Yields to the browser for up to ms (0: just its turn); comes back early once an input
    // event has arrived or the program's folder has been read back.
    virtual void wait(int ms) = 0;
    // The rectangle r of the screen changed, in rgba: the whole screen as shown, RGBA bytes,
    // 640x480, top row first. The page may take it later, at its next frame: rgba stays the
    // screen as shown for as long as the host lives.
    virtual void put_rect(std::span<const uint8_t> rgba, ScreenRect r) = 0;
    // The canvas in graphics mode, the text screen (what the program wrote) in text mode.
    virtual void show_graphics(bool graphics) = 0;
    // Copies the files the program keeps into the browser's storage, in the background.
    virtual void sync_files() = 0;
    // Whether the program's folder has been read back from the browser's storage (or the
    // browser keeps none); a wait comes back early once it has.
    virtual bool files_ready() = 0;
    virtual void offer_download(const std::string& path) = 0;
    // Puts the page full screen, or back.
    virtual void toggle_full_screen() = 0;
};

// The largest whole number of device pixels per screen pixel that fits an area of css_width x
// css_height CSS pixels at device_pixel_ratio; at least 1.
int whole_scale(double css_width, double css_height, double device_pixel_ratio);

class WebHost final : public Host {
public:
    explicit WebHost(Page& page);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    void poll(int timeout_ms) override;
    uint64_t now_ms() override;
    void delay(int ms) override;
    void present() override;
    void set_text_mode(bool text) override;
    void log_command(std::string_view name, uint16_t window) override;
    void offer_download(const std::string& path) override;
    // The page runs no threads: the timer's ticks come from the polls and delays, those a busy
    // page made late dropped but for a few.
    bool run_timer_ticks(std::function<void()> tick) override;
    std::string data_folder() override { return kPackedDataDir; }
    // Nothing else runs meanwhile: the events wait for the program's next poll.
    void wait_for_files() override;

    // The page's events, as its callbacks get them. Positions are CSS pixels from the canvas's
    // top-left corner; width and height are the canvas's CSS size. Moves outside the canvas
    // count only while a button that went down on it is held (the pointer is captured then).
    // Buttons are the page's numbers: 0 left, 1 middle, 2 right.
    void pointer_moved(double x, double y, double width, double height);
    void pointer_button(int button, bool down, double x, double y, double width, double height);
    // The page lost the focus: a held button will not be heard going up.
    void focus_lost();
    // A key went down: answers whether the page keeps the browser's own action from it.
    // Alt+Enter switches full screen, as in the desktop's window.
    bool key_down(const DomKey& key);

    // What the test run reads from the page.
    struct Figures {
        double program_start_ms = 0;  // page time when the host was made
        StartupFigures startup;       // in page time, from the page's start to load
        // The latest reaction: from taking input to the last change it made to the screen,
        // the time waiting in delays not counted.
        double last_busy_ms = 0;
        // The latest command delivered to the program, from its delivery to the first present
        // or wait after it: a window's own command redraws it (window 2's draws its graphs).
        double last_command_ms = 0;
        uint16_t last_command_window = 0;
        uint64_t presents = 0;
        uint64_t events_received = 0, events_taken = 0;
        uint64_t syncs_asked = 0;  // the page counts the syncs it finished
        // The program waits for input with every event taken and nothing left to show: in a
        // poll, or in delays that have changed nothing for kQuietDelayMs.
        bool settled = false;
    };
    Figures figures() const;

    static constexpr int kFrameMs = 1000 / 60 + 1;  // at most 60 presents a second
    // How long delays must go by without a change before the program counts as waiting.
    static constexpr double kQuietDelayMs = 150;
    // A program that has taken no input and changed nothing for kIdleAfterMs has its polls
    // wait at least kIdleWaitMs.
    static constexpr double kIdleAfterMs = 1000;
    static constexpr int kIdleWaitMs = 200;
    // Late timer ticks beyond these are dropped, as a machine busy elsewhere loses them.
    static constexpr uint64_t kMostLateTicks = 4;
    // How often the program looks again while it waits for its folder, should the page's wake
    // go astray.
    static constexpr int kFilesWaitMs = 50;

private:
    struct Event {
        enum class Kind { Move, Button, Key } kind = Kind::Move;
        int x = 0, y = 0;
        int button = 0;
        bool down = false;
        uint16_t code = 0;
    };
    // Takes the waiting moves and keys and at most one button change, so that a quick click
    // reaches the program as a press in one poll and a release in the next; keys beyond what
    // the keyboard's buffer holds wait for a later poll.
    bool take_events();
    // Milliseconds until a present that is owed may happen (0: now; -1: none owed).
    int present_due_ms() const;
    bool changed() const;
    // Where the screen to show differs from the canvas, in whole words of eight pixels; empty
    // when nowhere.
    ScreenRect changed_rect() const;
    void queue(const Event& e);
    // Yields to the page for up to ms, less when a present is owed.
    void wait(int ms, bool in_poll);
    void yield(int ms);
    // Notes at each wait whether the program has done anything since the one before.
    void note_wait(bool in_poll);
    void ask_sync();
    void run_timer_ticks_due();
    void end_command(double now_ms);

    Page& page_;
    std::deque<Event> events_;
    std::vector<uint8_t> indices_;  // the screen with the pointer, as it is to be shown
    std::vector<uint8_t> shown_;    // and as the canvas shows it (empty: to be drawn whole)
    std::array<uint32_t, video::kColors> shown_palette_{};
    std::vector<uint8_t> rgba_;  // shown_ in the page's colours
    uint64_t shown_vga_changes_ = ~uint64_t{0};
    uint64_t shown_mouse_changes_ = ~uint64_t{0};
    double last_present_ms_ = -1e9;
    bool graphics_shown_ = false;
    bool captured_ = false;  // a button went down on the canvas and is still held
    int buttons_held_ = 0;   // bits of the buttons down

    Figures figures_;
    double delays_ms_ = 0;  // all the time waited in delays so far
    uint64_t waited_vga_changes_ = 0, waited_mouse_changes_ = 0;
    bool taken_since_wait_ = false;
    double last_change_ms_ = 0, delays_at_change_ = 0;  // at the first wait after a change
    double last_yield_ms_ = 0;                          // when the browser last had its turn
    std::function<void()> timer_tick_;
    double ticks_from_ms_ = 0;  // when the ticks began
    uint64_t ticks_done_ = 0;
    double command_since_ms_ = -1;  // when the command under way was delivered (-1: none)
    double busy_since_ms_ = -1;     // when the latest input was taken (-1: not busy)
    double busy_delays_from_ = 0;   // delays_ms_ then
};

}  // namespace platform
