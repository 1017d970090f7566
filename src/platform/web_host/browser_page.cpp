#include "platform/web_host/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string_view>

#include "platform/video/video.h"

// The page's half, in page/library.js.
extern "C" {
void kalvera_page_wait(int ms);
void kalvera_page_wake();
// The rectangle at left, top, width x height of the 640x480 RGBA screen at rgba.
void kalvera_page_put_rect(const uint8_t* rgba, int left, int top, int width, int height);
void kalvera_page_show_graphics(int graphics);
void kalvera_page_sync_files();
int kalvera_page_files_ready();
void kalvera_page_offer_download(const char* path);
// Left, top, width and height of the canvas in CSS pixels.
void kalvera_page_canvas_box(double* box);
void kalvera_page_ended(int status);
}

namespace platform {

namespace {

constexpr const char* kCanvas = "#screen";
constexpr const char* kStage = "#stage";

WebHost* connected = nullptr;  // not owned

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
};

Box canvas_box()
{
    double b[4] = {0, 0, 0, 0};
    kalvera_page_canvas_box(b);
    return {b[0], b[1], b[2], b[3]};
}

// The canvas at the largest whole scale the stage has room for, in device pixels.
void fit_canvas()
{
    double width = 0, height = 0;
    if (emscripten_get_element_css_size(kStage, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    const double ratio = emscripten_get_device_pixel_ratio();
    const int scale = whole_scale(width, height, ratio);
    emscripten_set_element_css_size(kCanvas, video::kWidth * scale / ratio,
                                    video::kHeight * scale / ratio);
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void*)
{
    if (!connected) return EM_FALSE;
    const Box box = canvas_box();
    const double x = e->clientX - box.left, y = e->clientY - box.top;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        connected->pointer_moved(x, y, box.width, box.height);
    else
        connected->pointer_button(e->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, x, y, box.width,
                                  box.height);
    kalvera_page_wake();
    // A press on the canvas selects nothing and moves no focus.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL on_key(int, const EmscriptenKeyboardEvent* e, void*)
{
    if (!connected) return EM_FALSE;
    DomKey key;
    key.code = std::string_view(e->code);
    key.key = std::string_view(e->key);
    key.shift = e->shiftKey;
    key.ctrl = e->ctrlKey;
    key.alt = e->altKey;
    key.meta = e->metaKey;
    const bool keep = connected->key_down(key);
    kalvera_page_wake();
    return keep;
}

EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void*)
{
    if (connected) connected->focus_lost();
    kalvera_page_wake();
    return EM_FALSE;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void*)
{
    fit_canvas();
    return EM_FALSE;
}

}  // namespace

BrowserPage::BrowserPage() = default;

double BrowserPage::now_ms()
{
    return emscripten_get_now();
}

void BrowserPage::wait(int ms)
{
    kalvera_page_wait(ms);
}

void BrowserPage::put_rect(std::span<const uint8_t> rgba, ScreenRect r)
{
    kalvera_page_put_rect(rgba.data(), r.left, r.top, r.width, r.height);
}

void BrowserPage::show_graphics(bool graphics)
{
    kalvera_page_show_graphics(graphics ? 1 : 0);
    if (graphics) fit_canvas();
}

void BrowserPage::sync_files()
{
    kalvera_page_sync_files();
}

bool BrowserPage::files_ready()
{
    return kalvera_page_files_ready() != 0;
}

void BrowserPage::offer_download(const std::string& path)
{
    kalvera_page_offer_download(path.c_str());
}

void BrowserPage::toggle_full_screen()
{
    EmscriptenFullscreenChangeEvent now{};
    if (emscripten_get_fullscreen_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.isFullscreen)
        emscripten_exit_fullscreen();
    else
        emscripten_request_fullscreen(kStage, EM_TRUE);  // at the key's event, if not now
}

void connect_page(WebHost& host)
{
    connected = &host;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    // Presses start on the canvas; moves and releases are heard on the whole window, so the
    // pointer stays captured while a button is held.
    emscripten_set_mousedown_callback(kCanvas, nullptr, false, on_mouse);
    emscripten_set_mouseup_callback(window, nullptr, false, on_mouse);
    emscripten_set_mousemove_callback(window, nullptr, false, on_mouse);
    emscripten_set_keydown_callback(window, nullptr, false, on_key);
    emscripten_set_blur_callback(window, nullptr, false, on_blur);
    emscripten_set_resize_callback(window, nullptr, false, on_resize);
    fit_canvas();
}

void page_program_ended(int status)
{
    connected = nullptr;
    kalvera_page_ended(status);
}

}  // namespace platform

// The test run's reading of the host (see WebHost::Figures), by number.
extern "C" EMSCRIPTEN_KEEPALIVE double kalvera_page_figure(int n)
{
    if (!platform::connected) return -1;
    const platform::WebHost::Figures f = platform::connected->figures();
    switch (n) {
        case 0:
            return f.program_start_ms;
        case 1:
            return f.startup.main_window_ms;
        case 2:
            return f.startup.delays_ms;
        case 3:
            return f.last_busy_ms;
        case 4:
            return double(f.presents);
        case 5:
            return double(f.events_received);
        case 6:
            return double(f.events_taken);
        case 7:
            return double(f.syncs_asked);
        case 8:
            return f.settled ? 1 : 0;
        case 9:
            return f.last_command_ms;
        case 10:
            return f.last_command_window;
        default:
            return -1;
    }
}
