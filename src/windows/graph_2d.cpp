// Window 2, "Y=(F(x)) Graph".
#include "windows/graph_2d.h"

#include <algorithm>
#include <string>

#include "gui/graphwin.h"
#include "plot/cartesian.h"
#include "plot/pagine_stampate.h"
#include "plot/range.h"
#include "plot/results.h"
#include "plot/variable_text.h"
#include "rtl/pascal.h"
#include "windows/graph_range.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

using GraphWin::gw;
using Math::plot;
using Math::Real;

Math::Dati_per_Grafico& G()
{
    return plot.Per_Grafico;
}

// The polar graph's function field follows the function shown here.
void Mostra_In_Polare(const std::string& testo)
{
    GraphWin::Modifica_Lettore(5, 11, Math::Trasforma_stringa_in_polare(testo));
}

// The steps widened where their lines would crowd; the range window shows them while it serves
// this window, the step fields here otherwise.
void Adegua_Scale_Grafico()
{
    if (plot.Finestra_Chiamante == 2) Math::Adegua_Scale(G(), 4, 9, 10);
    Math::Adegua_Scale(G(), 2, 16, 17);
}

void Mostra_Estremi_Y()
{
    Modifica_Lettore_Reale(4, 7, G().EstremoInfY);
    Modifica_Lettore_Reale(4, 8, G().EstremoSupY);
}

void Grafico_2d()
{
    int16_t x = 0, y = 0, x1 = 0, y1 = 0;
    GraphWin::Get_Win_Coord(x, y, x1, y1, 2);
    plot.Coordinate.X = uint16_t(x1 - 104);
    plot.Coordinate.Y = uint16_t(y + 35);
    Math::Imposta_Area(Area_Grafico_2d());
    // The units per pixel of the area just taken; the frame computes its own from its inside.
    Math::Unita_Per_Area(Area_Grafico_2d(), G());
    Adegua_Scale_Grafico();
    Math::Sfondo1(plot.CX, plot.CY, plot.CX1, plot.CY1, G());
    Math::Costruisci_grafici();
    Math::Box_Coordinate();
    Math::Scrivi_Testi_Coordinate();
}

void Mostra_Funzione(int n)
{
    const Math::Stringa_Funzione& f = plot.Funzione[std::size_t(n)];
    if (f.Attiva || f.F.empty()) return;
    Math::Costruisci_Grafico(n);
    GraphWin::Modifica_Lettore(2, 15, f.F);
    Mostra_In_Polare(f.F);
}

void Sposta_X(Real d)
{
    Math::Sposta(G(), d, 0);
    Ridisegna_Grafico_2d();
    Math::Mostra_Intervallo_X(G());
}

void Sposta_Y(Real d)
{
    Math::Sposta(G(), 0, d);
    Ridisegna_Grafico_2d();
    Mostra_Estremi_Y();
}

void Zoom_In()
{
    if (!Math::Restringi(G())) return;
    Ridisegna_Grafico_2d();
    Math::Mostra_Intervallo_X(G());
    Mostra_Estremi_Y();
}

void Zoom_Out()
{
    Math::Allarga(G());
    // With the units per pixel of the last drawing: the new ones come with the redraw.
    Adegua_Scale_Grafico();
    Ridisegna_Grafico_2d();
    Math::Mostra_Intervallo_X(G());
    Mostra_Estremi_Y();
}

void Pulisci_Schermo()
{
    if (Math::Nascondi_Funzioni()) Ridisegna_Grafico_2d();
    GraphWin::Modifica_Lettore(2, 15, "");
    GraphWin::Modifica_Lettore(5, 11, "");
    plot.Ultima_Dis = 0;
}

void Nuova_Funzione()
{
    const std::string testo = gw.Stringa_Letta.substr(0, Math::kLunghezzaFunzione);
    if (testo.empty() || !Riconosci_Stringa(testo, 2, 15)) return;
    // A seventh function drops the first, and the graph shows the texts as they moved.
    const Math::Posto_Nuovo posto = Math::Posto_Per_Nuova();
    if (posto.spostate) Ridisegna_Grafico_2d();
    const int n = posto.n;
    plot.Funzione[std::size_t(n)].F = testo;
    plot.Funzione[std::size_t(n)].Attiva = true;
    Math::Costruisci_Grafico(n);
    Math::Box_Coordinate();
    Math::Riscrivi_Editor(3, n);
    Mostra_In_Polare(plot.Funzione[std::size_t(plot.Ultima_Dis)].F);
}

// A new grid step typed in field 16 (x) or 17 (y); a step equal to the current one does nothing.
void Nuova_Scala(Real Math::Dati_per_Grafico::*scala, uint16_t campo_4, uint16_t campo_2,
                 const char* messaggio)
{
    const Real aiuto = rtl::Val(gw.Stringa_Letta).value;
    if (aiuto == G().*scala) return;
    if (!(aiuto > 0)) {
        Segnala_Errore(messaggio, 2, campo_2);
        return;
    }
    G().*scala = aiuto;
    if (plot.Finestra_Chiamante == 2)
        Math::Adegua_Scale(G(), 4, 9, 10);
    else
        Math::Adegua_Scale(G(), 0, 0, 0);
    Math::Imposta_Area(Area_Grafico_2d());
    Math::Sfondo1(plot.CX, plot.CY, plot.CX1, plot.CY1, G());
    GraphWin::Modifica_Lettore(4, campo_4, gw.Stringa_Letta);
    Math::Costruisci_grafici();
    Math::Box_Coordinate();
}

}  // namespace

Math::Rettangolo Area_Grafico_2d()
{
    return Math::Area_Finestra(2, 5, 30, 54, 43);
}

void Ridisegna_Grafico_2d()
{
    Math::Imposta_Area(Area_Grafico_2d());
    Math::Sfondo1(plot.CX, plot.CY, plot.CX1, plot.CY1, G());
    Math::Costruisci_grafici();
    Math::Box_Coordinate();
}

void Bingo_Bongo2(std::string_view command)
{
    if (command == "grafico 2d") Grafico_2d();
    if (command == "21") GraphWin::Close_Win(4);
    if (const int n = Selettore(command)) Mostra_Funzione(n);
    if (command == "su") Sposta_Y(G().ScalaY);
    if (command == "giu") Sposta_Y(-G().ScalaY);
    if (command == "sin") Sposta_X(-G().ScalaX);
    if (command == "des") Sposta_X(G().ScalaX);
    if (command == "2014") Nuova_Funzione();
    if (command == "2015")
        Nuova_Scala(&Math::Dati_per_Grafico::ScalaX, 9, 16, "X-Scale cannot be <=0");
    if (command == "2016")
        Nuova_Scala(&Math::Dati_per_Grafico::ScalaY, 10, 17, "Y-Scale cannot be <=0");
    if (command == "zoom in") Zoom_In();
    if (command == "zoom out") Zoom_Out();
    if (command == "pulisci schermo") Pulisci_Schermo();
    if (command == "int") Apri_Intervallo(2, "Graph range");
    if (command == "25") Math::Stampa_Pagina(Math::Pagina_Grafico_2d);
}

}  // namespace Scelta
