// One calculator key that redraws both the display and the bracket box: "=" (after a "-", so
// that every pass computes x - x and the display stays 0), with window 27 open on the screen.
// "(" then ")" is measured too: the box twice and the display once.
#include <benchmark/benchmark.h>

#include "../catalogue.h"
#include "calc/calculatur.h"

namespace {

void setup()
{
    Calculatur::calc = {};
    open_on_catalogue(27, Scelta::Bingo_Bongo_Generale);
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
