// Window 17, "Tangent and Normal".
#include <string>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/cartesian.h"
#include "plot/lines.h"
#include "plot/pagine_stampate.h"
#include "windows/graph_range.h"
#include "windows/graph_window.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

using GraphWin::gw;
using Math::plot;
using Math::Real;

// The tangent window's own graph data, by reference, so that moves and zooms change the shared
// plot itself.
Math::Dati_per_Grafico& T()
{
    return plot.Per_Tangente;
}

// Looks the function up by its Tangente flag; a result of 0 is read below as nothing shown.
int Mostrata()
{
    return Math::Funzione_Mostrata(&Math::Stringa_Funzione::Tangente);
}

// Both equations emptied and their lines cleared.
void Cancella_Equazioni()
{
    // The strings are emptied as well as the rows, because Tangente writes both equations again
    // from them when the window is redrawn.
    plot.Funz_Tangente.clear();
    plot.Funz_Normale.clear();
    Math::Cancella_Riga(Math::Riga_Tangente());
    Math::Cancella_Riga(Math::Riga_Normale());
}

void Tangente()
{
    const Math::Rettangolo a = Math::Area_Tangente();
    Cornice_Grafico(a, T(), 17);
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    bgi::SetColor(gw.ColGlobTesto);
    Graph2::OutTextXY(a.X + 165, a.Y1 + 23, "Tangent");
    Graph2::OutTextXY(a.X + 165, a.Y1 + 38, "Normal");
    const int n = Mostrata();
    // With no function shown, the two labels stay without equations beside them.
    if (n == 0) return;
    Math::Grafico(a.X, a.Y, a.X1, a.Y1, n, T());
    // The lines go over the finished graph, and the equations are written last, each in its own
    // row.
    Math::Disegna_Tangente();
    Math::Scrivi_Equazione(plot.Funz_Tangente, a.X + 240, a.Y1 + 23, plot.Andamento[7],
                           Math::Riga_Tangente());
    Math::Scrivi_Equazione(plot.Funz_Normale, a.X + 230, a.Y1 + 37, plot.Andamento[8],
                           Math::Riga_Normale());
}

void Mostra_Funzione(int n)
{
    // The function already on show keeps its point and equations.
    if (plot.Funzione[std::size_t(n)].Tangente) return;
    if (!Funzione_Scelta(n, 17, 15, Math::Costruisci_Grafico_Tangente)) return;
    GraphWin::Modifica_Lettore(17, 16, "");
    Cancella_Equazioni();
}

void Nuova_Funzione()
{
    // Unlike the secant window, a newly typed function drops the point and both equations, but
    // only once Funzione_Digitata has returned true.
    if (Funzione_Digitata(17, 15, Math::Costruisci_Grafico_Tangente)) {
        GraphWin::Modifica_Lettore(17, 16, "");
        Cancella_Equazioni();
    }
}

// The point typed in field 16. A point where the function is undefined, whichever sign the
// marker has, is refused.
void Nuovo_Punto()
{
    const int n = Mostrata();
    if (!Punto_Nel_Dominio(17, 16, n)) return;
    const Math::Rettangolo a = Math::Area_Tangente();
    Math::Imposta_Area(a);
    // Asked before Tan_Nor runs, while the string still tells whether an earlier tangent is in
    // force; without one the curve is not redrawn.
    if (!plot.Funz_Tangente.empty()) Math::Ridisegna_Funzione(a, n, T());
    Math::Cancella_Riga(Math::Riga_Tangente());
    Math::Cancella_Riga(Math::Riga_Normale());
    // Tan_Nor has no parameters: the function number reaches it through plot, so this assignment
    // must come first. The lines follow at once, with no separate drawing command as the secant
    // has.
    plot.N_Funzione = int16_t(n);
    Math::Tan_Nor();
}

}  // namespace

// Each test stands alone, so a command that Selettore answers with 0 still goes on to Sposta_Zoom
// and the comparisons below.
void Bingo_Bongo17(std::string_view command)
{
    if (command == "tangente") Tangente();
    if (command == "171") GraphWin::Close_Win(4);
    if (const int n = Selettore(command, "_t")) Mostra_Funzione(n);
    Sposta_Zoom(command, " t", T(), 17, Math::Cambia_Per_Tangente);
    if (command == "17014") Nuova_Funzione();
    if (command == "17019") Nuovo_Punto();
    if (command == "int") Apri_Intervallo(17, "Tangent range");
    if (command == "175") Math::Stampa_Pagina(Math::Pagina_Tangente);
}

}  // namespace Scelta
