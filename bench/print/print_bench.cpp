// The test page on A4 rendered and sent into a file at each PCL resolution and on the 24-pin
// printer at 180 dots per inch, each beside a plain write of the same number of bytes into a
// file the same way (written beside its name, forced to the disk, renamed over it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "print/channels.h"
#include "print/drawer.h"
#include "print/drivers.h"
#include "print/stampa.h"
#include "rtl/record_file.h"

namespace {

using namespace GPrint;

std::string scratch_file()
{
    static const std::string dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kalvera_bench_XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()));
    }();
    return dir + "/page.prn";
}

// One test page on A4 into the file; the bytes it wrote.
std::size_t print_page(int16_t pcl, const TPinPrinterData* pins)
{
    TFileOut channel(nullptr, scratch_file());
    std::unique_ptr<TBasePrinter> driver;
    if (pins)
        driver =
            std::make_unique<T24PinPrinter>(channel, Stampa::kBufferAghi, *pins, false, nullptr);
    else
        driver = std::make_unique<TPCLPrinter>(channel, Stampa::kBufferLaser, pcl, nullptr);
    TDrawer d(*driver, Stampa::kListaNormale, 7.77, 11.2, false);
    Stampa::Pagina_Di_Prova(d);
    const bool sent = d.DoPrinting();
    channel.finish(sent);
    return sent && channel.LastError == 0 ? std::filesystem::file_size(scratch_file()) : 0;
}

void TestPage(benchmark::State& state, int16_t pcl, const TPinPrinterData* pins)
{
    std::size_t bytes = 0;
    for (auto _ : state) bytes = print_page(pcl, pins);
    if (bytes == 0) state.SkipWithError("the page did not print");
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
    state.counters["page_bytes"] = double(bytes);
}

void PlainWrite(benchmark::State& state, int16_t pcl, const TPinPrinterData* pins)
{
    const std::vector<uint8_t> bytes(print_page(pcl, pins), 0x55);
    for (auto _ : state)
        if (rtl::write_file_atomically(scratch_file(), bytes) != rtl::IoError::None)
            state.SkipWithError("the write failed");
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
    state.counters["page_bytes"] = double(bytes.size());
}

}  // namespace

BENCHMARK_CAPTURE(TestPage, PCL_75, L75, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainWrite, PCL_75, L75, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TestPage, PCL_100, L100, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainWrite, PCL_100, L100, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TestPage, PCL_150, L150, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainWrite, PCL_150, L150, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TestPage, PCL_200, L200, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainWrite, PCL_200, L200, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TestPage, PCL_300, L300, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainWrite, PCL_300, L300, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TestPage, LQ24_180, 0, &Data_EpsonLQ24_180)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainWrite, LQ24_180, 0, &Data_EpsonLQ24_180)->Unit(benchmark::kMillisecond);
