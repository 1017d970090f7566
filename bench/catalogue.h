#pragma once
// The whole window catalogue built on the real screen with no delays, commands going to
// `routine`, and one window open: what the benchmarks of window handlers start from.
#include <cstdint>

#include "gui/graphwin.h"
#include "plot/state.h"
#include "screen.h"
#include "windows/catalogue.h"
#include "windows/scelta.h"

// Every window built, none open yet.
inline void build_catalogue(GraphWin::Procedura_richiamata_t routine)
{
    fresh_screen();
    GraphWin::Reset();
    GraphWin::Modify_Graphwin_Delay(0, 0, 0);
    Math::plot = {};
    Scelta::sc = {};
    GraphWin::gw.Procedura_richiamata = routine;
    Finestre::Crea_Catalogo("Kalvera Help");
}

inline void open_on_catalogue(uint16_t window, GraphWin::Procedura_richiamata_t routine)
{
    build_catalogue(routine);
    GraphWin::WinA(window);
}
