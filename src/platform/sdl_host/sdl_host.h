#pragma once
// The real window: the 640x480 screen scaled by a whole factor (4:3 kept, nearest neighbour),
// our own pointer drawn over it, mouse and keyboard from the desktop. Alt+Enter switches full
// screen, where the picture is letterboxed at the largest whole scale that fits; closing the
// window asks the program to exit. The keyboard is grabbed while the window has the focus, so
// Alt+F1..Alt+F7 reach the program rather than the desktop. Without a graphics card the picture
// is drawn by SDL's software renderer, not by OpenGL in software.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

struct SdlOptions {
    int scale = 0;  // 0: 2 when the display has room for it, else 1; cut to what the display fits
    bool fullscreen = false;
};

class SdlHost final : public Host {
public:
    // Opens the window (hidden until the program enters the graphics mode). Answers nothing,
    // and the reason in error, when there is no display or SDL fails.
    static std::unique_ptr<SdlHost> open(const SdlOptions& options, std::string& error);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    void poll(int timeout_ms) override;
    uint64_t now_ms() override;
    void delay(int ms) override;
    void present() override;
    void warp_mouse(int x, int y) override;
    void set_text_mode(bool text) override;

    // The window's scale: the one asked for, or the largest the display fits when that is less.
    int scale() const { return scale_; }
    // The renderer SDL draws with ("software", "opengl", ...).
    const std::string& renderer_name() const { return renderer_name_; }

private:
    SdlHost() = default;
    // Takes every waiting event; when there was none, waits up to wait_ms for one.
    void pump(int wait_ms);
    void handle(const SDL_Event& e);
    void handle_key(const SDL_Event& e);
    void handle_text(const char* utf8);
    void show_window(bool shown);
    void set_keyboard_grab(bool grab);
    bool full_screen() const;
    // Full screen by the desktop when it does that, else by covering the display ourselves;
    // leaving it brings the window back at its old place and size.
    void set_full_screen(bool full);
    // Milliseconds until a present that is owed may happen (0: now; -1: none owed).
    int present_due_ms();
    bool changed() const;

    // SDL itself, shut down after everything made with it.
    struct Session {
        Session() = default;
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        ~Session();
        bool started = false;
    };
    Session session_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_{nullptr, nullptr};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_{nullptr, nullptr};
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture_{nullptr, nullptr};
    std::vector<uint8_t> indices_;
    std::vector<uint32_t> pixels_;
    uint64_t shown_vga_changes_ = ~uint64_t{0};
    uint64_t shown_mouse_changes_ = ~uint64_t{0};
    uint64_t last_present_ms_ = 0;
    int scale_ = 1;
    std::string renderer_name_;
    bool own_full_screen_ = false;  // the window covers its display by our own doing
    int windowed_x_ = 0, windowed_y_ = 0, windowed_w_ = 0, windowed_h_ = 0;
    bool exposed_ = true;  // the window needs drawing whatever changed
    bool window_shown_ = false;
    bool last_graphics_ = false;
    bool has_focus_ = false;
    // After a key mapped from its press, the desktop's text for that press is dropped.
    bool drop_text_ = false;
    StartupFigures startup_;
};

}  // namespace platform
