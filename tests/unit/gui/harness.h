#pragma once
// A host for driving the toolkit directly: every poll, and every delay of a millisecond or more,
// takes the next queued event; a modal loop that waits with nothing queued ends the test.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "gui/stemouse.h"
#include "platform/bgi/bgi.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/video/video.h"

namespace gui_test {

struct Exhausted {};

class TestHost final : public platform::Host {
public:
    std::deque<std::function<void()>> events;
    uint64_t clock = 0;
    std::vector<int> delays;  // every delay asked for, in order

    void poll(int) override
    {
        ++clock;
        if (take()) return;
        if (++idle_ > 2000) throw Exhausted{};
    }
    uint64_t now_ms() override { return clock; }
    void delay(int ms) override
    {
        delays.push_back(ms);
        clock += uint64_t(std::max(ms, 0));
        if (ms <= 0 || take()) return;
        if (++idle_ > 20000) throw Exhausted{};
    }

private:
    bool take()
    {
        if (events.empty()) return false;
        idle_ = 0;
        auto e = std::move(events.front());
        events.pop_front();
        e();
        return true;
    }
    int idle_ = 0;
};

using Log = std::vector<std::pair<std::string, uint16_t>>;
inline Log commands;
inline void record(std::string_view name, uint16_t window)
{
    commands.emplace_back(std::string(name), window);
}

class Toolkit : public ::testing::Test {
protected:
    TestHost host;

    void SetUp() override
    {
        platform::set_host(host);
        video::vga = {};
        bgi::graph = {};
        mouse::driver = {};
        keyboard::keys = {};
        int driver = bgi::VGA, mode = bgi::VGAHi;
        bgi::InitGraph(driver, mode);
        Graph2::g2 = {};
        Graph2::SetG2Vars();
        SteMouse::sm = {};
        GraphWin::Reset();
        GraphWin::Modify_Graphwin_Delay(10, 0, 0);
        GraphWin::gw.Procedura_richiamata = record;
        commands.clear();
        mouse::reset();
        mouse::show();
    }
    void TearDown() override { platform::reset_host(); }

    static int pixel(int x, int y) { return video::vga.screen.at(x, y); }

    // Queued events.
    void then_move(int x, int y)
    {
        host.events.push_back([=] { mouse::host_motion(x, y); });
    }
    void then_release(int button = 0)
    {
        host.events.push_back([=] { mouse::host_button(button, false); });
    }
    void then(std::function<void()> f) { host.events.push_back(std::move(f)); }
    void then_idle(int n)
    {
        for (int i = 0; i < n; ++i) host.events.push_back([] {});
    }
    static void key(uint16_t code) { keyboard::host_key(code); }
    // A key that arrives later, while a modal loop waits.
    void then_key(uint16_t code)
    {
        host.events.push_back([=] { keyboard::host_key(code); });
    }

    // A press handed to the toolkit as the main loop does, the button held until a queued release.
    static void press(int x, int y, int button = 1)
    {
        mouse::host_motion(x, y);
        mouse::host_button(button == 1 ? 0 : 1, true);
        GraphWin::Control(uint16_t(x), uint16_t(y), int16_t(button));
    }
    // A press released before the toolkit first reads the mouse.
    void click(int x, int y)
    {
        then_release();
        press(x, y);
    }

    static int count(const std::string& name)
    {
        int n = 0;
        for (auto& c : commands) n += c.first == name;
        return n;
    }
};

}  // namespace gui_test
