// The window command of the 2D graph ("grafico 2d": frame, grid and labels, six curves and the
// read-out box) at the window's size when it opens, and at the whole screen; a full-screen Bar is
// measured beside it as the reference of the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/state.h"
#include "windows/catalogue.h"
#include "windows/scelta.h"

namespace {

void ignore(std::string_view, uint16_t)
{
}

void setup()
{
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode);
    Graph2::g2 = {};
    Graph2::SetG2Vars();
    GraphWin::Reset();
    GraphWin::Modify_Graphwin_Delay(0, 0, 0);
    GraphWin::gw.Procedura_richiamata = ignore;
    Math::plot = {};
    Scelta::sc = {};
    Finestre::Crea_Catalogo("");
}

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

void BM_FullScreenBar(benchmark::State& state)
{
    setup();
    bgi::SetFillStyle(bgi::SolidFill, 9);
    for (auto _ : state) {
        bgi::Bar(0, 0, 639, 479);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenBar);

void redraw(benchmark::State& state, bool expanded)
{
    setup();
    sei_funzioni();
    if (expanded) GraphWin::Modifica_Finestra(2, 0, 0, 639, 479, "Y=(F(x)) Graph");
    GraphWin::WinA(2);
    for (auto _ : state) {
        Scelta::Bingo_Bongo_Generale("grafico 2d", 2);
        benchmark::ClobberMemory();
    }
}

void BM_Grafico2d_SixFunctions(benchmark::State& state)
{
    redraw(state, false);
}
BENCHMARK(BM_Grafico2d_SixFunctions)->Unit(benchmark::kMicrosecond);

void BM_Grafico2d_SixFunctions_FullScreen(benchmark::State& state)
{
    redraw(state, true);
}
BENCHMARK(BM_Grafico2d_SixFunctions_FullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
