/*
 * Draws curves on screen whose two coordinates come from separate expression trees sharing one
 * parameter. Sfondo_Param derives the units per pixel and the range, then lays the frame;
 * Grafico_Param evaluates both trees block by block and turns each pair of values into a pixel.
 * The origin and units it maps with are read from plot, so the frame has to be in force before a
 * curve is drawn.
 */
#include "plot/parametric.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "expr/eval.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/curve_walk.h"
#include "plot/frame.h"
#include "plot/range.h"
#include "plot/trees.h"

namespace Math {

namespace {

// Parameter values evaluated together.
constexpr std::size_t kBlocco = 512;

Real Limitato(Real v)
{
    return std::clamp(v, -kFuoriParametrico, kFuoriParametrico);
}

}  // namespace

void Sfondo_Param(int X1, int Y1, int X2, int Y2)
{
    bgi::SetFillStyle(bgi::SolidFill, SfondoGrafico);
    if (X1 <= X2 && Y1 <= Y2) bgi::Bar(X1, Y1, X2, Y2);
    // Twenty pixels of the height stay out of the division: Visuale_p 10 in a graph 420 high gives
    // 20 / 400 = 0.05 units per pixel. The half width h uses the same unit, so a graph 610 wide
    // gets 600 * 0.05 / 2 = 15.
    plot.Umis_p = 2 * plot.Visuale_p / (Y2 - Y1 - 20);
    const Real h = (X2 - X1 - 10) * plot.Umis_p / 2;
    plot.Scala_p = Scala_Spaziata(plot.Scala_p, plot.Umis_p);
    GraphWin::Modifica_Lettore(9, 9, RealtoString(plot.Scala_p, 4));
    plot.Per_Parametriche = {plot.Scala_p, plot.Scala_p, -h, h, -plot.Visuale_p, plot.Visuale_p};
    Sfondo1(X1, Y1, X2, Y2, plot.Per_Parametriche);
    Box_Coordinate();
}

void Grafico_Param(int X1, int Y1, int X2, int Y2, int a, int n)
{
    if (a < 1 || a > 6 || n < 1 || n > 6) return;
    const Tree& y_k = plot.Fun[std::size_t(a)];
    const Tree& x_k = plot.Fun_para[std::size_t(n)];
    if (!y_k || !x_k) return;
    if (!Ritaglia_Interno(X1, Y1, X2, Y2)) return;
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::SetColor(plot.Andamento[std::size_t(a)]);
    const Real xo = Real(plot.Xo), yo = Real(plot.Yo);
    const Real mezza_altezza = (Y2 - Y1) / 2.0;
    Penna penna;
    Cammino_Parametro cammino(plot.T0, plot.T1, plot.Incr_p);
    std::array<Real, kBlocco> ks, vys, vxs;
    // Starting as undefined makes the first point only move the pen. These flags live outside the
    // block loop, so the curve stays joined where one block ends and the next begins.
    bool prec_indefinito = true, prec_fuori = false, fuori = false;
    while (const std::size_t k = cammino.Prossimi(ks)) {
        const std::span<const Real> parametri(ks.data(), k);
        Parse::Eval(y_k, parametri, 0, std::span(vys.data(), k));
        Parse::Eval(x_k, parametri, 0, std::span(vxs.data(), k));
        for (std::size_t i = 0; i < k; ++i) {
            const bool indefinito = GrandeConfronto(vys[i]) || GrandeConfronto(vxs[i]);
            if (!indefinito) {
                Real py = Parse::safeDiv(vys[i], plot.UmisY);
                Real px = Parse::safeDiv(vxs[i], plot.UmisX);
                fuori = (xo + px > X2 - 70 && yo - py < Y1 + 25) || std::abs(px) >= mezza_altezza;
                px = Limitato(px), py = Limitato(py);
                // An origin left far away by another graph cannot wrap the point.
                const int x = Vicino(Pixel(xo + px), X1, X2), y = Vicino(Pixel(yo - py), Y1, Y2);
                // One end out is not enough to drop a segment, so a curve leaving the graph is
                // still drawn up to the clipped edge.
                if (prec_indefinito || (prec_fuori && fuori))
                    penna.Sposta(x, y);
                else
                    penna.Traccia(x, y);
            }
            prec_fuori = fuori;
            prec_indefinito = indefinito;
        }
    }
    Graph2::RestoreViewport();
}

void Costruisci_Grafici_Para()
{
    for (int n = 1; n <= 6; ++n) {
        const int a = Funzione_Associata(n);
        if (a != 0 && Costruisci_Albero(a) && Costruisci_Albero_para(n))
            Grafico_Param(plot.CX, plot.CY, plot.CX1, plot.CY1, a, n);
    }
}

}  // namespace Math
