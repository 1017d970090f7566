// Printing in the background: the job the print pipeline starts, window 31 following it and
// asking what to do after an error, and the spool clean-up.
#include "job_fixture.h"

namespace {

using namespace printtest;
using BackPrint::bp;
using Condition = lpt::SimulatedPort::Condition;

// Connects the real spooler to the printing and menu code, then drives both by hand: a test starts
// a job, calls pass() as often as it needs and looks at the port, the windows and the spool file.
class Background : public Job {
protected:
    void SetUp() override
    {
        Job::SetUp();
        // The status function is held in two places, st and Scelta::sc, and both need it to know
        // that a job is running.
        st.GetBackPrintingError = BackPrint::GetBackPrintingError;
        Scelta::sc.GetBackPrintingError = BackPrint::GetBackPrintingError;
        Scelta::Registra_Gestore(31, Stampa::Bingo_Bongo31);
    }

    // The test page, Laserjet at Low, in the background on port 1.
    void print_in_background()
    {
        choose(1, 4);
        choose(7, 1);
        choose(5, 2);
        print_test({1});
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(plot.Errore.empty()) << plot.Errore;
    }
    // A job of n bytes on port 1, as the pipeline starts it.
    void start_job(std::size_t n)
    {
        // The file must be complete before the start, which already reads the first buffer from
        // it.
        write_file(dir / "spool.tmp", std::string(n, 'k'));
        BackPrint::StartBackPrinting(dir / "spool.tmp", 1);
        GraphWin::AddWinFunction(Stampa::Pulizia_Spool, "stillprinting");
    }
    // One pass of the main loop after one timer tick.
    static void pass()
    {
        // The tick comes first, so the window functions see the state it leaves behind.
        bp.Tick();
        GraphWin::CallWinFunctions();
    }
    static int registrations(GraphWin::TWinFunction f)
    {
        const auto& list = GraphWin::gw.RadiceWin;
        // The list can hold null entries, hence the check before WF is read.
        return int(
            std::count_if(list.begin(), list.end(), [f](auto& n) { return n && n->WF == f; }));
    }
    static double bar()
    {
        return GraphWin::Limiti_Barra_Percentuale(31, 1, 0, 100)->Valore_Attuale;
    }
    // Window 31's close button: the toolkit closes it and the command follows.
    static void close_31()
    {
        GraphWin::Close_Win(31);
        Scelta::Bingo_Bongo_Generale("3101", 31);
    }
};

TEST_F(Background, TheJobGoesToThePortWhileTheBarMovesThenTheSpoolFileGoes)
{
    use_simulated_port();
    print_in_background();
    // Read now, because the clean-up deletes the file once the job ends.
    const auto spooled = read_file(dir / "spool.tmp");
    // The bar needs a long job to show its steps. At 40 bytes a tick, 40000 bytes take 1000
    // passes, well within the 5000 allowed below.
    ASSERT_GT(spooled.size(), 40000u);
    EXPECT_TRUE(open(31));
    EXPECT_EQ(BackPrint::GetBackPrintingError(), 0);
    EXPECT_EQ(bar(), 0);
    std::vector<double> shown{0};
    for (int i = 0; i < 5000 && open(31); ++i) {
        pass();
        if (bar() != shown.back()) shown.push_back(bar());
    }
    EXPECT_FALSE(open(31)) << "the end of the job closes window 31";
    EXPECT_GE(shown.size(), 10u) << "the bar moved in steps of about 5 %";
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1] + 5);
    EXPECT_EQ(simulated_port()->taken, spooled);
    EXPECT_TRUE(simulated_port()->finished);
    EXPECT_FALSE(fs::exists(dir / "spool.tmp")) << "the clean-up deleted the spool file";
    EXPECT_FALSE(GraphWin::HasWinFunction(Stampa::Pulizia_Spool));
    EXPECT_FALSE(GraphWin::HasWinFunction(Stampa::Bingo_Bongo31));
}

TEST_F(Background, TheSpoolFileStaysWhileTheJobRunsOrFails)
{
    // The port fails after 10 bytes, within the first tick, so the clean-up runs in all five
    // passes with the job in error and must leave the file.
    use_simulated_port({}, {{10, Condition::PaperOut}});
    start_job(100);
    for (int i = 0; i < 5; ++i) pass();
    EXPECT_EQ(BackPrint::GetBackPrintingError(), BackPrint::BPE_PRINT_ERROR);
    EXPECT_TRUE(fs::exists(dir / "spool.tmp"));
    // Stopping turns the error into a finished job, so a single round of window functions is
    // enough to delete the file.
    BackPrint::StopBackPrinting();
    GraphWin::CallWinFunctions();
    EXPECT_FALSE(fs::exists(dir / "spool.tmp")) << "a stopped job is over too";
    EXPECT_FALSE(GraphWin::HasWinFunction(Stampa::Pulizia_Spool));
}

TEST_F(Background, Window31IsFollowedOnceHoweverItWasOpened)
{
    // A busy port takes nothing and is no error, so the job lasts as long as the test needs it.
    use_simulated_port({}, {{0, Condition::Busy}});
    print_in_background();
    ASSERT_TRUE(open(31));
    // "17" while the job runs opens window 31 again, and once more.
    Scelta::Bingo_Bongo_Generale("17", 1);
    Scelta::Bingo_Bongo_Generale("17", 1);
    EXPECT_FALSE(open(29));
    EXPECT_EQ(registrations(Stampa::Bingo_Bongo31), 1);
    close_31();
    EXPECT_FALSE(GraphWin::HasWinFunction(Stampa::Bingo_Bongo31));
    // Nothing paints the bar of the closed window any more.
    simulated_port()->condition = Condition::Ready;
    // No percentage is ever -1, so any repaint would show. The 200 passes send at most 8000 bytes,
    // enough to move the bar but not to end the job.
    GraphWin::Limiti_Barra_Percentuale(31, 1, 0, 100)->Valore_Attuale = -1;
    for (int i = 0; i < 200; ++i) pass();
    EXPECT_EQ(bar(), -1);
    EXPECT_FALSE(open(31));
    EXPECT_TRUE(hooks.questions.size() == 1) << "only the test page's question";
}

TEST_F(Background, AfterAnErrorWindow31AsksWhatToDo)
{
    struct Case {
        const char* name;
        bool printer;  // the printer fails; else the spool file is cut short
        std::deque<int16_t> answers;
        std::vector<std::string> questions;
        int16_t status;  // after the answers
    };
    const std::string peripheral = "Error using peripheral. Retry?";
    const std::string disk = "Disk access error. Retry?";
    // The 60 passes are chosen to fit. The printer fails in the third tick, at byte 100, and a
    // retried job of 3000 bytes needs 75 ticks, so it is still running with status 0. The disk
    // error appears at tick 52, when the first 2048 bytes are gone and the refill finds the file
    // cut.
    const Case cases[] = {
        {"printer, retried", true, {1}, {peripheral}, 0},
        {"printer, given up", true, {0}, {peripheral}, BackPrint::BPE_PRINT_FINISHED},
        // A read error stays after a yes: the question comes back at each update.
        {"disk, retried twice", false, {1, 1, 0}, {disk, disk, disk}, 1},
    };
    for (const Case& c : cases) {
        // The retried case leaves its job running and its window functions registered; both must
        // go before the next case.
        BackPrint::StopBackPrinting();
        GraphWin::gw.RadiceWin.clear();
        // The printer fails once, at byte 100.
        use_simulated_port(c.printer ? std::vector<lpt::SimulatedPort::Fault>{{100, lpt::IoError}}
                                     : std::vector<lpt::SimulatedPort::Fault>{});
        start_job(3000);
        Stampa::Segui_Stampa_In_Background();
        GraphWin::WinA(31);
        if (!c.printer) {
            // Cut after the start, when the first buffer is already in memory, so the error comes
            // at the refill and not at once.
            ASSERT_EQ(::truncate((dir / "spool.tmp").c_str(), 100), 0);
        }
        hooks.questions.clear();
        hooks.answers = c.answers;
        for (int i = 0; i < 60; ++i) pass();
        EXPECT_EQ(hooks.questions, c.questions) << c.name;
        EXPECT_EQ(BackPrint::GetBackPrintingError(), c.status) << c.name;
        // One more round lets window 31 react to the status left by the last answer.
        GraphWin::CallWinFunctions();
        EXPECT_EQ(open(31), c.status == 0) << c.name;
    }
}

TEST_F(Background, StopPrintingAsksFirst)
{
    use_simulated_port({}, {{0, Condition::Busy}});
    start_job(100);
    GraphWin::WinA(31);
    // The order matters: a no leaves the job running for the second question, and the yes then
    // ends it with status 1.
    for (const int16_t answer : {0, 1}) {
        hooks.questions.clear();
        hooks.answers = {answer};
        Scelta::Bingo_Bongo_Generale("stopback", 31);
        EXPECT_EQ(hooks.questions, std::vector<std::string>{"Stop background printing?"});
        EXPECT_EQ(BackPrint::GetBackPrintingError(), answer == 1 ? 1 : 0);
    }
}

TEST_F(Background, WhileAJobRunsTheMainMenuRefusesExitShellAndPrintingOptions)
{
    // The port stays busy so that the job outlasts every command below.
    use_simulated_port({}, {{0, Condition::Busy}});
    start_job(100);
    Scelta::Bingo_Bongo_Generale("Esci", 1);
    EXPECT_EQ(plot.Errore, "Cannot exit while background printing is active");
    GraphWin::Close_Win(24);
    Scelta::Bingo_Bongo_Generale("13", 1);
    EXPECT_EQ(plot.Errore, "Cannot shell to Dos while background printing is active");
    GraphWin::Close_Win(24);
    Scelta::Bingo_Bongo_Generale("17", 1);
    EXPECT_TRUE(open(31));
    // The refusal comes back as a null pointer, which callers have to check for.
    EXPECT_EQ(Stampa::Prepara_Stampa(), nullptr) << "no new print";
}

}  // namespace
