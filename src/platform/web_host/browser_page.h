#pragma once
// The real page: Emscripten's HTML5 events, a 2D canvas, the browser's storage and downloads
// (the JavaScript half is page/library.js). Only the browser build has it.
#include "platform/web_host/web_host.h"

namespace platform {

class BrowserPage final : public Page {
public:
    BrowserPage();
    double now_ms() override;
    void wait(int ms) override;
    void put_rect(std::span<const uint8_t> rgba, ScreenRect r) override;
    void show_graphics(bool graphics) override;
    void sync_files() override;
    bool files_ready() override;
    void offer_download(const std::string& path) override;
    void toggle_full_screen() override;
};

// Hands the page's mouse, key, focus and resize events to host from now on, and fits the
// canvas to the page. The host must outlive the page's events (the program's whole run).
void connect_page(WebHost& host);
// The program has ended with status: the page says so to whoever asks (Kalvera.exitStatus).
void page_program_ended(int status);

}  // namespace platform
