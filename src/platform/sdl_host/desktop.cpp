#include "platform/sdl_host/desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform::desktop {

namespace {

// The X display of the window, or nothing when SDL draws elsewhere (Wayland).
Display* x_display(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

struct XFreer {
    void operator()(unsigned char* data) const { XFree(data); }
};
using XData = std::unique_ptr<unsigned char, XFreer>;

// A property may name a window that is gone (a window manager that died): the error that asking
// it raises is caught here rather than ending the process.
bool g_x_error = false;
int note_x_error(Display*, XErrorEvent*)
{
    g_x_error = true;
    return 0;
}

// The values of a 32-bit property of `owner` of the given type, as many as it holds up to max.
std::unique_ptr<unsigned long[]> long_property(Display* d, Window owner, const char* name,
                                               Atom type, long max, unsigned long& count)
{
    count = 0;
    Atom got_type = None;
    int format = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    g_x_error = false;
    XSync(d, False);
    auto* previous = XSetErrorHandler(note_x_error);
    const int status = XGetWindowProperty(d, owner, XInternAtom(d, name, False), 0, max, False,
                                          type, &got_type, &format, &count, &after, &raw);
    XSync(d, False);
    XSetErrorHandler(previous);
    const XData data(raw);
    if (status != Success || g_x_error || !data || got_type != type || format != 32) {
        count = 0;
        return nullptr;
    }
    // Xlib hands 32-bit items as longs.
    auto values = std::make_unique<unsigned long[]>(count);
    const auto* items = reinterpret_cast<const unsigned long*>(data.get());
    for (unsigned long i = 0; i < count; ++i) values[i] = items[i];
    return values;
}

int report_x_error(Display* d, XErrorEvent* e)
{
    char text[128] = "";
    XGetErrorText(d, e->error_code, text, sizeof text);
    std::fprintf(stderr, "kalvera: X error %s (request %d), ignored\n", text, int(e->request_code));
    return 0;
}

// A window manager's check window names itself; a stale property names a window that is gone.
bool window_manager_runs(Display* d)
{
    unsigned long n = 0;
    const auto root =
        long_property(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1, n);
    if (n != 1) return false;
    const auto self =
        long_property(d, Window(root[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1, n);
    return n == 1 && self[0] == root[0];
}

bool supports_full_screen(Display* d)
{
    unsigned long n = 0;
    const auto atoms = long_property(d, DefaultRootWindow(d), "_NET_SUPPORTED", XA_ATOM, 4096, n);
    const Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    for (unsigned long i = 0; i < n; ++i)
        if (Atom(atoms[i]) == full) return true;
    return false;
}

bool can_open(const char* path)
{
    return ::access(path, R_OK | W_OK) == 0;
}

bool gpu_device_usable()
{
    if (can_open("/dev/nvidiactl")) return true;
    const std::unique_ptr<DIR, int (*)(DIR*)> dri(::opendir("/dev/dri"), ::closedir);
    if (!dri) return false;
    while (const dirent* e = ::readdir(dri.get())) {
        const std::string_view name = e->d_name;
        if (!name.starts_with("card") && !name.starts_with("renderD")) continue;
        const std::string path = std::string("/dev/dri/").append(name);
        if (can_open(path.c_str())) return true;
    }
    return false;
}

bool renders_directly(Display* d)
{
    int opcode = 0, event = 0, error = 0;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
        if (XQueryExtension(d, extension, &opcode, &event, &error)) return true;
    return false;
}

}  // namespace

bool manages_full_screen(SDL_Window* window)
{
    Display* d = x_display(window);
    return !d || (window_manager_runs(d) && supports_full_screen(d));
}

bool has_graphics_card(SDL_Window* window)
{
    if (!gpu_device_usable()) return false;
    Display* d = x_display(window);
    return !d || renders_directly(d);
}

bool start_video()
{
    // Before SDL starts, so that the handler it puts back as it closes the display is this one;
    // and again after, in place of SDL's own, which resets the screen's mode at the first error.
    XSetErrorHandler(report_x_error);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    XSetErrorHandler(report_x_error);
    return true;
}

}  // namespace platform::desktop
