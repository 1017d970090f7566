/*
 * Drives one SDL window as the program's screen, pointer and keyboard. poll and delay both run
 * through pump, which takes queued events to handle, and through present, which redraws when the
 * change counters or exposed_ say something is new and the frame time has passed. The video
 * state's graphics flag decides whether the window shows; while it is hidden nothing is drawn.
 * Keys reach the program either from the press itself or from the text SDL sends after it, and
 * drop_text_ keeps one press from counting twice. open must succeed before anything else runs,
 * since the methods use the window and renderer unchecked.
 */
#include "platform/sdl_host/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/sdl_host/desktop.h"
#include "platform/textscreen/textscreen.h"
#include "platform/video/video.h"

namespace platform {

namespace {

// Integer division gives 16, and 16 ms would allow 62 presents a second; with the one added it is
// 17 ms, about 58.
constexpr int kFrameMs = 1000 / 60 + 1;  // at most 60 presents a second

// Works for the ranges below because SDL's codes and the Key values are each taken to run in the
// same order without gaps: SDLK_c is SDLK_a + 2, so it gives Key::A + 2. Reordering those Key runs
// would break the mapping silently. Key::None means there is no mapping, and handle_key then
// leaves the press to the text event.
keyboard::Key key_of(SDL_Keycode k)
{
    using keyboard::Key;
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::D0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    // SDL numbers keypad 0 after keypad 9, so it stands outside this range and has its own case
    // below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Key(int(Key::KP1) + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Esc;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_DELETE:
            return Key::Del;
        case SDLK_INSERT:
            return Key::Ins;
        case SDLK_PAGEUP:
            return Key::PgUp;
        case SDLK_PAGEDOWN:
            return Key::PgDn;
        case SDLK_KP_0:
            return Key::KP0;
        case SDLK_KP_PERIOD:
            return Key::KPPeriod;
        case SDLK_KP_ENTER:
            return Key::KPEnter;
        case SDLK_KP_PLUS:
            return Key::KPPlus;
        case SDLK_KP_MINUS:
            return Key::KPMinus;
        case SDLK_KP_MULTIPLY:
            return Key::KPMultiply;
        case SDLK_KP_DIVIDE:
            return Key::KPDivide;
        default:
            return Key::None;
    }
}

// The largest whole scale at which the window fits the display's usable area, with room for the
// window's frame; 1 when even that does not fit.
int largest_fitting_scale()
{
    // Height kept free for the title bar and borders, in the units of the usable bounds.
    constexpr int kFrame = 40;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    // A usable area of 1920x1040 gives min(1920 / 640, 1000 / 480) = min(3, 2) = 2.
    return std::max(1, std::min(usable.w / video::kWidth, (usable.h - kFrame) / video::kHeight));
}

// Without a graphics card OpenGL is Mesa's software rasteriser, about 100 MB and a thread per
// core for this picture; SDL's software renderer draws it into shared memory with the X server.
// A renderer the user names (SDL_RENDER_DRIVER) is left alone.
void prefer_software_without_a_card(SDL_Window* window)
{
    // SDL_GetHint also sees the environment variable of that name. The window must exist by now,
    // because the card check asks its display, and the renderer must not, because SDL reads the
    // hint while creating it.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) || desktop::has_graphics_card(window)) return;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Else SDL would show the software renderer's picture through OpenGL after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// SDL falls back to drivers that show nothing when there is no display; those count only when
// asked for by name.
bool on_a_display()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string_view name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    // The whole value is compared, so a driver list in the variable does not count as asking by
    // name.
    return wanted && name == wanted;
}

// Numbers the buttons left 0, right 1, middle 2, whereas SDL puts the middle one before the right.
// Other buttons give -1.
int button_of(uint8_t sdl_button)
{
    switch (sdl_button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Keeps the position on the 640x480 screen: in full screen the pointer can stand on the black
// bars, so an x of -5 becomes 0 and one of 700 becomes 639.
void move_pointer(int x, int y)
{
    mouse::host_motion(std::clamp(x, 0, video::kWidth - 1), std::clamp(y, 0, video::kHeight - 1));
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::open(const SdlOptions& options, std::string& error)
{
    // Read when a texture is created, so it has to be set before that.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Ctrl+C on the terminal and SIGTERM end the process as usual; only the window's close
    // button goes through the program's exit confirmation.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // From here each failing return destroys host, which undoes just the steps already taken.
    std::unique_ptr<SdlHost> host(new SdlHost());
    auto failed = [&error](std::string_view why) {
        // The reason is copied before host goes, since the SDL calls made while destroying it may
        // change SDL's error text.
        error = std::string("cannot open a window: ") + std::string(why);
        return nullptr;
    };
    if (!desktop::start_video()) return failed(SDL_GetError());
    // Set only after SDL has started, so that a failed start is not followed by SDL_Quit.
    host->session_.started = true;
    if (!on_a_display()) return failed("no display (is DISPLAY or WAYLAND_DISPLAY set?)");
    const int fits = largest_fitting_scale();
    // A scale of 0 or less means 2, and the display has the last word: asking for 4 where 3 fits
    // gives 3.
    const int scale = std::min(options.scale > 0 ? options.scale : 2, fits);
    host->scale_ = scale;
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The deleter is assigned together with the pointer; the members start with a null one, which
    // is harmless only while they hold no pointer.
    host->window_ = {SDL_CreateWindow("Kalvera", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      video::kWidth * scale, video::kHeight * scale, flags),
                     SDL_DestroyWindow};
    if (!host->window_.get()) return failed(SDL_GetError());
    prefer_software_without_a_card(host->window_.get());
    host->renderer_ = {SDL_CreateRenderer(host->window_.get(), -1, 0), SDL_DestroyRenderer};
    if (!host->renderer_.get()) return failed(SDL_GetError());
    SDL_RendererInfo info{};
    // A null name must not be assigned to a std::string.
    if (SDL_GetRendererInfo(host->renderer_.get(), &info) == 0 && info.name)
        host->renderer_name_ = info.name;
    host->texture_ = {SDL_CreateTexture(host->renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, video::kWidth, video::kHeight),
                      SDL_DestroyTexture};
    if (!host->texture_) return failed(SDL_GetError());
    // From here SDL also reports mouse positions in 640x480 coordinates, whatever the window's
    // size, which move_pointer relies on.
    SDL_RenderSetLogicalSize(host->renderer_.get(), video::kWidth, video::kHeight);
    SDL_RenderSetIntegerScale(host->renderer_.get(), SDL_TRUE);
    // Below this size not even a whole scale of 1 would fit.
    SDL_SetWindowMinimumSize(host->window_.get(), video::kWidth, video::kHeight);
    // The program draws its own pointer.
    SDL_ShowCursor(SDL_DISABLE);
    // Without this no SDL_TEXTINPUT events come, and handle_key leaves the printable characters to
    // them.
    SDL_StartTextInput();
    // Sized once, 307200 entries: present copies into this buffer without growing it.
    host->indices_.resize(size_t(video::kWidth) * video::kHeight);
    host->pixels_.resize(host->indices_.size());
    if (options.fullscreen) host->set_full_screen(true);
    return host;
}

// Members go in reverse order of declaration: texture, renderer, window and last the session,
// which shuts SDL down. Moving session_ below them in the class would quit SDL first.
SdlHost::~SdlHost() = default;

SdlHost::Session::~Session()
{
    if (started) SDL_Quit();
}

uint64_t SdlHost::now_ms()
{
    return SDL_GetTicks64();
}

// Presents before waiting, so that what the program has just drawn is visible while it waits, and
// again after, for what the events changed. It may return before the timeout, when an event comes
// or a held-back present falls due.
void SdlHost::poll(int timeout_ms)
{
    present();
    // The test run compares the page's start-up with this one.
    if (startup_.waiting(timeout_ms, double(now_ms())) && std::getenv("KALVERA_STARTUP_REPORT"))
        std::fprintf(stderr, "kalvera: start-up %.1f ms, delays apart (%.1f ms of delays)\n",
                     startup_.startup_ms(), startup_.delays_ms);
    // A negative timeout means no waiting here, though the start-up figures were given the value
    // as it came.
    pump(std::max(timeout_ms, 0));
    present();
}

// Keeps taking events and presenting until the time is up, so the window stays alive during a
// pause. Unlike poll it does not return early: each pump may end sooner, and the loop waits again
// for the rest.
void SdlHost::delay(int ms)
{
    present();
    const uint64_t start = now_ms();
    const uint64_t until = start + uint64_t(std::max(ms, 0));
    for (uint64_t now = now_ms(); now < until; now = now_ms()) {
        pump(int(until - now));
        present();
    }
    // Reports the time really spent, which can exceed ms when handling events or drawing takes
    // long.
    startup_.delay_passed(double(now_ms() - start));
}

void SdlHost::pump(int wait_ms)
{
    SDL_Event e;
    // A present held back by the frame rate must not wait for the next event.
    const int due = present_due_ms();
    // With 50 ms to wait and a present due in 9, the wait is 9. A present due at once still gives
    // 1, so the wait does not turn into a bare poll.
    if (due >= 0) wait_ms = std::min(wait_ms, std::max(due, 1));
    // Waiting pumps the desktop's events itself; what else is queued then comes without
    // asking the display again.
    const bool got = wait_ms > 0 ? SDL_WaitEventTimeout(&e, wait_ms) : SDL_PollEvent(&e);
    if (!got) return;
    handle(e);
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e);
}

void SdlHost::handle(const SDL_Event& e)
{
    switch (e.type) {
        case SDL_QUIT:
            request_close();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    request_close();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    set_keyboard_grab(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    set_keyboard_grab(false);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Drawing is needed although no change counter moved, because the window's own
                    // contents may be lost.
                    exposed_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
            move_pointer(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The event carries its own position, so the pointer is put there before the button is
            // reported.
            move_pointer(e.button.x, e.button.y);
            mouse::host_button(button_of(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_KEYDOWN:
            handle_key(e);
            break;
        case SDL_TEXTINPUT:
            handle_text(e.text.text);
            break;
        default:
            break;
    }
}

// Decides whether a press is passed on here or left to the text event that follows it. drop_text_
// is cleared first, so a press that is not handled here lets its text through.
void SdlHost::handle_key(const SDL_Event& e)
{
    const SDL_Keysym& k = e.key.keysym;
    const Uint16 mods = k.mod;
    drop_text_ = false;
    if ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (mods & KMOD_ALT)) {
        // Holding the keys down repeats the press; only the first one switches, or the window
        // would flicker between the two states.
        if (!e.key.repeat) set_full_screen(!full_screen());
        drop_text_ = true;
        return;
    }
    keyboard::HostKey key;
    key.key = key_of(k.sym);
    key.shift = mods & KMOD_SHIFT;
    key.ctrl = mods & KMOD_CTRL;
    // AltGr (the mode switch) types characters; it is not the PC's Alt.
    key.alt = (mods & KMOD_ALT) && !(mods & KMOD_MODE);
    key.num_lock = mods & KMOD_NUM;
    // Returns with drop_text_ still false: handle_text delivers the character, as the keyboard
    // layout makes it.
    if (key.key == keyboard::Key::None || keyboard::comes_as_text(key)) return;
    if (const auto code = keyboard::map_key(key)) keyboard::host_key(*code);
    // Set even when map_key gave no code, so such a press does not come through as text instead.
    drop_text_ = true;
}

void SdlHost::handle_text(const char* utf8)
{
    if (drop_text_) return;
    for (char32_t c : textscreen::decode_utf8(utf8))
        if (const auto code = keyboard::map_char(c)) keyboard::host_key(*code);
}

// Compares the counters with those of the last present. The shown ones start at the largest value,
// so the first comparison normally differs.
bool SdlHost::changed() const
{
    return exposed_ || video::vga.changes != shown_vga_changes_ ||
           mouse::driver.changes != shown_mouse_changes_;
}

// With the last present at 1000 ms, a change at 1005 answers 12 and one at 1017 answers 0.
int SdlHost::present_due_ms()
{
    if (!window_shown_ || !changed()) return -1;
    const uint64_t since = now_ms() - last_present_ms_;
    return since >= uint64_t(kFrameMs) ? 0 : int(uint64_t(kFrameMs) - since);
}

void SdlHost::present()
{
    // The window follows the program between graphics and text mode.
    if (video::vga.graphics != last_graphics_) {
        last_graphics_ = video::vga.graphics;
        show_window(last_graphics_);
    }
    // Leaves both when nothing is owed (-1) and when it is too early; in the second case the
    // counters stay unequal, so a later call draws it.
    if (present_due_ms() != 0) return;
    // The pointer is drawn into this copy, so the program's own screen never contains it.
    std::copy(video::vga.screen.pixels.begin(), video::vga.screen.pixels.end(), indices_.begin());
    mouse::compose_cursor(indices_);
    video::to_rgba(indices_, pixels_);
    // The pitch is in bytes: 640 pixels of 4 bytes, 2560 a row.
    SDL_UpdateTexture(texture_.get(), nullptr, pixels_.data(),
                      video::kWidth * int(sizeof(uint32_t)));
    // Black fills the bars around the scaled picture.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
    shown_vga_changes_ = video::vga.changes;
    shown_mouse_changes_ = mouse::driver.changes;
    exposed_ = false;
    last_present_ms_ = now_ms();
}

// Does nothing without the focus, so the desktop's pointer is not pulled away from another window.
void SdlHost::warp_mouse(int x, int y)
{
    if (!window_shown_ || !has_focus_) return;
    int wx = 0, wy = 0;
    // Aims at the pixel's middle, so rounding does not land on its neighbour: at scale 2 without
    // bars, x 10 goes to 21, within its columns 20 and 21.
    SDL_RenderLogicalToWindow(renderer_.get(), float(x) + 0.5f, float(y) + 0.5f, &wx, &wy);
    SDL_WarpMouseInWindow(window_.get(), wx, wy);
}

void SdlHost::set_text_mode(bool text)
{
    // Recorded so that present does not take this for a new change and switch the window a second
    // time.
    last_graphics_ = !text;
    show_window(!text);
}

void SdlHost::show_window(bool shown)
{
    if (shown == window_shown_) return;
    window_shown_ = shown;
    if (shown) {
        SDL_ShowWindow(window_.get());
        SDL_RaiseWindow(window_.get());
        exposed_ = true;
    } else {
        // Gives the keyboard back before the window vanishes. Showing it does not grab again; the
        // focus event does that.
        set_keyboard_grab(false);
        SDL_HideWindow(window_.get());
    }
}

bool SdlHost::full_screen() const
{
    return own_full_screen_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlHost::set_full_screen(bool full)
{
    SDL_Window* w = window_.get();
    if (full == full_screen()) return;
    if (full) {
        // Saved before anything changes, as the way back for both kinds of full screen.
        SDL_GetWindowPosition(w, &windowed_x_, &windowed_y_);
        SDL_GetWindowSize(w, &windowed_w_, &windowed_h_);
        // Remembered, so that leaving undoes the method used on entering even if a window manager
        // has started or died since.
        own_full_screen_ = !desktop::manages_full_screen(w);
        if (own_full_screen_) {
            // A bare X server: nobody would act on the request, so the window covers the display.
            SDL_Rect display{};
            // The display index is negative on failure; the first display is taken then.
            SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(w), 0), &display);
            SDL_SetWindowBordered(w, SDL_FALSE);
            SDL_SetWindowPosition(w, display.x, display.y);
            SDL_SetWindowSize(w, display.w, display.h);
            SDL_RaiseWindow(w);
        } else {
            SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    } else if (own_full_screen_) {
        own_full_screen_ = false;
        SDL_SetWindowSize(w, windowed_w_, windowed_h_);
        SDL_SetWindowPosition(w, windowed_x_, windowed_y_);
        SDL_SetWindowBordered(w, SDL_TRUE);
    } else {
        SDL_SetWindowFullscreen(w, 0);
        SDL_SetWindowSize(w, windowed_w_, windowed_h_);
    }
    exposed_ = true;
}

// has_focus_ changes with the grab, and warp_mouse goes by it, so a hidden window counts as
// unfocused too.
void SdlHost::set_keyboard_grab(bool grab)
{
    has_focus_ = grab;
    SDL_SetWindowKeyboardGrab(window_.get(), grab ? SDL_TRUE : SDL_FALSE);
}

}  // namespace platform
