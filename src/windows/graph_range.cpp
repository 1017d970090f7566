// Window 4, "Graph range".
#include "windows/graph_range.h"

#include <string_view>

#include "gui/graphwin.h"
#include "plot/cartesian.h"
#include "plot/derivative.h"
#include "plot/extremes.h"
#include "plot/integral.h"
#include "plot/lines.h"
#include "plot/range.h"
#include "rtl/pascal.h"
#include "windows/graph_2d.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

using GraphWin::gw;
using Math::plot;
using Math::Real;

// Returns a reference to the working copy itself, so an assignment through G() edits
// plot.Per_Generale in place. Math::Modifica_Dati_Per_Grafico() then passes the edit on to the
// served window.
Math::Dati_per_Grafico& G()
{
    return plot.Per_Generale;
}

// Only the first drawing after a window asked for the range fills the fields: later drawings
// keep what the user is typing.
void Intervallo()
{
    // The sign is the request flag: Apri_Intervallo(7, ...) stores -7, the first drawing turns it
    // into 7 and fills the fields, and the next one finds 7 and returns here.
    if (plot.Finestra_Chiamante >= 0) return;
    plot.Finestra_Chiamante = int16_t(-plot.Finestra_Chiamante);
    // When no range record belongs to the window, the working copy keeps its previous values and
    // the fields show those.
    if (const Math::Dati_per_Grafico* servito = Math::Per_Finestra(plot.Finestra_Chiamante))
        G() = *servito;
    Modifica_Lettore_Reale(4, 5, G().EstremoInfX);
    Modifica_Lettore_Reale(4, 6, G().EstremoSupX);
    Modifica_Lettore_Reale(4, 7, G().EstremoInfY);
    Modifica_Lettore_Reale(4, 8, G().EstremoSupY);
    Modifica_Lettore_Reale(4, 9, G().ScalaX);
    Modifica_Lettore_Reale(4, 10, G().ScalaY);
}

// A bound typed in field 5..8 stays stored even when it passes the other one.
struct Campo_Estremo {
    std::string_view comando;
    // A pointer to member, so that one handler can store into whichever bound the row names.
    Real Math::Dati_per_Grafico::*estremo;
    uint16_t lettore;
    const char* messaggio;
};

constexpr Campo_Estremo kEstremi[] = {
    {"4004", &Math::Dati_per_Grafico::EstremoInfX, 5, "Value too high"},
    {"4005", &Math::Dati_per_Grafico::EstremoSupX, 6, "Value too low"},
    {"4006", &Math::Dati_per_Grafico::EstremoInfY, 7, "Value too high"},
    {"4007", &Math::Dati_per_Grafico::EstremoSupY, 8, "Value too low"},
};

// With x bounds -10 and 10, typing 12 into field 5 stores 12, finds 12 > 10 and reports "Value too
// high" at field 5. The copy back follows in either case.
void Nuovo_Estremo(const Campo_Estremo& campo)
{
    G().*campo.estremo = rtl::Val(gw.Stringa_Letta).value;
    const bool x = campo.lettore <= 6;
    const bool invertito =
        x ? G().EstremoInfX > G().EstremoSupX : G().EstremoInfY > G().EstremoSupY;
    if (invertito) Segnala_Errore(campo.messaggio, 4, campo.lettore);
    Math::Modifica_Dati_Per_Grafico();
}

// A step typed in field 9 (x) or 10 (y); the 2D graph's step field shows it, widened where its
// lines would crowd.
void Nuova_Scala(Real Math::Dati_per_Grafico::*scala, uint16_t lettore, uint16_t campo_2)
{
    const Real aiuto = rtl::Val(gw.Stringa_Letta).value;
    if (aiuto > 0) {
        if (aiuto != G().*scala) {
            // The units must match the current range before Adegua_Scale() judges whether the new
            // step's lines would crowd.
            Ricalcola_Unita();
            G().*scala = aiuto;
            Math::Adegua_Scale(G(), 4, 9, 10);
            // Read back from the record instead of using the typed number, because Adegua_Scale()
            // may have widened it.
            Modifica_Lettore_Reale(2, campo_2, G().*scala);
        }
    } else {
        Segnala_Errore("Scale cannot be <=0", 4, lettore);
    }
    Math::Modifica_Dati_Per_Grafico();
}

}  // namespace

// Window 7 gives only its function graph, the part whose units its own drawing computes. Both 16
// and 216 start from Area_Derivata(), but 216 takes the graph area derived from it.
std::optional<Math::Rettangolo> Area_Servita(int finestra)
{
    switch (finestra) {
        case 2:
            return Area_Grafico_2d();
        case 7:
            return Math::Grafico_Funzione_Integrale(Math::Area_Integrale());
        case 16:
            return Math::Area_Derivata();
        case 17:
            return Math::Area_Tangente();
        case 18:
            return Math::Area_Secante();
        case 19:
            return Math::Area_Zeri();
        case 22:
            return Math::Area_Estremi();
        case 216:
            return Math::Area_Grafico_Derivata(Math::Area_Derivata());
        default:
            return std::nullopt;
    }
}

void Apri_Intervallo(int16_t finestra, std::string_view titolo)
{
    // Has to be stored before window 4 draws, since Intervallo() takes only a negative number as a
    // new request.
    plot.Finestra_Chiamante = int16_t(-finestra);
    GraphWin::Modifica_Finestra(4, -1, -1, -1, -1, titolo);
    GraphWin::WinA(4);
}

// Works only once Intervallo() has made the window number positive: a pending -7 matches no case
// of Area_Servita(), so the units stay untouched.
void Ricalcola_Unita()
{
    if (const auto area = Area_Servita(plot.Finestra_Chiamante)) Math::Unita_Per_Area(*area, G());
}

void Bingo_Bongo4(std::string_view command)
{
    if (command == "Intervallo") Intervallo();
    for (const Campo_Estremo& campo : kEstremi)
        if (command == campo.comando) Nuovo_Estremo(campo);
    if (command == "4008") Nuova_Scala(&Math::Dati_per_Grafico::ScalaX, 9, 16);
    if (command == "4009") Nuova_Scala(&Math::Dati_per_Grafico::ScalaY, 10, 17);
}

}  // namespace Scelta
