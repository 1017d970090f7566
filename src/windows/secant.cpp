// Window 18, "Secant".
#include <string>

#include "expr/eval.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/cartesian.h"
#include "plot/lines.h"
#include "plot/pagine_stampate.h"
#include "rtl/pascal.h"
#include "windows/graph_range.h"
#include "windows/graph_window.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

using GraphWin::gw;
using Math::plot;
using Math::Real;

// Hands out the secant window's own graph data by reference, so a zoom or range change made
// through it lands in the shared plot.
Math::Dati_per_Grafico& S()
{
    return plot.Per_Secante;
}

// Searches by the Secante flag of the functions. The callers here take 0 to mean that no function
// is shown.
int Mostrata()
{
    return Math::Funzione_Mostrata(&Math::Stringa_Funzione::Secante);
}

void Secante()
{
    const Math::Rettangolo a = Math::Area_Secante();
    Cornice_Grafico(a, S(), 18);
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    bgi::SetColor(gw.ColGlobTesto);
    Graph2::OutTextXY(a.X + 50, a.Y1 + 41, "Secant");
    // Without a function the window stops at its frame and label. The secant is drawn after the
    // graph, so it lies on top of the curve.
    if (const int n = Mostrata()) {
        Math::Grafico(a.X, a.Y, a.X1, a.Y1, n, S());
        Math::Disegna_Secante();
    }
}

// Choosing another function empties the point fields and the equation; the points themselves
// stay for the next secant.
void Mostra_Funzione(int n)
{
    // Choosing the function already shown ends here, so its point fields and equation are not
    // emptied.
    if (plot.Funzione[std::size_t(n)].Secante) return;
    if (!Funzione_Scelta(n, 18, 15, Math::Costruisci_Grafico_Secante)) return;
    GraphWin::Modifica_Lettore(18, 16, "");
    GraphWin::Modifica_Lettore(18, 17, "");
    // An empty equation also tells Nuovo_Punto that no secant is in force.
    plot.Funz_Secante.clear();
    Math::Cancella_Riga(Math::Riga_Secante());
}

// A new function leaves the secant in force.
void Nuova_Funzione()
{
    Funzione_Digitata(18, 15, Math::Costruisci_Grafico_Secante);
}

// A point typed in field 16 or 17 is stored at once, even when the function is undefined there
// (either sign of the marker), which the field's own message then reports.
void Nuovo_Punto(Real& xs, uint16_t campo, const char* messaggio)
{
    if (gw.Stringa_Letta.empty()) return;
    xs = rtl::Val(gw.Stringa_Letta).value;
    const int n = Mostrata();
    if (n == 0) return;
    // The value at the new point is needed only for the domain test; no line is drawn from it
    // here. Drawing waits for "traccia sec".
    const Real v = Parse::Eval(plot.Fun[std::size_t(n)], xs, 0);
    if (v > 1e10 || v == -Math::BigValue) {
        Segnala_Errore(messaggio, 18, campo);
        return;
    }
    const Math::Rettangolo a = Math::Area_Secante();
    Math::Imposta_Area(a);
    // The curve is redrawn only when an equation says a secant is in force.
    if (!plot.Funz_Secante.empty()) Math::Ridisegna_Funzione(a, n, S());
    Math::Cancella_Riga(Math::Riga_Secante());
}

void Traccia()
{
    const int n = Mostrata();
    if (n == 0) return;
    // Missing points are tested before equal ones, so two points never chosen are not reported as
    // coinciding. Equal abscissas have to be refused because the slope divides by Xs2 - Xs1.
    if (Math::GrandeConfronto(plot.Xs1) || Math::GrandeConfronto(plot.Xs2)) {
        Segnala_Errore("You must choose two points to draw the secant");
    } else if (plot.Xs1 == plot.Xs2) {
        Segnala_Errore("The two points cannot coincide");
    } else {
        Math::Imposta_Area(Math::Area_Secante());
        // Math::Secante takes no arguments, so the area and the function number are set
        // beforehand.
        plot.N_Funzione = int16_t(n);
        Math::Secante();
    }
}

}  // namespace

// The tests are independent, with no early return: Selettore and Sposta_Zoom see each command, and
// a 0 from Selettore means that the command chooses no function.
void Bingo_Bongo18(std::string_view command)
{
    if (command == "secante") Secante();
    if (command == "181") GraphWin::Close_Win(4);
    if (const int n = Selettore(command, " s")) Mostra_Funzione(n);
    Sposta_Zoom(command, " s", S(), 18, Math::Cambia_Per_Secante);
    if (command == "18014") Nuova_Funzione();
    if (command == "18019") Nuovo_Punto(plot.Xs1, 16, "Il punto \x8A fuori dal dominio");
    if (command == "18020") Nuovo_Punto(plot.Xs2, 17, "The point is over the domain");
    if (command == "int") Apri_Intervallo(18, "Secant range");
    if (command == "traccia sec") Traccia();
    if (command == "185") Math::Stampa_Pagina(Math::Pagina_Secante);
}

}  // namespace Scelta
