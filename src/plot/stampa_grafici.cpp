#include "plot/stampa_grafici.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "expr/eval.h"
#include "plot/frame.h"
#include "plot/penna_stampa.h"
#include "rtl/real48.h"

namespace Math {

namespace {

using GPrint::TDrawer;

// The title band's share of the page height, and the limits of the title's and the grid
// labels' character scales.
constexpr Real kBandaTitolo = 0.0675;
constexpr Real kScalaTitoloMin = 0.6, kScalaTitoloMax = 6;
constexpr Real kScalaEtichetteMin = 0.6, kScalaEtichetteMax = 2;
constexpr Real kEtichettePerPagina = 250;

// A family with more lines than this before the rectangle starts at its first line inside.
constexpr long double kLineeLontane = 1e6;

// Within lo .. hi; a value that is not a number takes lo.
Real limitato(Real v, Real lo, Real hi)
{
    if (!(v >= lo)) return lo;
    return std::min(v, hi);
}

bool utile(Real umis)
{
    return std::isfinite(umis) && umis != 0;
}

// One family of grid lines, walked outward from the origin. Line k (1, 2, ...) shows the value
// k x passo and lies at base + (k x passo - riferimento) / umis; the walk goes on while the line
// lies before `fine` and draws it once it lies past `inizio`, both in the walk's direction.
struct Famiglia {
    int64_t origine;  // XoS or YoS
    Real spaziatura;  // dots from one line to the next
    int verso;        // -1 toward lower coordinates, +1 toward higher ones
    int64_t fine, inizio;
    Real passo;        // the label's change from one line to the next, signed
    int64_t base;      // X or Y of the rectangle
    Real riferimento;  // EstremoInfX or EstremoSupY
    Real umis;         // UmisX, or -UmisY for rows
};

bool continua(const Famiglia& f, int64_t c)
{
    return f.verso * c < f.verso * f.fine;
}

bool da_disegnare(const Famiglia& f, int64_t c)
{
    return f.verso * c > f.verso * f.inizio;
}

// Line k placed from the range itself in the widest real, so that an origin millions of lines
// away neither wraps nor loses the line's dot.
int64_t posizione(const Famiglia& f, long double k)
{
    const long double p =
        (long double)f.base + (k * (long double)f.passo - f.riferimento) / (long double)f.umis;
    return Pixel(Real(p));
}

// The first line from k on that lies past `inizio` (or past `fine`): the lines move one way
// with k, so those before it are skipped by doubling and halving, however close they lie.
long double Primo_Dentro(const Famiglia& f, long double k)
{
    const auto oltre = [&f](long double i) {
        const int64_t c = posizione(f, i);
        return da_disegnare(f, c) || !continua(f, c);
    };
    if (oltre(k)) return k;
    long double prima = k, dopo = k + 1;
    for (long double salto = 1; !oltre(dopo); salto *= 2) {
        if (dopo + salto == dopo) return dopo;
        prima = dopo;
        dopo += salto;
    }
    while (dopo - prima > 1) {
        const long double mezzo = std::floor((prima + dopo) / 2);
        if (mezzo <= prima || mezzo >= dopo) break;
        (oltre(mezzo) ? dopo : prima) = mezzo;
    }
    return dopo;
}

// Calls linea(c, value) for every line of the family that is drawn, until the list is full.
template <class Linea>
void Cammina(const Famiglia& f, const TDrawer& d, Linea&& linea)
{
    if (!std::isfinite(f.spaziatura) || !(f.spaziatura > 0)) return;
    const long double prima = f.verso * ((long double)f.inizio - f.origine) / f.spaziatura;
    if (prima > kLineeLontane) {
        // Far away: by index from the first line past `inizio`, each label k x step.
        for (long double k = Primo_Dentro(f, std::floor(prima)); !Lista_Piena(d); k += 1) {
            const int64_t c = posizione(f, k);
            if (!continua(f, c)) break;
            if (da_disegnare(f, c)) linea(c, Real(k * f.passo));
            if (k + 1 == k) break;
        }
        return;
    }
    // The walk by repeated addition: the position rounded every time, the label accumulated.
    Real p = Real(f.origine) + f.verso * f.spaziatura;
    Real valore = f.passo;
    for (int64_t c = Pixel(p); continua(f, c) && !Lista_Piena(d); c = Pixel(p)) {
        if (da_disegnare(f, c)) linea(c, valore);
        const Real avanti = p + f.verso * f.spaziatura;
        if (avanti == p) break;
        p = avanti;
        valore += f.passo;
    }
}

// The families on both sides of an origin: only the lower one when the origin lies at or past
// the far edge, only the higher one when it lies at or before the page's first dot.
template <class Linea>
void Cammina_Asse(const Famiglia& meno, const Famiglia& piu, int64_t lato_lontano, const TDrawer& d,
                  Linea&& linea_meno, Linea&& linea_piu)
{
    if (meno.origine >= lato_lontano) {
        Cammina(meno, d, linea_meno);
    } else if (meno.origine <= 0) {
        Cammina(piu, d, linea_piu);
    } else {
        Cammina(meno, d, linea_meno);
        Cammina(piu, d, linea_piu);
    }
}

// The label of a line across the other axis stays inside the graph.
int64_t posizione_etichetta(int64_t origine, int64_t inizio, int64_t fine, int dentro, int prima,
                            int dopo)
{
    if (origine > inizio && origine < fine) return origine + dentro;
    return origine <= inizio ? inizio + prima : fine + dopo;
}

void Stile_Etichette(TDrawer& d)
{
    d.SetFont(PrintFonts(2));
    d.SetTextStyle(GPrint::TextHoriz, 3);
    d.SetTextJustify(GPrint::AlignLeft, GPrint::AlignCenter);
    d.SetUserCharSize(
        limitato(Real(d.XWidth) / kEtichettePerPagina, kScalaEtichetteMin, kScalaEtichetteMax),
        limitato(Real(d.YHeight) / kEtichettePerPagina, kScalaEtichetteMin, kScalaEtichetteMax));
}

void Griglia_Verticale(int64_t X, int64_t Y, int64_t X1, int64_t Y1, const Dati_per_Grafico& range,
                       TDrawer& d)
{
    const auto& p = plot;
    const Real gx = range.ScalaX / p.UmisX;
    const int64_t y = posizione_etichetta(p.YoS, Y, Y1, 0, 3, -10);
    const Famiglia sinistra{p.XoS, gx, -1, X, X1, -range.ScalaX, X, range.EstremoInfX, p.UmisX};
    const Famiglia destra{p.XoS, gx, +1, X1, X, range.ScalaX, X, range.EstremoInfX, p.UmisX};
    auto linea = [&](int dx) {
        return [&d, y, Y, Y1, dx](int64_t c, Real v) {
            d.DrawLine(c, Y, c, Y1 - 1);
            d.OutTextXY(c + dx, y, RealtoString(v, 2));
        };
    };
    Cammina_Asse(sinistra, destra, X1, d, linea(5), linea(-8));
}

void Griglia_Orizzontale(int64_t X, int64_t Y, int64_t X1, int64_t Y1,
                         const Dati_per_Grafico& range, TDrawer& d)
{
    const auto& p = plot;
    const Real gy = range.ScalaY / p.UmisY;
    const int64_t x = posizione_etichetta(p.XoS, X, X1, 3, 3, -8);
    const Famiglia sopra{p.YoS, gy, -1, 0, Y1, range.ScalaY, Y, range.EstremoSupY, -p.UmisY};
    const Famiglia sotto{p.YoS, gy, +1, Y1, 0, -range.ScalaY, Y, range.EstremoSupY, -p.UmisY};
    auto linea = [&](int dy) {
        return [&d, x, X, X1, dy](int64_t c, Real v) {
            d.DrawLine(X + 1, c, X1 - 1, c);
            d.OutTextXY(x, c + dy, RealtoString(v, 2));
        };
    };
    Cammina_Asse(sopra, sotto, Y1, d, linea(2), linea(-10));
}

const std::optional<fonts::StrokedFont>& Font_Aperto(int n)
{
    static const std::optional<fonts::StrokedFont> piccolo =
        fonts::StrokedFont::open(fonts::small_font_image());
    static const std::optional<fonts::StrokedFont> sans =
        fonts::StrokedFont::open(fonts::sansserif_font_image());
    return n == 2 ? piccolo : sans;
}

// A line of the tangent window's or the secant window's: its tree (slot 7, 8 or 9) over the
// whole page, or, when it is too steep to have one, the vertical line at x0 from the page's top
// to its bottom.
void Stampa_Retta(int slot, Real x0, const Dati_per_Grafico& range, TDrawer& d)
{
    const auto& p = plot;
    if (p.Fun[std::size_t(slot)]) {
        Stampa_Grafico(0, p.AltezzaTitolo, d.XWidth - 1, d.YHeight - 1, slot, range, d);
        return;
    }
    if (!Mappa_Stampa_Utile() || GrandeConfronto(x0)) return;
    const int64_t c = p.XoS + Pixel(x0 / p.UmisX);
    d.SetLineStyle(0, 0);
    d.DrawLine(c, 0, c, d.YHeight - 1);
}

}  // namespace

GPrint::PFontData PrintFonts(int n)
{
    if (n != 2 && n != 3) return nullptr;
    const auto& font = Font_Aperto(n);
    return font ? &*font : nullptr;
}

bool Lista_Piena(const TDrawer& d)
{
    return d.LastError == GPrint::GP_BufOverFlow;
}

bool Mappa_Stampa_Utile()
{
    return utile(plot.UmisX) && utile(plot.UmisY);
}

void Stampa_Titolo(std::string_view titolo, TDrawer& d)
{
    d.SetFont(PrintFonts(3));
    d.SetTextJustify(GPrint::AlignCenter, GPrint::AlignTop);
    d.SetUserCharSize(1, 1);
    int16_t ax = 1, ay = 1;
    d.GetAspectRatio(ax, ay);
    // The band's height as the 6-byte real product gives it.
    const int64_t h = Pixel(rtl::to_real48(Real(d.YHeight) * rtl::to_real48(kBandaTitolo)));
    const Real sy = limitato(Real(h) / d.TextHeight(), kScalaTitoloMin, kScalaTitoloMax);
    const Real sx = limitato(Real(h) / d.TextWidth("M") * ax / std::max<int16_t>(ay, 1),
                             kScalaTitoloMin, kScalaTitoloMax);
    d.SetUserCharSize(sx, sy);
    d.OutTextXY(d.XWidth / 2, 0, titolo);
    plot.AltezzaTitolo = int16_t(std::clamp<int64_t>(h + 2, 0, INT16_MAX));
    d.SetUserCharSize(sx / 2, sy / 2);
    d.SetTextJustify(GPrint::AlignLeft, GPrint::AlignTop);
    d.SetClipPort(0, plot.AltezzaTitolo, d.XWidth - 1, d.YHeight - 1);
}

void Stampa_Sfondo1(int64_t X, int64_t Y, int64_t X1, int64_t Y1, const Dati_per_Grafico& range,
                    TDrawer& d)
{
    auto& p = plot;
    p.UmisX = (range.EstremoSupX - range.EstremoInfX) / Real(X1 - X);
    p.UmisY = (range.EstremoSupY - range.EstremoInfY) / Real(Y1 - Y);
    p.XoS = X + Pixel(-range.EstremoInfX / p.UmisX);
    p.YoS = Y + Pixel(range.EstremoSupY / p.UmisY);
    d.SetLineStyle(0, 0);
    d.DrawRect(X, Y, X1, Y1);
    // A range without width or height places nothing: the frame stands alone.
    if (!Mappa_Stampa_Utile()) return;
    if (X < p.XoS && p.XoS < X1) d.DrawLine(p.XoS, Y, p.XoS, Y1);
    if (0 < p.YoS && p.YoS < Y1) d.DrawLine(X, p.YoS, X1, p.YoS);
    d.SetLineStyle(3, 0);
    Stile_Etichette(d);
    Griglia_Verticale(X, Y, X1, Y1, range, d);
    Griglia_Orizzontale(X, Y, X1, Y1, range, d);
}

void Stampa_Grafico(int64_t X, int64_t Y, int64_t X1, int64_t Y1, int n,
                    const Dati_per_Grafico& range, TDrawer& d)
{
    if (n < 1 || n > 9) return;
    const Tree& albero = plot.Fun[std::size_t(n)];
    if (!albero || !Mappa_Stampa_Utile()) return;
    Penna_Stampa penna(d, X, Y, X1, Y1);
    Real x = range.EstremoInfX;
    for (int64_t I = X; I <= X1 && !Lista_Piena(d); ++I) {
        const Real v = Parse::Eval(albero, x, 0);
        if (GrandeConfronto(v))
            penna.indefinito();
        else
            penna.punto(Real(I), Parse::safeDiv(v, plot.UmisY));
        x += plot.UmisX;
    }
}

void Stampa_Grafici(TDrawer& d)
{
    for (int n = 1; n <= 6 && !Lista_Piena(d); ++n)
        if (plot.Funzione[std::size_t(n)].Attiva)
            Stampa_Grafico(0, plot.AltezzaTitolo, d.XWidth - 1, d.YHeight - 1, n, plot.Per_Grafico,
                           d);
}

void Stampa_Grafico_Derivata(int64_t X, int64_t Y, int64_t X1, int64_t Y1,
                             const Dati_per_Grafico& range, TDrawer& d)
{
    constexpr int kCampioni = 200;
    const auto& p = plot;
    if (p.Deriva.size() <= std::size_t(kCampioni) || !Mappa_Stampa_Utile()) return;
    Penna_Stampa penna(d, X, Y, X1, Y1);
    const Real h = (range.EstremoSupX - range.EstremoInfX) / kCampioni;
    Real x = range.EstremoInfX;
    for (int I = 1; I <= kCampioni && !Lista_Piena(d); ++I) {
        const Real v = p.Deriva[std::size_t(I)];
        if (GrandeConfronto(v))
            penna.indefinito();
        else
            penna.punto(Real(p.XoS) + Parse::safeDiv(x, p.UmisX), Parse::safeDiv(v, p.UmisY));
        x += h;
    }
}

void Stampa_Segno(int64_t c, int64_t r, TDrawer& d)
{
    d.StartPolyFilled(true);
    d.PolyVertex(c - 6, r - 2);
    d.PolyVertex(c - 6, r + 2);
    d.PolyVertex(c + 6, r + 2);
    d.PolyVertex(c + 6, r - 2);
    d.EndPoly();
}

void Stampa_Zeri(TDrawer& d)
{
    const auto& p = plot;
    const int n = Funzione_Mostrata(&Stringa_Funzione::Zeri);
    if (n == 0) return;
    const Dati_per_Grafico& r = p.Per_Zeri;
    Stampa_Grafico(0, p.AltezzaTitolo, d.XWidth - 1, d.YHeight - 1, n, r, d);
    if (!Mappa_Stampa_Utile() || !(r.EstremoInfY < 0 && 0 < r.EstremoSupY)) return;
    for (int i = 1; i <= p.N_Z && std::size_t(i) < p.Gli_Zeri.size() && !Lista_Piena(d); ++i) {
        const Real z = p.Gli_Zeri[std::size_t(i)];
        if (r.EstremoInfX < z && z < r.EstremoSupX)
            Stampa_Segno(p.XoS + Pixel(z / p.UmisX), p.YoS, d);
    }
}

void Stampa_Estremi(TDrawer& d)
{
    const auto& p = plot;
    const int n = Funzione_Mostrata(&Stringa_Funzione::Estremi);
    if (n == 0) return;
    const Dati_per_Grafico& r = p.Per_Estremi;
    Stampa_Grafico(0, p.AltezzaTitolo, d.XWidth - 1, d.YHeight - 1, n, r, d);
    if (!Mappa_Stampa_Utile()) return;
    for (int i = 1; i <= p.N_E && std::size_t(i) < p.Estre.size() && !Lista_Piena(d); ++i) {
        const Tipo_Estremanti& e = p.Estre[std::size_t(i)];
        if (GrandeConfronto(e.X) || !(r.EstremoInfX < e.X && e.X < r.EstremoSupX)) continue;
        if (!(r.EstremoInfY < e.Y && e.Y < r.EstremoSupY)) continue;
        Stampa_Segno(p.XoS + Pixel(e.X / p.UmisX), p.YoS - Pixel(e.Y / p.UmisY), d);
    }
}

void Stampa_Tangente(TDrawer& d)
{
    const auto& p = plot;
    const int n = Funzione_Mostrata(&Stringa_Funzione::Tangente);
    if (n == 0) return;
    Stampa_Grafico(0, p.AltezzaTitolo, d.XWidth - 1, d.YHeight - 1, n, p.Per_Tangente, d);
    if (!p.Funz_Tangente.empty()) Stampa_Retta(7, p.Xt, p.Per_Tangente, d);
    if (!p.Funz_Normale.empty()) Stampa_Retta(8, p.Xt, p.Per_Tangente, d);
}

void Stampa_Secante(TDrawer& d)
{
    const auto& p = plot;
    const int n = Funzione_Mostrata(&Stringa_Funzione::Secante);
    if (n == 0) return;
    Stampa_Grafico(0, p.AltezzaTitolo, d.XWidth - 1, d.YHeight - 1, n, p.Per_Secante, d);
    // A steep secant stands at its first point, as on the screen.
    if (!p.Funz_Secante.empty()) Stampa_Retta(9, p.Xs1, p.Per_Secante, d);
}

void Stampa_Grafico_Integrale(int64_t X, int64_t Y, int64_t X1, int64_t Y1,
                              const Dati_per_Grafico& range, TDrawer& d)
{
    const auto& p = plot;
    if (p.N_I < 1 || !Mappa_Stampa_Utile()) return;
    Penna_Stampa penna(d, X, Y, X1, Y1);
    const Real h = (range.EstremoSupX - range.EstremoInfX) / p.N_I;
    Real x = range.EstremoInfX;
    for (int I = 1; I <= p.N_I && std::size_t(I) < p.Area.size() && !Lista_Piena(d); ++I) {
        const Real v = p.Area[std::size_t(I)];
        if (GrandeConfronto(v))
            penna.indefinito();
        else
            penna.punto(Real(p.XoS) + Parse::safeDiv(x, p.UmisX), Parse::safeDiv(v, p.UmisY));
        x += h;
    }
}

}  // namespace Math
