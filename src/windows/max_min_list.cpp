// Window 28, "Max & Min List": the extremes found in window 22, in three columns.
#include <algorithm>
#include <cstdint>
#include <string>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "rtl/pascal.h"
#include "windows/elenco.h"
#include "windows/max_min_list.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

using Math::plot;
using Math::Real;

constexpr uint16_t kFinestra = 28;

// The list area and its column width W, with H half of it.
struct Colonne {
    Math::Rettangolo a;
    int W = 0, H = 0;
};

Colonne Prendi_Area()
{
    Colonne c{Area_Elenco(kFinestra)};
    Math::Imposta_Area(c.a);
    // The 81 pixels are a 10 pixel left margin and the 71 of the "Kind" column; the rest is halved
    // between X and Y. A span of 401 pixels gives W = 160 and H = 80, the offset used to centre
    // the headings.
    c.W = (c.a.X1 - c.a.X - 81) / 2;
    c.H = int(rtl::Round(c.W / 2.0));
    return c;
}

void Righe(const Colonne& c)
{
    if (plot.N_E == 0) return;
    // Entry 0 of the list is unused, so a list of four entries holds three points. The smaller
    // number keeps the row index within the list even if N_E is larger.
    const int voci = std::min<int>(plot.N_E, int(plot.Estre.size()) - 1);
    // The style must be set before the rows, because Valore_Colonna() measures the letter "M" in
    // the current one.
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    bgi::SetColor(int(GraphWin::gw.ColGlobTesto));
    // Without a scroll position the rows start from the first extreme.
    const int primo = plot.Pos_Elenco_estremi ? *plot.Pos_Elenco_estremi : 1;
    Righe_Elenco(c.a, primo, voci, [&](int I, int y) {
        const Math::Tipo_Estremanti& e = plot.Estre[std::size_t(I)];
        Graph2::OutTextXY(c.a.X + 15, y, Valore_Colonna(e.X, c.W, 2, 8));
        Graph2::OutTextXY(c.a.X + c.W + 15, y, Valore_Colonna(e.Y, c.W, 1, 7));
        Graph2::OutTextXY(c.a.X1 - 61, y, e.Massimo ? "Maximum" : "Minimum");
    });
}

// Draws the frame, separators and headings first and the rows last. Both separators follow from W,
// at W + 10 from the left and 71 from the right, so the X and Y columns come out equally wide.
void Elenco_Estremi()
{
    const Colonne c = Prendi_Area();
    const Math::Rettangolo& a = c.a;
    Cornice_Elenco(a);
    bgi::Line(a.X + c.W + 10, a.Y + 5, a.X + c.W + 10, a.Y1 - 5);
    bgi::Line(a.X1 - 71, a.Y + 5, a.X1 - 71, a.Y1 - 5);
    bgi::SetTextJustify(bgi::CenterText, bgi::TopText);
    Graph2::OutTextXY(a.X + c.H + 10, a.Y + 15, "X Value");
    Graph2::OutTextXY(a.X + c.H + c.W + 10, a.Y + 15, "Y Value");
    Graph2::OutTextXY(a.X1 - 40, a.Y + 15, "Kind");
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    Righe(c);
}

// Repaints only the insides of the three columns below the headings. The bars stop short of the
// separators, at W + 9 and W + 11 around the line at W + 10, so frame and headings need no
// redrawing.
void Scorri()
{
    const Colonne c = Prendi_Area();
    const Math::Rettangolo& a = c.a;
    bgi::SetFillStyle(bgi::SolidFill, bgi::White);
    bgi::Bar(a.X + 10, a.Y + 31, a.X + c.W + 9, a.Y1 - 5);
    bgi::Bar(a.X + c.W + 11, a.Y + 31, a.X1 - 72, a.Y1 - 5);
    bgi::Bar(a.X1 - 69, a.Y + 31, a.X1 - 7, a.Y1 - 5);
    Righe(c);
}

// The list as a text report, when a function is shown and has extremes.
void Stampa_Elenco_Estremi()
{
    const int n = Math::Funzione_Mostrata(&Math::Stringa_Funzione::Estremi);
    if (n == 0 || plot.N_E == 0) return;
    const int voci = std::min<int>(plot.N_E, int(plot.Estre.size()) - 1);
    const std::string v(1, kVerticale);
    const Math::Dati_per_Grafico& r = plot.Per_Estremi;
    // The widths 5, 23, 23 and 20 plus the three inner verticals make 74, the width of the title
    // cell above. Changing one means adapting the title, the headings and the rows too.
    const std::initializer_list<int> colonne{5, 23, 23, 20};
    std::vector<std::string> righe{
        Bordo(kAltoSinistra, {74}, 0, kAltoDestra),
        v + Campo(" Maximum and minimum of Y=" + plot.Funzione[std::size_t(n)].F, 74) + v,
        v +
            Campo("for every X between " + Math::RealtoString(r.EstremoInfX, 7) + " and " +
                      Math::RealtoString(r.EstremoSupX, 7),
                  74) +
            v,
        Bordo(kMezzoSinistra, colonne, kAltoGiunto, kMezzoDestra),
        v + "  N\xF8 " + v + "      X   Value        " + v + "       Y   Value       " + v +
            "       Kind         " + v,
        Bordo(kMezzoSinistra, colonne, kMezzoGiunto, kMezzoDestra)};
    for (int I = 1; I <= voci; ++I) {
        const Math::Tipo_Estremanti& e = plot.Estre[std::size_t(I)];
        // Each cell adds up to its column: a space and 4 characters for the number, a space and 22
        // for each value, and 20 for the kind, whose two texts are equally long.
        righe.push_back(v + " " + Campo(Math::RealtoString(I, 0), 4) + v + " " +
                        Campo(Math::RealtoString(e.X, 8), 22) + v + " " +
                        Campo(Math::RealtoString(e.Y, 8), 22) + v +
                        (e.Massimo ? "  Relative maximum  " : "  Relative minimum  ") + v);
    }
    righe.push_back(Bordo(kBassoSinistra, colonne, kBassoGiunto, kBassoDestra));
    Stampa_Rapporto(righe);
}

}  // namespace

std::string Valore_Colonna(double v, int W, int riserva, int massimo)
{
    // At least 1 is taken as the letter width, so the division can't fail. With W = 80 and letters
    // of 8 pixels there is room for 10; 12.3 uses 2 for its whole part and 2 are reserved, leaving
    // 6 decimals.
    const int spazio = W / std::max(bgi::TextWidth("M"), 1);
    const int intera = int(Math::RealtoString(v, 0).size());
    const uint8_t decimali = uint8_t(spazio - intera - riserva);
    return Math::RealtoString(v, std::min<int>(decimali, massimo));
}

void Bingo_Bongo28(std::string_view command)
{
    if (command == "elenco e.") Elenco_Estremi();
    // Both directions share one redraw, because Righe() reads the new position from
    // plot.Pos_Elenco_estremi.
    if (command == "Inc Elenco" || command == "Dec Elenco") Scorri();
    if (command == "fatto") {
        GraphWin::Close_Win(kFinestra);
        GraphWin::Modifica_Sbarra(kFinestra, 1, -1, 1);
    }
    if (command == "281") GraphWin::Modifica_Sbarra(kFinestra, 1, -1, 1);
    if (command == "285") Stampa_Elenco_Estremi();
}

}  // namespace Scelta
