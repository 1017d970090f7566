#include "platform/web_host/web_host.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/video/video.h"
#include "rtl/record_file.h"

namespace platform {

namespace {

// The page's button numbers (0 left, 1 middle, 2 right) as the mouse driver's (0 left, 1 right,
// 2 middle); -1 for the others.
int driver_button(int dom_button)
{
    switch (dom_button) {
        case 0:
            return 0;
        case 1:
            return 2;
        case 2:
            return 1;
        default:
            return -1;
    }
}

// A CSS position on a canvas of the given CSS size as a screen pixel, kept on the screen.
int screen_coordinate(double css, double css_size, int pixels)
{
    if (!(css_size > 0)) return 0;
    const double p = std::floor(css * pixels / css_size);
    return int(std::clamp(p, 0.0, double(pixels - 1)));
}

// The words (eight pixels each) of row y where two screens differ, compared a word at a time (a
// byte loop is slow enough in the browser to matter at every frame): first > last when none.
struct Words {
    int first, last;
};
Words changed_words(const uint8_t* a, const uint8_t* b, int y)
{
    constexpr int kWords = video::kWidth / 8;
    const size_t start = size_t(y) * size_t(video::kWidth);
    auto same = [&](int i) {
        uint64_t u = 0, v = 0;
        std::memcpy(&u, a + start + size_t(i) * 8, 8);
        std::memcpy(&v, b + start + size_t(i) * 8, 8);
        return u == v;
    };
    int first = 0, last = kWords - 1;
    while (first <= last && same(first)) ++first;
    while (last > first && same(last)) --last;
    return {first, last};
}

bool on_canvas(double x, double y, double width, double height)
{
    return x >= 0 && y >= 0 && x < width && y < height;
}

}  // namespace

int whole_scale(double css_width, double css_height, double device_pixel_ratio)
{
    const double ratio = device_pixel_ratio > 0 ? device_pixel_ratio : 1;
    const double fits =
        std::min(css_width * ratio / video::kWidth, css_height * ratio / video::kHeight);
    return std::max(1, int(std::floor(fits)));
}

WebHost::WebHost(Page& page) : page_(page)
{
    indices_.resize(size_t(video::kWidth) * video::kHeight);
    rgba_.resize(indices_.size() * 4);
    figures_.program_start_ms = page_.now_ms();
    last_change_ms_ = last_yield_ms_ = figures_.program_start_ms;
    rtl::io_hooks.files_changed = [this] { ask_sync(); };
}

WebHost::~WebHost()
{
    rtl::io_hooks.files_changed = nullptr;
}

uint64_t WebHost::now_ms()
{
    return uint64_t(std::max(page_.now_ms(), 0.0));
}

void WebHost::poll(int timeout_ms)
{
    present();
    const bool took = take_events();
    if (!took && timeout_ms > 0) {
        figures_.startup.waiting(timeout_ms, page_.now_ms());
        wait(timeout_ms, true);
        take_events();
    } else if (!took && page_.now_ms() - last_yield_ms_ >= kFrameMs) {
        // A long job that only asks whether a key is waiting (a page printing) still lets the
        // browser show its progress and hand over that key.
        yield(0);
        take_events();
    }
    present();
}

void WebHost::delay(int ms)
{
    present();
    const double until = page_.now_ms() + std::max(ms, 0);
    // Events are taken meanwhile: the program's waits for a key (a caret blinking) are delays.
    for (double now = page_.now_ms(); now < until; now = page_.now_ms()) {
        const double before = page_.now_ms();
        wait(int(std::ceil(until - now)), false);
        const double waited = page_.now_ms() - before;
        delays_ms_ += waited;
        figures_.startup.delay_passed(waited);
        take_events();
        present();
    }
}

void WebHost::wait(int ms, bool in_poll)
{
    note_wait(in_poll);
    // Every wake costs the browser about a millisecond: a program that has done nothing for
    // a while is polled less often (input still ends the wait at once).
    if (in_poll && page_.now_ms() - last_change_ms_ >= kIdleAfterMs) ms = std::max(ms, kIdleWaitMs);
    const int due = present_due_ms();
    if (due >= 0) ms = std::min(ms, std::max(due, 1));
    yield(ms);
    figures_.settled = false;
}

void WebHost::yield(int ms)
{
    page_.wait(ms);
    last_yield_ms_ = page_.now_ms();
    run_timer_ticks_due();
}

void WebHost::wait_for_files()
{
    while (!page_.files_ready()) yield(kFilesWaitMs);
}

bool WebHost::run_timer_ticks(std::function<void()> tick)
{
    timer_tick_ = std::move(tick);
    ticks_from_ms_ = page_.now_ms();
    ticks_done_ = 0;
    return true;
}

void WebHost::run_timer_ticks_due()
{
    if (!timer_tick_) return;
    const uint64_t due = uint64_t((page_.now_ms() - ticks_from_ms_) * 1000 / kTimerTickUs);
    if (due > ticks_done_ + kMostLateTicks) ticks_done_ = due - kMostLateTicks;
    while (timer_tick_ && ticks_done_ < due) {
        ++ticks_done_;
        // The tick may end the ticks: a copy runs.
        const std::function<void()> tick = timer_tick_;
        tick();
    }
}

void WebHost::note_wait(bool in_poll)
{
    const double now = page_.now_ms();
    end_command(now);
    if (video::vga.changes != waited_vga_changes_ ||
        mouse::driver.changes != waited_mouse_changes_ || taken_since_wait_) {
        last_change_ms_ = now;
        delays_at_change_ = delays_ms_;
    }
    waited_vga_changes_ = video::vga.changes;
    waited_mouse_changes_ = mouse::driver.changes;
    taken_since_wait_ = false;
    // A poll that waits is the program waiting for input; a delay is that only once nothing
    // has changed for a while (a caret blinking while a field waits for a key), since an
    // animation may pause between its steps.
    const bool waiting_for_input = in_poll || now - last_change_ms_ >= kQuietDelayMs;
    figures_.settled = waiting_for_input && events_.empty() && present_due_ms() < 0;
    if (figures_.settled && busy_since_ms_ >= 0) {
        figures_.last_busy_ms =
            last_change_ms_ - busy_since_ms_ - (delays_at_change_ - busy_delays_from_);
        busy_since_ms_ = -1;
    }
}

bool WebHost::changed() const
{
    return video::vga.changes != shown_vga_changes_ ||
           mouse::driver.changes != shown_mouse_changes_;
}

int WebHost::present_due_ms() const
{
    if (!graphics_shown_ || !changed()) return -1;
    const double since = page_.now_ms() - last_present_ms_;
    return since >= kFrameMs ? 0 : int(std::ceil(kFrameMs - since));
}

void WebHost::log_command(std::string_view name, uint16_t window)
{
    command_since_ms_ = page_.now_ms();
    figures_.last_command_window = window;
}

void WebHost::end_command(double now_ms)
{
    if (command_since_ms_ < 0) return;
    figures_.last_command_ms = now_ms - command_since_ms_;
    command_since_ms_ = -1;
}

void WebHost::present()
{
    end_command(page_.now_ms());
    // The canvas follows the program between graphics and text mode.
    if (video::vga.graphics != graphics_shown_) set_text_mode(!video::vga.graphics);
    if (present_due_ms() != 0) return;
    std::copy(video::vga.screen.pixels.begin(), video::vga.screen.pixels.end(), indices_.begin());
    mouse::compose_cursor(indices_);
    // Only the rectangle that changed goes to the canvas, unless the colours changed.
    const std::array<uint32_t, video::kColors> palette = video::palette_rgba();
    ScreenRect r{0, 0, video::kWidth, video::kHeight};
    if (shown_.size() == indices_.size() && palette == shown_palette_) r = changed_rect();
    if (r.width > 0) {
        // Each colour as the four bytes R, G, B, A in memory, one word a pixel.
        std::array<uint32_t, video::kColors> words{};
        for (size_t c = 0; c < words.size(); ++c) {
            const uint8_t bytes[4] = {uint8_t(palette[c] >> 16), uint8_t(palette[c] >> 8),
                                      uint8_t(palette[c]), 0xFF};
            std::memcpy(&words[c], bytes, 4);
        }
        const bool whole = shown_.size() != indices_.size();
        if (whole) shown_ = indices_;
        for (int y = r.top; y < r.top + r.height; ++y) {
            const size_t from = size_t(y) * video::kWidth + size_t(r.left);
            uint8_t* out = rgba_.data() + from * 4;
            for (size_t i = from; i < from + size_t(r.width); ++i, out += 4)
                std::memcpy(out, &words[indices_[i] & 15], 4);
            // The pixels outside the rectangle are the same already.
            if (!whole)
                std::copy_n(indices_.begin() + std::ptrdiff_t(from), r.width,
                            shown_.begin() + std::ptrdiff_t(from));
        }
        page_.put_rect(rgba_, r);
        shown_palette_ = palette;
    }
    shown_vga_changes_ = video::vga.changes;
    shown_mouse_changes_ = mouse::driver.changes;
    last_present_ms_ = page_.now_ms();
    ++figures_.presents;
}

ScreenRect WebHost::changed_rect() const
{
    int top = video::kHeight, bottom = -1, first = video::kWidth, last = -1;
    for (int y = 0; y < video::kHeight; ++y) {
        const Words w = changed_words(indices_.data(), shown_.data(), y);
        if (w.first > w.last) continue;
        top = std::min(top, y);
        bottom = y;
        first = std::min(first, w.first);
        last = std::max(last, w.last);
    }
    if (bottom < 0) return {};
    return {first * 8, top, (last - first + 1) * 8, bottom - top + 1};
}

void WebHost::set_text_mode(bool text)
{
    graphics_shown_ = !text;
    // Back in graphics mode the whole screen is shown again.
    shown_vga_changes_ = ~uint64_t{0};
    shown_.clear();
    page_.show_graphics(!text);
}

void WebHost::offer_download(const std::string& path)
{
    page_.offer_download(path);
}

void WebHost::queue(const Event& e)
{
    // Moves in a row are one move to the last place.
    if (e.kind == Event::Kind::Move && !events_.empty() &&
        events_.back().kind == Event::Kind::Move) {
        events_.back() = e;
        return;
    }
    events_.push_back(e);
    ++figures_.events_received;
}

void WebHost::pointer_moved(double x, double y, double width, double height)
{
    if (!captured_ && !on_canvas(x, y, width, height)) return;
    Event e;
    e.kind = Event::Kind::Move;
    e.x = screen_coordinate(x, width, video::kWidth);
    e.y = screen_coordinate(y, height, video::kHeight);
    queue(e);
}

void WebHost::pointer_button(int button, bool down, double x, double y, double width, double height)
{
    const int b = driver_button(button);
    if (b < 0) return;
    const int bit = 1 << b;
    if (down && !on_canvas(x, y, width, height)) return;
    // A release counts only for a press the canvas had.
    if (!down && !(buttons_held_ & bit)) return;
    buttons_held_ = down ? buttons_held_ | bit : buttons_held_ & ~bit;
    captured_ = buttons_held_ != 0;
    Event move;
    move.kind = Event::Kind::Move;
    move.x = screen_coordinate(x, width, video::kWidth);
    move.y = screen_coordinate(y, height, video::kHeight);
    queue(move);
    Event e;
    e.kind = Event::Kind::Button;
    e.button = b;
    e.down = down;
    queue(e);
}

void WebHost::focus_lost()
{
    // A release the page will not hear about any more.
    for (int b = 0; b < 3; ++b) {
        if (!(buttons_held_ & (1 << b))) continue;
        Event e;
        e.kind = Event::Kind::Button;
        e.button = b;
        e.down = false;
        queue(e);
    }
    buttons_held_ = 0;
    captured_ = false;
}

bool WebHost::key_down(const DomKey& key)
{
    if (key.alt && !key.ctrl && (key.code == "Enter" || key.code == "NumpadEnter")) {
        page_.toggle_full_screen();
        return true;
    }
    const DomKeyResult r = translate_dom_key(key);
    if (r.code) {
        Event e;
        e.kind = Event::Kind::Key;
        e.code = *r.code;
        queue(e);
    }
    return r.keep_from_browser;
}

bool WebHost::take_events()
{
    bool took = false;
    bool took_button = false;
    while (!events_.empty()) {
        const Event e = events_.front();
        if (e.kind == Event::Kind::Button && took_button) break;
        // Keys wait here while the keyboard's buffer is full, rather than being dropped.
        if (e.kind == Event::Kind::Key && keyboard::keys.queue.size() >= keyboard::kBufferKeys)
            break;
        events_.pop_front();
        ++figures_.events_taken;
        took = true;
        switch (e.kind) {
            case Event::Kind::Move:
                mouse::host_motion(e.x, e.y);
                break;
            case Event::Kind::Button:
                mouse::host_button(e.button, e.down);
                took_button = true;
                break;
            case Event::Kind::Key:
                keyboard::host_key(e.code);
                break;
        }
    }
    if (took) taken_since_wait_ = true;
    if (took && busy_since_ms_ < 0) {
        busy_since_ms_ = page_.now_ms();
        busy_delays_from_ = delays_ms_;
    }
    return took;
}

void WebHost::ask_sync()
{
    ++figures_.syncs_asked;
    page_.sync_files();
}

WebHost::Figures WebHost::figures() const
{
    return figures_;
}

}  // namespace platform
