// "_Draw" in window 21 at the largest grids (90 along the axis, 90 angles) for sin(x) + 2: the
// radii, both half turns, the volume and the 8 000 quadrilaterals of the picture. A full-screen
// Bar is measured beside it as the reference of the same run.
#include <benchmark/benchmark.h>

#include "../catalogue.h"
#include "app/kalvera.h"
#include "app/rotazione.h"

namespace {

// Window 21 open, set for sin(x) + 2 at the largest grids.
void setup()
{
    Kalvera::rot = {};
    open_on_catalogue(21, Kalvera::Bingo_Bongo2);
    Math::plot.Funz_Rot = "sin(x) + 2";
    Math::plot.Griglia_R = 90;
    Math::plot.Griglia_angolo_r = 90;
}

void BM_FullScreenBar(benchmark::State& state)
{
    setup();
    full_screen_bar(state);
}
BENCHMARK(BM_FullScreenBar)->Unit(benchmark::kMicrosecond);

void BM_Draw_Grids90(benchmark::State& state)
{
    setup();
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
    Kalvera::Bingo_Bongo2("traccia rotaz", 21);
    for (auto _ : state) {
        Kalvera::Bingo_Bongo2("rotaz", 21);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Redraw_Grids90)->Unit(benchmark::kMicrosecond);

}  // namespace
