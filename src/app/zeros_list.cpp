// Window 33, "Zeroes list": the zeros of the full search, or the approximations of the tangent or
// secant method, of the function the zeros window shows.
#include <string>
#include <vector>

#include "app/zeros.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/frame.h"

namespace Kalvera {

namespace {

using GraphWin::gw;
using Math::plot;

constexpr uint16_t kFinestra = 33;

// The list area, taken as the graph being drawn.
void Prendi_Area()
{
    Math::Imposta_Area(Math::Area_Finestra(kFinestra, 10, 36, 40, 32));
}

// The table the list shows and its count: the chosen method's.
struct Elenco {
    const std::vector<Real>* tabella = nullptr;
    int16_t voci = 0;
};

Elenco Elenco_Del_Metodo()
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

void Testo(int x, int y, std::string_view testo)
{
    Graph2::OutTextXY(x, y, testo);
}

// From the row the scroll bar shows, 20 pixels apart, while the table has the entry and the row
// lies 10 pixels above the bottom (the first row always does, in a window of its least size).
void Righe()
{
    const Elenco e = Elenco_Del_Metodo();
    if (!e.tabella) return;
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    bgi::SetColor(int(gw.ColGlobTesto));
    int I = plot.Pos_Elenco_zeri ? *plot.Pos_Elenco_zeri : 1;
    for (int y = plot.CY + 35; I >= 1 && I <= e.voci && std::size_t(I) < e.tabella->size();
         ++I, y += 20) {
        Testo(plot.CX + 25, y, Math::RealtoString(I, 0));
        Testo(plot.CX + 75, y, Math::RealtoString((*e.tabella)[std::size_t(I)], 8));
        if (y + 20 > plot.CY1 - 10) break;
    }
}

void Elenco_Zeri()
{
    Prendi_Area();
    const int CX = plot.CX, CY = plot.CY, CX1 = plot.CX1, CY1 = plot.CY1;
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::SetColor(bgi::Black);
    bgi::Rectangle(CX, CY, CX1, CY1);
    bgi::SetFillStyle(bgi::SolidFill, bgi::White);
    bgi::Bar(CX + 1, CY + 1, CX1 - 1, CY1 - 1);
    bgi::SetColor(int(gw.ColGlobTesto));
    const int w = (CX1 - CX - 70) / 2;
    bgi::Line(CX + 10, CY + 30, CX1 - 10, CY + 30);
    bgi::Line(CX + 60, CY + 5, CX + 60, CY1 - 5);
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    bgi::SetTextJustify(bgi::CenterText, bgi::TopText);
    Testo(CX + 35, CY + 15, "N\xF8");
    Testo(CX + 60 + w, CY + 15, "X Zero");
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    Righe();
}

void Scorri()
{
    Prendi_Area();
    bgi::SetFillStyle(bgi::SolidFill, bgi::White);
    bgi::Bar(plot.CX + 10, plot.CY + 31, plot.CX + 59, plot.CY1 - 5);
    bgi::Bar(plot.CX + 61, plot.CY + 31, plot.CX1 - 10, plot.CY1 - 5);
    Righe();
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
