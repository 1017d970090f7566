// Window 33, "Zeroes list": the zeros of the full search, or the approximations of the tangent or
// secant method, of the function the zeros window shows.
#include <algorithm>
#include <vector>

#include "app/zeros.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "windows/elenco.h"

namespace Kalvera {

namespace {

using Math::plot;

constexpr uint16_t kFinestra = 33;

// The list area, taken as the graph being drawn.
Math::Rettangolo Prendi_Area()
{
    const Math::Rettangolo area = Scelta::Area_Elenco(kFinestra);
    Math::Imposta_Area(area);
    return area;
}

// The chosen method's table and its count.
struct Elenco {
    const std::vector<Real>* tabella = nullptr;
    int16_t voci = 0;
};

Elenco Elenco_Scelto()
{
    switch (plot.Sc_Esc_Per_zeri ? *plot.Sc_Esc_Per_zeri : 3) {
        case 3:
            return {&plot.Gli_Zeri, plot.N_Z};
        case 2:
            return {&plot.Gli_Zeri_Sec, plot.N_App_Sec};
        case 1:
            return {&plot.Gli_Zeri_Tan, plot.N_App_Tan};
        default:
            return {};
    }
}

// Rows only for the entries the table has: a list left open over a method whose table is gone
// draws none.
void Righe(const Math::Rettangolo& area)
{
    const Elenco e = Elenco_Scelto();
    if (!e.tabella) return;
    const int voci = std::min<int>(e.voci, int(e.tabella->size()) - 1);
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    bgi::SetColor(int(GraphWin::gw.ColGlobTesto));
    const int primo = plot.Pos_Elenco_zeri ? *plot.Pos_Elenco_zeri : 1;
    Scelta::Righe_Elenco(area, primo, voci, [&](int I, int y) {
        Graph2::OutTextXY(area.X + 25, y, Math::RealtoString(I, 0));
        Graph2::OutTextXY(area.X + 75, y, Math::RealtoString((*e.tabella)[std::size_t(I)], 8));
    });
}

void Elenco_Zeri()
{
    const Math::Rettangolo a = Prendi_Area();
    Scelta::Cornice_Elenco(a);
    bgi::Line(a.X + 60, a.Y + 5, a.X + 60, a.Y1 - 5);
    const int w = (a.X1 - a.X - 70) / 2;
    bgi::SetTextJustify(bgi::CenterText, bgi::TopText);
    Graph2::OutTextXY(a.X + 35, a.Y + 15, "N\xF8");
    Graph2::OutTextXY(a.X + 60 + w, a.Y + 15, "X Zero");
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    Righe(a);
}

void Scorri()
{
    const Math::Rettangolo a = Prendi_Area();
    bgi::SetFillStyle(bgi::SolidFill, bgi::White);
    bgi::Bar(a.X + 10, a.Y + 31, a.X + 59, a.Y1 - 5);
    bgi::Bar(a.X + 61, a.Y + 31, a.X1 - 10, a.Y1 - 5);
    Righe(a);
}

// The list as a text report, when a function is shown and its method has a result.
void Stampa_Elenco_Zeri()
{
    using Scelta::Bordo, Scelta::Campo, Scelta::kVerticale;
    const int n = Math::Funzione_Mostrata(&Math::Stringa_Funzione::Zeri);
    const Elenco e = Elenco_Scelto();
    if (n == 0 || !e.tabella || e.voci < 1 || e.tabella->empty()) return;
    const int voci = std::min<int>(e.voci, int(e.tabella->size()) - 1);
    const std::string v(1, kVerticale);
    const Math::Dati_per_Grafico& r = plot.Per_Zeri;
    const std::string a = Math::RealtoString(r.EstremoInfX, 7) + " e ";
    std::vector<std::string> righe{
        Bordo(Scelta::kAltoSinistra, {74}, 0, Scelta::kAltoDestra),
        v + Campo(" Zeroes of Y=" + plot.Funzione[std::size_t(n)].F, 74) + v,
        v +
            Campo("for every X between " +
                      Campo(a.substr(0, 74) + Math::RealtoString(r.EstremoSupX, 7), 74),
                  74) +
            v,
        Bordo(Scelta::kMezzoSinistra, {5, 68}, Scelta::kAltoGiunto, Scelta::kMezzoDestra),
        v + "  N\xF8 " + v + Campo("                     X Value", 68) + v,
        Bordo(Scelta::kMezzoSinistra, {5, 68}, Scelta::kMezzoGiunto, Scelta::kMezzoDestra)};
    for (int I = 1; I <= voci; ++I)
        righe.push_back(v + " " + Campo(Math::RealtoString(I, 0), 4) + v + "   " +
                        Campo(Math::RealtoString((*e.tabella)[std::size_t(I)], 8), 65) + v);
    righe.push_back(
        Bordo(Scelta::kBassoSinistra, {5, 68}, Scelta::kBassoGiunto, Scelta::kBassoDestra));
    Scelta::Stampa_Rapporto(righe);
}

}  // namespace

void Bingo_Bongo33(std::string_view command)
{
    if (command == "elenco z.") Elenco_Zeri();
    if (command == "Inc Elenco" || command == "Dec Elenco") Scorri();
    if (command == "335") Stampa_Elenco_Zeri();
    if (command == "fatto") {
        GraphWin::Close_Win(kFinestra);
        GraphWin::Modifica_Sbarra(kFinestra, 1, -1, 1);
    }
    if (command == "331") GraphWin::Modifica_Sbarra(kFinestra, 1, -1, 1);
}

}  // namespace Kalvera
