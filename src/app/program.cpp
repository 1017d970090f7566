#include "app/program.h"

#include "platform/bgi/bgi.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"

// The foundation's program: the desktop in colour 9 until the window is closed.
int run_program(platform::Host& host)
{
    platform::set_host(host);
    int driver = bgi::Detect, mode = 0;
    bgi::InitGraph(driver, mode);
    bgi::SetFillStyle(bgi::SolidFill, bgi::LightBlue);
    bgi::Bar(0, 0, bgi::GetMaxX(), bgi::GetMaxY());
    mouse::reset();
    mouse::show();
    while (!host.close_requested()) {
        host.poll(100);
        keyboard::flush();
    }
    host.clear_close_request();
    return 0;
}
