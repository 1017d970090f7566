// The window command of the 2D graph ("grafico 2d": frame, grid and labels, six curves and the
// read-out box) at the window's size when it opens, and at the whole screen; those of the polar
// graph ("grafico polare": circles, rays and six curves) and of the parametric graph
// ("parametriche": frame and six pairs) at their windows' size. A full-screen Bar is measured
// beside them as the reference of the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "../catalogue.h"

namespace {

// Six functions of the kinds people draw: smooth, growing, with breaks and undefined stretches.
void sei_funzioni()
{
    const char* testi[] = {"sin(x)",   "x^3/8-x",     "1/x",
                           "tan(x)/2", "sqrt(x+4)-2", "e^(-x^2)*cos(5*x)*3"};
    for (int n = 1; n <= 6; ++n) {
        std::string message;
        Math::plot.Funzione[n].F = testi[n - 1];
        Math::plot.Funzione[n].Attiva = true;
        Math::plot.Fun[n] = Parse::ParseExpr(testi[n - 1], message);
    }
}

// The six functions as radii and as y(k), paired with six x(k).
void sei_coppie()
{
    sei_funzioni();
    const char* x[] = {"10*cos(x)", "x", "cos(3*x)*20", "30*sin(x/2)", "x*cos(x)", "ln(x)*9"};
    for (int n = 1; n <= 6; ++n) {
        Math::plot.Funz_para[n].F = x[n - 1];
        Math::plot.Funz_para[n].Associata = int16_t(n);
    }
}

void BM_FullScreenBar(benchmark::State& state)
{
    open_on_catalogue(1, ignore_commands);
    full_screen_bar(state);
}
BENCHMARK(BM_FullScreenBar);

// A window's redraw with the six functions and pairs, at its size when it opens or at the whole
// screen.
void redraw(benchmark::State& state, uint16_t window, std::string_view command,
            bool expanded = false)
{
    open_on_catalogue(window, ignore_commands);
    sei_coppie();
    if (expanded) {
        GraphWin::Modifica_Finestra(window, 0, 0, 639, 479,
                                    GraphWin::Cerca_Finestra(window)->Nome_Finestra);
        GraphWin::WinA(window);
    }
    for (auto _ : state) {
        Scelta::Bingo_Bongo_Generale(command, window);
        benchmark::ClobberMemory();
    }
}

void BM_Grafico2d_SixFunctions(benchmark::State& state)
{
    redraw(state, 2, "grafico 2d");
}
BENCHMARK(BM_Grafico2d_SixFunctions)->Unit(benchmark::kMicrosecond);

void BM_Grafico2d_SixFunctions_FullScreen(benchmark::State& state)
{
    redraw(state, 2, "grafico 2d", true);
}
BENCHMARK(BM_Grafico2d_SixFunctions_FullScreen)->Unit(benchmark::kMicrosecond);

void BM_GraficoPolare_SixFunctions(benchmark::State& state)
{
    redraw(state, 5, "grafico polare");
}
BENCHMARK(BM_GraficoPolare_SixFunctions)->Unit(benchmark::kMicrosecond);

void BM_Parametriche_SixPairs(benchmark::State& state)
{
    redraw(state, 8, "parametriche");
}
BENCHMARK(BM_Parametriche_SixPairs)->Unit(benchmark::kMicrosecond);

}  // namespace
