#pragma once
// The whole window catalogue built on the real screen with no delays, commands going to
// `routine`, and one window open: what the benchmarks of window handlers start from.
#include <cstdint>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/state.h"
#include "windows/catalogue.h"
#include "windows/scelta.h"

inline void open_on_catalogue(uint16_t window, GraphWin::Procedura_richiamata_t routine)
{
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode);
    Graph2::g2 = {};
    Graph2::SetG2Vars();
    GraphWin::Reset();
    GraphWin::Modify_Graphwin_Delay(0, 0, 0);
    Math::plot = {};
    Scelta::sc = {};
    GraphWin::gw.Procedura_richiamata = routine;
    Finestre::Crea_Catalogo("");
    GraphWin::WinA(window);
}
