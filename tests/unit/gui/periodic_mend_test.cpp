// The walk over the periodic functions: the next node is taken before each call, so a node
// appended while the last one runs waits for the next walk.
#include <string>
#include <vector>

#include "harness.h"

namespace gui_test {
namespace {

using namespace GraphWin;

std::vector<std::string> calls;
int rearms_left = 0;

void rearm(std::string_view p)
{
    calls.push_back("rearm " + std::string(p));
    if (rearms_left-- <= 0) return;
    RemoveWinFunction(rearm);
    AddWinFunction(rearm, p);
}
void plain(std::string_view p)
{
    calls.push_back("plain " + std::string(p));
}
void appends_plain(std::string_view p)
{
    calls.push_back("appends " + std::string(p));
    AddWinFunction(plain, "new");
}
void removes_plain(std::string_view p)
{
    calls.push_back("removes " + std::string(p));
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
        calls.clear();
        rearms_left = 3;
        for (const auto& [f, par] : c.registered) AddWinFunction(f, par);
        CallWinFunctions();
        EXPECT_EQ(calls, c.first_walk) << c.name;
        calls.clear();
        CallWinFunctions();
        EXPECT_EQ(calls, c.second_walk) << c.name;
    }
}

}  // namespace
}  // namespace gui_test
