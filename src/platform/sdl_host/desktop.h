#pragma once
// What the desktop under the real window offers, where SDL does not say: whether anything takes
// a window full screen when asked, and whether a graphics card can draw the picture. On X11 the
// X server is asked directly.
struct SDL_Window;

namespace platform::desktop {

// True when a full-screen request is carried out: by the compositor (any display but X11), or on
// X11 by a running window manager that supports the full-screen state (EWMH). On a bare X server
// nobody would act on it, and the window must cover its display itself.
bool manages_full_screen(SDL_Window* window);

// True when a graphics card may draw for the process: a GPU device it can open and, on X11, a
// server that lets clients render directly (DRI3, DRI2 or NVIDIA's GLX). Without one, OpenGL is
// a software rasteriser.
bool has_graphics_card(SDL_Window* window);

// Starts SDL's video (false: SDL_GetError says why). Xlib's own handler ends the process on any
// protocol error, even a late one about a window that is gone; from here on such an error is
// written on stderr and the program goes on (a lost connection to the X server still ends it).
// That holds while SDL closes the display too, when the errors of its last requests come.
bool start_video();

}  // namespace platform::desktop
