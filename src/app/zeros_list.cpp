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

}  // namespace

void Bingo_Bongo33(std::string_view command)
{
    if (command == "elenco z.") Elenco_Zeri();
    if (command == "Inc Elenco" || command == "Dec Elenco") Scorri();
    // "335" prints the list as a text report once printing exists.
    if (command == "fatto") {
        GraphWin::Close_Win(kFinestra);
        GraphWin::Modifica_Sbarra(kFinestra, 1, -1, 1);
    }
    if (command == "331") GraphWin::Modifica_Sbarra(kFinestra, 1, -1, 1);
}

}  // namespace Kalvera
