// Window 22, "Max & Min": one function with its relative maxima and minima marked.
#include <string_view>

#include "gui/graphwin.h"
#include "plot/cartesian.h"
#include "plot/extremes.h"
#include "plot/pagine_stampate.h"
#include "plot/range.h"
#include "plot/results.h"
#include "windows/graph_range.h"
#include "windows/graph_window.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

using Math::plot;

constexpr uint16_t kFinestra = 22, kFunzione = 15;

Math::Dati_per_Grafico& E()
{
    return plot.Per_Estremi;
}

// Answers 0 when no function carries the Estremi flag, which the callers use as "nothing to draw
// or search".
int Mostrata()
{
    return Math::Funzione_Mostrata(&Math::Stringa_Funzione::Estremi);
}

void Estremi()
{
    // The area comes first because it sets the CX..CY1 that the units divide by. A range from -10
    // to 10 over 400 pixels gives 0.05 per pixel.
    Math::Imposta_Area(Math::Area_Estremi());
    plot.UmisX = (E().EstremoSupX - E().EstremoInfX) / (plot.CX1 - plot.CX);
    plot.UmisY = (E().EstremoSupY - E().EstremoInfY) / (plot.CY1 - plot.CY);
    Math::Adegua_Scale(E(), 4, 9, 10);
    Math::Sfondo1(plot.CX, plot.CY, plot.CX1, plot.CY1, E());
    if (const int n = Mostrata()) {
        Math::Grafico(plot.CX, plot.CY, plot.CX1, plot.CY1, n, E());
        Math::Disegna_estremi(n);
    }
}

void Scegli(int n)
{
    // Choosing the function already shown does nothing, so its list of extremes survives.
    if (n != Mostrata()) Funzione_Scelta(n, kFinestra, kFunzione, Math::Costruisci_Grafico_Estremi);
}

void Nuova_Funzione()
{
    // Zeroing the count lets Trova() search again for the new function. A rejected text answers 0
    // and keeps the old list.
    if (Funzione_Digitata(kFinestra, kFunzione, Math::Costruisci_Grafico_Estremi)) plot.N_E = 0;
}

void Chiudi()
{
    GraphWin::Close_Win(4);
    Math::Rilascia_Estremi();
}

// A search runs only while there is no list; its points are kept in the order found. The marks go
// into this window's graph, with the mapping its last drawing fixed.
void Trova()
{
    const int n = Mostrata();
    if (n != 0 && plot.N_E == 0) {
        Math::Imposta_Area(Math::Area_Estremi());
        Math::Fissa_Mappa(plot.CX + 1, plot.CY + 1, plot.CX1 - 1, plot.CY1 - 1, E());
        // One entry more than the maximum, because the points are numbered from 1 and entry 0 is
        // unused. Three points found are therefore copied as four entries.
        plot.Tmp_estre.assign(Math::kMassimoEstremi + 1, {});
        Math::Estremanti(n);
        if (plot.N_E > 0)
            plot.Estre.assign(plot.Tmp_estre.begin(), plot.Tmp_estre.begin() + plot.N_E + 1);
        plot.Tmp_estre = {};
    }
    // Also reached when the list already existed, so repeating the command just opens window 28
    // with the bar again spanning 1 to N_E.
    if (plot.N_E != 0) {
        GraphWin::WinA(28);
        GraphWin::Modifica_Sbarra(28, 1, plot.N_E, 1);
    }
}

}  // namespace

// The " est" commands get only the pans, since Sposta_Grafico() knows no zoom. "int" names this
// window, so the shared range window edits Per_Estremi.
void Bingo_Bongo22(std::string_view command)
{
    if (command == "estremi") Estremi();
    if (const int n = Selettore(command, "_e")) Scegli(n);
    Sposta_Grafico(command, " est", E(), Math::Cambia_per_Estremi);
    if (command == "220015") Nuova_Funzione();
    if (command == "221") Chiudi();
    if (command == "trova est") Trova();
    if (command == "int") Apri_Intervallo(kFinestra, "Max & Min range");
    if (command == "225") Math::Stampa_Pagina(Math::Pagina_Estremi);
}

}  // namespace Scelta
