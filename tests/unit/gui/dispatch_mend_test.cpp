#include "harness.h"

namespace gui_test {
namespace {

using namespace GraphWin;
namespace K = keyboard::Special_Keys;

// What the command routine does when a given command arrives.
struct Reaction {
    std::string on;
    void (*act)() = nullptr;
};
inline Reaction reaction;

void record_and_react(std::string_view name, uint16_t window)
{
    record(name, window);
    if (reaction.act && name == reaction.on) reaction.act();
}

class DispatchMend : public Toolkit {
protected:
    // Window 2 from (100, 100) to (400, 300): two text buttons, a check box and a text field,
    // all under the point (135, 150); window 3 built but not shown.
    void build()
    {
        Toolkit::SetUp();
        host.events.clear();
        gw.Procedura_richiamata = record_and_react;
        Costruisci_Win(2, 100, 100, 400, 300, 100, 80, true, false, true, "w2", 1, "Two", Centro);
        Costruisci_Tasto(20, 40, 120, 60, Con_Testo, 0, 0, 2, 3, 2, 1, "go", "Go", Centro, "");
        Costruisci_Tasto(25, 42, 125, 62, Con_Testo, 0, 0, 2, 3, 2, 2, "go2", "Go2", Centro, "");
        Costruisci_Scelta(30, 45, 45, 58, 0, 15, false, 2, 1, "tick", "Tick", Destra);
        Costruisci_Lettore(20, 42, 120, 0, 15, false, 2, 1, "field", "", "", Sinistra, "");
        Costruisci_Win(3, 420, 10, 600, 90, 0, 0, false, false, true, "w3", 0, "Three", Centro);
        WinA(2);
        commands.clear();
    }
};

TEST_F(DispatchMend, EveryControlUnderThePointActsWhileItsWindowStaysActive)
{
    struct Case {
        const char* name;
        Reaction reaction;
        std::vector<std::string> delivered;
    };
    const auto raise3 = [] { WinA(3); };
    const auto close2 = [] { Close_Win(2); };
    for (const auto& c : {
             Case{"nothing changes", {}, {"go", "go2", "tick", "field"}},
             Case{"the first button raises another window", {"go", raise3}, {"go", "w3"}},
             Case{"the check box raises another window",
                  {"tick", raise3},
                  {"go", "go2", "tick", "w3"}},
             Case{"the check box closes the window", {"tick", close2}, {"go", "go2", "tick"}},
         }) {
        build();
        reaction = c.reaction;
        then_release();
        then_idle(2);         // the second button's first reading, the editor's first blink
        then_key(K::Return);  // for the field, when it is edited
        press(135, 150);
        reaction = {};
        std::vector<std::string> got;
        for (auto& [name, window] : commands) got.push_back(name);
        EXPECT_EQ(got, c.delivered) << c.name;
    }
}

}  // namespace
}  // namespace gui_test
