#pragma once
// A fresh program state with the whole catalogue built, drawing into the framebuffer with no
// delays, and every command going to the dispatcher.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/host.h"

#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "plot/state.h"
#include "windows/catalogue.h"
#include "windows/scelta.h"

struct ProgramState {
    std::vector<std::pair<std::string, uint16_t>> commands;
};
inline ProgramState program;

inline void deliver(std::string_view command, uint16_t window)
{
    program.commands.emplace_back(command, window);
    Scelta::Bingo_Bongo_Generale(command, window);
}

// Plays the user's actions, one at each poll (or delay of a modal loop), on a clock of its own.
class ScriptedHost final : public platform::Host {
public:
    std::deque<std::function<void()>> actions;
    std::vector<std::string> downloads;  // files offered to the user
    void poll(int) override { step(); }
    void offer_download(const std::string& path) override { downloads.push_back(path); }
    uint64_t now_ms() override { return clock_ms; }
    void delay(int ms) override
    {
        clock_ms += uint64_t(std::max(ms, 0));
        if (ms > 0) step();
    }

private:
    void step()
    {
        ++clock_ms;
        if (actions.empty()) return;
        auto action = std::move(actions.front());
        actions.pop_front();
        action();
    }
    uint64_t clock_ms = 0;
};

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = {};
        host.actions.clear();
        host.downloads.clear();
        platform::set_host(host);
        mouse::driver = {};
        Math::plot = {};
        Scelta::sc = {};
        GraphWin::Reset();
        keyboard::flush();
        int driver = bgi::Detect, mode = 0;
        bgi::InitGraph(driver, mode);
        GraphWin::Modify_Graphwin_Delay(0, 0, 0);
        GraphWin::gw.Procedura_richiamata = deliver;
        Finestre::Crea_Catalogo("Kalvera Help");
    }
    void TearDown() override
    {
        keyboard::flush();
        platform::reset_host();
    }

    // The user presses the left button at (x, y) and lets it go at the next reading.
    void click(int x, int y)
    {
        host.actions.push_back([x, y] {
            mouse::host_motion(x, y);
            mouse::host_button(0, true);
        });
        host.actions.push_back([] { mouse::host_button(0, false); });
    }

    ScriptedHost host;

    static bool open(uint16_t n)
    {
        const auto* w = GraphWin::Cerca_Finestra(n);
        return w && w->Presente;
    }
    static void type(std::string_view text)
    {
        for (unsigned char c : text) keyboard::host_key(uint16_t(c));
    }
};
