// The analysis windows' computations on sin(10*x) over -4..4: the full search of its zeros, the
// search of its extremes, and the derivative window's table (with its drawing). Each reports the
// function evaluations of one run.
#include <benchmark/benchmark.h>

#include <string>

#include "../catalogue.h"
#include "app/zeros.h"
#include "plot/cartesian.h"
#include "plot/derivative.h"
#include "plot/extremes.h"

namespace {

using Math::plot;

// The catalogue built, sin(10*x) as function 1, and the given window drawn.
void setup(uint16_t finestra)
{
    open_on_catalogue(finestra, ignore_commands);
    std::string message;
    plot.Funzione[1].F = "sin(10*x)";
    plot.Fun[1] = Parse::ParseExpr(plot.Funzione[1].F, message);
}

void BM_FullSearch_Sin10x(benchmark::State& state)
{
    setup(19);
    Math::Costruisci_Grafico_zer(1);
    int valutazioni = 0;
    for (auto _ : state) {
        plot.Gli_Zeri.assign(Kalvera::kMassimoZeri + 1, 0);
        valutazioni = Kalvera::Trova_Zeri_Full(1);
        benchmark::DoNotOptimize(plot.Gli_Zeri.data());
    }
    state.counters["evaluations"] = valutazioni;
    state.counters["zeros"] = plot.N_Z;
}
BENCHMARK(BM_FullSearch_Sin10x)->Unit(benchmark::kMicrosecond);

void BM_Extremes_Sin10x(benchmark::State& state)
{
    setup(22);
    Math::Costruisci_Grafico_Estremi(1);
    int valutazioni = 0;
    for (auto _ : state) {
        plot.Tmp_estre.assign(Math::kMassimoEstremi + 1, {});
        valutazioni = Math::Estremanti(1);
        benchmark::DoNotOptimize(plot.Tmp_estre.data());
    }
    state.counters["evaluations"] = valutazioni;
    state.counters["extremes"] = plot.N_E;
}
BENCHMARK(BM_Extremes_Sin10x)->Unit(benchmark::kMicrosecond);

// The derivative window's "Draw": 200 derivatives of 4 evaluations each, and the graph.
void BM_DerivativeTable_Sin10x(benchmark::State& state)
{
    setup(16);
    Math::Costruisci_Grafico_der(1);
    for (auto _ : state) {
        plot.Deriva.clear();
        Scelta::Bingo_Bongo_Generale("Grafico derivata", 16);
        benchmark::DoNotOptimize(plot.Deriva.data());
    }
    state.counters["evaluations"] = 800;
}
BENCHMARK(BM_DerivativeTable_Sin10x)->Unit(benchmark::kMicrosecond);

}  // namespace
