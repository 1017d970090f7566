/*
 * Turns points in space and maps them to pixels, for a preview of the axes and for the painted
 * surface. The preview runs Disegna_Rotazione, then Dis_Assi; Canc_Assi and Canc_Base redraw the
 * same shapes in the background colour. The surface runs Calcola, which fills plot.Superficie,
 * then Disegna; Cornice_3d answers a mapping without storing it. Both paths read Xo, Yo, UmsY and
 * UmsZ from plot, and Dis_Assi overwrites the two scales, so the surface's own must be back in
 * plot before Disegna.
 */
#include "plot/grafico3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/frame.h"
#include "rtl/pascal.h"

namespace Math {

namespace {

// The origin may lie far off the screen; beyond this it no longer matters where.
constexpr Real kOrigineMassima = 1e15;

struct Punto {
    int x = 0, y = 0;
};

// The axis points are seen with their horizontal in XS and their vertical in YS.
Punto sullo_schermo(const Ste& p)
{
    // The vertical is subtracted because rows grow downwards. Origine_3d bounds each quotient
    // before the origin is added.
    return {Arrotonda16(Real(plot.Xo + Origine_3d(p.XS / plot.UmsY))),
            Arrotonda16(Real(plot.Yo - Origine_3d(p.YS / plot.UmsZ)))};
}

// The corners of the base rectangle keep the horizontal in YS and the vertical in T.
Punto angolo_sullo_schermo(const Ste& p)
{
    return {Arrotonda16(Real(plot.Xo + Origine_3d(p.YS / plot.UmsY))),
            Arrotonda16(Real(plot.Yo - Origine_3d(p.T / plot.UmsZ)))};
}

void linea(Punto a, Punto b)
{
    bgi::Line(a.x, a.y, b.x, b.y);
}

void etichetta(Punto p, int dx, int dy, std::string_view testo)
{
    Graph2::OutTextXY(p.x + dx, p.y + dy, testo);
}

void stile_testo()
{
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
}

void lati_base()
{
    const auto& v = plot.Visuale3;
    // The remainder wraps corner 4 back to corner 1, which closes the outline.
    for (int i = 1; i <= 4; ++i)
        linea(angolo_sullo_schermo(v[i]), angolo_sullo_schermo(v[i % 4 + 1]));
}

bool visuale_spuntata()
{
    // An unset Visuale3d counts as not ticked.
    return plot.Visuale3d && *plot.Visuale3d;
}

// Points are turned in place, so a second call without Inizializza_Rotazione in between would turn
// them twice.
void turna_punti()
{
    auto& p = plot;
    const Rotatore r(p.Alfa, p.Beta, p.Gamma);
    auto turna = [&r](Ste& s) { r(s.T, s.XS, s.YS); };
    turna(p.A_Y[0]);
    turna(p.A_Y[1]);
    turna(p.A_X[0]);
    turna(p.A_X[1]);
    turna(p.A_Z[1]);
    turna(p.A_Z[2]);
    for (int i = 1; i <= 6; ++i) turna(p.Frecce[i]);
}

}  // namespace

// An angle unit is half a degree: 180 means 90 degrees. Only sines and cosines are kept, so
// changed angles need a new Rotatore.
Rotatore::Rotatore(int alfa, int beta, int gamma)
    : ca(std::cos(alfa * kRadiantiPerUnita)),
      sa(std::sin(alfa * kRadiantiPerUnita)),
      cb(std::cos(beta * kRadiantiPerUnita)),
      sb(std::sin(beta * kRadiantiPerUnita)),
      cg(std::cos(gamma * kRadiantiPerUnita)),
      sg(std::sin(gamma * kRadiantiPerUnita))
{
}

// The order of the three turns matters, as they do not commute. With beta = 180 and the other
// angles 0, the point (1, 0, 0) becomes (0, 0, 1): depth turns into height.
void Rotatore::operator()(Real& a, Real& b, Real& c) const
{
    // The arguments are references, so temporaries hold each turn's results; it needs both old
    // values of the pair it mixes.
    const Real a1 = a * cb - c * sb;
    const Real c1 = c * cb + a * sb;
    const Real a2 = a1 * cg + b * sg;
    const Real b2 = b * cg - a1 * sg;
    const Real c3 = c1 * ca - b2 * sa;
    const Real b3 = c1 * sa + b2 * ca;
    a = a2;
    b = b3;
    c = c3;
}

void Rotazione(Real& a, Real& b, Real& c)
{
    Rotatore(plot.Alfa, plot.Beta, plot.Gamma)(a, b, c);
}

int16_t Arrotonda16(Real v)
{
    if (!(v > -32768)) return -32768;  // NaN too
    if (v > 32767) return 32767;
    return int16_t(rtl::Round(v));
}

int64_t Origine_3d(Real v)
{
    // NaN fails the comparisons of std::clamp and would reach the rounding, so it is caught first.
    if (std::isnan(v)) return 0;
    return rtl::Round(std::clamp(v, -kOrigineMassima, kOrigineMassima));
}

void Inizializza_Rotazione()
{
    auto& p = plot;
    Real L =
        std::max({std::fabs(p.XinfR), std::fabs(p.XsupR), std::fabs(p.YinfR), std::fabs(p.YsupR)});
    // Four bounds of 0 would give axes of no length and a division by it.
    if (L == 0) L = 1;
    // The largest bound in magnitude is the half length of all three axes: ranges -2..3 and -5..1
    // give 5.
    p.Aiu = L;
    p.A_Y[0] = {-L, 0, 0};
    p.A_Y[1] = {L, 0, 0};
    p.A_X[0] = {0, 0, -L};
    p.A_X[1] = {0, 0, L};
    p.A_Z[1] = {0, -L, 0};
    p.A_Z[2] = {0, L, 0};
    // The arrowheads measure a fiftieth of L. With L = 5, r is 0.1 and the Y barbs run from (4.9,
    // 0.1) and (4.9, -0.1) to the tip at (5, 0). Points 1 and 2 belong to Y, 3 and 4 to X, 5 and 6
    // to Z.
    const Real r = L * 0.1 / 5;
    p.Rot_Frecce = r;
    p.Frecce[1] = {L - r, r, 0};
    p.Frecce[2] = {L - r, -r, 0};
    p.Frecce[3] = {0, r, L - r};
    p.Frecce[4] = {0, -r, L - r};
    p.Frecce[5] = {r, L - r, 0};
    p.Frecce[6] = {-r, L - r, 0};
}

void Disegna_Rotazione()
{
    // This comes first because it sets CX..CY1, which the clipping below and the scales in
    // Dis_Assi are taken from.
    Imposta_Area(Area_Finestra(12, 5, 30, 55, 23));
    Graph2::CombineViewport(plot.CX, plot.CY, plot.CX1, plot.CY1);
    Graph2::ViewPortPatch();
}

void Dis_Assi(int flag)
{
    auto& p = plot;
    // With another flag the axes appear as last turned, whatever the angles are now; the base
    // rectangle further down is turned afresh on each ticked call.
    if (flag == 1) {
        Inizializza_Rotazione();
        turna_punti();
    }
    // An unturned axis spans the whole area: Aiu = 5 over 200 columns gives 0.05 per pixel, so a
    // tip lies 100 columns from Xo.
    p.UmsY = 2 * p.Aiu / (p.CX1 - p.CX);
    p.UmsZ = 2 * p.Aiu / (p.CY1 - p.CY);
    stile_testo();
    bgi::SetColor(Colore_Assi_3d);
    const Punto z2 = sullo_schermo(p.A_Z[2]);
    linea(sullo_schermo(p.A_Z[1]), z2);
    linea(sullo_schermo(p.Frecce[5]), z2);
    linea(sullo_schermo(p.Frecce[6]), z2);
    etichetta(z2, 10, 10, "Z");
    const Punto y1 = sullo_schermo(p.A_Y[1]);
    linea(sullo_schermo(p.A_Y[0]), y1);
    linea(sullo_schermo(p.Frecce[1]), y1);
    linea(sullo_schermo(p.Frecce[2]), y1);
    etichetta(y1, 0, 10, "Y");
    const Punto x1 = sullo_schermo(p.A_X[1]);
    linea(sullo_schermo(p.A_X[0]), x1);
    linea(sullo_schermo(p.Frecce[3]), x1);
    linea(sullo_schermo(p.Frecce[4]), x1);
    etichetta(x1, 10, 10, "X");
    if (!visuale_spuntata()) return;
    p.Visuale3[1] = {p.XinfR, p.YinfR, 0};
    p.Visuale3[2] = {p.XinfR, p.YsupR, 0};
    p.Visuale3[3] = {p.XsupR, p.YsupR, 0};
    p.Visuale3[4] = {p.XsupR, p.YinfR, 0};
    const Rotatore r(p.Alfa, p.Beta, p.Gamma);
    for (int i = 1; i <= 4; ++i) r(p.Visuale3[i].XS, p.Visuale3[i].YS, p.Visuale3[i].T);
    bgi::SetColor(p.Graf[1]);
    lati_base();
}

// Covers the same pixels only while the turned points, origin and scales are those of the drawing,
// so it has to run before Dis_Assi(1) replaces them.
void Canc_Assi()
{
    const auto& p = plot;
    stile_testo();
    bgi::SetColor(Sfondo_3d);
    const Punto z2 = sullo_schermo(p.A_Z[2]);
    linea(sullo_schermo(p.A_Z[1]), z2);
    etichetta(z2, 10, 10, "Z");
    const Punto y1 = sullo_schermo(p.A_Y[1]);
    linea(sullo_schermo(p.A_Y[0]), y1);
    etichetta(y1, 0, 10, "Y");
    const Punto x1 = sullo_schermo(p.A_X[1]);
    linea(sullo_schermo(p.A_X[0]), x1);
    etichetta(x1, 10, 10, "X");
    linea(sullo_schermo(p.Frecce[5]), z2);
    linea(sullo_schermo(p.Frecce[6]), z2);
    linea(sullo_schermo(p.Frecce[1]), y1);
    linea(sullo_schermo(p.Frecce[2]), y1);
    linea(sullo_schermo(p.Frecce[3]), x1);
    linea(sullo_schermo(p.Frecce[4]), x1);
    if (visuale_spuntata()) lati_base();
}

// Does not look at the tick, so it still erases the rectangle once the tick is gone, when
// Canc_Assi would leave it.
void Canc_Base()
{
    bgi::SetColor(Sfondo_3d);
    lati_base();
}

// The result grows in a local and is moved into plot at the end together with its error limits, so
// Disegna judges the points by the limits they were computed with.
void Calcola()
{
    auto& p = plot;
    const uint16_t tot_x = p.TotX, tot_y = p.TotY;
    Superficie_3d s{tot_x, tot_y, p.Err_y, p.Err_z, {}, {}};
    const std::size_t n = std::size_t(tot_x) * tot_y;
    s.ValoriY.resize(n);
    s.ValoriZ.resize(n);
    p.JuveX = tot_x ? (p.XsupR - p.XinfR) / tot_x : 0;
    p.JuveY = tot_y ? (p.YsupR - p.YinfR) / tot_y : 0;

    Real per = Real(n);
    GraphWin::Barra_Percentuale* barra = GraphWin::Limiti_Barra_Percentuale(12, 1, 0, per);
    // The bar moves about 40 times, not at every point: 2500 points give 62.5, so it is updated at
    // points 63 and 126.
    per /= 40;
    Real percentuale = per;
    int cont = 0;

    std::string messaggio;
    p.Fun3d = Parse::ParseExpr(p.Funzione3d, messaggio);

    // The x of a row, by repeated addition of the step as the grid is walked.
    std::vector<Real> xs(tot_x), zs(tot_x);
    Real x = p.XinfR;
    for (Real& v : xs) {
        v = x;
        x += p.JuveX;
    }
    const Rotatore ruota(p.Alfa, p.Beta, p.Gamma);
    bool misurato = false;
    Real min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    Real y = p.YinfR;
    for (uint16_t I = 1; I <= tot_y; ++I) {
        Parse::Eval(p.Fun3d, xs, y, zs);
        for (uint16_t J = 1; J <= tot_x; ++J) {
            Real a = xs[J - 1], b = y, c = zs[J - 1];
            // Judged before the turn, which mixes the height into the other coordinates. NaN fails
            // the comparison and so is unusable.
            const bool usabile = std::fabs(c) < s.Err_z;
            ruota(a, b, c);
            // Values lie x by x, as Disegna expects: with tot_y = 4, J = 3 and I = 2 the index is
            // 2 * 4 + 1 = 9.
            const std::size_t k = std::size_t(J - 1) * tot_y + (I - 1);
            if (usabile) {
                s.ValoriZ[k] = c;
                // The extent starts at the first usable point, wherever it lies.
                if (!misurato) {
                    min_x = max_x = a;
                    min_y = max_y = b;
                    misurato = true;
                }
                min_y = std::min(min_y, b);
                max_y = std::max(max_y, b);
                min_x = std::min(min_x, a);
                max_x = std::max(max_x, a);
            } else {
                s.ValoriZ[k] = s.Err_z;
            }
            // A height marked Err_z fails this test too, so an unusable point carries both marks,
            // the pair Disegna looks for.
            s.ValoriY[k] =
                std::fabs(b) < s.Err_y && std::fabs(s.ValoriZ[k]) < s.Err_z ? b : s.Err_y;
            ++cont;
            if (cont > percentuale) {
                GraphWin::Varia_Percentuale(barra, cont);
                percentuale += per;
            }
        }
        y += p.JuveY;
    }
    if (!misurato) {
        // No usable point: the frame is the computation range itself.
        min_x = p.XinfR, max_x = p.XsupR;
        min_y = p.YinfR, max_y = p.YsupR;
    }
    // The margin comes from the unturned range: -5..5 adds 10 / 15, about 0.67, on each side.
    const Real my = (p.YsupR - p.YinfR) / 15;
    p.Yinf = min_y - my;
    p.Ysup = max_y + my;
    const Real mx = (p.XsupR - p.XinfR) / 15;
    p.Xinf = min_x - mx;
    p.Xsup = max_x + mx;
    p.Superficie = std::move(s);
}

int Disegna(int X, int Y, int X1, int Y1)
{
    const auto& p = plot;
    const Superficie_3d& s = p.Superficie;
    bgi::SetFillStyle(bgi::SolidFill, p.Graf[2]);
    bgi::SetColor(p.Graf[1]);
    const std::size_t n = std::min(std::size_t(s.TotX) * s.TotY, s.ValoriY.size());
    if (s.TotX < 2 || s.TotY < 2 || s.ValoriZ.size() < n) return 0;

    // Every grid point is mapped once; each takes part in up to four cells.
    std::vector<bgi::PointType> vertice(n);
    std::vector<uint8_t> stato(n);  // bit 0 usable, bit 1 inside
    for (std::size_t k = 0; k < n; ++k) {
        const Real z = s.ValoriZ[k], h = s.ValoriY[k];
        if (std::fabs(z) >= s.Err_z && std::fabs(h) >= s.Err_y) continue;
        const int row = Arrotonda16(Real(p.Yo) - z / p.UmsZ);
        const int col = Arrotonda16(Real(p.Xo) + h / p.UmsY);
        vertice[k] = {col, row};
        const bool dentro = !(row > Y1 || row < Y || col > X1 || col < X);
        stato[k] = uint8_t(1 | (dentro ? 2 : 0));
    }

    int celle = 0;
    std::array<bgi::PointType, 5> para{};
    for (std::size_t I = 0; I + 1 < s.TotY; ++I) {
        for (std::size_t J = 0; J + 1 < s.TotX; ++J) {
            const std::size_t k = J * s.TotY + I;
            // The corners go round the cell so that the polygon does not cross itself: TotY = 4
            // and k = 1 give 1, 2, 6, 5.
            const std::array<std::size_t, 4> angoli{k, k + 1, k + s.TotY + 1, k + s.TotY};
            uint8_t tutti = 1, uno_dentro = 0;
            for (std::size_t a : angoli) {
                tutti &= stato[a];
                uno_dentro |= stato[a];
            }
            // Corner states 3, 1, 1, 1 leave tutti 1 and uno_dentro 3, and the cell is painted; 3,
            // 3, 3, 0 leave tutti 0 and it is skipped.
            if (!(tutti & 1) || !(uno_dentro & 2)) continue;
            for (int v = 0; v < 4; ++v) para[v] = vertice[angoli[v]];
            para[4] = para[0];
            bgi::FillPoly(para);
            ++celle;
        }
    }
    return celle;
}

std::optional<Mappa_3d> Cornice_3d(int X, int Y, int X1, int Y1)
{
    const auto& p = plot;
    const Real dy = p.Ysup - p.Yinf, dz = p.Zsup - p.Zinf;
    // The negated comparisons refuse NaN spans as well.
    if (!(dy > 0) || !(dz > 0) || X1 <= X || Y1 <= Y) return std::nullopt;
    Mappa_3d m;
    m.UmsY = dy / (X1 - X);
    m.UmsZ = dz / (Y1 - Y);
    if (!(m.UmsY > 0) || !(m.UmsZ > 0)) return std::nullopt;
    // Puts Yinf on column X and Zsup on row Y. For -5..5 over columns 0..100, UmsY is 0.1 and Xo
    // 50, so -5 falls on column 0.
    m.Xo = X + Origine_3d((X1 - X) * -p.Yinf / dy);
    m.Yo = Y + Origine_3d((Y1 - Y) * p.Zsup / dz);
    return m;
}

}  // namespace Math
