// The retry protocol of both channels, on the simulated port and on files that fail on demand.
#include <fcntl.h>
#include <sys/stat.h>

#include "support.h"

namespace {

using namespace printtest;
using GPrint::TBiosLPT;
using GPrint::TFileOut;
using lpt::SimulatedPort;

class Channels : public ::testing::Test {
protected:
    // lpt_state is global, so the time-out that one test shortens would carry over into the next
    // test without a reset on both sides.
    void SetUp() override { lpt::lpt_state = {}; }
    void TearDown() override { lpt::lpt_state = {}; }

    // An error function answering from a list (give up when it runs out), recording its codes.
    GPrint::ErrorFunction answering(std::vector<int16_t> answers)
    {
        // The function owns its copy of the answers and its place in them, hence mutable, but it
        // records through this and must not be called once the fixture is gone. Clearing codes
        // does not rewind the answers, so a new case needs a new function.
        return [this, answers, next = std::size_t(0)](int16_t code) mutable -> int16_t {
            codes.push_back(code);
            return next < answers.size() ? answers[next++] : 0;
        };
    }
    std::vector<int16_t> codes;
    TempDir dir;
};

// Ten different bytes, so that a lost, doubled or swapped one shows in the comparison.
const std::vector<uint8_t> kTen = bytes("0123456789");

TEST_F(Channels, APortThatFailsResumesWithTheVeryByteThatFailed)
{
    struct Case {
        const char* name;
        // A fault is the index of a byte, counted from 0, and the status bits it fails with. A
        // fault {2, TimeOut} given up on leaves bytes 0 and 1 delivered, hence the 2.
        std::vector<SimulatedPort::Fault> faults;
        std::vector<int16_t> answers;
        std::size_t delivered;
        // The bits reach the error function together in one call: out of paper (32) with time-out
        // (1) is the single code 33, not two codes.
        std::vector<int16_t> codes;
        bool stopped;
    };
    const Case cases[] = {
        {"time-out at the third byte, retried", {{2, lpt::TimeOut}}, {1}, 10, {1}, false},
        {"time-out at the third byte, given up", {{2, lpt::TimeOut}}, {0}, 2, {1}, true},
        {"any answer but 1 gives up", {{2, lpt::TimeOut}}, {2}, 2, {1}, true},
        {"out of paper and time-out at once",
         {{5, lpt::OutOfPaper | lpt::TimeOut}},
         {1},
         10,
         {33},
         false},
        {"two faults, both retried",
         {{0, lpt::IoError}, {9, lpt::OutOfPaper}},
         {1, 1},
         10,
         {8, 32},
         false},
    };
    for (const Case& c : cases) {
        use_simulated_port(c.faults);
        codes.clear();
        TBiosLPT port(answering(c.answers), 0);
        EXPECT_EQ(port.OutputSeq(kTen), c.delivered) << c.name;
        EXPECT_EQ(codes, c.codes) << c.name;
        EXPECT_EQ(port.Stopped, c.stopped) << c.name;
        // The count alone would not catch a retry that starts the run again: with a fault at index
        // 2 that would leave 01 followed by all ten digits on the port.
        const auto& taken = simulated_port()->taken;
        EXPECT_EQ(std::vector<uint8_t>(taken.begin(), taken.end()),
                  std::vector<uint8_t>(kTen.begin(), kTen.begin() + std::ptrdiff_t(c.delivered)))
            << c.name << ": each byte exactly once";
        EXPECT_EQ(port.LastError == 0, !c.stopped) << c.name;
    }
}

TEST_F(Channels, AfterAGiveUpNothingReachesThePort)
{
    use_simulated_port({{0, lpt::IoError}});
    TBiosLPT port(answering({0}), 1);
    EXPECT_FALSE(port.OutputByte('x'));
    ASSERT_TRUE(port.Stopped);
    // Taken after the refused byte, so that the later comparison covers just the calls made on a
    // stopped channel.
    const int attempts = simulated_port()->attempts;
    EXPECT_FALSE(port.OutputByte('y'));
    EXPECT_EQ(port.OutputSeq(kTen), 0u);
    EXPECT_EQ(simulated_port()->attempts, attempts) << "the port is not tried again";
    EXPECT_EQ(codes.size(), 1u) << "nor the error function";
    EXPECT_EQ(port.LastError, 8) << "the last error stays until ResetError";
    port.ResetError();
    EXPECT_EQ(port.LastError, 0);
    EXPECT_TRUE(port.Stopped) << "ResetError leaves Stopped";
}

TEST_F(Channels, AnEmptyRunWritesNothingOnEitherChannel)
{
    use_simulated_port();
    TBiosLPT port(answering({}), 0);
    EXPECT_EQ(port.OutputSeq({}), 0u);
    EXPECT_EQ(simulated_port()->attempts, 0);
    TFileOut file(answering({}), dir / "empty.prn");
    EXPECT_EQ(file.OutputSeq({}), 0u);
    file.finish(true);
    EXPECT_EQ(read_file(dir / "empty.prn").size(), 0u);
    EXPECT_TRUE(codes.empty());
}

TEST_F(Channels, ABusyPortIsWaitedForUntilTheTimeOut)
{
    lpt::lpt_state.timeout_ms = 100;  // waits of 20 ms: five of them make the time-out
    // Byte 3 has no error bits but stays busy for 4 waits: 4 x 20 ms is 80 ms, under the 100 ms
    // limit, so no code is raised.
    use_simulated_port({{3, 0, true, 4}});
    TBiosLPT patient(answering({}), 0);
    EXPECT_EQ(patient.OutputSeq(kTen), 10u) << "busy for four waits: within the time-out";
    EXPECT_TRUE(codes.empty());

    // A thousand waits outlast the limit. The port is given up after 100 / 20 = 5 waits, with the
    // three bytes before the busy one delivered.
    use_simulated_port({{3, 0, true, 1000}});
    TBiosLPT stuck(answering({0}), 0);
    EXPECT_EQ(stuck.OutputSeq(kTen), 3u);
    EXPECT_EQ(codes, std::vector<int16_t>{GPrint::Printer_TimeOut});
    EXPECT_EQ(simulated_port()->waits, 5);
}

// A file whose writes fail as often as the test says.
class FailingFile final : public TFileOut {
public:
    FailingFile(GPrint::ErrorFunction f, const std::string& name, int failures, std::size_t partial)
        : TFileOut(std::move(f), name), failures_(failures), partial_(partial)
    {
    }

protected:
    // Both branches really write, so the file holds the partial bytes when the retry comes. A
    // count shorter than the data is how the failure shows to the caller; the min keeps first()
    // inside the span, which it requires.
    std::size_t write_at(int64_t offset, std::span<const uint8_t> data) override
    {
        if (failures_ > 0) {
            --failures_;
            // A failed write may leave part of the run behind.
            return TFileOut::write_at(offset, data.first(std::min(partial_, data.size())));
        }
        return TFileOut::write_at(offset, data);
    }

private:
    int failures_;
    std::size_t partial_;
};

TEST_F(Channels, AFileRetryRewritesTheWholeRunWhereItWasFirstTried)
{
    const std::string name = dir / "page.prn";
    FailingFile file(answering({1}), name, 1, 4);
    ASSERT_EQ(file.LastError, 0);
    // The one armed failure falls on this run. It lets 4 bytes through and the run has 4, so the
    // count is complete and the error function is not asked.
    EXPECT_EQ(file.OutputSeq(bytes("head")), 4u);
    file.ResetError();
    EXPECT_EQ(file.OutputSeq(kTen), 10u);
    EXPECT_EQ(file.LastError, 0);
    EXPECT_TRUE(codes.empty()) << "the first run went through";
    file.finish(true);
    EXPECT_EQ(read_file(name), bytes("head0123456789")) << "the run stands once, after head";

    codes.clear();
    FailingFile again(answering({1}), name, 1, 4);
    // Here the first attempt leaves 0123 and returns 4 of 10, which raises code -1. The retry must
    // start at the same offset; appending would give 01230123456789.
    EXPECT_EQ(again.OutputSeq(kTen), 10u);
    EXPECT_EQ(codes, std::vector<int16_t>{-1});
    EXPECT_EQ(again.LastError, 0);
    // The byte after a retried run must land at offset 10, right behind it.
    EXPECT_TRUE(again.OutputByte('!'));
    again.finish(true);
    EXPECT_EQ(read_file(name), bytes("0123456789!"));

    FailingFile given_up(answering({0}), name, 1, 4);
    EXPECT_EQ(given_up.OutputSeq(kTen), 4u) << "the count of the last attempt";
    EXPECT_TRUE(given_up.Stopped);
    EXPECT_FALSE(given_up.OutputByte('x'));
}

TEST_F(Channels, APrintFileReplacesTheOldOneOnlyWhenThePageWentOutWhole)
{
    const std::string name = dir / "page.pcl";
    write_file(name, "old page");
    {
        // The inner scope destroys the channel before the file is read, so the check covers the
        // destructor as well as finish(false).
        TFileOut dropped(answering({}), name);
        dropped.OutputSeq(kTen);
        dropped.finish(false);
    }
    EXPECT_EQ(read_file(name), bytes("old page")) << "a failed or stopped page";
    {
        TFileOut lost(answering({}), name);
        lost.OutputSeq(kTen);
    }
    EXPECT_EQ(read_file(name), bytes("old page")) << "a channel dropped without finishing";
    TFileOut whole(answering({}), name);
    whole.OutputSeq(kTen);
    EXPECT_EQ(read_file(name), bytes("old page")) << "nothing shows before the end";
    whole.finish(true);
    EXPECT_EQ(read_file(name), kTen);
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary is left behind";
}

TEST_F(Channels, AFileThatCannotBeWrittenFailsAtOnce)
{
    fs::create_directory(dir / "folder");
    write_file(dir / "readonly.prn", "keep");
    // Renaming over a file needs write permission on the folder, not on the file, so a read-only
    // target has to be refused for its own mode.
    fs::permissions(dir / "readonly.prn", fs::perms::owner_read | fs::perms::group_read);
    // The NUL is added as a string of length 1, because a literal would end at it. A system call
    // given this name would see just the part before the NUL.
    const std::string with_nul = dir / "a" + std::string(1, '\0') + "b";
    const std::string cases[] = {"", with_nul, dir / "folder", dir / "missing/page.prn",
                                 dir / "readonly.prn"};
    for (const std::string& name : cases) {
        // No byte is written here: the constructor alone must have set LastError.
        TFileOut f(answering({}), name);
        EXPECT_EQ(f.LastError, GPrint::Printer_FileWriteError) << name;
    }
    EXPECT_EQ(read_file(dir / "readonly.prn"), bytes("keep"));
    EXPECT_FALSE(fs::exists(dir / "a")) << "nothing is made of the name before the NUL";
}

TEST_F(Channels, ADeviceIsWrittenInPlace)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // /dev/full can be opened for writing but fails each write with ENOSPC, so the error appears
    // at the first output and not at construction.
    TFileOut full(answering({0}), "/dev/full");
    EXPECT_EQ(full.LastError, 0) << "a device is not created: it is opened at the first byte";
    EXPECT_EQ(full.OutputSeq(kTen), 0u);
    EXPECT_EQ(codes, std::vector<int16_t>{GPrint::Printer_FileWriteError});

    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader comes first, since opening a FIFO for writing waits for one. With O_NONBLOCK this
    // open returns although there is no writer yet.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    TFileOut pipe(answering({}), fifo);
    EXPECT_EQ(pipe.OutputSeq(kTen), 10u);
    pipe.finish(true);
    // Larger than the ten bytes expected, so that surplus output would show in the count read
    // returns.
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 10);
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo)) << "the FIFO is not replaced by a file";
}

}  // namespace
