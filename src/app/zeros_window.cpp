// Window 19, "Zeroes".
#include <cmath>
#include <string>

#include "app/zeros.h"
#include "gui/graphwin.h"
#include "plot/cartesian.h"
#include "plot/results.h"
#include "rtl/pascal.h"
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

uint8_t Metodo()
{
    return plot.Sc_Esc_Per_zeri ? *plot.Sc_Esc_Per_zeri : kCompleta;
}

int Mostrata()
{
    return Math::Funzione_Mostrata(&Math::Stringa_Funzione::Zeri);
}

// The entries the list shows for the chosen method: 0 while it has no result.
int16_t Voci_Del_Metodo()
{
    switch (Metodo()) {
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

void Scegli(int k)
{
    const std::string& testo = plot.Funzione[std::size_t(k)].F;
    if (testo.empty()) return;
    Math::Costruisci_Grafico_zer(k);
    GraphWin::Modifica_Lettore(kFinestra, kFunzione, testo);
}

void Sposta_X(Real d)
{
    Z().EstremoInfX += d, Z().EstremoSupX += d;
    Math::Cambia_per_Zeri();
}

void Sposta_Y(Real d)
{
    Z().EstremoInfY += d, Z().EstremoSupY += d;
    Math::Cambia_per_Zeri();
}

void Apri_Intervallo()
{
    plot.Finestra_Chiamante = -19;
    GraphWin::Modifica_Finestra(4, -1, -1, -1, -1, "Zeroes range");
    GraphWin::WinA(4);
}

void Chiudi()
{
    GraphWin::Close_Win(4);
    GraphWin::Close_Win(33);
    Math::Rilascia_Zeri();
}

// An iterative method runs when its table does not exist yet; otherwise its result stands.
void Metodo_Iterativo(int n, std::vector<Real>& tabella, int16_t passi, void (*metodo)(int))
{
    const Real fa = Parse::Eval(plot.Fun[std::size_t(n)], Z().EstremoInfX, 0);
    const Real fb = Parse::Eval(plot.Fun[std::size_t(n)], Z().EstremoSupX, 0);
    if (Math::GrandeConfronto(fa) || Math::GrandeConfronto(fb)) {
        Scelta::Segnala_Errore("There are points out of domain in the range");
        return;
    }
    if (!tabella.empty()) return;
    tabella.assign(std::size_t(passi) + 1, 0);
    metodo(n);
}

void Trova()
{
    if (const int n = Mostrata()) {
        // The marks go into this window's graph, with the mapping its last drawing fixed.
        Math::Imposta_Area(Math::Area_Zeri());
        Math::Fissa_Mappa(plot.CX + 1, plot.CY + 1, plot.CX1 - 1, plot.CY1 - 1, Z());
        const uint8_t metodo = Metodo();
        if (metodo == kTangente) Metodo_Iterativo(n, plot.Gli_Zeri_Tan, plot.N_App_Tan, Tangenti);
        if (metodo == kSecante) Metodo_Iterativo(n, plot.Gli_Zeri_Sec, plot.N_App_Sec, Secanti);
        if (metodo == kCompleta && plot.N_Z == 0) {
            plot.Gli_Zeri.assign(kMassimoZeri + 1, 0);
            Trova_Zeri_Full(n);
            if (plot.N_Z == 0) plot.Gli_Zeri.clear();
        }
    }
    // An earlier result of the chosen method opens the list even with no function shown.
    if (const int16_t voci = Voci_Del_Metodo()) {
        GraphWin::WinA(33);
        GraphWin::Modifica_Sbarra(33, 1, voci, 1);
    }
}

void Nuova_Funzione()
{
    const std::string testo = gw.Stringa_Letta.substr(0, Math::kLunghezzaFunzione);
    if (testo.empty() || !Scelta::Riconosci_Stringa(testo, kFinestra, kFunzione)) return;
    const int n = Math::Posto_Per_Nuova().n;
    plot.Funzione[std::size_t(n)].F = testo;
    Math::Costruisci_Grafico_zer(n);
    Math::Mostra_Nell_Editor(n);
}

void Cambia_Metodo()
{
    const uint8_t metodo = Metodo();
    if (metodo == kCompleta) GraphWin::Modifica_Lettore(kFinestra, kApprossimazioni, "----");
    if (metodo == kSecante)
        GraphWin::Modifica_Lettore(kFinestra, kApprossimazioni,
                                   Math::RealtoString(plot.N_App_Sec, 0));
    if (metodo == kTangente)
        GraphWin::Modifica_Lettore(kFinestra, kApprossimazioni,
                                   Math::RealtoString(plot.N_App_Tan, 0));
    if (!Qualche_Tabella()) return;
    if (metodo != kCompleta) GraphWin::Close_Win(33);
    Math::Ridisegna_Zeri();
}

bool Trattini(std::string_view testo)
{
    return testo == "-" || testo == "--" || testo == "---" || testo == "----" || testo == "-----";
}

// A number of approximations below 1 would truncate to none: the table would have no result.
void Nuove_Approssimazioni()
{
    const uint8_t metodo = Metodo();
    if (metodo == kCompleta) {
        if (!Trattini(gw.Stringa_Letta)) {
            Scelta::Segnala_Errore("This method doesn't uses approximation values");
            GraphWin::Modifica_Lettore(kFinestra, kApprossimazioni, "-----");
        }
        return;
    }
    if (metodo != kSecante && metodo != kTangente) return;
    Real v = rtl::Val(gw.Stringa_Letta).value;
    if (!(v >= 1)) {
        Scelta::Segnala_Errore("Approximation number cannot be <=0", kFinestra, kApprossimazioni);
        return;
    }
    if (v > 1000) {
        v = 1000;
        GraphWin::Modifica_Lettore(kFinestra, kApprossimazioni, "1000");
    }
    if (v != std::trunc(v)) {
        v = std::trunc(v);
        GraphWin::Modifica_Lettore(kFinestra, kApprossimazioni, Math::RealtoString(v, 0));
    }
    std::vector<Real>& tabella = metodo == kSecante ? plot.Gli_Zeri_Sec : plot.Gli_Zeri_Tan;
    int16_t& passi = metodo == kSecante ? plot.N_App_Sec : plot.N_App_Tan;
    if (!tabella.empty()) {
        GraphWin::Close_Win(33);
        tabella.clear();
        Math::Ridisegna_Zeri();
    }
    passi = int16_t(v);
}

}  // namespace

void Bingo_Bongo19(std::string_view command)
{
    if (const int k = Scelta::Selettore(command, "_z")) Scegli(k);
    if (command == "zeri") Math::Ridisegna_Zeri();
    if (command == "sin zer") Sposta_X(-Z().ScalaX);
    if (command == "des zer") Sposta_X(Z().ScalaX);
    if (command == "su zer") Sposta_Y(Z().ScalaY);
    if (command == "giu zer") Sposta_Y(-Z().ScalaY);
    if (command == "int") Apri_Intervallo();
    if (command == "191") Chiudi();
    if (command == "trova") Trova();
    if (command == "18014") Nuova_Funzione();
    if (command == "metodi") Cambia_Metodo();
    if (command == "19018") Nuove_Approssimazioni();
    // "195" prints the graph once printing exists.
}

}  // namespace Kalvera
