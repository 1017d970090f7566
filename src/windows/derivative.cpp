// Window 16, "Derivate": one function on the left, the graph of its derivative on the right, and
// the derivative at a typed point.
#include <string>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/cartesian.h"
#include "plot/derivative.h"
#include "plot/pagine_stampate.h"
#include "plot/range.h"
#include "plot/results.h"
#include "windows/graph_range.h"
#include "windows/graph_window.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

using GraphWin::gw;
using Math::plot;
using Math::Real;

constexpr uint16_t kFinestra = 16, kFunzione = 14, kPunto = 15;

Math::Dati_per_Grafico& D()
{
    return plot.Per_Derivata;
}

int Mostrata()
{
    return Math::Funzione_Mostrata(&Math::Stringa_Funzione::Deriva);
}

void Testo(int x, int y, std::string_view testo)
{
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    bgi::SetColor(int(gw.ColGlobTesto));
    Graph2::OutTextXY(x, y, testo);
}

// The steps of both graphs are widened with the function graph's units per pixel, taken over the
// whole working area.
void Deriva()
{
    const Math::Rettangolo area = Math::Area_Derivata();
    Math::Imposta_Area(area);
    const Math::Rettangolo sinistra = Math::Area_Funzione_Derivata(area);
    const Math::Rettangolo destra = Math::Area_Grafico_Derivata(area);
    Testo(area.X + 20, area.Y - 11, "F(x)");
    Testo(destra.X + 17, area.Y - 11, "F'(x)");
    plot.UmisX = (D().EstremoSupX - D().EstremoInfX) / (area.X1 - area.X);
    plot.UmisY = (D().EstremoSupY - D().EstremoInfY) / (area.Y1 - area.Y);
    if (plot.Finestra_Chiamante == kFinestra)
        Math::Adegua_Scale(D(), 4, 9, 10);
    else
        Math::Adegua_Scale(D(), 0, 0, 0);
    Math::Adegua_Scale(plot.Per_Deri, 0, 0, 0);
    Math::Sfondo1(sinistra.X, sinistra.Y, sinistra.X1, sinistra.Y1, D());
    if (const int n = Mostrata()) {
        Math::Grafico(sinistra.X, sinistra.Y, sinistra.X1, sinistra.Y1, n, D());
        if (!plot.Deriva.empty()) Math::Disegna_Derivata(area.X, area.Y, area.X1, area.Y1, n);
    }
    Testo(area.X + 170, area.Y1 + 25, "Y' =");
    if (plot.Deri.Ce) Testo(area.X + 225, area.Y1 + 25, Math::Testo_Derivata(plot.Deri.Val));
}

void Chiudi()
{
    GraphWin::Close_Win(4);
    plot.Deriva.clear();
}

// The function shown already is taken again too: it is redrawn and its value cleared.
void Scegli(int n)
{
    if (Funzione_Scelta(n, kFinestra, kFunzione, Math::Costruisci_Grafico_der))
        plot.Deri.Ce = false;
}

// The table exists only for a function shown, and is filled as soon as it is made.
void Grafico_Derivata()
{
    const int n = Mostrata();
    if (!plot.Deriva.empty() || n == 0) return;
    const Math::Rettangolo area = Math::Area_Derivata();
    Math::Imposta_Area(area);
    Math::Calcolo_Derivata(area.X, area.Y, area.X1, area.Y1, n);
}

// Where the function is undefined, either marker, there is no derivative to show.
void Derivata_Nel_Punto()
{
    const int n = Mostrata();
    const std::optional<Real> x = Punto_Nel_Dominio(kFinestra, kPunto, n);
    if (!x) return;
    plot.Deri = {Math::Derivata(*x, n), true};
    const Math::Rettangolo w = Math::Area_Finestra(kFinestra, 0, 0, 0, 0);
    bgi::SetFillStyle(bgi::SolidFill, int(gw.ColWin));
    bgi::Bar(w.X + 220, w.Y1 - 20, w.X1 - 10, w.Y1 - 6);
    Testo(w.X + 225, w.Y1 - 18, Math::Testo_Derivata(plot.Deri.Val));
}

}  // namespace

void Bingo_Bongo16(std::string_view command)
{
    if (command == "deriva") Deriva();
    if (command == "161") Chiudi();
    if (command == "165") Math::Stampa_Pagina(Math::Pagina_Derivata);
    Sposta_Grafico(command, " der", D(), Math::Cambia_Per_Derivata);
    if (const int n = Selettore(command, "_d")) Scegli(n);
    if (command == "int") Apri_Intervallo(16, "Derivate range");
    if (command == "int der") Apri_Intervallo(216, "Derivate function range");
    if (command == "160015") Funzione_Digitata(kFinestra, kFunzione, Math::Costruisci_Grafico_der);
    if (command == "Grafico derivata") Grafico_Derivata();
    if (command == "160016") Derivata_Nel_Punto();
}

}  // namespace Scelta
