#include "plot/integral.h"

#include <span>

#include "expr/eval.h"
#include "gui/graph2.h"
#include "platform/bgi/bgi.h"
#include "plot/cartesian.h"

namespace Math {

namespace {

bool definito(Real v)
{
    return !GrandeConfronto(v);
}

std::vector<Real> Valori(const Tree& albero, const std::vector<Real>& xs)
{
    std::vector<Real> vs(xs.size());
    Parse::Eval(albero, std::span<const Real>(xs), 0, std::span<Real>(vs));
    return vs;
}

// The abscissae of one of Simpson's repeat-until loops: from x by `passo` until x reaches
// `fine`, the body run at least once and at most `massimo` times (a reversed range, a step lost
// against x, or a NaN never reaches the end).
std::vector<Real> Ascisse_Simpson(Real x, Real passo, Real fine, int massimo)
{
    std::vector<Real> xs;
    do {
        xs.push_back(x);
        x += passo;
    } while (!(x >= fine) && int(xs.size()) < massimo);
    return xs;
}

void Riempi(int colore, int x1, int y1, int x2, int y2)
{
    bgi::SetFillStyle(bgi::SolidFill, colore);
    bgi::Bar(x1, y1, x2, y2);
}

// The integral graph's y range: one step beyond Min and Max, with the step the last computation
// left. With Max = Min each computation takes a fifth of the step before; once the step vanishes
// against the values the range would be empty, and the step starts again from 1.
void Intervallo_Y(Dati_per_Grafico& P)
{
    P.EstremoInfY = plot.Min - P.ScalaY;
    P.EstremoSupY = plot.Max + P.ScalaY;
    if (P.EstremoInfY < P.EstremoSupY) return;
    P.ScalaY = 1;
    P.EstremoInfY = plot.Min - P.ScalaY;
    P.EstremoSupY = plot.Max + P.ScalaY;
}

}  // namespace

Rettangolo Area_Integrale()
{
    return Area_Finestra(7, 5, 45, 54, 23);
}

int Meta(const Rettangolo& area)
{
    return int(Pixel((area.X1 - area.X) / 2.0));
}

int Terzo(const Rettangolo& area)
{
    return int(Pixel((area.X1 - area.X) / 3.0));
}

Rettangolo Grafico_Funzione_Integrale(const Rettangolo& area)
{
    return {area.X, area.Y, int16_t(area.X + Meta(area) - 3), int16_t(area.Y1 - 50)};
}

std::vector<Real> Nuova_Area()
{
    return std::vector<Real>(std::size_t(std::max<int16_t>(plot.N_I, 0)) + 1, BigValue);
}

bool Calcola_Integrale(int n)
{
    if (n < 1 || n > 6 || plot.N_I < 1 || !plot.Fun[std::size_t(n)]) return false;
    const Tree& f = plot.Fun[std::size_t(n)];
    const int n_i = plot.N_I;
    const Real a = plot.Per_Integrale.EstremoInfX, b = plot.Per_Integrale.EstremoSupX;
    const Real h = (b - a) / n_i;
    Tipo_Integrale& r = plot.AreaV;
    if (plot.Area.size() != std::size_t(n_i) + 1) plot.Area = Nuova_Area();

    // The ends of the sub-intervals, x advanced by adding h. The trapezium's f(x + h) is f at the
    // next end, so each end is evaluated once for both rules.
    std::vector<Real> estremi(std::size_t(n_i) + 1);
    Real x = a;
    for (Real& e : estremi) {
        e = x;
        x += h;
    }
    const std::vector<Real> fe = Valori(f, estremi);

    r.Rettangoli = 0;
    for (int i = 0; i < n_i; ++i)
        if (definito(fe[std::size_t(i)])) r.Rettangoli = r.Rettangoli + h * fe[std::size_t(i)];

    r.Trapezi = 0;
    for (int i = 1; i <= n_i; ++i) {
        const Real u = fe[std::size_t(i - 1)], v = fe[std::size_t(i)];
        Real& area = plot.Area[std::size_t(i)];
        if (!definito(u) || !definito(v)) {
            area = BigValue;
            continue;
        }
        r.Trapezi = r.Trapezi + (u + v) * h / 2;
        area = r.Trapezi;
        if (i == 1) plot.Max = plot.Min = area;
        if (area > plot.Max) plot.Max = area;
        if (area < plot.Min) plot.Min = area;
    }

    const Real u = fe[0], v = Parse::Eval(f, b, 0);
    r.Simpson = definito(u) && definito(v) ? (u + v) * h / 3 : 0;
    for (const Real p : Valori(f, Ascisse_Simpson(a + 2 * h, 2 * h, b - h, n_i + 1)))
        if (definito(p)) r.Simpson = r.Simpson + (h / 3) * 2 * p;
    for (const Real d : Valori(f, Ascisse_Simpson(a + h, 2 * h, b, n_i + 1)))
        if (definito(d)) r.Simpson = r.Simpson + (h / 3) * 4 * d;
    if (-1e-11 < r.Simpson && r.Simpson < 1e-11) r.Simpson = 0;

    if (plot.Max > 10000) plot.Max = 10000;
    if (plot.Min < -10000) plot.Min = -10000;
    return true;
}

bool Integrale(int X1, int Y1, int X2, int Y2, int n)
{
    if (!Calcola_Integrale(n)) return false;
    Grafico_Integerale(X1, Y1, X2, Y2, n);
    Scrivi_Valori(X1, Y1, X2, Y2);
    return true;
}

void Grafico_Integerale(int X1, int Y1, int X2, int Y2, int n)
{
    Dati_per_Grafico& P = plot.Per_Integrale_Calcolato;
    const Dati_per_Grafico& F = plot.Per_Integrale;
    Intervallo_Y(P);
    P.EstremoInfX = F.EstremoInfX;
    P.EstremoSupX = F.EstremoSupX;
    P.ScalaY = (P.EstremoSupY - P.EstremoInfY) / 10;
    P.ScalaX = F.ScalaX;
    const Real h = (P.EstremoSupX - P.EstremoInfX) / plot.N_I;
    Sfondo1(X1 + int(Pixel((X2 - X1) / 2.0)) + 3, Y1, X2, Y2 - 50, P);
    if (n < 1 || n > 6 || plot.N_I < 1) return;
    // Area[i], the integral up to a + i h, is drawn at a + (i - 1) h.
    Penna penna(X1, Y1, X2, Y2, plot.Andamento[std::size_t(n)]);
    if (!penna.Visibile()) return;
    Real x = P.EstremoInfX;
    for (int i = 1; i <= plot.N_I && std::size_t(i) < plot.Area.size(); ++i) {
        penna.Campione(Colonna_Campione(x, X1, X2), plot.Area[std::size_t(i)]);
        x += h;
    }
}

void Scrivi_Valori(int X1, int, int X2, int Y2)
{
    struct Colonna {
        const char* titolo;
        Real valore;
    };
    const Tipo_Integrale& r = plot.AreaV;
    const Colonna colonne[] = {
        {"RECTANGLE", r.Rettangoli}, {"TRAPEZIUM", r.Trapezi}, {"SIMPSON", r.Simpson}};
    bgi::SetColor(Testo);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    const Real c = (X2 - X1) / 3.0;
    const int64_t larghezza = Pixel(c);
    for (int k = 0; k < 3; ++k) {
        const int64_t inizio = X1 + k * larghezza;
        // The first heading is measured in the style the graph left; the default font follows.
        const int w = bgi::TextWidth(colonne[k].titolo);
        if (k == 0) Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
        plot.Xo = inizio + Pixel((c - w) / 2);
        plot.Yo = Y2 - 44;
        Graph2::OutTextXY(int(plot.Xo), int(plot.Yo), colonne[k].titolo);
        const std::string valore = RealtoString(colonne[k].valore, 10);
        plot.Xo = inizio + Pixel((Real(larghezza) - bgi::TextWidth(valore)) / 2);
        plot.Yo = Y2 - 30 + Pixel((30 - bgi::TextHeight(valore)) / 2.0);
        Graph2::OutTextXY(int(plot.Xo), int(plot.Yo), valore);
    }
}

void Costruisci_Grafico_int(int n)
{
    if (n < 1 || n > 6) return;
    Scegli_Funzione(n, &Stringa_Funzione::Integra);
    const Rettangolo area = Area_Integrale();
    Imposta_Area(area);
    const Rettangolo g = Grafico_Funzione_Integrale(area);
    Sfondo1(g.X, g.Y, g.X1, g.Y1, plot.Per_Integrale);
    Grafico(g.X, g.Y, g.X1, g.Y1, n, plot.Per_Integrale);
    if (plot.Inte) Ripristina_Integrale();
}

void Pulisci_Valori(const Rettangolo& a)
{
    const int terzo = Terzo(a);
    Riempi(SfondoCalcoli, a.X + 5, a.Y1 - 29, a.X + terzo - 5, a.Y1 - 5);
    Riempi(SfondoCalcoli, a.X + terzo + 5, a.Y1 - 29, a.X1 - terzo - 5, a.Y1 - 5);
    Riempi(SfondoCalcoli, a.X1 - terzo + 5, a.Y1 - 29, a.X1 - 5, a.Y1 - 5);
}

void Ripristina_Integrale()
{
    const Rettangolo a = Area_Impostata();
    Pulisci_Valori(a);
    Riempi(bgi::LightGray, a.X + Meta(a) + 3, a.Y, a.X1, a.Y1 - 51);
    plot.Inte = false;
}

}  // namespace Math
