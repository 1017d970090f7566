// The text printer of the list reports: bytes as they are, CR LF, the port of Porta whatever the
// printing type, the device closed at the end, and "Printing error" for every failure.
#include "print/text_printer.h"
#include "support.h"

namespace {

using namespace printtest;

// The port state and the printing settings are globals, so they are reset around each test. The
// folder belongs to the fixture and goes with it.
class TextReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        lpt::lpt_state = {};
        // This also resets the whole printing configuration, so a test must set its port or
        // printing type after it.
        install_hooks(dir.path().string() + "/");
    }
    // Otherwise a simulated port installed by one test would go on serving tests of other fixtures
    // in the same program.
    void TearDown() override { lpt::lpt_state = {}; }

    // A report of our own: a box-drawn table as the lists print them.
    static bool report()
    {
        // The result is what Close returns. The writes are not checked one by one, so a failed
        // write has to show up in Close.
        Stampa::TextPrinter p = Stampa::OpenTextPrinter();
        p.WriteLn("\xDA\xC4\xC4\xC2\xC4\xC4\xBF");
        // Write adds no line end, so this and the next call make one line. The bytes above 0x7F
        // would betray a conversion on the way.
        p.Write("\xB3 x");
        p.WriteLn("\xB3\xE3 \xB3");
        p.WriteLn();
        return p.Close();
    }
    static constexpr std::string_view kReport =
        "\xDA\xC4\xC4\xC2\xC4\xC4\xBF\r\n\xB3 x\xB3\xE3 \xB3\r\n\r\n";

    TempDir dir;
};

TEST_F(TextReport, TheLinesGoUnconvertedToThePortOfPorta)
{
    const std::string printer = dir / "printer3";
    write_file(printer, "");
    // The variable has to be set before the report opens its port. Its number matches Porta = 3
    // below.
    ScopedEnv env("KALVERA_LPT3", printer);
    Stampa::st.Config_Stampa.Porta = 3;
    Stampa::st.Config_Stampa.Modalita = 3;  // printing into a file does not concern the lists
    Stampa::st.Config_Stampa.File_Stampa = dir / "not here";
    EXPECT_TRUE(report());
    EXPECT_EQ(read_file(printer), bytes(kReport));
    EXPECT_FALSE(fs::exists(dir / "not here"));
    EXPECT_TRUE(hooks.errors.empty());
}

TEST_F(TextReport, ALongReportGoesOutWhole)
{
    use_simulated_port();
    Stampa::TextPrinter p = Stampa::OpenTextPrinter();
    std::string want;
    // The lines add up to 20890 bytes, several times what is gathered before it goes out, so joins
    // between the pieces are checked too.
    for (int i = 0; i < 2000; ++i) {
        const std::string line = "line " + std::to_string(i);
        p.WriteLn(line);
        want += line + "\r\n";
    }
    EXPECT_FALSE(simulated_port()->finished);
    EXPECT_TRUE(p.Close());
    EXPECT_TRUE(simulated_port()->finished) << "the device is closed after the report";
    EXPECT_EQ(std::string(simulated_port()->taken.begin(), simulated_port()->taken.end()), want);
}

TEST_F(TextReport, EveryFailureIsAPrintingError)
{
    fs::create_directory(dir / "folder");
    struct Case {
        const char* name;
        std::string port;  // empty: the simulated port failing as given
        std::vector<lpt::SimulatedPort::Fault> faults;
        uint8_t close_status;
    };
    const Case cases[] = {
        {"out of paper", "/dev/full", {}, 0},
        {"a missing path", dir / "no/printer", {}, 0},
        {"a folder", dir / "folder", {}, 0},
        {"a bad queue name", "cups:a;b", {}, 0},
        {"a failed write in the middle", "", {{4, lpt::IoError}}, 0},
        {"a failed close", "", {}, lpt::IoError},
    };
    for (const Case& c : cases) {
        // This device is not present on every system, so the case is skipped without it.
        if (c.port == "/dev/full" && !fs::exists("/dev/full")) continue;
        hooks.errors.clear();
        // Drops the simulated port of an earlier case, so that a case with a path opens that path.
        lpt::lpt_state.replace = nullptr;
        if (c.port.empty()) {
            use_simulated_port(c.faults);
            // use_simulated_port makes a new port, so the status has to be set after it.
            simulated_port()->finish_status = c.close_status;
        }
        ScopedEnv env("KALVERA_LPT1", c.port.empty() ? "/dev/null" : c.port);
        EXPECT_FALSE(report()) << c.name;
        // Comparing the whole vector demands one message, however many writes fail after the first
        // fault.
        EXPECT_EQ(hooks.errors, std::vector<std::string>{"Printing error"}) << c.name;
    }
    // Opening a port in a missing folder must not create the folder.
    EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST_F(TextReport, ACupsJobStartsOnlyWhenTheReportIsClosed)
{
    fs::create_directories(dir / "bin");
    const std::string lp = dir / "bin/lp";
    write_file(lp, "#!/bin/sh\ncat > \"" + (dir / "lp.input") + "\"\necho done > \"" +
                       (dir / "lp.ended") + "\"\nexit ${FAKE_LP_STATUS:-0}\n");
    fs::permissions(lp, fs::perms::owner_all);
    ScopedEnv path("PATH", (dir / "bin") + ":" + std::getenv("PATH"));
    ScopedEnv env("KALVERA_LPT1", "cups:lists");
    {
        Stampa::TextPrinter p = Stampa::OpenTextPrinter();
        p.WriteLn(std::string(5000, 'z'));  // more than is gathered before it goes out
        EXPECT_FALSE(fs::exists(dir / "lp.ended"));
        EXPECT_TRUE(p.Close());
    }
    // The file is there as soon as Close returns, so Close has waited for the command to end.
    EXPECT_TRUE(fs::exists(dir / "lp.ended"));
    // 5000 characters and the CR LF.
    EXPECT_EQ(read_file(dir / "lp.input").size(), 5002u);
    ScopedEnv failing("FAKE_LP_STATUS", "1");
    EXPECT_FALSE(report());
    // One message in all: the job that succeeded has reported nothing, and the exit status 1 of
    // the second counts as a failure.
    EXPECT_EQ(hooks.errors, std::vector<std::string>{"Printing error"});
}

}  // namespace
