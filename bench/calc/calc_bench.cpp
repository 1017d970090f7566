// One calculator key that redraws both the display and the bracket box: "=" (after a "-", so
// that every pass computes x - x and the display stays 0), with window 27 open on the screen.
// "(" then ")" is measured too: the box twice and the display once.
#include <benchmark/benchmark.h>

#include "calc/calculatur.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/state.h"
#include "windows/catalogue.h"
#include "windows/scelta.h"

namespace {

void setup()
{
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode);
    Graph2::g2 = {};
    Graph2::SetG2Vars();
    GraphWin::Reset();
    GraphWin::Modify_Graphwin_Delay(0, 0, 0);
    Math::plot = {};
    Scelta::sc = {};
    Calculatur::calc = {};
    GraphWin::gw.Procedura_richiamata = Scelta::Bingo_Bongo_Generale;
    Finestre::Crea_Catalogo("");
    GraphWin::WinA(27);
}

void BM_CalculatorKey_Equals(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        Calculatur::Bingo_Bongo27("2722");  // "-": pushes, draws nothing
        Calculatur::Bingo_Bongo27("2720");  // "=": the display and the box
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CalculatorKey_Equals)->Unit(benchmark::kMicrosecond);

void BM_CalculatorKeys_OpenClose(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        Calculatur::Bingo_Bongo27("2716");
        Calculatur::Bingo_Bongo27("2717");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CalculatorKeys_OpenClose)->Unit(benchmark::kMicrosecond);

}  // namespace
