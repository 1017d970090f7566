// The real ports: what KALVERA_LPTn names, devices that fail, a FIFO nobody reads, and a CUPS
// queue reached through an `lp` of the test's own on PATH.
#include <fcntl.h>
#include <sys/stat.h>

#include "support.h"

namespace {

using namespace printtest;

class Ports : public ::testing::Test {
protected:
    void SetUp() override { lpt::lpt_state = {}; }
    void TearDown() override { lpt::lpt_state = {}; }

    // Sends the bytes to port 1 and ends the job: the status of the send, then of the end.
    std::pair<uint8_t, uint8_t> print(std::string_view text)
    {
        auto port = lpt::open_port(1);
        const auto b = bytes(text);
        const lpt::Attempt a = lpt::send(*port, b);
        const uint8_t end = a.status == 0 ? port->finish() : 0;
        return {a.status, end};
    }

    // An `lp` that records its arguments and its input, notes that its input ended, then exits
    // with `status`.
    void fake_lp(int status)
    {
        const std::string script = dir / "bin/lp";
        fs::create_directories(dir / "bin");
        write_file(script, "#!/bin/sh\necho \"$@\" > \"" + (dir / "lp.args") + "\"\ncat > \"" +
                               (dir / "lp.input") + "\"\necho done > \"" + (dir / "lp.ended") +
                               "\"\nexit " + std::to_string(status) + "\n");
        fs::permissions(script, fs::perms::owner_all);
    }

    TempDir dir;
};

TEST_F(Ports, PortNIsTheVariableElseTheParallelDevice)
{
    ::unsetenv("KALVERA_LPT2");
    EXPECT_EQ(lpt::port_target(2), "/dev/lp1");
    ScopedEnv env("KALVERA_LPT2", "cups:office");
    EXPECT_EQ(lpt::port_target(2), "cups:office");
}

TEST_F(Ports, AFileNamedByTheVariableTakesTheBytesAtItsEnd)
{
    const std::string path = dir / "printer";
    write_file(path, "before|");
    ScopedEnv env("KALVERA_LPT1", path);
    EXPECT_EQ(print("page"), (std::pair<uint8_t, uint8_t>{0, 0}));
    EXPECT_EQ(read_file(path), bytes("before|page")) << "never truncated";
}

TEST_F(Ports, FailingDevicesGiveTheirStatusBits)
{
    struct Case {
        const char* name;
        std::string target;
        uint8_t status;
    };
    fs::create_directory(dir / "folder");
    const Case cases[] = {
        {"a full device is out of paper", "/dev/full", lpt::OutOfPaper},
        {"a missing path is an I/O error", dir / "no/such/printer", lpt::IoError},
        {"a folder is an I/O error", dir / "folder", lpt::IoError},
        {"a queue name with a blank", "cups:bad queue", lpt::IoError},
        {"a queue name with a slash", "cups:../x", lpt::IoError},
        {"no queue name", "cups:", lpt::IoError},
    };
    for (const Case& c : cases) {
        if (c.target == "/dev/full" && !fs::exists("/dev/full")) continue;
        ScopedEnv env("KALVERA_LPT1", c.target);
        EXPECT_EQ(print("x").first, c.status) << c.name;
    }
    EXPECT_FALSE(fs::exists(dir / "no")) << "a port is never created";
}

TEST_F(Ports, AFifoNobodyReadsTimesOut)
{
    lpt::lpt_state.timeout_ms = 60;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ScopedEnv env("KALVERA_LPT1", fifo);
    EXPECT_EQ(print("x").first, lpt::TimeOut) << "no reader at all";

    // A reader that never reads: the pipe fills, then the next byte waits in vain.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    auto port = lpt::open_port(1);
    const std::vector<uint8_t> big(1 << 20, 'x');
    const lpt::Attempt a = lpt::send(*port, big);
    EXPECT_EQ(a.status, lpt::TimeOut);
    EXPECT_GT(a.taken, 0u);
    EXPECT_LT(a.taken, big.size());
    ::close(reader);
}

TEST_F(Ports, ACupsQueueIsFedToLpRunDirectly)
{
    fake_lp(0);
    ScopedEnv path("PATH", (dir / "bin") + ":" + std::getenv("PATH"));
    ScopedEnv env("KALVERA_LPT1", "cups:office-2_b.x");
    const std::string stream(
        "\x1B"
        "E\x00\xFF page",
        9);
    EXPECT_EQ(print(stream), (std::pair<uint8_t, uint8_t>{0, 0}));
    EXPECT_EQ(read_file(dir / "lp.args"), bytes("-d office-2_b.x -o raw\n"));
    EXPECT_EQ(read_file(dir / "lp.input"), bytes(stream)) << "every byte, unchanged";
}

TEST_F(Ports, ACupsJobFailsWhenLpFailsOrIsMissing)
{
    fake_lp(1);
    {
        ScopedEnv path("PATH", (dir / "bin") + ":" + std::getenv("PATH"));
        ScopedEnv env("KALVERA_LPT1", "cups:office");
        EXPECT_EQ(print("page"), (std::pair<uint8_t, uint8_t>{0, lpt::IoError}));
    }
    ScopedEnv path("PATH", dir / "nowhere");
    ScopedEnv env("KALVERA_LPT1", "cups:office");
    EXPECT_EQ(print("page").first, lpt::IoError);
}

TEST_F(Ports, ACupsJobNotFinishedIsNeverHandedOver)
{
    fake_lp(0);
    ScopedEnv path("PATH", (dir / "bin") + ":" + std::getenv("PATH"));
    ScopedEnv env("KALVERA_LPT1", "cups:office");
    {
        auto port = lpt::open_port(1);
        const auto b = bytes("half a page");
        EXPECT_EQ(lpt::send(*port, b).status, 0);
    }
    // lp was stopped before its input ended: it never handed the job over.
    EXPECT_FALSE(fs::exists(dir / "lp.ended"));
}

}  // namespace
