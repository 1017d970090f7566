// Point picking: a left click in the graph of the tangent or secant window chooses the point on
// the shown curve with the mouse, instead of typing it.
#include <cmath>
#include <string>

#include "app/coordinate.h"
#include "app/kalvera.h"
#include "expr/eval.h"
#include "gui/graphwin.h"
#include "gui/stemouse.h"
#include "platform/host/host.h"
#include "platform/mouse/mouse.h"
#include "plot/cartesian.h"
#include "plot/lines.h"
#include "plot/state.h"

namespace Kalvera {

namespace {

using Math::plot;
using Math::Real;

enum class Esito { Accettato, Annullato };

// One read of the mouse for the pick: it waits on the host and presents. A click pressed and
// released between two reads still counts; a request to close the window ends the pick as a
// right click would, and stays for the main loop to serve.
void Leggi()
{
    SteMouse::Leggi_Mouse(app.M_X, app.M_Y, app.Tasto);
    const uint16_t premuti = SteMouse::Prendi_Pressioni();
    if (app.Tasto == 0 && (premuti & mouse::kLeftDown)) app.Tasto = 1;
    if (app.Tasto == 0 && (premuti & mouse::kRightDown)) app.Tasto = 2;
    if (platform::host().close_requested()) app.Tasto = 2;
}

// Picks one point of function n with range r: the pointer follows the curve above or below it,
// a left click accepts while the curve point lies strictly inside the visible height, a right
// click cancels. The x is left in `aiuto`.
Esito Scegli_Punto(const Math::Rettangolo& area, const Math::Dati_per_Grafico& r, int n,
                   Real& aiuto)
{
    const Parse::Tree& f = plot.Fun[std::size_t(n)];
    for (;;) {
        Real x = (Real(app.M_X) - Real(plot.Xo)) * plot.UmisX;
        if (x > r.EstremoSupX) x = r.EstremoSupX;
        if (x < r.EstremoInfX) x = r.EstremoInfX;
        aiuto = x;
        const Real v = Parse::Eval(f, x, 0);
        int64_t riga = 0;
        if (v > r.EstremoSupY)
            riga = area.Y;
        else if (v < r.EstremoInfY)
            riga = area.Y1;
        else
            riga = Math::Riga(v / plot.UmisY);
        SteMouse::SetMousePos(Math::Vicino(Math::Colonna(x), area.X, area.X1),
                              Math::Vicino(riga, area.Y, area.Y1));
        // Where the pointer now is: the jump is no movement of the user's.
        SteMouse::GetMousePos(app.M_X, app.M_Y, app.Tasto);
        // A button still down (the click that began the pick, or one refused) is let go first;
        // a movement meanwhile is the pick's next one.
        while (app.Tasto != 0 && !platform::host().close_requested()) Leggi();
        SteMouse::Prendi_Pressioni();
        app.PrX = app.M_X, app.PrY = app.M_Y;
        do Leggi();
        while (app.M_X == app.PrX && app.M_Y == app.PrY && app.Tasto != 1 && app.Tasto != 2);
        if (app.Tasto == 1 && r.EstremoInfY < v && v < r.EstremoSupY) return Esito::Accettato;
        if (app.Tasto == 2) return Esito::Annullato;
    }
}

std::string Quattro_Decimali(Real v)
{
    return Math::RealtoString(v, 4);
}

void Tangente(const Math::Rettangolo& area, int n)
{
    Real aiuto = 0;
    if (Scegli_Punto(area, plot.Per_Tangente, n, aiuto) != Esito::Accettato) return;
    SteMouse::TogliMouse();
    // The tangent goes through the field's text, so it is drawn at the 4-decimal value.
    const std::string testo = Quattro_Decimali(aiuto);
    GraphWin::Modifica_Lettore(17, 16, testo);
    Math::Imposta_Area(area);
    if (!plot.Funz_Tangente.empty()) {
        Math::Ridisegna_Funzione(area, n, plot.Per_Tangente);
        Math::Cancella_Riga(Math::Riga_Tangente());
        Math::Cancella_Riga(Math::Riga_Normale());
    }
    GraphWin::gw.Stringa_Letta = testo;
    plot.N_Funzione = int16_t(n);
    Math::Tan_Nor();
    SteMouse::AttivaMouse();
}

void Secante(const Math::Rettangolo& area, int n)
{
    Real aiuto = 0;
    if (Scegli_Punto(area, plot.Per_Secante, n, aiuto) != Esito::Accettato) return;
    plot.Xs1 = aiuto;
    Esito esito = Esito::Accettato;
    do esito = Scegli_Punto(area, plot.Per_Secante, n, aiuto);
    while (esito == Esito::Accettato && aiuto == plot.Xs1);
    if (esito != Esito::Accettato) return;
    SteMouse::TogliMouse();
    GraphWin::Modifica_Lettore(18, 16, Quattro_Decimali(plot.Xs1));
    GraphWin::Modifica_Lettore(18, 17, Quattro_Decimali(aiuto));
    plot.Xs2 = aiuto;
    Math::Imposta_Area(area);
    if (!plot.Funz_Secante.empty()) {
        Math::Ridisegna_Funzione(area, n, plot.Per_Secante);
        Math::Cancella_Riga(Math::Riga_Secante());
    }
    plot.N_Funzione = int16_t(n);
    Math::Secante();
    SteMouse::AttivaMouse();
}

}  // namespace

bool Alternativ()
{
    const GraphWin::Finestra* w = GraphWin::Get_Active_Win();
    if (!w || (w->Numero_Finestra != 17 && w->Numero_Finestra != 18)) return false;
    const bool tangente = w->Numero_Finestra == 17;
    const int n = Math::Funzione_Mostrata(tangente ? &Math::Stringa_Funzione::Tangente
                                                   : &Math::Stringa_Funzione::Secante);
    const Math::Rettangolo area = Area_Lettura(w->Numero_Finestra, 56);
    // A graph with no units per pixel has no curve to follow: the click is the toolkit's.
    if (n == 0 || !Dentro(area, app.M_X, app.M_Y) || plot.UmisX == 0 || plot.UmisY == 0)
        return false;
    SteMouse::SetForme(2);
    if (tangente)
        Tangente(area, n);
    else
        Secante(area, n);
    SteMouse::SetForme(1);
    return true;
}

}  // namespace Kalvera
