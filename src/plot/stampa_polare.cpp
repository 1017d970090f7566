#include "plot/stampa_polare.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "expr/eval.h"
#include "plot/curve_walk.h"
#include "plot/frame.h"
#include "plot/penna_stampa.h"
#include "plot/polar.h"
#include "plot/stampa_grafici.h"

namespace Math {

namespace {

using GPrint::TDrawer;

constexpr Real kEtichettePerPagina = 220;
constexpr Real kScalaEtichetteMin = 0.6, kScalaEtichetteMax = 2;
constexpr std::size_t kBlocco = 512;

bool positivo(Real v)
{
    return std::isfinite(v) && v > 0;
}

// The dots down that are as long on paper as one dot across.
Real Aspetto_Pagina(const TDrawer& d)
{
    int16_t ax = 1, ay = 1;
    d.GetAspectRatio(ax, ay);
    return ax > 0 && ay > 0 ? Real(ay) / ax : 1;
}

void Stile_Raggi(TDrawer& d)
{
    auto scala = [](int32_t dots) {
        const Real s = Real(dots) / kEtichettePerPagina;
        return std::clamp(s, kScalaEtichetteMin, kScalaEtichetteMax);
    };
    d.SetFont(PrintFonts(2));
    d.SetTextStyle(GPrint::TextHoriz, 3);
    d.SetTextJustify(GPrint::AlignLeft, GPrint::AlignCenter);
    d.SetUserCharSize(scala(d.XWidth), scala(d.YHeight));
}

// The circles every Scala up to Visuale, each of 5-degree arcs every 10 degrees and labelled
// with its radius; a circle that repeats the one before (the same radius in dots and the same
// label) is not printed again.
void Cerchi(TDrawer& d)
{
    const auto& p = plot;
    Real s = p.Scala;
    int64_t raggio_prima = -1;
    std::string etichetta_prima;
    for (int k = 0; k < kCerchiMassimi && s <= p.Visuale && !Lista_Piena(d); ++k) {
        const int64_t raggio = Pixel(s / p.Umis);
        std::string etichetta = RealtoString(s, 2);
        if (raggio != raggio_prima || etichetta != etichetta_prima) {
            for (int a = 5; a <= 355; a += 10)
                d.DrawArc(p.XoS, p.YoS, int16_t(a - 5), int16_t(a), raggio);
            d.OutTextXY(p.XoS + raggio, p.YoS, etichetta);
            raggio_prima = raggio;
            etichetta_prima = std::move(etichetta);
        }
        const Real dopo = s + p.Scala;
        if (!(dopo > s)) break;
        s = dopo;
    }
}

}  // namespace

void Stampa_Sfondo_Pol(int64_t X, int64_t Y, int64_t X1, int64_t Y1, TDrawer& d)
{
    auto& p = plot;
    const Real aspetto = Aspetto_Pagina(d);
    const Real m = std::min(Real(X1 - X - 10), std::trunc(Real(Y1 - Y - 10) / aspetto));
    p.Umis = 2 * p.Visuale / m;
    p.XoS = X + Pixel(Real(X1 - X) / 2);
    p.YoS = Y + Pixel(Real(Y1 - Y) / 2);
    d.SetLineStyle(0, 0);
    d.DrawRect(X, Y, X1, Y1);
    if (!(m > 0) || !positivo(p.Visuale) || !positivo(p.Umis)) return;
    d.DrawLine(p.XoS, p.YoS, X1, p.YoS);
    d.SetLineStyle(3, 0);
    Stile_Raggi(d);
    if (positivo(p.Scala)) Cerchi(d);
    const Real lunghezza = p.Visuale / p.Umis;
    for (int k = 1; k <= 16; ++k) {
        const Real teta = k * std::numbers::pi / 8;
        d.DrawLine(p.XoS, p.YoS, p.XoS + Pixel(std::cos(teta) * lunghezza),
                   p.YoS - Pixel(std::sin(teta) * lunghezza * aspetto));
    }
    d.SetLineStyle(0, 0);
    d.DrawLine(p.XoS, p.YoS, X1, p.YoS);
}

void Stampa_Grafico_Polare(int n, TDrawer& d)
{
    if (n < 1 || n > 6) return;
    const auto& p = plot;
    const Tree& albero = p.Fun[std::size_t(n)];
    if (!albero || !positivo(p.Visuale) || !positivo(p.Umis)) return;
    const Real aspetto = Aspetto_Pagina(d);
    // Every point lies inside the circle of Visuale, which the frame fits: none is off the page.
    Penna_Stampa penna(d, 0, 0, d.XWidth - 1, d.YHeight - 1);
    Cammino_Parametro cammino(p.Teta0, p.Teta1, p.Incr);
    std::array<Real, kBlocco> tete, raggi;
    while (const std::size_t k = cammino.Prossimi(tete)) {
        if (Lista_Piena(d)) break;
        Parse::Eval(albero, std::span(tete.data(), k), 0, std::span(raggi.data(), k));
        for (std::size_t i = 0; i < k; ++i) {
            const Real r = raggi[i], teta = tete[i];
            // Beyond the circle of Visuale: a gap, and the next point starts a new line.
            if (!(std::abs(r) <= p.Visuale)) {
                penna.indefinito();
                continue;
            }
            penna.punto(Real(p.XoS + Pixel(r * std::cos(teta) / p.Umis)),
                        Real(Pixel(r * std::sin(teta) / p.Umis * aspetto)));
        }
    }
}

}  // namespace Math
