// The printed lists of windows 28 (maxima and minima) and 33 (zeros) as the text printer sends
// them, byte for byte, to the port of the printing options; and the print commands of the graph
// windows each leaving its page in the print file.
#include <filesystem>

#include "../print/support.h"
#include "../windows/fixture.h"
#include "app/kalvera.h"
#include "print/stampa.h"
#include "program_route.h"
#include "windows/scelta.h"

namespace {

using Math::plot;
using Math::Real;
using Stampa::st;

// Every line of a report is 76 characters ending in CR LF.
std::string line(const std::string& inside)
{
    return inside + "\r\n";
}
// Pads with blanks and also cuts: resize drops whatever lies past n, which lets framed() model a
// text too long for the box.
std::string padded(std::string s, std::size_t n)
{
    s.resize(n, ' ');
    return s;
}
// One run of '\xCD' per column, with joint between neighbouring runs. Runs and joints must add up
// to 74 to fill a 76-character line: {5, 68} gives 5 + 1 + 68. With a single run the joint is
// never written, so callers pass 0.
std::string rule(char left, const std::vector<int>& runs, char joint, char right)
{
    std::string s(1, left);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i > 0) s += joint;
        s += std::string(std::size_t(runs[i]), '\xCD');
    }
    return line(s + right);
}
std::string framed(const std::string& inside)
{
    return line("\xBA" + padded(inside, 74) + "\xBA");
}

// Sends print commands through the program's routine to a simulated port, whose bytes the tests
// compare with text built by the helpers above.
class Elenchi : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        GraphWin::gw.Procedura_richiamata = deliver_to_program;
        st = {};
        st.Cartella = dir.path().string() + "/";
        st.Segnala_Errore = Scelta::Segnala_Errore;
        lpt::lpt_state = {};
        port = std::make_shared<lpt::SimulatedPort>();
        ports.clear();
        // Called when the printing code opens a port: notes the number asked for and hands out a
        // wrapper around the shared port, so the bytes can still be read once the printing code
        // has dropped its own object. It looks up port at each call, so a test may swap in another
        // one.
        lpt::lpt_state.replace = [this](int n) -> std::unique_ptr<lpt::Port> {
            ports.push_back(n);
            return std::make_unique<printtest::ForwardingPort>(port);
        };
        // The lists go to the port of the options whatever the printing type says.
        st.Config_Stampa.Porta = 2;
        st.Config_Stampa.Modalita = 3;
        // Should stay absent after a list is printed; the graph pages are the ones that land here.
        st.Config_Stampa.File_Stampa = dir / "page.prn";
    }
    void TearDown() override
    {
        // The replacement factory holds this fixture's address, so it must go before the fixture
        // does.
        lpt::lpt_state = {};
        Catalogue::TearDown();
    }

    static void funzione(int n, const std::string& testo)
    {
        std::string message;
        plot.Funzione[std::size_t(n)].F = testo;
        plot.Fun[std::size_t(n)] = Parse::ParseExpr(testo, message);
        // ASSERT leaves only this helper, not the calling test, which carries on after the failure
        // is recorded.
        ASSERT_TRUE(plot.Fun[std::size_t(n)]) << testo << ": " << message;
    }
    std::string sent() const { return {port->taken.begin(), port->taken.end()}; }
    // Judged by the error window being open, so a text left in plot.Errore after it closed does
    // not count.
    static std::string errore() { return open(24) ? plot.Errore : std::string("(none)"); }

    // The zeros of x*x - 1 as the full search leaves them, over -4 .. 4.
    static void zeri()
    {
        funzione(1, "x*x-1");
        plot.Funzione[1].Zeri = true;
        // Entry 0 is a filler: the zeros are numbered from 1 to N_Z, as the printed rows are.
        plot.Gli_Zeri = {0, -1.00000001, 0.99999999};
        plot.N_Z = 2;
    }
    // Two extremes of sin(x) over -4 .. 3.5.
    static void estremi()
    {
        funzione(2, "sin(x)");
        plot.Funzione[2].Estremi = true;
        plot.Per_Estremi.EstremoSupX = 3.5;
        // Also counted from 1. Each entry is X, Y and whether it is a maximum, which picks the
        // word in the Kind column.
        plot.Estre = {{}, {-1.5707963, -1, false}, {1.5707963, 1, true}};
        plot.N_E = 2;
    }

    printtest::TempDir dir;
    std::shared_ptr<lpt::SimulatedPort> port;
    std::vector<int> ports;
};

TEST_F(Elenchi, TheZerosListIsItsBoxDrawnReport)
{
    zeri();
    Kalvera::Bingo_Bongo2("335", 33);
    const std::string want =
        rule('\xC9', {74}, 0, '\xBB') + framed(" Zeroes of Y=x*x-1") +
        framed("for every X between -4 e 4") + rule('\xCC', {5, 68}, '\xCB', '\xB9') +
        line("\xBA  N\xF8 \xBA" + padded("                     X Value", 68) + "\xBA") +
        rule('\xCC', {5, 68}, '\xCE', '\xB9') +
        line("\xBA 1   \xBA   " + padded("-1.00000001", 65) + "\xBA") +
        line("\xBA 2   \xBA   " + padded("0.99999999", 65) + "\xBA") +
        rule('\xC8', {5, 68}, '\xCA', '\xBC');
    EXPECT_EQ(sent(), want);
    // One opening only, on the port number set in SetUp.
    EXPECT_EQ(ports, std::vector<int>{2});
    EXPECT_TRUE(port->finished) << "the device is closed after the report";
    EXPECT_EQ(errore(), "(none)");
    EXPECT_FALSE(std::filesystem::exists(dir / "page.prn"));
}

TEST_F(Elenchi, TheMaxAndMinListIsItsBoxDrawnReport)
{
    estremi();
    Scelta::Bingo_Bongo_Generale("285", 28);
    // 5 + 23 + 23 + 20 is 71, and the three joints make 74.
    const std::vector<int> columns{5, 23, 23, 20};
    const std::string want =
        rule('\xC9', {74}, 0, '\xBB') + framed(" Maximum and minimum of Y=sin(x)") +
        framed("for every X between -4 and 3.5") + rule('\xCC', columns, '\xCB', '\xB9') +
        line(
            "\xBA  N\xF8 \xBA      X   Value        \xBA       Y   Value       \xBA       Kind"
            "         \xBA") +
        rule('\xCC', columns, '\xCE', '\xB9') +
        line("\xBA 1   \xBA " + padded("-1.5707963", 22) + "\xBA " + padded("-1", 22) +
             "\xBA  Relative minimum  \xBA") +
        line("\xBA 2   \xBA " + padded("1.5707963", 22) + "\xBA " + padded("1", 22) +
             "\xBA  Relative maximum  \xBA") +
        rule('\xC8', columns, '\xCA', '\xBC');
    EXPECT_EQ(sent(), want);
    EXPECT_EQ(ports, std::vector<int>{2});
    EXPECT_TRUE(port->finished);
    // Checks the expected text itself: each line is 76 characters plus CR LF, so lines start at
    // multiples of 78.
    for (std::size_t at = 0; at < want.size(); at += 78) EXPECT_EQ(want.substr(at + 76, 2), "\r\n");
}

TEST_F(Elenchi, LongTextsAreCutAtTheBox)
{
    // The title comes to 19 + 90 = 109 characters, of which the box keeps 74, the last 55 of them
    // zeros.
    funzione(1, "x*x-1+" + std::string(90, '0'));
    plot.Funzione[1].Zeri = true;
    plot.Per_Zeri.EstremoInfX = -123456789.125;
    plot.Gli_Zeri = {0, 1e20};
    plot.N_Z = 1;
    Kalvera::Bingo_Bongo2("335", 33);
    const std::string s = sent();
    // Eight lines with one zero: top, two titles, rule, headings, rule, the row, bottom. The row
    // is therefore at 6 * 78.
    ASSERT_EQ(s.size(), 8u * 78);
    EXPECT_EQ(s.substr(78, 78),
              framed((" Zeroes of Y=x*x-1+" + std::string(90, '0')).substr(0, 74)));
    EXPECT_EQ(s.substr(156, 78), framed("for every X between -123456789.125 e 4"));
    EXPECT_EQ(s.substr(6 * 78, 78),
              line("\xBA 1   \xBA   " + padded("100000000000000000000", 65) + "\xBA"));
}

TEST_F(Elenchi, NoReportWithoutAResultWhileABackgroundJobRunsOrWhenThePortFails)
{
    struct Case {
        const char* what;
        int setup;  // 0 no result, 1 background job, 2 a failing port, 3 a failing close
        const char* message;
    };
    for (const auto& c :
         {Case{"no zeros", 0, "(none)"}, Case{"background", 1, "Background printing active"},
          Case{"port", 2, "Printing error"}, Case{"close", 3, "Printing error"}}) {
        for (const uint16_t window : {28, 33}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(window));
            // Each case runs for both windows, so everything the previous round left must go
            // first: an error window still open would be read as this round's error, and a
            // background callback left in sc would block the printing.
            GraphWin::Close_Win(24);
            plot.Errore.clear();
            plot = {};
            Scelta::sc = {};
            port = std::make_shared<lpt::SimulatedPort>(
                c.setup == 2 ? std::vector<lpt::SimulatedPort::Fault>{{10, 8}}
                             : std::vector<lpt::SimulatedPort::Fault>{});
            if (c.setup == 3) port->finish_status = 8;
            // Setup 0 leaves plot as just reset, with nothing to list, and expects silence rather
            // than an error.
            if (c.setup != 0) window == 28 ? estremi() : zeri();
            if (c.setup == 1) Scelta::sc.GetBackPrintingError = [] { return int16_t(0); };
            Kalvera::Bingo_Bongo2(window == 28 ? "285" : "335", window);
            EXPECT_EQ(errore(), c.message);
            // A port that fails may already have accepted part of the report, so only the first
            // two setups promise that nothing was sent.
            if (c.setup <= 1) {
                EXPECT_TRUE(port->taken.empty());
            }
        }
    }
}

TEST_F(Elenchi, EveryGraphWindowPrintsItsPageIntoThePrintFile)
{
    struct Case {
        uint16_t window;
        const char* command;
        void (*prepara)();
    };
    const Case cases[] = {
        {5, "55", [] { plot.Funzione[1].Attiva = true; }},
        {16, "165", [] { plot.Funzione[1].Deriva = true; }},
        {19, "195", [] { plot.Funzione[1].Zeri = true; }},
        {22, "225", [] { plot.Funzione[1].Estremi = true; }},
    };
    st.Config_Stampa.Modello = 4;
    st.Config_Stampa.Res = 1;
    // The graph windows' print commands need this handler in place to produce their page; the
    // lists above are printed without it.
    Scelta::Registra_Gestore(30, Stampa::Bingo_Bongo30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Removes the previous window's page, so that a file found below can only come from this
        // command. If none is written, file_size throws and the test fails.
        std::filesystem::remove(dir / "page.prn");
        // The reset wipes functions and flags alike, so the function and then the window's own
        // flag are set after it.
        plot = {};
        funzione(1, "x");
        c.prepara();
        Kalvera::Bingo_Bongo2(c.command, c.window);
        EXPECT_EQ(errore(), "(none)");
        EXPECT_GT(std::filesystem::file_size(dir / "page.prn"), 0u);
    }
}

}  // namespace
