#include "plot/polar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "expr/eval.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/curve_walk.h"
#include "plot/frame.h"
#include "plot/trees.h"
#include "plot/variable_text.h"

namespace Math {

namespace {

// Angles evaluated together.
constexpr std::size_t kBlocco = 512;

bool Umis_Utile()
{
    return std::isfinite(plot.Umis) && plot.Umis > 0;
}

// Vertical distances are corrected by the display's aspect ratio.
Real Aspetto()
{
    int xasp = 0, yasp = 0;
    bgi::GetAspectRatio(xasp, yasp);
    return yasp != 0 ? Real(xasp) / yasp : 1;
}

// Clips to the inside of the graph being drawn less one pixel; false when nothing can show.
bool Ritaglia_Grafico()
{
    return Ritaglia_Interno(plot.CX, plot.CY, plot.CX1, plot.CY1);
}

// A dashed circle: arcs of 5 degrees with gaps of 5.
void Cerchio_Tratteggiato(int xo, int yo, int raggio)
{
    for (int a = 5; a <= 355; a += 10) bgi::Arc(xo, yo, a - 5, a, raggio);
}

// The circles every Scala up to Visuale, each labelled with its radius; the first is drawn even
// when Scala exceeds Visuale. Only what can show is drawn: no arc wholly outside the graph, no
// label right of it, and no circle that repeats the one before (the same radius in pixels and
// the same label draw the same pixels again).
void Cerchi(int xo, int yo, int destra, Real visibile)
{
    Graph2::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 4);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    Real s = plot.Scala;
    Real raggio_prima = -1;
    std::string etichetta_prima;
    for (int k = 0; k < kCerchiMassimi; ++k) {
        const Real raggio = std::round(s / plot.Umis);
        std::string etichetta = RealtoString(s, 2);
        if (raggio != raggio_prima || etichetta != etichetta_prima) {
            if (raggio <= visibile) Cerchio_Tratteggiato(xo, yo, int(raggio));
            if (xo + raggio - 5 <= destra) {
                bgi::SetColor(Testo);
                Graph2::OutTextXY(xo + int(raggio) - 5, yo, etichetta);
                bgi::SetColor(Griglia);
            }
            raggio_prima = raggio;
            etichetta_prima = std::move(etichetta);
        }
        const Real dopo = s + plot.Scala;
        if (!(dopo > s) || dopo > plot.Visuale) break;
        s = dopo;
    }
}

// Rays every pi/8 from the pole out to the circle of radius Visuale.
void Raggi(int xo, int yo)
{
    const Real lunghezza = plot.Visuale / plot.Umis, aspetto = Aspetto();
    for (int k = 1; k <= 16; ++k) {
        const Real teta = k * std::numbers::pi / 8;
        bgi::Line(xo, yo, xo + int(Pixel(std::cos(teta) * lunghezza)),
                  yo - int(Pixel(aspetto * std::sin(teta) * lunghezza)));
    }
}

}  // namespace

void Sfondo_Pol(int X1, int Y1, int X2, int Y2)
{
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::SetFillStyle(bgi::SolidFill, SfondoGrafico);
    if (X1 <= X2 && Y1 <= Y2) bgi::Bar(X1, Y1, X2, Y2);
    const int c = std::min(Y2 - Y1 - 20, X2 - X1 - 20);
    plot.Umis = 2 * plot.Visuale / c;
    plot.Xo = X1 + Pixel((X2 - X1) / 2.0);
    plot.Yo = Y1 + Pixel((Y2 - Y1) / 2.0);
    const int xo = int(plot.Xo), yo = int(plot.Yo);
    bgi::SetColor(Assi);
    bgi::Rectangle(X1, Y1, X2, Y2);
    bgi::Line(xo, yo, X2, yo);
    if (c > 0 && Umis_Utile() && Ritaglia_Grafico()) {
        bgi::SetColor(Griglia);
        bgi::SetLineStyle(bgi::DashedLn, 0, bgi::NormWidth);
        // The farthest a visible pixel lies from the pole.
        const Real visibile =
            std::hypot(Real(std::max(xo - X1, X2 - xo)), Real(std::max(yo - Y1, Y2 - yo))) + 1;
        Cerchi(xo, yo, X2, visibile);
        Raggi(xo, yo);
        // The axis again over the grid, with the grid's dashes.
        bgi::SetColor(Assi);
        bgi::Line(xo, yo, X2, yo);
        Graph2::RestoreViewport();
    }
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    Box_Coordinate_Pol();
}

void Grafico_Polare(int n)
{
    if (n < 1 || n > 6) return;
    const Tree& albero = plot.Fun[std::size_t(n)];
    if (!albero || !Umis_Utile() || !Ritaglia_Grafico()) return;
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::SetColor(plot.Andamento[std::size_t(n)]);
    const int xo = int(plot.Xo), yo = int(plot.Yo);
    const Real aspetto = Aspetto(), visuale = plot.Visuale, umis = plot.Umis;
    Penna penna;
    Cammino_Parametro cammino(plot.Teta0, plot.Teta1, plot.Incr);
    std::array<Real, kBlocco> tete, raggi;
    bool interrotta = true;  // the next point only moves the pen
    while (const std::size_t k = cammino.Prossimi(tete)) {
        Parse::Eval(albero, std::span(tete.data(), k), 0, std::span(raggi.data(), k));
        for (std::size_t i = 0; i < k; ++i) {
            const Real r = raggi[i], teta = tete[i];
            if (!(std::abs(r) <= visuale)) {
                interrotta = true;
                continue;
            }
            const int x = xo + int(Pixel(std::cos(teta) * (r / umis)));
            const int y = yo - int(Pixel(aspetto * std::sin(teta) * (r / umis)));
            if (interrotta)
                penna.Sposta(x, y);
            else
                penna.Traccia(x, y);
            interrotta = false;
        }
    }
    Graph2::RestoreViewport();
}

void Costruisci_grafici_pol()
{
    for (int n = 1; n <= 6; ++n)
        if (plot.Funzione[std::size_t(n)].Attiva && Costruisci_Albero(n)) Grafico_Polare(n);
}

void Costruisci_Grafico_pol(int n)
{
    if (n < 1 || n > 6) return;
    const Stringa_Funzione& f = plot.Funzione[std::size_t(n)];
    plot.Funzione[std::size_t(n)].Attiva = true;
    Costruisci_Albero(n);
    Grafico_Polare(n);
    GraphWin::Modifica_Lettore(5, 11, Trasforma_stringa_in_polare(f.F));
    GraphWin::Modifica_Lettore(2, 15, f.F);
    plot.Ultima_Dis = int16_t(n);
}

}  // namespace Math
