// The 100 x 100 grid of sin(x)*cos(y) seen from (30, 20, 40): Calcola (evaluation, rotation and the
// percent bar of window 12) and Disegna (the cells painted into window 13) apart, then a zoom of
// window 13, which maps and paints the stored grid again without evaluating.
#include <benchmark/benchmark.h>

#include "../catalogue.h"
#include "plot/grafico3d.h"

namespace {

using Math::plot;

// The program's windows built, window 12 drawn (it sets the limits) and the function typed.
void setup()
{
    build_catalogue(ignore_commands);
    Math::Inizializza_Rotazione();
    GraphWin::WinA(12);
    Scelta::Bingo_Bongo12("scelta angoli");
    plot.Funzione3d = "sin(x)*cos(y)";
    plot.TotX = plot.TotY = 100;
    plot.Alfa = 30, plot.Beta = 20, plot.Gamma = 40;
}

// Window 13 opened on the computed surface: the mapping of its layout is set.
void show_surface()
{
    Math::Calcola();
    GraphWin::Close_Win(12);
    GraphWin::WinA(13);
    Scelta::Bingo_Bongo13("grafico 3d");
}

void Calcola100x100(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        Math::Calcola();
        benchmark::DoNotOptimize(plot.Superficie.ValoriZ.data());
    }
    state.SetItemsProcessed(state.iterations() * 100 * 100);
}
BENCHMARK(Calcola100x100)->Unit(benchmark::kMillisecond);

void Disegna100x100(benchmark::State& state)
{
    setup();
    show_surface();
    int cells = 0;
    for (auto _ : state) {
        cells = Math::Disegna(plot.CX, plot.CY, plot.CX1, plot.CY1);
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = cells;
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(Disegna100x100)->Unit(benchmark::kMillisecond);

// "Zoom in" and "Zoom out" in turn, so that every pass shows the same two boxes.
void ZoomRedraw100x100(benchmark::State& state)
{
    setup();
    show_surface();
    bool in = true;
    for (auto _ : state) {
        Scelta::Bingo_Bongo13(in ? "Zoom in" : "Zoom out");
        in = !in;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ZoomRedraw100x100)->Unit(benchmark::kMillisecond);

}  // namespace
