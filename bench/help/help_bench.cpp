// DisplayPage of the book's longest page, the page read from the help file each time as every
// scroll step reads it, beside a full screen of 8x8 text through the same writer.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "../catalogue.h"
#include "help/format.h"
#include "help/xhelp.h"

namespace {

// The book as built, the catalogue (window 25 takes the zones), and the longest page.
uint16_t prepare_book()
{
    build_catalogue(ignore_commands);
    XHelp::xh = {};
    XHelp::xh.Cartella = std::string(KALVERA_OUT_DIR) + "/";
    XHelp::InitHelp(XHelp::kFileAiuto);
    const auto& pages = XHelp::xh.HelpData.HCtx;
    const auto longest = std::max_element(pages.begin(), pages.end(),
                                          [](auto& a, auto& b) { return a.Size < b.Size; });
    return longest == pages.end() ? 0 : longest->Ctx;
}

void DisplayLongestPage(benchmark::State& state)
{
    const uint16_t page = prepare_book();
    if (page == 0) {
        state.SkipWithError("no help book in the program's directory");
        return;
    }
    const int scroll = int(-state.range(0));
    for (auto _ : state) {
        // The help window's text area at its built place, as Mostra_Pagina clips to it.
        Graph2::CombineViewport(69, 94, 566, 334);
        XHelp::DisplayPage(page, scroll);
        Graph2::RestoreViewport();
        benchmark::ClobberMemory();
    }
    state.SetLabel("page " + std::to_string(page));
}
BENCHMARK(DisplayLongestPage)->Arg(0)->Arg(600)->Arg(1200)->Unit(benchmark::kMicrosecond);

void FullScreenOf8x8Text(benchmark::State& state)
{
    fresh_screen();
    std::string line(80, ' ');
    for (size_t i = 0; i < line.size(); ++i) line[i] = char(33 + i % 90);
    for (auto _ : state) {
        for (int row = 0; row < 60; ++row) Graph2::OutTextXY(0, row * 8, line);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 80 * 60);
}
BENCHMARK(FullScreenOf8x8Text)->Unit(benchmark::kMicrosecond);

}  // namespace
