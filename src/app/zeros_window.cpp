// Window 19, "Zeroes".
#include <cmath>
#include <string>

#include "app/zeros.h"
#include "gui/graphwin.h"
#include "plot/cartesian.h"
#include "plot/pagine_stampate.h"
#include "plot/results.h"
#include "rtl/pascal.h"
#include "windows/graph_range.h"
#include "windows/graph_window.h"
#include "windows/scelta.h"

namespace Kalvera {

namespace {

using GraphWin::gw;
using Math::plot;

constexpr uint16_t kFinestra = 19, kFunzione = 15, kApprossimazioni = 18;
constexpr uint8_t kTangente = 1, kSecante = 2, kCompleta = 3;

Math::Dati_per_Grafico& Z()
{
    return plot.Per_Zeri;
}

// With no selector set the full search is assumed, the same default window 33 uses to pick its
// table.
uint8_t Procedimento()
{
    return plot.Sc_Esc_Per_zeri ? *plot.Sc_Esc_Per_zeri : kCompleta;
}

int Mostrata()
{
    return Math::Funzione_Mostrata(&Math::Stringa_Funzione::Zeri);
}

// The entries the list shows for the chosen method: 0 while it has no result.
int16_t Voci_Scelte()
{
    // The two step counts stay set even without a result, so an empty table is what tells that a
    // method has not run or has failed.
    switch (Procedimento()) {
        case kCompleta:
            return plot.N_Z;
        case kSecante:
            return plot.Gli_Zeri_Sec.empty() ? 0 : plot.N_App_Sec;
        case kTangente:
            return plot.Gli_Zeri_Tan.empty() ? 0 : plot.N_App_Tan;
        default:
            return 0;
    }
}

bool Qualche_Tabella()
{
    return plot.N_Z != 0 || !plot.Gli_Zeri_Tan.empty() || !plot.Gli_Zeri_Sec.empty();
}

// Window 33 draws from the zero tables, so it is closed before Rilascia_Zeri is called.
void Chiudi()
{
    GraphWin::Close_Win(4);
    GraphWin::Close_Win(33);
    Math::Rilascia_Zeri();
}

// An iterative method runs when its table does not exist yet; otherwise its result stands.
void Iterazione(int n, std::vector<Real>& tabella, int16_t passi, void (*esegui)(int))
{
    const Real fa = Parse::Eval(plot.Fun[std::size_t(n)], Z().EstremoInfX, 0);
    const Real fb = Parse::Eval(plot.Fun[std::size_t(n)], Z().EstremoSupX, 0);
    // Tested before the method multiplies the values at the two bounds, where an undefined marker
    // would pass for a sign.
    if (Math::GrandeConfronto(fa) || Math::GrandeConfronto(fb)) {
        Scelta::Segnala_Errore("There are points out of domain in the range");
        return;
    }
    if (!tabella.empty()) return;
    // One entry more than the steps, since the methods fill from 1. On failure they empty the
    // table, so the next request tries again.
    tabella.assign(std::size_t(passi) + 1, 0);
    esegui(n);
}

void Trova()
{
    if (const int n = Mostrata()) {
        // The marks go into this window's graph, with the mapping its last drawing fixed.
        Math::Imposta_Area(Math::Area_Zeri());
        Math::Fissa_Mappa(plot.CX + 1, plot.CY + 1, plot.CX1 - 1, plot.CY1 - 1, Z());
        const uint8_t scelto = Procedimento();
        if (scelto == kTangente) Iterazione(n, plot.Gli_Zeri_Tan, plot.N_App_Tan, Tangenti);
        if (scelto == kSecante) Iterazione(n, plot.Gli_Zeri_Sec, plot.N_App_Sec, Secanti);
        // A search that found nothing leaves N_Z at 0, so it runs again on each request; one that
        // found zeros stands.
        if (scelto == kCompleta && plot.N_Z == 0) {
            plot.Gli_Zeri.assign(kMassimoZeri + 1, 0);
            Trova_Zeri_Full(n);
            if (plot.N_Z == 0) plot.Gli_Zeri.clear();
        }
    }
    // An earlier result of the chosen method opens the list even with no function shown.
    if (const int16_t voci = Voci_Scelte()) {
        GraphWin::WinA(33);
        GraphWin::Modifica_Sbarra(33, 1, voci, 1);
    }
}

void Cambia_Procedimento()
{
    const uint8_t scelto = Procedimento();
    if (scelto == kCompleta) GraphWin::Modifica_Lettore(kFinestra, kApprossimazioni, "----");
    if (scelto == kSecante)
        GraphWin::Modifica_Lettore(kFinestra, kApprossimazioni,
                                   Math::RealtoString(plot.N_App_Sec, 0));
    if (scelto == kTangente)
        GraphWin::Modifica_Lettore(kFinestra, kApprossimazioni,
                                   Math::RealtoString(plot.N_App_Tan, 0));
    // Without a result from any method there is neither a list nor a mark to bring up to date.
    if (!Qualche_Tabella()) return;
    if (scelto != kCompleta) GraphWin::Close_Win(33);
    Math::Ridisegna_Zeri();
}

// One to five dashes stand for no number. Both fillers this window writes, of four and of five
// dashes, must pass, so that leaving them in the field raises no error.
bool Trattini(std::string_view testo)
{
    return testo == "-" || testo == "--" || testo == "---" || testo == "----" || testo == "-----";
}

// A number of approximations below 1 would truncate to none: the table would have no result.
void Nuove_Approssimazioni()
{
    const uint8_t scelto = Procedimento();
    if (scelto == kCompleta) {
        if (!Trattini(gw.Stringa_Letta)) {
            Scelta::Segnala_Errore("This method doesn't uses approximation values");
            GraphWin::Modifica_Lettore(kFinestra, kApprossimazioni, "-----");
        }
        return;
    }
    if (scelto != kSecante && scelto != kTangente) return;
    Real v = rtl::Val(gw.Stringa_Letta).value;
    // Written as a negation so that a NaN is refused too; 0.5 also stops here.
    if (!(v >= 1)) {
        Scelta::Segnala_Errore("Approximation number cannot be <=0", kFinestra, kApprossimazioni);
        return;
    }
    // Capped before truncation, so 2500.7 becomes 1000 and the later conversion to int16_t stays
    // in range.
    if (v > 1000) {
        v = 1000;
        GraphWin::Modifica_Lettore(kFinestra, kApprossimazioni, "1000");
    }
    if (v != std::trunc(v)) {
        v = std::trunc(v);
        GraphWin::Modifica_Lettore(kFinestra, kApprossimazioni, Math::RealtoString(v, 0));
    }
    std::vector<Real>& tabella = scelto == kSecante ? plot.Gli_Zeri_Sec : plot.Gli_Zeri_Tan;
    int16_t& passi = scelto == kSecante ? plot.N_App_Sec : plot.N_App_Tan;
    // The table was made for the old count: if kept, it would stop Iterazione from running again,
    // and Voci_Scelte would report the new count for it. The list that reads it is closed first.
    if (!tabella.empty()) {
        GraphWin::Close_Win(33);
        tabella.clear();
        Math::Ridisegna_Zeri();
    }
    passi = int16_t(v);
}

}  // namespace

// Each command meets its own condition with no early return, so Selettore and Sposta_Grafico are
// called for every command, whether or not it concerns them. In 19018 the digits are window 19 and
// its field 18.
void Bingo_Bongo19(std::string_view command)
{
    if (const int k = Scelta::Selettore(command, "_z"))
        Scelta::Funzione_Scelta(k, kFinestra, kFunzione, Math::Costruisci_Grafico_zer);
    if (command == "zeri") Math::Ridisegna_Zeri();
    Scelta::Sposta_Grafico(command, " zer", Z(), Math::Cambia_per_Zeri);
    if (command == "int") Scelta::Apri_Intervallo(kFinestra, "Zeroes range");
    if (command == "191") Chiudi();
    if (command == "trova") Trova();
    if (command == "18014")
        Scelta::Funzione_Digitata(kFinestra, kFunzione, Math::Costruisci_Grafico_zer);
    if (command == "metodi") Cambia_Procedimento();
    if (command == "19018") Nuove_Approssimazioni();
    if (command == "195") Math::Stampa_Pagina(Math::Pagina_Zeri);
}

}  // namespace Kalvera
