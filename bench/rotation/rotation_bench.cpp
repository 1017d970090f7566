// "_Draw" in window 21 at the largest grids (90 along the axis, 90 angles) for sin(x) + 2: the
// radii, both half turns, the volume and the 8 000 quadrilaterals of the picture. A full-screen
// Bar is measured beside it as the reference of the same run.
#include <benchmark/benchmark.h>

#include "app/kalvera.h"
#include "app/rotazione.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/state.h"
#include "windows/catalogue.h"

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
    Kalvera::rot = {};
    GraphWin::gw.Procedura_richiamata = Kalvera::Bingo_Bongo2;
    Finestre::Crea_Catalogo("");
    GraphWin::WinA(21);
}

void BM_FullScreenBar(benchmark::State& state)
{
    setup();
    bgi::SetFillStyle(bgi::SolidFill, 9);
    for (auto _ : state) {
        bgi::Bar(0, 0, 639, 479);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenBar)->Unit(benchmark::kMicrosecond);

void BM_Draw_Grids90(benchmark::State& state)
{
    setup();
    Math::plot.Funz_Rot = "sin(x) + 2";
    Math::plot.Griglia_R = 90;
    Math::plot.Griglia_angolo_r = 90;
    for (auto _ : state) {
        Kalvera::Bingo_Bongo2("traccia rotaz", 21);
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = Kalvera::rot.Totx_r;
}
BENCHMARK(BM_Draw_Grids90)->Unit(benchmark::kMicrosecond);

// The held solid redrawn with its window, as a move or resize does.
void BM_Redraw_Grids90(benchmark::State& state)
{
    setup();
    Math::plot.Funz_Rot = "sin(x) + 2";
    Math::plot.Griglia_R = 90;
    Math::plot.Griglia_angolo_r = 90;
    Kalvera::Bingo_Bongo2("traccia rotaz", 21);
    for (auto _ : state) {
        Kalvera::Bingo_Bongo2("rotaz", 21);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Redraw_Grids90)->Unit(benchmark::kMicrosecond);

}  // namespace
