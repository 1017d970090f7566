// The window commands of the polar graph ("grafico polare": the frame of circles and rays and six
// curves) and of the parametric graph ("parametriche": the frame and six pairs) at the windows'
// size when they open; the 2D graph's redraw with six functions is measured beside them as the
// reference of the same run.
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

// Six functions of the kinds people draw, as radii and as y(k): smooth, growing, with breaks and
// undefined stretches; and six x(k) to pair with them.
void sei_coppie()
{
    const char* y[] = {"sin(x)*2", "x/3",         "1/cos(x)",
                       "tan(x)/2", "sqrt(x+4)-2", "e^(-x^2)*cos(5*x)*3"};
    const char* x[] = {"10*cos(x)", "x", "cos(3*x)*20", "30*sin(x/2)", "x*cos(x)", "ln(x)*9"};
    for (int n = 1; n <= 6; ++n) {
        Math::plot.Funzione[n].F = y[n - 1];
        Math::plot.Funzione[n].Attiva = true;
        Math::plot.Funz_para[n].F = x[n - 1];
        Math::plot.Funz_para[n].Associata = int16_t(n);
    }
}

void redraw(benchmark::State& state, uint16_t window, std::string_view command)
{
    setup();
    sei_coppie();
    GraphWin::WinA(window);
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
