// Window 34: its fields checked and shown truncated, read back into the video block, the delays
// handed to the toolkit only within 0 .. 100, the block saved, and the saver's test.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixture.h"
#include "print/config.h"
#include "print/stampa.h"
#include "windows/salvaschermo.h"
#include "windows/video_setup.h"

namespace {

using GraphWin::gw;
using Math::plot;
namespace fs = std::filesystem;

// Runs each test on a private configuration folder, named after the process id so that parallel
// runs do not share files.
class VideoSetup : public Catalogue {
protected:
    // The order matters: the global blocks are reset first, the folder is set before the
    // configuration is loaded from it, and window 34 opens last, on the loaded values.
    void SetUp() override
    {
        Catalogue::SetUp();
        Scelta::ss = {};
        Stampa::st = {};
        folder = fs::temp_directory_path() / ("kalvera_video_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Stampa::st.Cartella = folder.string() + "/";
        Stampa::CaricaConfigurazione();
        GraphWin::WinA(34);
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        Catalogue::TearDown();
    }

    // The toolkit's delays, set to values no command of the window gives.
    static void mark_toolkit_delays() { GraphWin::Modify_Graphwin_Delay(101, 102, 103); }
    // Types a text and gives the command of its field. The old error is cleared first, so that a
    // message seen afterwards belongs to this entry.
    static void enter(uint16_t field, std::string_view text, std::string_view command)
    {
        plot.Errore.clear();
        GraphWin::Modifica_Lettore(34, field, text);
        Scelta::Bingo_Bongo_Generale(command, 34);
    }
    static std::string shown(uint16_t field) { return *GraphWin::Get_Stringa_Lettore(34, field); }

    fs::path folder;
};

TEST_F(VideoSetup, ADelayIsCheckedShownWholeStoredAndGivenToTheToolkitWhenInRange)
{
    struct Case {
        uint16_t field;
        const char* command;
        const char* typed;
        const char* shown;
        bool refused;
        int16_t stored;
        int8_t toolkit;  // -1: the toolkit keeps its own
    };
    // A refused delay is still stored: 200 goes into the block while the toolkit keeps its own. A
    // text that is no number, or one too large such as 1e30, is stored as 0, and as 0 is in range
    // the toolkit gets it in spite of the error. The long number is the exact value of the double
    // nearest to 1e30.
    const Case cases[] = {
        {2, "textd", "12.7", "12", false, 12, 12},
        {2, "textd", "abc", "0", true, 0, 0},
        {3, "expd", "200", "200", true, 200, -1},
        {3, "expd", "100", "100", false, 100, 100},
        {4, "titled", "-5", "-5", true, -5, -1},
        {4, "titled", "0.9", "0", false, 0, 0},
        {4, "titled", "1e30", "1000000000000000019884624838656", true, 0, 0},
    };
    for (const Case& c : cases) {
        mark_toolkit_delays();
        enter(c.field, c.typed, c.command);
        const std::string what = std::string(c.command) + " " + c.typed;
        EXPECT_EQ(shown(c.field), c.shown) << what;
        EXPECT_EQ(plot.Errore, c.refused ? "Time not valid" : "") << what;
        if (c.refused) {
            EXPECT_EQ(plot.N_Finestra_d_att, 34) << what;
            EXPECT_EQ(plot.N_Lettore_d_att, c.field) << what;
            GraphWin::Close_Win(24);
        }
        const Stampa::Configurazione_Sistema& v = Scelta::Config_Video();
        // These arrays are indexed by field number, 2 to 4, so the first two entries are padding.
        const int16_t stored[] = {0, 0, v.Textd, v.Expd, v.Titled};
        EXPECT_EQ(stored[c.field], c.stored) << what;
        const int8_t toolkit[] = {0, 0, gw.Lamp_Text_Delay, gw.Explosion_Delay,
                                  gw.Running_Title_Delay};
        // The marks lie above 100, so a delay handed over in range cannot be mistaken for one left
        // alone.
        const int8_t marked[] = {0, 0, 101, 102, 103};
        EXPECT_EQ(toolkit[c.field], c.toolkit == -1 ? marked[c.field] : c.toolkit) << what;
    }
}

TEST_F(VideoSetup, TheSaverDelayIsCheckedAndStoredAsTyped)
{
    struct Case {
        const char* typed;
        bool refused;
        double stored;
    };
    // Unlike the other delays this one keeps its fraction, 2.5 staying 2.5, and out-of-range
    // values are stored here too.
    for (const Case& c : {Case{"2.5", false, 2.5},
                          {"0", false, 0},
                          {"150", true, 150},
                          {"-1", true, -1},
                          {"x", true, 0}}) {
        enter(1, c.typed, "salvatime");
        EXPECT_EQ(plot.Errore, c.refused ? "Time not valid" : "") << c.typed;
        if (c.refused) {
            EXPECT_EQ(plot.N_Lettore_d_att, 1) << c.typed;
        }
        GraphWin::Close_Win(24);
        EXPECT_EQ(shown(1), c.typed) << c.typed << ": the delay is shown as typed";
        EXPECT_EQ(Scelta::Config_Video().Salvatime, c.stored) << c.typed;
    }
}

TEST_F(VideoSetup, EveryCommandReadsTheWindowBack)
{
    // The choice and the two fields are changed without giving their own commands, so the single
    // command below has to pick up all of them.
    GraphWin::Modifica_Scelta_Esclusiva(34, 1, 3);
    GraphWin::Modifica_Lettore(34, 1, "4");
    GraphWin::Modifica_Lettore(34, 3, "30");
    mark_toolkit_delays();
    Scelta::Bingo_Bongo_Generale("salvatipo", 34);
    const Stampa::Configurazione_Sistema& v = Scelta::Config_Video();
    EXPECT_EQ(v.Salvatipo, 3);
    EXPECT_EQ(v.Salvatime, 4);
    EXPECT_EQ(v.Expd, 30);
    EXPECT_EQ(gw.Explosion_Delay, 30);
    // The toolkit held 101 and 103 before the command, so 8 and 16 show that the untouched fields
    // were handed over as well.
    EXPECT_EQ(gw.Lamp_Text_Delay, 8) << "the other two from their fields";
    EXPECT_EQ(gw.Running_Title_Delay, 16);
}

TEST_F(VideoSetup, SaveWritesTheVideoBlockAsItWasBeforeTheCommand)
{
    // The field now says 50 while the block still holds 8. The command writes the block before
    // reading the window, so the file gets 8 and memory gets 50; the reverse order would put 50 in
    // both.
    GraphWin::Modifica_Lettore(34, 2, "50");
    Scelta::Bingo_Bongo_Generale("salvacfgvideo", 34);
    std::ifstream in(folder / "kalvr.cfg", std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    // Must stop the test on failure, since a file that could not be opened gives an empty vector
    // and the next check indexes into it.
    ASSERT_EQ(file.size(), Stampa::kDimensioneConfigurazione);
    // Saved first, then read back: the file has the cursor delay of before, 8.
    EXPECT_EQ(file[282 + 8], 8);
    EXPECT_EQ(Scelta::Config_Video().Textd, 50);
}

TEST_F(VideoSetup, TestShowsTheSaverAtOnce)
{
    Scelta::Config_Video().Salvatime = 0;
    // The queued action presses a key while the saver is running, which ends it; the empty queue
    // at the end shows that the saver got as far as taking the action.
    host.actions.push_back([] { keyboard::host_key('a'); });
    Scelta::Bingo_Bongo_Generale("testss", 34);
    EXPECT_FALSE(keyboard::key_pressed()) << "the key that ended the saver was dropped";
    EXPECT_TRUE(host.actions.empty());
}

}  // namespace
