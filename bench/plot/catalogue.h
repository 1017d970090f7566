#pragma once
// The program's state for a benchmark of a window: the graphics mode on the framebuffer, the
// whole catalogue built, no delays, and every command dropped.
#include <string_view>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/state.h"
#include "windows/catalogue.h"
#include "windows/scelta.h"

inline void nessun_comando(std::string_view, uint16_t)
{
}

inline void catalogo_pronto()
{
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode);
    Graph2::g2 = {};
    Graph2::SetG2Vars();
    GraphWin::Reset();
    GraphWin::Modify_Graphwin_Delay(0, 0, 0);
    GraphWin::gw.Procedura_richiamata = nessun_comando;
    Math::plot = {};
    Scelta::sc = {};
    Finestre::Crea_Catalogo("");
}
