// The background spooler, tick by tick, on the simulated port driven through its registers and
// taking bytes, on a FIFO read slowly, on a CUPS queue, and with its own timer thread.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "platform/host/host.h"
#include "print/backprint.h"
#include "support.h"

namespace {

using namespace printtest;
using BackPrint::BPE_PRINT_ERROR;
using BackPrint::BPE_PRINT_FINISHED;
using BackPrint::BPE_READING;
using BackPrint::Spooler;
using Condition = lpt::SimulatedPort::Condition;

enum class Mode { Registers, Bytes };
const char* name(Mode m)
{
    return m == Mode::Registers ? "registers" : "bytes";
}

std::vector<uint8_t> pattern(std::size_t n)
{
    std::vector<uint8_t> b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = uint8_t(i * 7 + i / 256 + 3);
    return b;
}

void write_bytes(const std::string& path, const std::vector<uint8_t>& b)
{
    write_file(path, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

// The port the spooler takes is the test's simulated port, behind one of its two faces.
class Forwarding final : public lpt::Registers {
public:
    explicit Forwarding(std::shared_ptr<lpt::SimulatedPort> to) : to_(std::move(to)) {}
    void write_data(uint8_t b) override { to_->write_data(b); }
    uint8_t read_status() override { return to_->read_status(); }
    void write_control(uint8_t c) override { to_->write_control(c); }

private:
    std::shared_ptr<lpt::SimulatedPort> to_;
};

class Spool : public ::testing::Test {
protected:
    void SetUp() override { lpt::lpt_state = {}; }
    void TearDown() override { lpt::lpt_state = {}; }

    std::shared_ptr<lpt::SimulatedPort> simulate(
        Mode mode, std::vector<lpt::SimulatedPort::Change> changes = {})
    {
        auto port = std::make_shared<lpt::SimulatedPort>(std::vector<lpt::SimulatedPort::Fault>{},
                                                         std::move(changes));
        lpt::lpt_state = {};
        if (mode == Mode::Registers)
            lpt::lpt_state.replace_registers = [port](int) -> std::unique_ptr<lpt::Registers> {
                return std::make_unique<Forwarding>(port);
            };
        else
            lpt::lpt_state.replace = [port](int) -> std::unique_ptr<lpt::Port> {
                return std::make_unique<ForwardingPort>(port);
            };
        return port;
    }

    // A spool file of n bytes, started on port 1.
    std::vector<uint8_t> start(Spooler& s, std::size_t n)
    {
        const auto b = pattern(n);
        write_bytes(spool, b);
        s.StartBackPrinting(spool, 1);
        return b;
    }

    // Ticks until the job is no longer running, at most `limit` ticks; the ticks it took.
    static int run(Spooler& s, int limit = 100000)
    {
        int n = 0;
        while (s.GetBackPrintingError() == 0 && n < limit) s.Tick(), ++n;
        return n;
    }

    TempDir dir;
    const std::string spool = dir / "spool.tmp";
};

TEST_F(Spool, SendsAFileOfTwoBuffersWholeAndInOrder)
{
    for (const Mode mode : {Mode::Registers, Mode::Bytes}) {
        auto port = simulate(mode);
        Spooler s;
        const auto file = start(s, 4096);
        EXPECT_EQ(s.GetBackPrintingError(), 0) << name(mode);
        EXPECT_EQ(s.GetBackPerc(), 0) << name(mode) << ": the buffer is not sent yet";
        s.Tick();
        EXPECT_EQ(port->taken.size(), 40u) << name(mode) << ": 40 bytes a tick";
        // 2048 = 51 x 40 + 8: the 52nd tick ends the buffer and refills it at once.
        for (int i = 1; i < 52; ++i) s.Tick();
        EXPECT_EQ(port->taken.size(), 2048u) << name(mode);
        EXPECT_EQ(s.GetBackPerc(), 50) << name(mode);
        s.Tick();
        EXPECT_EQ(port->taken.size(), 2088u) << name(mode) << ": the refill came in the same tick";
        run(s);
        EXPECT_EQ(s.GetBackPrintingError(), BPE_PRINT_FINISHED) << name(mode);
        EXPECT_EQ(port->taken, file) << name(mode);
        EXPECT_EQ(s.GetBackPerc(), 100) << name(mode);
        EXPECT_EQ(s.File(), -1) << name(mode) << ": the file is closed";
        if (mode == Mode::Registers) {
            EXPECT_EQ(port->status_reads, 2 * 4096)
                << "ready at once, then checked after the strobe";
        }
    }
}

TEST_F(Spool, AFileThatCannotBeReadIsAReadingErrorAtOnce)
{
    fs::create_directory(dir / "folder");
    ::mkfifo((dir / "fifo").c_str(), 0600);
    const std::string cases[] = {dir / "missing", dir / "folder", dir / "fifo",
                                 std::string("spool\0.tmp", 10)};
    auto port = simulate(Mode::Registers);
    for (const std::string& file : cases) {
        Spooler s;
        s.StartBackPrinting(file, 1);
        EXPECT_EQ(s.GetBackPrintingError(), BPE_READING) << file;
        s.ResumePrinting();
        EXPECT_EQ(s.GetBackPrintingError(), BPE_READING)
            << file << ": only a printer error resumes";
        run(s, 10);
        EXPECT_TRUE(port->taken.empty()) << file;
        s.StopBackPrinting();
        EXPECT_EQ(s.GetBackPrintingError(), BPE_PRINT_FINISHED) << file;
        EXPECT_EQ(s.File(), -1) << file;
    }
}

TEST_F(Spool, AnEmptyFileIsWholeAndEndsAtTheFirstTick)
{
    auto port = simulate(Mode::Bytes);
    Spooler s;
    start(s, 0);
    EXPECT_EQ(s.GetBackPerc(), 100);
    EXPECT_EQ(s.GetBackPrintingError(), 0);
    s.Tick();
    EXPECT_EQ(s.GetBackPrintingError(), BPE_PRINT_FINISHED);
    EXPECT_TRUE(port->finished);
}

TEST_F(Spool, AMissingPortIsAPrinterErrorAtOnceAndAResumeTakesItAgain)
{
    const std::string printer = dir / "printer";
    ScopedEnv env("KALVERA_LPT1", printer);
    Spooler s;
    const auto file = start(s, 100);
    EXPECT_EQ(s.GetBackPrintingError(), BPE_PRINT_ERROR);
    s.ResumePrinting();
    s.Tick();
    EXPECT_EQ(s.GetBackPrintingError(), BPE_PRINT_ERROR) << "still no printer";
    write_file(printer, "");
    s.ResumePrinting();
    run(s);
    EXPECT_EQ(s.GetBackPrintingError(), BPE_PRINT_FINISHED);
    EXPECT_EQ(read_file(printer), file);

    Spooler other;
    other.StartBackPrinting(spool, 4);
    EXPECT_EQ(other.GetBackPrintingError(), BPE_PRINT_ERROR) << "there is no LPT4";

    // A device that is there but cannot take the bytes (ENOSPC) fails at its first tick.
    if (!fs::exists("/dev/full")) return;
    ScopedEnv full("KALVERA_LPT1", "/dev/full");
    Spooler third;
    third.StartBackPrinting(spool, 1);
    EXPECT_EQ(third.GetBackPrintingError(), 0);
    third.Tick();
    EXPECT_EQ(third.GetBackPrintingError(), BPE_PRINT_ERROR);
}

TEST_F(Spool, APrinterFaultStopsAtItsByteAndResumeSendsItAgain)
{
    struct Case {
        Mode mode;
        std::size_t at;  // bytes taken when the printer fails
        Condition condition;
        std::size_t resent = 0;  // bytes sent twice: seen only after the strobe
        bool at_strobe = false;
    };
    const Case cases[] = {
        {Mode::Registers, 100, Condition::PaperOut, 0},
        {Mode::Registers, 100, Condition::OffLine, 0},
        {Mode::Registers, 100, Condition::Error, 0},
        {Mode::Bytes, 100, Condition::PaperOut, 0},
        {Mode::Bytes, 2050, Condition::Error, 0},
        {Mode::Registers, 2048, Condition::PaperOut, 0},
        // The fault comes with the byte's strobe: the printer had it, the spooler sends it again.
        {Mode::Registers, 101, Condition::PaperOut, 1, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(name(c.mode)) + " at " + std::to_string(c.at);
        auto port = simulate(c.mode, {{c.at, c.condition, 0, c.at_strobe}});
        Spooler s;
        const auto file = start(s, 4096);
        run(s);
        ASSERT_EQ(s.GetBackPrintingError(), BPE_PRINT_ERROR) << what;
        EXPECT_EQ(port->taken.size(), c.at) << what;
        for (int i = 0; i < 10; ++i) s.Tick();
        EXPECT_EQ(port->taken.size(), c.at) << what << ": nothing more until resumed";
        port->condition = Condition::Ready;
        s.ResumePrinting();
        run(s);
        EXPECT_EQ(s.GetBackPrintingError(), BPE_PRINT_FINISHED) << what;
        std::vector<uint8_t> want(file.begin(), file.begin() + std::ptrdiff_t(c.at));
        want.insert(want.end(), file.begin() + std::ptrdiff_t(c.at - c.resent), file.end());
        EXPECT_EQ(port->taken, want) << what;
    }
}

TEST_F(Spool, ABusyPrinterIsWaitedForWithoutLimit)
{
    for (const Mode mode : {Mode::Registers, Mode::Bytes}) {
        auto port = simulate(mode, {{50, Condition::Busy}});
        Spooler s;
        const auto file = start(s, 300);
        s.Tick();
        s.Tick();
        const int reads = port->status_reads;
        for (int i = 0; i < 5000; ++i) s.Tick();
        EXPECT_EQ(s.GetBackPrintingError(), 0) << name(mode) << ": busy is no error";
        EXPECT_EQ(port->taken.size(), 50u) << name(mode);
        if (mode == Mode::Registers) {
            EXPECT_EQ(port->status_reads - reads, 5000 * 1000)
                << "at most 1000 status readings a byte in a tick";
        }
        port->condition = Condition::Ready;
        run(s);
        EXPECT_EQ(port->taken, file) << name(mode);
    }
    // A printer busy for 2500 readings takes its byte at the third tick that tries it.
    auto port = simulate(Mode::Registers, {{0, Condition::Busy, 2500}});
    Spooler s;
    start(s, 10);
    s.Tick();
    s.Tick();
    EXPECT_TRUE(port->taken.empty());
    s.Tick();
    EXPECT_EQ(port->taken.size(), 10u);
}

TEST_F(Spool, ASpoolFileCutShortIsAReadingErrorWithNoStaleBytes)
{
    auto port = simulate(Mode::Bytes);
    Spooler s;
    const auto file = start(s, 4096);
    ASSERT_EQ(::truncate(spool.c_str(), 1000), 0);
    run(s);
    EXPECT_EQ(s.GetBackPrintingError(), BPE_READING);
    EXPECT_EQ(port->taken, std::vector<uint8_t>(file.begin(), file.begin() + 2048));
    // Growing back, a file read short stays failed: the job's bytes are gone.
    write_bytes(spool, file);
    s.ResumePrinting();
    for (int i = 0; i < 100; ++i) s.Tick();
    EXPECT_EQ(port->taken.size(), 2048u);
}

TEST_F(Spool, StartingAgainEndsTheJobThatRuns)
{
    auto port = simulate(Mode::Bytes);
    Spooler s;
    start(s, 4096);
    for (int i = 0; i < 3; ++i) s.Tick();
    const std::string second = dir / "second";
    const auto b = pattern(500);
    write_bytes(second, std::vector<uint8_t>(b.rbegin(), b.rend()));
    s.StartBackPrinting(second, 1);
    EXPECT_EQ(s.GetBackPerc(), 0);
    run(s);
    std::vector<uint8_t> want(pattern(120));
    want.insert(want.end(), b.rbegin(), b.rend());
    EXPECT_EQ(port->taken, want);
}

// A spooler whose refill lets the foreground try a stop in the middle of it.
class StopInRefill final : public Spooler {
public:
    std::future<void> stop;
    bool stop_waited = false;

protected:
    ssize_t Leggi(int fd, std::span<uint8_t> into) override
    {
        // The second refill (the first is the start's).
        if (++refills_ == 2) {
            stop = std::async(std::launch::async, [this] { StopBackPrinting(); });
            stop_waited =
                stop.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout;
        }
        return Spooler::Leggi(fd, into);
    }

private:
    int refills_ = 0;
};

TEST_F(Spool, AStopDuringARefillWaitsForTheTick)
{
    auto port = simulate(Mode::Bytes);
    StopInRefill s;
    start(s, 4096);
    for (int i = 0; i < 52; ++i) s.Tick();
    ASSERT_TRUE(s.stop.valid());
    EXPECT_TRUE(s.stop_waited) << "the stop closed the file in the middle of the refill";
    // The tick has ended: the stop goes through.
    s.stop.wait();
    EXPECT_EQ(s.GetBackPrintingError(), BPE_PRINT_FINISHED) << "the refill itself went well";
    EXPECT_EQ(s.File(), -1);
    s.Tick();
    EXPECT_EQ(port->taken.size(), 2048u);
}

TEST_F(Spool, AFifoReadSlowlyGetsEveryByteAndNoTickWaits)
{
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ScopedEnv env("KALVERA_LPT1", fifo);
    // The reader: its end of the FIFO holds one page; it reads at most 512 bytes each time it is
    // let, and says when it has.
    const int rfd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(rfd, 0);
    ::fcntl(rfd, F_SETPIPE_SZ, 4096);
    ::fcntl(rfd, F_SETFL, ::fcntl(rfd, F_GETFL) & ~O_NONBLOCK);
    std::mutex m;
    std::condition_variable cv;
    int allowed = 0, done = 0;
    bool to_the_end = false;
    std::vector<uint8_t> got;
    std::thread reader([&] {
        uint8_t b[512];
        for (ssize_t n = 1; n > 0;) {
            {
                std::unique_lock lock(m);
                cv.wait(lock, [&] { return done < allowed || to_the_end; });
            }
            n = ::read(rfd, b, sizeof b);
            const std::lock_guard lock(m);
            if (n > 0) got.insert(got.end(), b, b + n);
            ++done;
            cv.notify_all();
        }
    });
    // One read, waited for: the FIFO never holds less than it did before the 100 ticks.
    auto one_read = [&] {
        std::unique_lock lock(m);
        ++allowed;
        cv.notify_all();
        cv.wait(lock, [&] { return done == allowed; });
    };

    Spooler s;
    const auto file = start(s, 20000);
    ASSERT_EQ(s.GetBackPrintingError(), 0);
    int idle_ticks = 0;
    for (int tick = 1; tick <= 100000 && s.GetBackPrintingError() == 0; ++tick) {
        const auto before = s.GetBackPerc();
        s.Tick();  // a tick that waited for the reader would never come back
        if (s.GetBackPerc() == before) ++idle_ticks;
        if (tick % 100 == 0) one_read();
    }
    EXPECT_EQ(s.GetBackPrintingError(), BPE_PRINT_FINISHED);
    s.StopBackPrinting();  // the reader sees the end of the FIFO whatever happened
    {
        const std::lock_guard lock(m);
        to_the_end = true;
        cv.notify_all();
    }
    reader.join();
    ::close(rfd);
    EXPECT_GT(idle_ticks, 1000) << "the FIFO was full and the spooler waited for it";
    EXPECT_EQ(got, file);
}

TEST_F(Spool, ACupsJobEndsOnlyWhenLpSucceedsAndIsSentAgainWhole)
{
    // An lp that keeps each job's input and exits with the status the test puts in lp.status.
    fs::create_directories(dir / "bin");
    const std::string lp = dir / "bin/lp";
    write_file(lp, "#!/bin/sh\nn=$(ls \"" + dir.path().string() + "\" | grep -c '^job')\ncat > \"" +
                       dir.path().string() + "/job$n\"\nexit $(cat \"" + (dir / "lp.status") +
                       "\")\n");
    fs::permissions(lp, fs::perms::owner_all);
    write_file(dir / "lp.status", "1");
    ScopedEnv path("PATH", (dir / "bin") + ":" + std::getenv("PATH"));
    ScopedEnv env("KALVERA_LPT1", "cups:office");

    // Ticks a millisecond apart until the job is no longer running: lp ends in its own time.
    auto run_lp = [](Spooler& s) {
        for (int i = 0; i < 10000 && s.GetBackPrintingError() == 0; ++i) {
            s.Tick();
            ::poll(nullptr, 0, 1);
        }
    };
    Spooler s;
    const auto file = start(s, 3000);
    run_lp(s);
    EXPECT_EQ(s.GetBackPrintingError(), BPE_PRINT_ERROR) << "lp failed";
    EXPECT_EQ(read_file(dir / "job0"), file);
    write_file(dir / "lp.status", "0");
    s.ResumePrinting();
    EXPECT_EQ(s.GetBackPerc(), 0) << "the job starts again";
    run_lp(s);
    EXPECT_EQ(s.GetBackPrintingError(), BPE_PRINT_FINISHED);
    EXPECT_EQ(read_file(dir / "job1"), file);
}

TEST_F(Spool, TheProgramsTimerTicksItsJobsAndStopsWithIt)
{
    // On a host of real time the spooler keeps time on a thread of its own.
    platform::reset_host();
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ScopedEnv env("KALVERA_LPT1", fifo);
    const int rfd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(rfd, 0);
    ::fcntl(rfd, F_SETFL, ::fcntl(rfd, F_GETFL) & ~O_NONBLOCK);
    const auto file = pattern(200);
    write_bytes(spool, file);
    std::vector<uint8_t> got;
    {
        const BackPrint::Installazione timer;
        BackPrint::StartBackPrinting(spool, 1);
        uint8_t b[256];
        // Five ticks of 40 bytes, then the port is closed: the end of the FIFO.
        for (ssize_t n; (n = ::read(rfd, b, sizeof b)) > 0;) got.insert(got.end(), b, b + n);
        BackPrint::ResumePrinting();  // waits for the tick that closed the port to end
        EXPECT_EQ(BackPrint::GetBackPrintingError(), BPE_PRINT_FINISHED);
        BackPrint::StartBackPrinting(spool, 1);
    }
    ::close(rfd);
    EXPECT_EQ(got, file);
    EXPECT_EQ(BackPrint::GetBackPrintingError(), BPE_PRINT_FINISHED) << "the program's end";
    EXPECT_EQ(BackPrint::bp.File(), -1);
}

}  // namespace
