// The screen saver, the memory watch, and the DOS shell without a terminal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "fixture.h"
#include "gui/graph2.h"
#include "gui/stemouse.h"
#include "platform/dos/dos.h"
#include "platform/video/video.h"
#include "windows/dos_shell.h"
#include "windows/memoria.h"
#include "windows/salvaschermo.h"
#include "windows/salvaschermo_effetti.h"

namespace {

using Math::plot;
using Scelta::Bingo_Bongo_Salva;
using Scelta::ss;
namespace fs = std::filesystem;

// Friday 1 March 2024, 09:00:00 local time.
constexpr int64_t kMarzo2024Ms = 1709283600000;
// Sunday 1 January 2040, 00:00:00: past the end of a 32-bit count of seconds.
constexpr int64_t kGennaio2040Ms = 2208988800000;

// A host whose clock moves only by what the program waits for; every poll hands the program's
// state to `ad_ogni_poll`, which plays the user (moving the mouse, pressing a key).
class Orologio final : public platform::Host {
public:
    std::function<void()> ad_ogni_poll;
    uint64_t ora_ms = 0;
    int polls = 0;
    int attese = 0;  // polls that waited

    void poll(int timeout_ms) override
    {
        ++polls;
        // A poll with timeout 0 is counted but leaves the clock where it is, so time can then pass
        // through delay alone.
        if (timeout_ms > 0) ++attese, ora_ms += uint64_t(timeout_ms);
        // Called after the counter and the clock have moved, so that `polls == n` inside the
        // callback means the n-th poll.
        if (ad_ogni_poll) ad_ogni_poll();
    }
    uint64_t now_ms() override { return ora_ms; }
    // A negative delay counts as 0; converted to unsigned it would add a huge step to the clock.
    void delay(int ms) override { ora_ms += uint64_t(std::max(ms, 0)); }
};

// Runs the saver on two clocks: the host's, moved by waits, and the DOS one, which adds
// `inizio_ms` to it. Tests move `inizio_ms` to let idle time pass without a single poll.
class Saver : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        // Replaces the host after the base fixture's set-up, so that the saver's polls and waits
        // reach `orologio` from here on.
        platform::set_host(orologio);
        ss = {};
        Stampa::st = {};
        Scelta::mem = {};
        dos::sys = {};
        // Both terms are read again at each call, so the DOS time follows the program's waits as
        // well as the jumps made by passano_secondi.
        dos::sys.clock = [this] { return inizio_ms + int64_t(orologio.now_ms()); };
        GraphWin::gw.Attivita_Tastiera = Bingo_Bongo_Salva;
        GraphWin::WinA(1);
        GraphWin::Ripristina_Schermo();
    }
    void TearDown() override
    {
        // The clock function holds a pointer to this fixture and must be gone before the fixture
        // is.
        dos::sys = {};
        Catalogue::TearDown();
    }

    // The user wakes the saver with `sveglia` at poll number `al_poll`.
    void sveglia_al_poll(int al_poll, std::function<void()> sveglia)
    {
        // The equality fires once as the count rises. A test that starts the saver several times
        // has to set `polls` back to 0, or the wake-up never comes and the saver runs on.
        orologio.ad_ogni_poll = [this, al_poll, sveglia] {
            if (orologio.polls == al_poll) sveglia();
        };
    }
    void passano_secondi(int64_t s) { inizio_ms += s * 1000; }

    Orologio orologio;
    int64_t inizio_ms = kMarzo2024Ms;
};

void premi_tasto()
{
    keyboard::host_key('a');
}

// Compares the first 16 palette registers and DAC entries, the ones the 16 colours go through,
// with the start-up values.
bool palette_di_partenza()
{
    const auto dac = video::default_dac();
    for (int i = 0; i < 16; ++i)
        if (video::vga.registers[size_t(i)] != video::kDefaultRegisters[size_t(i)] ||
            !(video::vga.dac[size_t(i)] == dac[size_t(i)]))
            return false;
    return true;
}

// The leap day row by hand: 730 days for 1970 and 1971, 31 for January and 28 of February make 789
// days, or 68169600 s; 12:30:15 adds 45015, giving 68214615. In the 2100 row the 86400 is the 29
// February that the Gregorian calendar does not have.
TEST(SecondiDal1970, CountsEveryFourthYearAsLeapInSixtyFourBits)
{
    struct Case {
        const char* name;
        dos::DateTime t;
        int64_t want;
    };
    const Case cases[] = {
        {"the start", {1970, 1, 1, 0, 0, 0}, 0},
        {"a leap day", {1972, 2, 29, 12, 30, 15}, 68214615},
        {"2000, leap in both calendars", {2000, 3, 1, 0, 0, 0}, 951868800},
        {"past 2^31 in 2038", {2038, 1, 19, 3, 14, 8}, int64_t{1} << 31},
        {"2040", {2040, 1, 1, 0, 0, 0}, kGennaio2040Ms / 1000},
        {"2100 counted as a leap year", {2100, 3, 1, 0, 0, 0}, 4107542400 + 86400},
    };
    for (const Case& c : cases) EXPECT_EQ(Scelta::Secondi_Dal_1970(c.t), c.want) << c.name;
}

TEST_F(Saver, StartsOnlyAfterMoreThanSalvatimeMinutesWithoutActivity)
{
    struct Case {
        const char* name;
        rtl::Real minuti;
        int64_t inizio_ms;
        int64_t secondi;
        bool parte;
    };
    // The limit itself does not start the saver: 1 minute is 60 s, so 60 stays quiet and 61 starts
    // it; half a minute does the same at 30 and 31.
    const Case cases[] = {
        {"60 s of 1 minute", 1.0, kMarzo2024Ms, 60, false},
        {"61 s of 1 minute", 1.0, kMarzo2024Ms, 61, true},
        {"30 s of half a minute", 0.5, kMarzo2024Ms, 30, false},
        {"31 s of half a minute", 0.5, kMarzo2024Ms, 31, true},
        {"after 2038", 1.0, kGennaio2040Ms, 61, true},
        {"0 is off, even after a year", 0.0, kMarzo2024Ms, 366 * 86400, false},
        {"below 0 is off", -1.0, kMarzo2024Ms, 86400, false},
    };
    for (const Case& c : cases) {
        ss = {};
        Scelta::Config_Video().Salvatime = c.minuti;
        // Set before "init_ss", which takes the current second as the start of the idle time; the
        // jump of c.secondi has to come after it.
        inizio_ms = c.inizio_ms;
        orologio.polls = 0;
        // The key ends the saver at its first poll; without it "update_ss" would not return in the
        // rows that start it.
        sveglia_al_poll(1, premi_tasto);
        Bingo_Bongo_Salva("init_ss");
        passano_secondi(c.secondi);
        Bingo_Bongo_Salva("update_ss");
        // With "init_ss" and "update_ss" alone, a poll happens here when the saver runs, so the
        // count tells whether it started.
        EXPECT_EQ(orologio.polls > 0, c.parte) << c.name;
        keyboard::flush();
    }
}

// With a limit of 60 s, 50 + 50 would be enough to start it if the activity in between did not
// count. Measured from the activity it is 50 at the first check and 61 at the second.
TEST_F(Saver, EveryActivityStartsTheIdleTimeAgain)
{
    for (const char* attivita : {"moved", "pressed", "init_ss"}) {
        ss = {};
        orologio.polls = 0;
        sveglia_al_poll(1, premi_tasto);
        Bingo_Bongo_Salva("init_ss");
        passano_secondi(50);
        Bingo_Bongo_Salva(attivita);
        passano_secondi(50);
        Bingo_Bongo_Salva("update_ss");
        EXPECT_EQ(orologio.polls, 0) << attivita;
        passano_secondi(11);
        Bingo_Bongo_Salva("update_ss");
        EXPECT_GT(orologio.polls, 0) << attivita;
        keyboard::flush();
    }
}

TEST_F(Saver, TestssStartsItAtOnceEvenWhenOff)
{
    // 0 switches off the timed start; "testss" has to work all the same.
    Scelta::Config_Video().Salvatime = 0;
    sveglia_al_poll(3, premi_tasto);
    Bingo_Bongo_Salva("init_ss");
    Bingo_Bongo_Salva("testss");
    // Exactly 3: the saver ends at the poll that brings the key, without one more.
    EXPECT_EQ(orologio.polls, 3);
    // Other commands never start it.
    Bingo_Bongo_Salva("checking");
    Bingo_Bongo_Salva("update");
    EXPECT_EQ(orologio.polls, 3);
}

// Every effect ends with the screen drawn again as it was, the palette and the DAC as they
// were, the write mode back to copying, no key waiting and a fresh idle time.
TEST_F(Saver, EachEffectLeavesTheProgramAsItWas)
{
    const std::vector<uint8_t> prima = video::vga.screen.pixels;
    // Types 1 to 4 are the curves, the slime, the icons and the fade of the tests below; 0 and 9
    // lie outside them and must still draw something and clean up.
    for (int16_t tipo : {1, 2, 3, 4, 0, 9}) {
        Scelta::Config_Video().Salvatipo = tipo;
        orologio.polls = 0;
        bool cambiato = false;
        int polls_in_corso = 0;
        orologio.ad_ogni_poll = [&] {
            // Compared with 200 afterwards, which shows that In_Corso was set at each poll of the
            // run.
            if (ss.In_Corso) ++polls_in_corso;
            if (orologio.polls == 200) {
                // Looked at while the effect runs: a saver that drew nothing would pass the
                // comparison with `prima` at the end.
                cambiato = video::vga.screen.pixels != prima;
                premi_tasto();
                // A second key, so that reading just the one that woke the saver would leave a key
                // waiting and fail below.
                keyboard::host_key('b');
            }
        };
        Bingo_Bongo_Salva("testss");
        EXPECT_EQ(polls_in_corso, 200) << tipo;
        EXPECT_TRUE(cambiato) << tipo;
        EXPECT_FALSE(ss.In_Corso) << tipo;
        EXPECT_FALSE(keyboard::key_pressed()) << tipo << ": the keys are dropped";
        EXPECT_TRUE(palette_di_partenza()) << tipo;
        EXPECT_EQ(video::vga.screen.pixels, prima) << tipo << ": the screen drawn again";
        // The idle time is counted from the end of the saver; with the old start it could set in
        // again at the next update.
        EXPECT_EQ(ss.Riferimento, Scelta::Secondi_Adesso()) << tipo;
        EXPECT_EQ(bgi::graph.write_mode, bgi::CopyPut) << tipo;
    }
}

TEST_F(Saver, AMoveAButtonAKeyOrACloseRequestEndsIt)
{
    struct Case {
        const char* name;
        std::function<void()> sveglia;
    };
    // The close request has to be the last case: it is still pending after the saver ends, and
    // would end a later case before its poll 25.
    const Case cases[] = {
        {"a move across", [] { mouse::host_motion(mouse::driver.x + 1, mouse::driver.y); }},
        {"a move down", [] { mouse::host_motion(mouse::driver.x, mouse::driver.y + 1); }},
        {"a button held", [] { mouse::host_button(1, true); }},
        {"a click between two polls",
         [] {
             // Press and release fall inside one callback, so the button is up again when the
             // saver looks; the recorded press is what has to wake it.
             mouse::host_button(0, true);
             mouse::host_button(0, false);
         }},
        {"a key", premi_tasto},
        {"a close request", [this] { orologio.request_close(); }},
    };
    SteMouse::Aggancia_Mouse();
    for (const Case& c : cases) {
        orologio.polls = 0;
        sveglia_al_poll(25, c.sveglia);
        Bingo_Bongo_Salva("testss");
        EXPECT_EQ(orologio.polls, 25) << c.name;
        // Releases the button of the third case, which would otherwise still be held when the next
        // one starts.
        mouse::host_button(1, false);
        // Takes the presses recorded so far, so that none is left over for the next case.
        SteMouse::Prendi_Pressioni();
    }
    EXPECT_TRUE(orologio.close_requested()) << "the close request stays for the main loop";
    orologio.clear_close_request();
}

// The click is over before "testss", so the saver must run on to the key at poll 10 instead of
// ending on the old press.
TEST_F(Saver, PressesMadeBeforeItStartedDoNotEndIt)
{
    SteMouse::Aggancia_Mouse();
    mouse::host_button(0, true);
    mouse::host_button(0, false);
    sveglia_al_poll(10, premi_tasto);
    Bingo_Bongo_Salva("testss");
    EXPECT_EQ(orologio.polls, 10);
}

// At a given step entry i holds shade (i + step) % 15 + 1. At step 0 entry 1 has shade 2, or 21 in
// green and blue, and entry 15 wraps to shade 1, or 18. Sixteen samples cover a full turn, the
// last one equal to the first.
TEST_F(Saver, CurvesCycleFifteenShadesThroughTheDac)
{
    Scelta::Config_Video().Salvatipo = 1;
    std::vector<std::array<video::Rgb6, 16>> dac;
    orologio.ad_ogni_poll = [&] {
        dac.emplace_back();
        std::copy_n(video::vga.dac.begin(), 16, dac.back().begin());
        // With register i pointing at DAC entry i, a change of the DAC recolours what is drawn in
        // colours 1 to 15 without touching a pixel.
        for (int i = 1; i <= 15; ++i) EXPECT_EQ(video::vga.registers[size_t(i)], i);
        if (orologio.polls == 16) premi_tasto();
    };
    Bingo_Bongo_Salva("testss");
    ASSERT_EQ(dac.size(), 16u);
    const auto shade = [](int k) {
        // Shades 1 to 15 run from 18 to 60, inside the DAC's range of 0 to 63.
        return video::Rgb6{0, uint8_t(3 * k + 15), uint8_t(3 * k + 15)};
    };
    for (size_t step = 0; step < dac.size(); ++step)
        for (int i = 1; i <= 15; ++i)
            EXPECT_EQ(dac[step][size_t(i)], shade(int((size_t(i) + step) % 15) + 1))
                << "step " << step << ", entry " << i;
}

TEST_F(Saver, CurvesTakeAStepAFrame)
{
    Scelta::Config_Video().Salvatipo = 1;
    // 120 steps at 60 retraces a second should move the clock by 2000 ms.
    sveglia_al_poll(120, premi_tasto);
    Bingo_Bongo_Salva("testss");
    // The clock moved by the retrace waits alone, one a step; the polls never waited.
    EXPECT_NEAR(double(orologio.ora_ms), 120 * 1000.0 / 60, 20);
    EXPECT_EQ(orologio.attese, 0);
}

TEST_F(Saver, SlimeKeepsToAThousandStepsASecond)
{
    Scelta::Config_Video().Salvatipo = 2;
    orologio.ad_ogni_poll = [&] {
        // Ends on the clock and not on a poll count, since the number of polls in 3 seconds is
        // what is measured. The second condition keeps it from queueing another key.
        if (orologio.ora_ms >= 3000 && !keyboard::key_pressed()) premi_tasto();
    };
    Bingo_Bongo_Salva("testss");
    EXPECT_NEAR(orologio.polls, 3000, 15) << "one poll a step";
    // Ten steps of 1 ms are saved up for one wait of 10 ms: 3000 / 10 = 300 waits.
    EXPECT_NEAR(orologio.attese, 300, 5) << "waits in lots of 10 ms";
}

// Cells of 5 x 5 pixels cover 640 x 480 in 128 columns and 96 rows, 12288 cells in all, and one
// goes black at each step.
TEST_F(Saver, FadeBlackensDisjointCellsThenTheWholeScreen)
{
    Scelta::Config_Video().Salvatipo = 4;
    bgi::SetFillStyle(bgi::SolidFill, bgi::White);
    // All pixels start non-zero, so a black one can only come from the fade.
    bgi::Bar(0, 0, 639, 479);
    const int celle = 128 * 96;
    std::vector<int> neri;
    orologio.ad_ogni_poll = [&] {
        // Takes polls 1 to 300 and then the last cell but one, the last cell and the poll after
        // it: 303 samples. Counting 307200 pixels at all 12289 polls would be slow.
        if (orologio.polls <= 300 || orologio.polls >= celle - 1) {
            int n = 0;
            for (uint8_t p : video::vga.screen.pixels) n += p == 0;
            neri.push_back(n);
        }
        if (orologio.polls == celle + 1) premi_tasto();
    };
    Bingo_Bongo_Salva("testss");
    ASSERT_EQ(neri.size(), 303u);
    // A cell chosen twice would add fewer than 25 pixels and break the count from that step on.
    for (int k = 0; k < 300; ++k) EXPECT_EQ(neri[size_t(k)], 25 * (k + 1)) << "step " << k;
    EXPECT_EQ(neri[300], 640 * 480 - 25) << "one cell left";
    EXPECT_EQ(neri[301], 640 * 480);
    // One poll past the last cell: the screen stays black and the effect goes on until the key.
    EXPECT_EQ(neri[302], 640 * 480);
}

TEST_F(Saver, IconsStayOnTheScreen)
{
    Scelta::Config_Video().Salvatipo = 3;
    // White squares of the large icons' size stand in for the icon file.
    bgi::SetFillStyle(bgi::SolidFill, bgi::White);
    bgi::Bar(0, 0, 31, 31);
    const std::vector<uint8_t> icona = bgi::GetImage(0, 0, 31, 31);
    for (auto& i : Graph2::g2.PTasti32) i = icona;
    const auto accesi = [] {
        return std::count_if(video::vga.screen.pixels.begin(), video::vga.screen.pixels.end(),
                             [](uint8_t p) { return p != 0; });
    };
    // Starts at the largest possible count, 30 icons of 1024 pixels, so that the first poll can
    // lower it.
    long minimo = 30 * 32 * 32, massimo = 0;
    orologio.ad_ogni_poll = [&] {
        minimo = std::min(minimo, long(accesi()));
        massimo = std::max(massimo, long(accesi()));
        if (orologio.polls == 3000) premi_tasto();
    };
    Bingo_Bongo_Salva("testss");
    // Icons that left the screen would be gone long before 3000 steps of up to 10 pixels;
    // overlaps cancel in exclusive-or, but never most of 30 icons.
    EXPECT_GT(minimo, 20 * 32 * 32);
    // Thirty icons cannot light more than this; a larger count would mean that old positions were
    // not erased.
    EXPECT_LE(massimo, 30 * 32 * 32);
    // The icons live in a global, so the squares would otherwise reach later tests.
    for (auto& i : Graph2::g2.PTasti32) i.clear();
}

TEST(Curva, DrawsThirtyThreeJoinedLinesEndingAtTheThirdPoint)
{
    video::Framebuffer fb(64, 64);
    bgi::set_target(fb);
    bgi::SetWriteMode(bgi::CopyPut);
    bgi::SetColor(bgi::White);
    // Three points on a line: the curve stays on it and reaches the last point.
    Scelta::Curva({4, 10}, {20, 10}, {50, 10});
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            EXPECT_EQ(fb.at(x, y), (y == 10 && x >= 4 && x <= 50) ? 15 : 0) << x << ", " << y;
    // Drawn twice in exclusive-or mode it leaves nothing: that is how the trail is erased.
    video::Framebuffer xo(64, 64);
    bgi::set_target(xo);
    bgi::SetWriteMode(bgi::XORPut);
    Scelta::Curva({5, 5}, {60, 20}, {10, 58});
    // Without this check a curve that drew nothing would pass the one for an empty buffer below.
    EXPECT_NE(std::count(xo.pixels.begin(), xo.pixels.end(), 15), 0);
    Scelta::Curva({5, 5}, {60, 20}, {10, 58});
    EXPECT_EQ(std::count(xo.pixels.begin(), xo.pixels.end(), 0), 64 * 64);
    bgi::SetWriteMode(bgi::CopyPut);
    // The drawing target is global and `xo` is local: left as it is, later drawing would go to a
    // buffer that no longer exists.
    bgi::set_target(video::vga.screen);
}

// ---- the memory watch ----

TEST_F(Saver, TheMemoryWarningComesOncePerFall)
{
    struct Step {
        uint64_t free;
        bool warns;
    };
    // From start-up: the first fall warns; staying low, or rising no higher than 120000, does
    // not warn again; a rise above 120000 and a new fall do.
    const Step steps[] = {{200000, false}, {79999, true},   {70000, false},  {100000, false},
                          {60000, false},  {120000, false}, {79000, false},  {120001, false},
                          {80000, false},  {79999, true},   {130000, false}, {10, true}};
    int n = 0;
    for (const Step& s : steps) {
        dos::sys.memory_budget = s.free;
        plot.Errore.clear();
        Scelta::Bingo_Bongo_Memoria("checking");
        EXPECT_EQ(open(24), s.warns) << "step " << n << ": " << s.free << " bytes";
        if (s.warns) {
            EXPECT_EQ(plot.Errore, "Memory is going low");
            EXPECT_EQ(plot.N_Finestra_d_att, 0) << "no field";
            // Closed after a warning, so that an open window at a later step can only be a new
            // one.
            GraphWin::Close_Win(24);
        }
        ++n;
    }
}

// The watch starts armed, with no earlier high reading needed, and the "update" before must not
// use the warning up.
TEST_F(Saver, TheFirstFallAfterStartUpWarns)
{
    dos::sys.memory_budget = 5000;
    Scelta::Bingo_Bongo_Memoria("update");
    EXPECT_FALSE(open(24)) << "only \"checking\"";
    Scelta::Bingo_Bongo_Memoria("checking");
    EXPECT_TRUE(open(24));
}

// ---- the DOS shell without a terminal ----

class ShellWithoutTerminal : public Saver {
protected:
    void SetUp() override
    {
        Saver::SetUp();
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp writes the directory's name over the X's, so it needs a string it can change.
        std::string base = (fs::path(tmp && *tmp ? tmp : "/tmp") / "shell_XXXXXX").string();
        ASSERT_NE(::mkdtemp(base.data()), nullptr);
        dir = base;
        fs::create_directory(dir / "bin");
        // A variable that was not set gets no entry, which tells TearDown to unset it instead of
        // leaving it empty.
        for (const char* name : {"PATH", "COMSPEC"})
            if (const char* v = std::getenv(name)) saved[name] = v;
        ::setenv("PATH", (dir / "bin").c_str(), 1);
        comspec = script("shell.sh", ": > '" + (dir / "shell_ran").string() + "'");
        ::setenv("COMSPEC", comspec.c_str(), 1);
        Scelta::sc.DosShell = Scelta::DosShell;
        // Keeps the real standard input under another descriptor, from which TearDown restores it.
        stdin_saved = ::dup(STDIN_FILENO);
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, STDIN_FILENO);
        ::close(null);
    }
    void TearDown() override
    {
        ::dup2(stdin_saved, STDIN_FILENO);
        ::close(stdin_saved);
        for (const char* name : {"PATH", "COMSPEC"}) {
            if (saved.count(name))
                ::setenv(name, saved[name].c_str(), 1);
            else
                ::unsetenv(name);
        }
        fs::remove_all(dir);
        Saver::TearDown();
    }
    std::string script(const std::string& name, const std::string& body) const
    {
        const fs::path p = dir / name;
        // The temporary stream closes at the end of the statement, so the script is complete on
        // disk and no longer open for writing when it is run.
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        ::chmod(p.c_str(), 0755);
        return p.string();
    }
    std::string read(const std::string& name) const
    {
        // A file that does not exist reads as an empty string, so a script that never ran fails
        // the comparison.
        std::ifstream in(dir / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
    std::string comspec;
    std::map<std::string, std::string> saved;
    int stdin_saved = -1;
};

TEST_F(ShellWithoutTerminal, WithoutATerminalEmulatorItSaysSo)
{
    Scelta::Bingo_Bongo_Generale("13", 1);
    EXPECT_TRUE(open(24));
    EXPECT_EQ(plot.Errore, "Cannot shell to Dos without a terminal");
    EXPECT_TRUE(video::vga.graphics) << "the graphics mode never left";
    EXPECT_FALSE(fs::exists(dir / "shell_ran"));
}

TEST_F(ShellWithoutTerminal, TheShellRunsInATerminalEmulator)
{
    // Stands for the emulator and writes each argument followed by a bar, so a path split at a
    // space would show as an extra one. It does not start the shell itself.
    script("bin/x-terminal-emulator", "printf '%s|' \"$@\" > '" + (dir / "args").string() + "'");
    const std::vector<uint8_t> prima = video::vga.screen.pixels;
    // Set to 0 so that the current second found below must come from the shell's return.
    ss.Riferimento = 0;
    Scelta::Bingo_Bongo_Generale("13", 1);
    EXPECT_EQ(read("args"), "-e|" + comspec + "|") << "the shell's path is one argument";
    EXPECT_TRUE(video::vga.graphics);
    EXPECT_FALSE(open(24));
    EXPECT_EQ(video::vga.screen.pixels, prima) << "the screen drawn again";
    EXPECT_EQ(ss.Riferimento, Scelta::Secondi_Adesso()) << "the idle time starts again";
}

TEST_F(ShellWithoutTerminal, AShellThatDoesNotStartIsReported)
{
    const fs::path emulatore = dir / "bin" / "x-terminal-emulator";
    // The file is found and executable, but the interpreter it names does not exist, so running it
    // fails. This is another path than having no emulator at all.
    std::ofstream(emulatore) << "#!/no/such/interpreter\n";
    ::chmod(emulatore.c_str(), 0755);
    Scelta::Bingo_Bongo_Generale("13", 1);
    EXPECT_TRUE(video::vga.graphics);
    EXPECT_TRUE(open(24));
    EXPECT_EQ(plot.Errore, "Unable to start the command shell");
}

}  // namespace
