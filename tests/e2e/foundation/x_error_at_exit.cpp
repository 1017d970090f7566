// SDL's video started as the SDL host starts it, a window made and gone, then a request that the
// X server refuses, answered only as SDL closes the display: the error is written on stderr and
// the process ends with status 0 (Xlib's own handler would end it with 1).
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "platform/sdl_host/desktop.h"

int main()
{
    if (!platform::desktop::start_video()) {
        std::fprintf(stderr, "x_error_at_exit: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("x_error_at_exit", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        std::fprintf(stderr, "x_error_at_exit: no X11 window\n");
        return 2;
    }
    Display* display = info.info.x11.display;
    const Window gone = info.info.x11.window;
    SDL_DestroyWindow(window);
    XMapWindow(display, gone);  // not sent until SDL closes the display
    SDL_Quit();
    return 0;
}
