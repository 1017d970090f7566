#include <string>
#include <vector>

#include "gui/task_info.h"
#include "harness.h"
#include "platform/dos/dos.h"

namespace gui_test {
namespace {

using namespace GraphWin;

class Task : public Toolkit {
protected:
    static void window(uint16_t n, std::string_view title = "")
    {
        Costruisci_Win(n, int16_t(10 + 20 * n), int16_t(10 + 20 * n), int16_t(300 + 20 * n),
                       int16_t(200 + 20 * n), 0, 0, false, false, true, "w" + std::to_string(n), 0,
                       title.empty() ? "Window " + std::to_string(n) : std::string(title), Centro);
    }
    static const Finestra& task() { return *Cerca_Finestra(Task_Window); }
};

TEST_F(Task, ItsSizeFollowsTheWindowsOnTheScreen)
{
    struct Case {
        int windows, width, height;
    };
    for (auto [windows, width, height] :
         {Case{1, 200, 22 + 105}, {2, 400, 22 + 105}, {3, 400, 44 + 105}}) {
        SetUp();
        for (int n = 1; n <= windows; ++n) {
            window(uint16_t(n));
            WinA(uint16_t(n));
        }
        Apri_Task_Window();
        EXPECT_EQ(task().X1 - task().X, width) << windows << " windows";
        EXPECT_EQ(task().Y1 - task().Y, height) << windows << " windows";
        EXPECT_EQ(task().Punta_Pulsante.size(), size_t(2 + windows)) << windows << " windows";
        EXPECT_TRUE(task().Attiva) << windows << " windows";
    }
}

TEST_F(Task, ChoosingAWindowRaisesItAndOpeningTwiceChangesNothing)
{
    window(1);
    window(2);
    WinA(1);
    WinA(2);
    Apri_Task_Window();
    const size_t buttons = task().Punta_Pulsante.size();
    Apri_Task_Window();
    EXPECT_EQ(task().Punta_Pulsante.size(), buttons);
    const Pulsante& first = *Cerca_Pulsante(Task_Window, 3);
    EXPECT_EQ(first.Numero_Procedura, "~Task_Window~1~");
    EXPECT_EQ(first.Nome_Pulsante, "Window 1");
    click(first._X + 5, first._Y + 5);
    EXPECT_FALSE(task().Presente);
    EXPECT_EQ(gw.Finestra_Attiva, Cerca_Finestra(1));
    EXPECT_TRUE(commands.size() >= 1 && commands.back().first == "w1");
    for (auto& c : commands) EXPECT_NE(c.first.front(), '~');
}

TEST_F(Task, TwoExclusiveWindowsAllowOnlyTheOneActiveBefore)
{
    for (uint16_t n : {1, 2, 3}) {
        Costruisci_Win(n, int16_t(10 * n), int16_t(10 * n), int16_t(200 + 10 * n),
                       int16_t(150 + 10 * n), 0, 0, false, n != 1, true, "w" + std::to_string(n), 0,
                       "W" + std::to_string(n), Centro);
        WinA(n);
    }
    Apri_Task_Window();
    Esegui_Comando("~Task_Window~1~", Task_Window);
    EXPECT_TRUE(task().Presente);
    Esegui_Comando("~Task_Window~3~", Task_Window);
    EXPECT_FALSE(task().Presente);
    EXPECT_EQ(gw.Finestra_Attiva, Cerca_Finestra(3));
}

TEST_F(Task, RebuildingFreesTheHotKeysOfItsButtons)
{
    window(1, "_Files");
    WinA(1);
    for (int i = 0; i < 3; ++i) {
        Apri_Task_Window();
        Close_Win(Task_Window);
    }
    EXPECT_EQ(task().Punta_Hot_Key.size(), 1u);
}

TEST_F(Task, TheInformationPanelIsDrawnWithTheWindow)
{
    window(1);
    WinA(1);
    key(keyboard::Special_Keys::AltF2);
    Controlla_Tasti();
    EXPECT_TRUE(task().Presente);
    EXPECT_EQ(pixel(task().X + 11, task().Y1 - 40), 0);   // the sunken bevel's left side
    EXPECT_EQ(pixel(task().X + 12, task().Y1 - 40), 15);  // the raised one inside it
}

TEST_F(Task, ARightPressInTheTitleWellOpensIt)
{
    window(1);
    WinA(1);
    then_release(1);
    press(60, 40, 2);
    EXPECT_TRUE(task().Presente);
}

// The free memory a fresh start reports: above the memory watch's 120000, so its first fall below
// 80000 warns, and short enough for the panel of a one-entry task window.
TEST_F(Task, TheMemoryLineFitsThePanelOfOneEntry)
{
    dos::sys = {};
    EXPECT_GT(dos::MaxAvail(), 120000u);
    window(1);
    WinA(1);
    Apri_Task_Window();
    const Finestra& t = task();
    ASSERT_EQ(t.X1 - t.X, 200);
    // The memory line's rows (black text), from the panel's white outer bevel to the frame.
    int outside = 0;
    for (int y = t.Y1 - 43; y <= t.Y1 - 36; ++y)
        for (int x = t.X1 - 11; x < t.X1 - 4; ++x) outside += pixel(x, y) == 0;
    EXPECT_EQ(outside, 0) << Righe_Informazioni(Leggi_Info_Task())[2];
}

TEST(Righe_Informazioni, NumbersWithoutLeadingZeros)
{
    Info_Task info;
    info.giorno_settimana = 2;
    info.giorno = 22, info.mese = 12, info.anno = 2026;
    info.ore = 9, info.minuti = 5, info.secondi = 7;
    info.memoria_libera = 123456;
    EXPECT_EQ(Righe_Informazioni(info),
              (std::array<std::string, 4>{"Tuesday, 22/12/2026", "Time: 9:5.7",
                                          "Memory: 123456 Byte", "Kalvera v.0.8b"}));
    info.giorno_settimana = 0;
    EXPECT_EQ(Righe_Informazioni(info)[0], "Sunday, 22/12/2026");
}

std::vector<std::string> calls;
void first_fn(std::string_view p)
{
    calls.push_back("first " + std::string(p));
    RemoveWinFunction(first_fn);
}
void second_fn(std::string_view p)
{
    calls.push_back("second " + std::string(p));
}

TEST_F(Task, APeriodicFunctionMayRemoveItself)
{
    calls.clear();
    AddWinFunction(first_fn, "a parameter longer than twenty");
    AddWinFunction(second_fn, "b");
    CallWinFunctions();
    CallWinFunctions();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first a parameter longer t", "second b", "second b"}));
    RemoveWinFunction(first_fn);  // no longer there: nothing
    EXPECT_EQ(gw.RadiceWin.size(), 1u);
}

// The walk over the periodic functions: the next node is taken before each call, so a node
// appended while the last one runs waits for the next walk.
std::vector<std::string> walk_calls;
int rearms_left = 0;

void rearm(std::string_view p)
{
    walk_calls.push_back("rearm " + std::string(p));
    if (rearms_left-- <= 0) return;
    RemoveWinFunction(rearm);
    AddWinFunction(rearm, p);
}
void plain(std::string_view p)
{
    walk_calls.push_back("plain " + std::string(p));
}
void appends_plain(std::string_view p)
{
    walk_calls.push_back("appends " + std::string(p));
    AddWinFunction(plain, "new");
}
void removes_plain(std::string_view p)
{
    walk_calls.push_back("removes " + std::string(p));
    RemoveWinFunction(plain);
}

using Periodic = Toolkit;

TEST_F(Periodic, NodesAppendedDuringAWalk)
{
    using Calls = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<std::pair<TWinFunction, std::string>> registered;
        Calls first_walk, second_walk;
    };
    for (const auto& c : {
             // The last node re-arms itself: its next was nil, so the walk ends there.
             Case{"the last node re-arms",
                  {{plain, "p"}, {rearm, "r"}},
                  {"plain p", "rearm r"},
                  {"plain p", "rearm r"}},
             // The last node appends: the new node waits for the next walk.
             Case{"the last node appends",
                  {{plain, "p"}, {appends_plain, "a"}},
                  {"plain p", "appends a"},
                  {"plain p", "appends a", "plain new", "plain new"}},
             // A node before the last appends: the last one's next is now the new node.
             Case{"a middle node appends",
                  {{appends_plain, "a"}, {plain, "p"}},
                  {"appends a", "plain p", "plain new"},
                  {"appends a", "plain p", "plain new", "plain new"}},
             // The node after it was removed, so the running node is the last one.
             Case{"the last after a removal",
                  {{removes_plain, "x"}, {appends_plain, "a"}, {plain, "p"}},
                  {"removes x", "appends a"},
                  {"removes x", "appends a"}},
         }) {
        SetUp();
        walk_calls.clear();
        rearms_left = 3;
        for (const auto& [f, par] : c.registered) AddWinFunction(f, par);
        CallWinFunctions();
        EXPECT_EQ(walk_calls, c.first_walk) << c.name;
        walk_calls.clear();
        CallWinFunctions();
        EXPECT_EQ(walk_calls, c.second_walk) << c.name;
    }
}

}  // namespace
}  // namespace gui_test
