// Window 7's computation with the largest number of sub-intervals, 10000: the three rules, the
// integral function's graph and the results ("calcola"), and the computation alone; a
// full-screen Bar is measured beside them as the reference of the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "../catalogue.h"
#include "plot/integral.h"

namespace {

// The catalogue built, window 7 opened on a function with 10000 sub-intervals.
void setup(const char* testo)
{
    open_on_catalogue(1, ignore_commands);
    Math::plot.Funzione[1].F = testo;
    Scelta::Bingo_Bongo_Generale("112", 1);
    Scelta::Bingo_Bongo_Generale("f1_i", 7);
    GraphWin::gw.Stringa_Letta = "10000";
    Scelta::Bingo_Bongo_Generale("7012", 7);
}

void BM_FullScreenBar(benchmark::State& state)
{
    setup("x");
    full_screen_bar(state);
}
BENCHMARK(BM_FullScreenBar);

const char* const kTesti[] = {"sin(x)^2+3*x", "e^(-x^2)*cos(5*x)*3", "1/x"};

void BM_Calcola_10000(benchmark::State& state)
{
    const char* testo = kTesti[state.range(0)];
    setup(testo);
    for (auto _ : state) {
        Scelta::Bingo_Bongo_Generale("calcola", 7);
        benchmark::ClobberMemory();
    }
    state.SetLabel(testo);
}
BENCHMARK(BM_Calcola_10000)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_Calcola_Integrale_10000(benchmark::State& state)
{
    const char* testo = kTesti[state.range(0)];
    setup(testo);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Math::Calcola_Integrale(1));
        benchmark::ClobberMemory();
    }
    state.SetLabel(testo);
}
BENCHMARK(BM_Calcola_Integrale_10000)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
