#include "plot/frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"

namespace Math {

namespace {

// One family of grid lines, walked outward from the origin.
struct Famiglia {
    int64_t origine;   // Xo or Yo
    Real spaziatura;   // pixels from one line to the next, at least 1
    int verso;         // -1 toward lower coordinates, +1 toward higher ones
    int inizio, fine;  // the inner rectangle's edges along the walk
    Real passo;        // the label's change from one line to the next, signed
};

bool continua(const Famiglia& f, int64_t c)
{
    if (f.verso < 0) return c <= f.origine && c >= int64_t(f.inizio) - 1;
    return c <= f.fine && c >= f.origine;
}

bool da_disegnare(const Famiglia& f, int64_t c)
{
    return f.verso < 0 ? c < f.fine : c > 0;
}

int64_t troncato(Real p)
{
    return std::clamp<Real>(std::trunc(p), Real(-kPixelLontano), Real(kPixelLontano));
}

// Calls linea(c, value) for every line of the family that is drawn. An origin far outside starts
// the walk at the graph's edge it faces, with the label of the line counted from the origin; the
// position is worked out in the widest real, where a pixel count of 2^62 keeps its units.
template <class Linea>
void Cammina(const Famiglia& f, Linea&& linea)
{
    Real p = Real(f.origine) + f.verso * f.spaziatura;
    Real valore = f.passo;
    const bool lontana =
        f.verso > 0 ? f.origine < f.inizio - kOrigineLontana : f.origine > f.fine + kOrigineLontana;
    if (lontana) {
        const long double verso_bordo =
            f.verso > 0 ? (long double)(f.inizio - 1) - f.origine : f.origine - (long double)f.fine;
        const long double k = std::max(1.0L, std::floor(verso_bordo / f.spaziatura));
        p = Real((long double)f.origine + f.verso * k * f.spaziatura);
        valore = Real(k) * f.passo;
    }
    for (int64_t c = Pixel(p); continua(f, c); c = troncato(p)) {
        if (da_disegnare(f, c)) linea(int(c), valore);
        p += f.verso * f.spaziatura;
        valore += f.passo;
    }
}

// The families on both sides of the origin: only the lower one when the origin lies at or past
// the graph's far edge, only the higher one when it lies at or before the screen's first pixel.
template <class Meno, class Piu>
void Cammina_Asse(const Famiglia& meno, Meno&& linea_meno, const Famiglia& piu, Piu&& linea_piu)
{
    if (meno.origine >= meno.fine) {
        Cammina(meno, linea_meno);
    } else if (meno.origine <= 0) {
        Cammina(piu, linea_piu);
    } else {
        Cammina(meno, linea_meno);
        Cammina(piu, linea_piu);
    }
}

bool spaziatura_utile(Real d)
{
    return std::isfinite(d) && d >= 1;
}

// The label of a line across the other axis stays inside the graph.
int posizione_etichetta(int64_t origine, int inizio, int fine, int dentro, int prima, int dopo)
{
    if (origine > inizio && origine < fine) return int(origine) + dentro;
    return origine <= inizio ? inizio + prima : fine + dopo;
}

void Box(std::string_view etichetta_x, std::string_view etichetta_y)
{
    const int x2 = plot.CX1, y1 = plot.CY, x1 = x2 - 70, y2 = y1 + 25;
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::SetFillStyle(bgi::SolidFill, bgi::LightGray);
    bgi::Bar(x1, y1, x2, y2);
    bgi::SetColor(Assi);
    bgi::Rectangle(x1, y1, x2, y2);
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    bgi::SetColor(GraphWin::gw.ColGlobTesto);
    Graph2::OutTextXY(x1 + 2, y1 + 5, etichetta_x);
    Graph2::OutTextXY(x1 + 2, y1 + 15, etichetta_y);
}

}  // namespace

Rettangolo Area_Finestra(uint16_t finestra, int sinistra, int alto, int destra, int basso)
{
    int16_t x = 0, y = 0, x1 = 0, y1 = 0;
    GraphWin::Get_Win_Coord(x, y, x1, y1, finestra);
    return {int16_t(x + sinistra), int16_t(y + alto), int16_t(x1 - destra), int16_t(y1 - basso)};
}

void Imposta_Area(const Rettangolo& area)
{
    plot.CX = area.X, plot.CY = area.Y, plot.CX1 = area.X1, plot.CY1 = area.Y1;
}

Rettangolo Area_Impostata()
{
    return {plot.CX, plot.CY, plot.CX1, plot.CY1};
}

int64_t Pixel(Real v)
{
    if (std::isnan(v)) return kPixelLontano;
    return std::clamp<Real>(std::round(v), Real(-kPixelLontano), Real(kPixelLontano));
}

bool Ritaglia_Interno(int X1, int Y1, int X2, int Y2)
{
    if (Graph2::CombineViewport(X1 + 1, Y1 + 1, X2 - 1, Y2 - 1)) {
        Graph2::RestoreViewport();
        return false;
    }
    Graph2::ViewPortPatch();
    return true;
}

int64_t Posizione(int64_t origine, int64_t pixel)
{
    int64_t s = 0;
    if (__builtin_add_overflow(origine, pixel, &s)) return origine > 0 ? INT64_MAX : INT64_MIN;
    return s;
}

int Vicino(int64_t v, int lo, int hi)
{
    return int(std::clamp<int64_t>(v, int64_t(lo) - kFuoriGrafico, int64_t(hi) + kFuoriGrafico));
}

void Fissa_Mappa(int X1, int Y1, int X2, int Y2, const Dati_per_Grafico& range)
{
    plot.UmisX = (range.EstremoSupX - range.EstremoInfX) / (X2 - X1);
    plot.UmisY = (range.EstremoSupY - range.EstremoInfY) / (Y2 - Y1);
    plot.Xo = X1 + Pixel(-range.EstremoInfX / plot.UmisX);
    plot.Yo = Y1 + Pixel(range.EstremoSupY / plot.UmisY);
}

Reticolo Linee_Griglia(int X1, int Y1, int X2, int Y2, const Dati_per_Grafico& range)
{
    Reticolo g;
    const int64_t Xo = plot.Xo, Yo = plot.Yo;
    const Real dx = range.ScalaX / plot.UmisX, dy = range.ScalaY / plot.UmisY;
    if (spaziatura_utile(dx)) {
        const int y = posizione_etichetta(Yo, Y1, Y2, 0, 3, -10);
        const Famiglia sinistra{Xo, dx, -1, X1, X2, -range.ScalaX};
        const Famiglia destra{Xo, dx, +1, X1, X2, range.ScalaX};
        auto a_sinistra = [&](int c, Real v) { g.verticali.push_back({c, v, c + 5, y}); };
        auto a_destra = [&](int c, Real v) { g.verticali.push_back({c, v, c - 8, y}); };
        Cammina_Asse(sinistra, a_sinistra, destra, a_destra);
    }
    if (spaziatura_utile(dy)) {
        const int x = posizione_etichetta(Xo, X1, X2, 3, 3, -8);
        const Famiglia sopra{Yo, dy, -1, Y1, Y2, range.ScalaY};
        const Famiglia sotto{Yo, dy, +1, Y1, Y2, -range.ScalaY};
        auto in_alto = [&](int c, Real v) { g.orizzontali.push_back({c, v, x, c + 2}); };
        auto in_basso = [&](int c, Real v) { g.orizzontali.push_back({c, v, x, c - 10}); };
        Cammina_Asse(sopra, in_alto, sotto, in_basso);
    }
    return g;
}

void Sfondo1(int X1, int Y1, int X2, int Y2, const Dati_per_Grafico& range)
{
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::SetColor(Assi);
    bgi::Rectangle(X1, Y1, X2, Y2);
    ++X1, ++Y1, --X2, --Y2;
    bgi::SetFillStyle(bgi::SolidFill, SfondoGrafico);
    if (X1 <= X2 && Y1 <= Y2) bgi::Bar(X1, Y1, X2, Y2);
    Fissa_Mappa(X1, Y1, X2, Y2, range);
    // A frame with no pixel inside it has nothing more to show.
    if (X1 + 1 > X2 - 1 || Y1 + 1 > Y2 - 1) return;
    if (!Ritaglia_Interno(X1, Y1, X2, Y2)) return;
    const int64_t Xo = plot.Xo, Yo = plot.Yo;
    if (X1 < Xo && Xo < X2) bgi::Line(int(Xo), 0, int(Xo), Y2);
    if (Y1 < Yo && Yo < Y2) bgi::Line(0, int(Yo), X2, int(Yo));

    const Reticolo g = Linee_Griglia(X1, Y1, X2, Y2, range);
    bgi::SetColor(Griglia);
    bgi::SetLineStyle(bgi::DashedLn, 0, bgi::NormWidth);
    Graph2::SetTextStyle(bgi::SmallFont, bgi::HorizDir, 3);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    auto etichetta = [](const Linea_Griglia& l) {
        bgi::SetColor(Testo);
        Graph2::OutTextXY(l.x, l.y, RealtoString(l.valore, 2));
        bgi::SetColor(Griglia);
    };
    for (const auto& l : g.verticali) {
        bgi::Line(l.c, 1, l.c, Y2 - 1);
        etichetta(l);
    }
    for (const auto& l : g.orizzontali) {
        bgi::Line(1, l.c, X2 - 1, l.c);
        etichetta(l);
    }
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    Graph2::RestoreViewport();
}

void Box_Coordinate()
{
    Box("X:", "Y:");
}

void Box_Coordinate_Pol()
{
    Box("\xE9:", "\xEB:");
}

void Scrivi_Testi_Coordinate()
{
    const int x2 = plot.CX1, y1 = plot.CY;
    if (!Graph2::CombineViewport(x2 - 69, y1 + 1, x2 - 1, y1 + 24)) {
        Graph2::ViewPortPatch();
        Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
        bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
        bgi::SetColor(GraphWin::gw.ColGlobTesto);
        const Coo& c = plot.Coordinate;
        Graph2::OutTextXY(c.X, c.Y, c.CoordX);
        Graph2::OutTextXY(c.X, c.Y + 10, c.CoordY);
    }
    Graph2::RestoreViewport();
}

}  // namespace Math
