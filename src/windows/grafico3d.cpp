// The 3D windows: 12 takes the function and turns the preview axes, 15 edits the ranges, the
// angles and the grid, 13 shows the computed surface and zooms it without computing again.
#include <algorithm>
#include <cmath>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/frame.h"
#include "plot/grafico3d.h"
#include "plot/pagine_stampate.h"
#include "rtl/pascal.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

using GraphWin::gw;
using Math::plot;

// The arrows keep the angles within a quarter of a half-turn each way; typed angles are taken as
// they are.
constexpr int kAngoloMassimo = 90;
constexpr int kGrigliaMassima = 100;

// A numeric field's value; a text that is no number reads as 0.
Math::Real valore_letto()
{
    return rtl::Val(gw.Stringa_Letta).value;
}

// --- Window 12 ---

void disegna_angoli()
{
    auto& p = plot;
    Math::Disegna_Rotazione();
    bgi::SetFillStyle(bgi::SolidFill, Math::Sfondo_3d);
    bgi::Bar(p.CX, p.CY, p.CX1, p.CY1);
    p.UmsY = 2 * p.Aiu / (p.CX1 - p.CX);
    p.UmsZ = 2 * p.Aiu / (p.CY1 - p.CY);
    p.Xo = p.CX + rtl::Round((p.CX1 - p.CX) / 2.0);
    p.Yo = p.CY + rtl::Round((p.CY1 - p.CY) / 2.0);
    p.Err_z = p.UmsZ * 10000;
    p.Err_y = p.UmsY * 10000;
    Math::Dis_Assi(1);
    Graph2::RestoreViewport();
}

void togli_funzione_3d()
{
    plot.Alfa = plot.Beta = plot.Gamma = 0;
    plot.Funzione3d.clear();
    GraphWin::Modifica_Lettore(12, 11, "");
}

void chiudi_angoli()
{
    Math::Inizializza_Rotazione();
    togli_funzione_3d();
    GraphWin::Close_Win(15);
}

void ruota(int16_t& angolo, int passo)
{
    Math::Disegna_Rotazione();
    Math::Canc_Assi();
    angolo = int16_t(std::clamp(angolo + passo, -kAngoloMassimo, kAngoloMassimo));
    Math::Dis_Assi(1);
    Graph2::RestoreViewport();
}

void nuova_funzione_3d()
{
    if (!gw.Stringa_Letta.empty() && Riconosci_Stringa(gw.Stringa_Letta, 12, 11))
        plot.Funzione3d = gw.Stringa_Letta.substr(0, Math::kLunghezzaFunzione);
}

void fai_3d()
{
    if (plot.Funzione3d.empty()) return;
    Math::Calcola();
    GraphWin::Close_Win(12);
    GraphWin::WinA(13);
}

// The axes and an unticked base rectangle are erased where Dis_Assi drew them, whatever the
// ranges have become since, then drawn again.
void cambia_visuale()
{
    Math::Disegna_Rotazione();
    Math::Canc_Assi();
    if (!(plot.Visuale3d && *plot.Visuale3d)) Math::Canc_Base();
    Math::Dis_Assi(1);
    Graph2::RestoreViewport();
}

// --- Window 13 ---

void ridisegna_superficie()
{
    auto& p = plot;
    Math::Imposta_Area(Math::Area_Finestra(13, 5, 30, 5, 26));
    const auto mappa = Math::Cornice_3d(p.CX, p.CY, p.CX1, p.CY1);
    if (mappa) {
        p.Xo = mappa->Xo;
        p.Yo = mappa->Yo;
        p.UmsY = mappa->UmsY;
        p.UmsZ = mappa->UmsZ;
    }
    Graph2::CombineViewport(p.CX, p.CY, p.CX1, p.CY1);
    Graph2::ViewPortPatch();
    bgi::SetFillStyle(bgi::SolidFill, Math::Sfondo_3d);
    bgi::Bar(p.CX, p.CY, p.CX1, p.CY1);
    // A box with an empty span has no mapping: the area stays black.
    if (mappa) Math::Disegna(p.CX, p.CY, p.CX1, p.CY1);
    Graph2::RestoreViewport();
}

void togli_superficie()
{
    plot.Superficie = {};
}

// verso +1 widens the box by a grid step each way, -1 narrows it; a box that would lose its
// horizontal or vertical span stays as it is.
void zoom(int verso)
{
    auto& p = plot;
    const Math::Real s = (p.JuveX + p.JuveY) / 2;
    const Math::Real yinf = p.Yinf - verso * p.JuveY, ysup = p.Ysup + verso * p.JuveY;
    const Math::Real zinf = p.Zinf - verso * s, zsup = p.Zsup + verso * s;
    if (!(ysup - yinf > 0) || !(zsup - zinf > 0)) return;
    p.Yinf = yinf, p.Ysup = ysup;
    p.Xinf -= verso * p.JuveX, p.Xsup += verso * p.JuveX;
    p.Zinf = zinf, p.Zsup = zsup;
    ridisegna_superficie();
    GraphWin::Modifica_Lettore(15, 9, Math::RealtoString(p.Zinf, 5));
    GraphWin::Modifica_Lettore(15, 10, Math::RealtoString(p.Zsup, 5));
}

// --- Window 15 ---

void mostra_angoli()
{
    GraphWin::Modifica_Lettore(15, 11, Math::RealtoString(plot.Alfa, 4));
    GraphWin::Modifica_Lettore(15, 12, Math::RealtoString(plot.Beta, 4));
    GraphWin::Modifica_Lettore(15, 13, Math::RealtoString(plot.Gamma, 4));
}

// The value is stored even when the pair it makes is refused.
void estremo(Math::Real& bound, const Math::Real& inf, const Math::Real& sup, bool uguali_ammessi,
             std::string_view messaggio, uint16_t lettore)
{
    bound = valore_letto();
    if (inf > sup || (!uguali_ammessi && inf == sup)) Segnala_Errore(messaggio, 15, lettore);
}

// A grid below one point would truncate to none; it is refused as a grid of 0.
void griglia(uint16_t& tot, uint16_t lettore)
{
    const Math::Real v = valore_letto();
    if (v > kGrigliaMassima) {
        Segnala_Errore("The Grid cannot be >100", 15, lettore);
    } else if (!(v >= 1)) {
        Segnala_Errore("The Grid cannot be <=0", 15, lettore);
    } else {
        tot = uint16_t(v);
        if (v != tot) GraphWin::Modifica_Lettore(15, lettore, rtl::StrInt(tot));
    }
}

}  // namespace

void Bingo_Bongo12(std::string_view command)
{
    const int passo = plot.Incremento_Angoli;
    if (command == "scelta angoli") disegna_angoli();
    if (command == "1") chiudi_angoli();
    if (command == "su3") ruota(plot.Beta, passo);
    if (command == "giu3") ruota(plot.Beta, -passo);
    if (command == "sin3") ruota(plot.Gamma, passo);
    if (command == "des3") ruota(plot.Gamma, -passo);
    if (command == "dalto") ruota(plot.Alfa, -passo);
    if (command == "dbasso") ruota(plot.Alfa, passo);
    if (command == "12015") nuova_funzione_3d();
    if (command == "int 3d") GraphWin::WinA(15);
    if (command == "fai 3d") fai_3d();
    if (command == "visuale3d") cambia_visuale();
}

void Bingo_Bongo13(std::string_view command)
{
    if (command == "grafico 3d") ridisegna_superficie();
    if (command == "1") {
        togli_funzione_3d();
        togli_superficie();
    }
    if (command == "rifai 3d") {
        GraphWin::Close_Win(13);
        togli_superficie();
        GraphWin::WinA(12);
    }
    if (command == "Zoom out") zoom(1);
    if (command == "Zoom in") zoom(-1);
    if (command == "5") Math::Stampa_Grafico_3d();
}

void Bingo_Bongo15(std::string_view command)
{
    auto& p = plot;
    if (command == "intervallo 3d") mostra_angoli();
    if (command == "14011") estremo(p.XinfR, p.XinfR, p.XsupR, false, "Value too high", 5);
    if (command == "14012") estremo(p.XsupR, p.XinfR, p.XsupR, false, "Value too low", 6);
    if (command == "14013") estremo(p.YinfR, p.YinfR, p.YsupR, false, "Value too high", 7);
    if (command == "14014") estremo(p.YsupR, p.YinfR, p.YsupR, false, "Value too low", 8);
    if (command == "14008") estremo(p.Zinf, p.Zinf, p.Zsup, true, "Value too high", 9);
    if (command == "14009") estremo(p.Zsup, p.Zinf, p.Zsup, true, "Value too low", 10);
    if (command == "14015") p.Alfa = Math::Arrotonda16(valore_letto());
    if (command == "14016") p.Beta = Math::Arrotonda16(valore_letto());
    if (command == "14017") p.Gamma = Math::Arrotonda16(valore_letto());
    if (command == "14010") griglia(p.TotY, 14);
    if (command == "14018") griglia(p.TotX, 15);
}

}  // namespace Scelta
