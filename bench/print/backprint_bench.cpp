// The background spooler's timer tick on the simulated port (driven through its registers, and
// taking bytes): a tick that sends 40 bytes, and the tick that ends a buffer and refills it with
// 2048 bytes of the spool file; beside a plain 2048-byte read of the same file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/lpt/lpt.h"
#include "print/backprint.h"

namespace {

constexpr std::size_t kBuffers = 256;

const std::string& spool_file()
{
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kalvera_bench_XXXXXX").string();
        const std::string file = std::string(::mkdtemp(pattern.data())) + "/spool.tmp";
        std::ofstream out(file, std::ios::binary);
        for (std::size_t i = 0; i < kBuffers * BackPrint::kBuffer; ++i) out.put(char(i * 7));
        return file;
    }();
    return path;
}

// The spooler on a fresh simulated port, its job started on the spool file.
struct Rig {
    explicit Rig(bool registers)
    {
        lpt::lpt_state = {};
        if (registers)
            lpt::lpt_state.replace_registers = [this](int) -> std::unique_ptr<lpt::Registers> {
                return std::make_unique<Forward>(port);
            };
        else
            lpt::lpt_state.replace = [this](int) -> std::unique_ptr<lpt::Port> {
                return std::make_unique<Forward>(port);
            };
        restart();
    }
    ~Rig() { lpt::lpt_state = {}; }

    void restart()
    {
        port.taken.clear();
        spooler.StartBackPrinting(spool_file(), 1);
    }
    // The ticks before the next one that ends a buffer.
    void to_buffer_end()
    {
        if (spooler.GetBackPrintingError() != 0) restart();
        const std::size_t k = BackPrint::kBuffer;
        while ((port.taken.size() + 40) / k == port.taken.size() / k) spooler.Tick();
    }

    // Both faces of the simulated port, owned by the rig.
    struct Forward final : lpt::Port, lpt::Registers {
        explicit Forward(lpt::SimulatedPort& to) : to(to) {}
        lpt::Attempt try_write(std::span<const uint8_t> b) override { return to.try_write(b); }
        void wait_ready(int ms) override { to.wait_ready(ms); }
        uint8_t finish() override { return to.finish(); }
        void write_data(uint8_t b) override { to.write_data(b); }
        uint8_t read_status() override { return to.read_status(); }
        void write_control(uint8_t c) override { to.write_control(c); }
        lpt::SimulatedPort& to;
    };

    lpt::SimulatedPort port;
    BackPrint::Spooler spooler;
};

using Clock = std::chrono::steady_clock;

void SendTick(benchmark::State& state)
{
    Rig rig(state.range(0) != 0);
    for (auto _ : state) {
        if (rig.spooler.GetBackPrintingError() != 0 ||
            rig.port.taken.size() % BackPrint::kBuffer > BackPrint::kBuffer - 48) {
            rig.to_buffer_end();
            rig.spooler.Tick();
        }
        const auto start = Clock::now();
        rig.spooler.Tick();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetBytesProcessed(state.iterations() * 40);
}

void RefillTick(benchmark::State& state)
{
    Rig rig(state.range(0) != 0);
    for (auto _ : state) {
        rig.to_buffer_end();
        const auto start = Clock::now();
        rig.spooler.Tick();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(BackPrint::kBuffer));
}

// The peer: 2048 bytes read from the same file, at the places a job reads them.
void Read2048(benchmark::State& state)
{
    const int fd = ::open(spool_file().c_str(), O_RDONLY);
    uint8_t buffer[BackPrint::kBuffer];
    off_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(::pread(fd, buffer, sizeof buffer, at));
        at = (at + off_t(sizeof buffer)) % off_t(kBuffers * sizeof buffer);
    }
    ::close(fd);
    state.SetBytesProcessed(state.iterations() * int64_t(sizeof buffer));
}

BENCHMARK(SendTick)->ArgName("registers")->Arg(1)->Arg(0)->UseManualTime();
BENCHMARK(RefillTick)->ArgName("registers")->Arg(1)->Arg(0)->UseManualTime();
BENCHMARK(Read2048);

}  // namespace
