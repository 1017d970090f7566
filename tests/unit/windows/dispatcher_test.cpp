/*
 * Sends commands by window number through Scelta::Bingo_Bongo_Generale and checks which handler
 * gets them and what the main menu, exit and about windows do in reply. Most routing tests first
 * register recorders, which append their window number and the command to the global received,
 * then send commands and read that list. Others look at which windows are open and at the state in
 * plot. The background printing tests replace function pointers in sc, so a running job or a DOS
 * shell can be imitated without either.
 */
#include "fixture.h"

namespace {

using Math::plot;
using Scelta::sc;

struct Received {
    std::vector<std::pair<uint16_t, std::string>> calls;
};
Received received;

// The window number is a template argument because a plain function has nowhere else to keep it;
// each instance is a separate handler.
template <uint16_t N>
void recorder(std::string_view command)
{
    received.calls.emplace_back(N, command);
}

// A recorder for every window number that may have one; the others are refused.
template <std::size_t... I>
void install_recorders(std::index_sequence<I...>)
{
    (Scelta::Registra_Gestore(uint16_t(I), recorder<uint16_t(I)>), ...);
}

int16_t background_job_running()
{
    return 0;  // a job is active
}

class Dispatcher : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        // The list is global and outlives a test, so calls left from the one before would spoil
        // the counts.
        received = {};
    }
};

TEST_F(Dispatcher, EachWindowsCommandReachesExactlyItsHandler)
{
    // One more than the highest number, as the sequence stops short of its argument and the
    // highest window needs a recorder too.
    install_recorders(std::make_index_sequence<Scelta::kNumeroMassimoFinestra + 1>{});
    for (uint16_t w = 0; w <= 120; ++w) {
        received = {};
        Scelta::Bingo_Bongo_Generale("cmd", w);
        // The expected result comes from the dispatcher's own list of routed windows: exactly one
        // call, with the right number, for those in it and none for the rest.
        const bool routed =
            std::find(Scelta::kFinestreInstradate.begin(), Scelta::kFinestreInstradate.end(), w) !=
            Scelta::kFinestreInstradate.end();
        if (routed) {
            ASSERT_EQ(received.calls.size(), 1u) << "window " << w;
            EXPECT_EQ(received.calls[0].first, w) << "window " << w;
        } else {
            EXPECT_TRUE(received.calls.empty()) << "window " << w;
        }
    }
    // A number far beyond the highest window has to be ignored, not used to look up a handler.
    Scelta::Bingo_Bongo_Generale("cmd", 60001);
    EXPECT_TRUE(received.calls.empty());
}

TEST_F(Dispatcher, OnlyRoutedWindowsTakeAHandler)
{
    // The refused numbers include 0, gaps between routed windows and values past the last one.
    for (uint16_t w : {0, 14, 19, 20, 21, 23, 25, 26, 33, 35, 95, 97, 60001})
        EXPECT_FALSE(Scelta::Registra_Gestore(w, recorder<0>)) << "window " << w;
}

TEST_F(Dispatcher, CommandsAreCutToTwentyCharacters)
{
    Scelta::Registra_Gestore(2, recorder<2>);
    // Twenty-one letters lose the final u; the twenty sent next arrive unchanged, so both are
    // recorded alike.
    Scelta::Bingo_Bongo_Generale("abcdefghijklmnopqrstu", 2);
    Scelta::Bingo_Bongo_Generale("abcdefghijklmnopqrst", 2);
    ASSERT_EQ(received.calls.size(), 2u);
    EXPECT_EQ(received.calls[0].second, "abcdefghijklmnopqrst");
    EXPECT_EQ(received.calls[1].second, "abcdefghijklmnopqrst");
    // The main menu compares the cut command: "Esci" followed by 17 more characters is not it.
    Scelta::Bingo_Bongo_Generale("Esci                 ", 1);
    EXPECT_FALSE(open(10));
}

TEST_F(Dispatcher, MainMenuOpensItsWindows)
{
    struct Case {
        const char* command;
        uint16_t window;
    };
    for (auto [command, window] : {Case{"14", 3},
                                   {"15", 11},
                                   {"16", 2},
                                   {"30", 16},
                                   {"17", 29},
                                   {"18", 17},
                                   {"19", 18},
                                   {"111", 19},
                                   {"117", 20},
                                   {"116", 21},
                                   {"110", 22},
                                   {"112", 7},
                                   {"113", 8},
                                   {"114", 5},
                                   {"115", 12},
                                   {"118", 96},
                                   {"119", 27},
                                   {"34", 34},
                                   {"Esci", 10}}) {
        Scelta::Bingo_Bongo_Generale(command, 1);
        EXPECT_TRUE(open(window)) << command;
        // Closed again so that each command is judged with the earlier windows out of the way.
        GraphWin::Close_Win(window);
    }
}

TEST_F(Dispatcher, TheMainMenuIgnoresFrameCommandsAndOtherWindowsNames)
{
    for (const char* command : {"11", "12", "103", "13", "si", "ok", "1"}) {
        Scelta::Bingo_Bongo_Generale(command, 1);
        // No window at all may be open, not even window 1: commands are dispatched by number and
        // do not need their window on the screen.
        for (auto& w : GraphWin::gw.PrimaWin)
            EXPECT_FALSE(w->Presente) << command << " opened " << w->Numero_Finestra;
    }
}

TEST_F(Dispatcher, IntegrationAllocatesTheAreaEachTime)
{
    // The area has one entry more than N_I, so 250 gives 251. The second round with 10 shows that
    // the size follows the current value.
    plot.N_I = 250;
    Scelta::Bingo_Bongo_Generale("112", 1);
    EXPECT_EQ(plot.Area.size(), 251u);
    plot.Area.clear();
    plot.N_I = 10;
    Scelta::Bingo_Bongo_Generale("112", 1);
    EXPECT_EQ(plot.Area.size(), 11u);
}

TEST_F(Dispatcher, BackgroundPrintingBlocksExitAndShell)
{
    sc.GetBackPrintingError = background_job_running;
    int shells = 0;
    // A lambda without captures cannot reach the local count, but it can use a static pointer to
    // it. The pointer is good only while this test runs.
    static int* counter = nullptr;
    counter = &shells;
    sc.DosShell = [] { ++*counter; };
    Scelta::Registra_Gestore(2, recorder<2>);

    Scelta::Bingo_Bongo_Generale("Esci", 1);
    EXPECT_FALSE(open(10));
    EXPECT_TRUE(open(24));
    EXPECT_EQ(plot.Errore, "Cannot exit while background printing is active");
    // Window 0 and field 0: this error does not come from a text field, unlike a mistake in a
    // typed value.
    EXPECT_EQ(plot.N_Finestra_d_att, 0);
    EXPECT_EQ(plot.N_Lettore_d_att, 0);
    GraphWin::Close_Win(24);

    // "13" from any window: the report, then the window's handler sees it too.
    Scelta::Bingo_Bongo_Generale("13", 2);
    EXPECT_EQ(shells, 0);
    EXPECT_EQ(plot.Errore, "Cannot shell to Dos while background printing is active");
    ASSERT_EQ(received.calls.size(), 1u);
    EXPECT_EQ(received.calls[0].second, "13");
    GraphWin::Close_Win(24);

    // With the real query back, no job is reported, so the same command runs the shell once and
    // opens no error window.
    sc.GetBackPrintingError = BackPrint::GetBackPrintingError;
    Scelta::Bingo_Bongo_Generale("13", 2);
    EXPECT_EQ(shells, 1);
    EXPECT_FALSE(open(24));
}

TEST_F(Dispatcher, PrinterOpensTheBackgroundWindowWhileAJobRuns)
{
    sc.GetBackPrintingError = background_job_running;
    Scelta::Registra_Gestore(31, recorder<31>);
    Scelta::Bingo_Bongo_Generale("17", 1);
    EXPECT_FALSE(open(29));
    EXPECT_TRUE(open(31));
    // Emptied after the window has opened, so that only what CallWinFunctions sends is counted: a
    // single "update" to window 31.
    received = {};
    GraphWin::CallWinFunctions();
    ASSERT_EQ(received.calls.size(), 1u);
    EXPECT_EQ(received.calls[0], (std::pair<uint16_t, std::string>{31, "update"}));
}

TEST_F(Dispatcher, ExitConfirmation)
{
    Scelta::Bingo_Bongo_Generale("Esci", 1);
    ASSERT_TRUE(open(10));
    // "no" closes the window and leaves plot.Uscita false; "si" is what sets it.
    Scelta::Bingo_Bongo_Generale("no", 10);
    EXPECT_FALSE(open(10));
    EXPECT_FALSE(plot.Uscita);
    Scelta::Bingo_Bongo_Generale("Esci", 1);
    Scelta::Bingo_Bongo_Generale("si", 10);
    EXPECT_TRUE(plot.Uscita);
}

TEST_F(Dispatcher, AboutOpensAndItsOkClosesIt)
{
    Scelta::Bingo_Bongo_Generale("118", 1);
    ASSERT_TRUE(open(96));
    Scelta::Bingo_Bongo_Generale("about ok", 96);
    EXPECT_FALSE(open(96));
}

}  // namespace
