// Window 7, "Integration".
#include <cmath>
#include <string>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/cartesian.h"
#include "plot/integral.h"
#include "plot/pagine_stampate.h"
#include "plot/range.h"
#include "rtl/pascal.h"
#include "windows/graph_range.h"
#include "windows/graph_window.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

using GraphWin::gw;
using Math::plot;
using Math::Real;

Math::Dati_per_Grafico& I()
{
    return plot.Per_Integrale;
}

// The function window 7 shows: the first flagged one, or for the computation the last; 0 none.
int Prima_Integrata()
{
    return Math::Funzione_Mostrata(&Math::Stringa_Funzione::Integra);
}

int Ultima_Integrata()
{
    for (int n = 6; n >= 1; --n)
        if (plot.Funzione[std::size_t(n)].Integra) return n;
    return 0;
}

bool Auto()
{
    return plot.AutoIntegra && *plot.AutoIntegra;
}

Math::Rettangolo Layout()
{
    const Math::Rettangolo area = Math::Area_Integrale();
    Math::Imposta_Area(area);
    return area;
}

// The function graph on the left: frame and the shown function.
void Grafico_Funzione(const Math::Rettangolo& area)
{
    const Math::Rettangolo g = Math::Grafico_Funzione_Integrale(area);
    Math::Sfondo1(g.X, g.Y, g.X1, g.Y1, I());
    if (const int n = Prima_Integrata()) Math::Grafico(g.X, g.Y, g.X1, g.Y1, n, I());
}

// The band of the results: black, framed, in three cells with the results' line across.
void Fascia_Valori(const Math::Rettangolo& a)
{
    const int terzo = Math::Terzo(a);
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::SetFillStyle(bgi::SolidFill, Math::SfondoCalcoli);
    bgi::Bar(a.X, a.Y1 - 50, a.X1, a.Y1);
    bgi::SetColor(Math::Assi);
    bgi::Rectangle(a.X, a.Y1 - 50, a.X1, a.Y1);
    bgi::Line(a.X + terzo, a.Y1 - 50, a.X + terzo, a.Y1);
    bgi::Line(a.X1 - terzo, a.Y1 - 50, a.X1 - terzo, a.Y1);
    bgi::Line(a.X, a.Y1 - 30, a.X1, a.Y1 - 30);
}

void Integra()
{
    const Math::Rettangolo a = Layout();
    const int meta = Math::Meta(a);
    bgi::SetColor(gw.ColGlobTesto);
    Graph2::OutTextXY(a.X + 20, a.Y - 11, "f(x)");
    Graph2::OutTextXY(a.X + meta + 20, a.Y - 11, "F(x)");
    Math::Unita_Per_Area(Math::Grafico_Funzione_Integrale(a), I());
    Math::Adegua_Scale_Servita(I(), 7);
    Grafico_Funzione(a);
    Fascia_Valori(a);
    const int n = Prima_Integrata();
    if (plot.Inte && n != 0) {
        Math::Grafico_Integerale(a.X, a.Y, a.X1, a.Y1, n);
        Math::Scrivi_Valori(a.X, a.Y, a.X1, a.Y1);
    }
}

void Chiudi()
{
    plot.Area.clear();
    plot.Inte = false;
    for (int n = 1; n <= 6; ++n) plot.Funzione[std::size_t(n)].Integra = false;
    GraphWin::Close_Win(4);
    GraphWin::Modifica_Lettore(7, 16, "");
}

void Mostra_Funzione(int n)
{
    if (!plot.Funzione[std::size_t(n)].Integra)
        Funzione_Scelta(n, 7, 16, Math::Costruisci_Grafico_int);
}

// A pan redraws the function graph; a shown integral is computed again with "_Auto" ticked and
// erased without it.
void Sposta_X(Real d)
{
    Math::Sposta(I(), d, 0);
    const Math::Rettangolo a = Layout();
    Grafico_Funzione(a);
    Math::Mostra_Intervallo_X(I());
    if (!plot.Inte) return;
    const int n = Prima_Integrata();
    if (Auto() && n != 0) {
        Math::Pulisci_Valori(a);
        Math::Integrale(a.X, a.Y, a.X1, a.Y1, n);
    } else {
        Math::Ripristina_Integrale();
    }
}

void Calcola()
{
    const Math::Rettangolo a = Layout();
    if (const int n = Ultima_Integrata(); n != 0 && Math::Integrale(a.X, a.Y, a.X1, a.Y1, n))
        plot.Inte = true;
}

// The window chooses the new function itself: what it shows is erased as choosing erases it,
// even when the texts moved under its flag.
void Nuova_Funzione()
{
    const bool mostrato = plot.Inte;
    Funzione_Digitata(7, 16, [mostrato](int n) {
        plot.Inte = mostrato;
        Math::Costruisci_Grafico_int(n);
    });
}

// The number of sub-intervals: its absolute value rounded, at most 10000. A number that rounds to
// 0 is stored and shown; nothing is computed with it.
void Nuovi_Intervalli()
{
    const Real valore = std::fabs(rtl::Val(gw.Stringa_Letta).value);
    if (valore == plot.N_I) return;
    plot.N_I = valore > 10000 ? int16_t(10000) : int16_t(rtl::Round(valore));
    plot.Area = Math::Nuova_Area();
    GraphWin::Modifica_Lettore(7, 15, Math::RealtoString(plot.N_I, 0));
    Layout();
    Math::Ripristina_Integrale();
}

}  // namespace

void Apri_Integrazione()
{
    if (plot.Area.empty()) plot.Area = Math::Nuova_Area();
    GraphWin::WinA(7);
}

void Bingo_Bongo7(std::string_view command)
{
    if (command == "integra") Integra();
    if (command == "71") Chiudi();
    if (const int n = Selettore(command, "_i")) Mostra_Funzione(n);
    if (command == "sin int") Sposta_X(-I().ScalaX);
    if (command == "des int") Sposta_X(I().ScalaX);
    if (command == "calcola") Calcola();
    if (command == "int") Apri_Intervallo(7, "Integral range");
    if (command == "7013") Nuova_Funzione();
    if (command == "7012") Nuovi_Intervalli();
    if (command == "75") Math::Stampa_Pagina(Math::Pagina_Integrale);
}

}  // namespace Scelta
