// Window 5, "Polar graph", and window 6, "Polar range". The polar graph shows the functions of
// the 2D graph (the same Attiva flags, texts and Ultima_Dis) as radii of the angle; window 6's
// values take effect at the next drawing of window 5.
#include <cmath>
#include <string>

#include "gui/graphwin.h"
#include "plot/cartesian.h"
#include "plot/frame.h"
#include "plot/pagine_stampate.h"
#include "plot/polar.h"
#include "plot/range.h"
#include "plot/results.h"
#include "plot/variable_text.h"
#include "windows/range_fields.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

using GraphWin::gw;
using Math::plot;
using Math::Real;

Math::Rettangolo Area_Polare()
{
    return Math::Area_Finestra(5, 5, 30, 54, 43);
}

void Sfondo_Polare()
{
    Math::Imposta_Area(Area_Polare());
    Math::Sfondo_Pol(plot.CX, plot.CY, plot.CX1, plot.CY1);
}

void Ridisegna_Polare()
{
    Sfondo_Polare();
    Math::Costruisci_grafici_pol();
}

// Circles closer than 16 pixels at the units of the last drawing are spread by tenths; both
// scale fields show the result, changed or not.
void Adegua_Scala_Polare()
{
    plot.Scala = Math::Scala_Spaziata(plot.Scala, plot.Umis);
    Modifica_Lettore_Reale(5, 12, plot.Scala);
    Modifica_Lettore_Reale(6, 9, plot.Scala);
}

void Mostra_Funzione_Polare(int n)
{
    const Math::Stringa_Funzione& f = plot.Funzione[std::size_t(n)];
    if (!f.Attiva && !f.F.empty()) Math::Costruisci_Grafico_pol(n);
}

void Nuova_Funzione_Polare()
{
    const std::string testo = gw.Stringa_Letta.substr(0, Math::kLunghezzaFunzione);
    if (testo.empty()) return;
    const std::string in_x = Math::Trasforma_stringa_in_2d(testo);
    if (!Riconosci_Stringa(testo, 5, 11)) return;
    GraphWin::Modifica_Lettore(5, 11, Math::Trasforma_stringa_in_polare(testo));
    const Math::Posto_Nuovo posto = Math::Posto_Per_Nuova();
    if (posto.spostate) Ridisegna_Polare();
    const int n = posto.n;
    plot.Funzione[std::size_t(n)].F = in_x;
    plot.Funzione[std::size_t(n)].Attiva = true;
    Math::Costruisci_Grafico_pol(n);
    Math::Riscrivi_Editor(3, n);
}

void Nuova_Scala_Polare()
{
    const Real v = Valore_Letto();
    if (v == plot.Scala) return;
    if (!(v > 0)) {
        Segnala_Errore("Scale cannot be <=0", 5, 12);
        return;
    }
    plot.Scala = v;
    Adegua_Scala_Polare();
    Ridisegna_Polare();
    GraphWin::Modifica_Lettore(6, 9, gw.Stringa_Letta);
}

// A negative step is taken as its size.
void Nuovo_Incremento_Polare()
{
    const Real v = Valore_Letto();
    if (v == plot.Incr) return;
    if (v == 0) {
        Segnala_Errore("Increment cannot be zero", 5, 13);
        return;
    }
    plot.Incr = std::abs(v);
    Ridisegna_Polare();
    if (v > 0)
        GraphWin::Modifica_Lettore(6, 8, gw.Stringa_Letta);
    else
        Modifica_Lettore_Reale(6, 8, plot.Incr);
}

void Zoom_In_Polare()
{
    if (!Riduci_Visuale(plot.Visuale, plot.Scala)) return;
    Ridisegna_Polare();
    Modifica_Lettore_Reale(6, 5, plot.Visuale);
}

void Zoom_Out_Polare()
{
    plot.Visuale += plot.Scala;
    Adegua_Scala_Polare();
    Ridisegna_Polare();
    Modifica_Lettore_Reale(6, 5, plot.Visuale);
}

// The functions are hidden in the 2D graph too.
void Pulisci_Polare()
{
    if (Math::Nascondi_Funzioni()) Sfondo_Polare();
    GraphWin::Modifica_Lettore(5, 11, "");
    GraphWin::Modifica_Lettore(2, 15, "");
    plot.Ultima_Dis = 0;
}

// --- Window 6 ---

void Nuova_Precisione()
{
    Nuovo_Incremento(plot.Incr, 6, 8);
    Modifica_Lettore_Reale(5, 13, plot.Incr);
}

void Nuova_Scala_Intervallo()
{
    if (Nuovo_Positivo(plot.Scala, "Scale cannot be <=0", 6, 9))
        GraphWin::Modifica_Lettore(5, 12, gw.Stringa_Letta);
}

}  // namespace

void Bingo_Bongo5(std::string_view command)
{
    if (command == "grafico polare") Ridisegna_Polare();
    if (command == "51") GraphWin::Close_Win(6);
    if (const int n = Selettore(command, "_p")) Mostra_Funzione_Polare(n);
    if (command == "5010") Nuova_Funzione_Polare();
    if (command == "5011") Nuova_Scala_Polare();
    if (command == "5012") Nuovo_Incremento_Polare();
    if (command == "in pol") Zoom_In_Polare();
    if (command == "out pol") Zoom_Out_Polare();
    if (command == "angolo") GraphWin::WinA(6);
    if (command == "pulisci polare") Pulisci_Polare();
    if (command == "55") Math::Stampa_Pagina(Math::Pagina_Polare);
}

void Bingo_Bongo6(std::string_view command)
{
    if (command == "6004") Nuovo_Positivo(plot.Visuale, "Value too low", 6, 5);
    if (command == "6005") Nuovo_Inizio(plot.Teta0, plot.Teta1, 6, 6);
    if (command == "6006") Nuova_Fine(plot.Teta0, plot.Teta1, 6, 7);
    if (command == "6007") Nuova_Precisione();
    if (command == "6008") Nuova_Scala_Intervallo();
}

}  // namespace Scelta
