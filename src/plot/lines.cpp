/*
 * Finds slopes and points for tangent, normal and secant, and turns each line into equation text,
 * a parsed tree and a drawing. Tan_Nor and Secante compute and hand over to Traccia_Retta; the
 * Disegna functions later repeat the drawing from what plot holds. Two things in plot carry the
 * state: a non-empty Funz_ text means that the line is in force, and an empty tree slot means that
 * it is vertical. Drawing relies on the area and mapping left by the window's last graph.
 */
#include "plot/lines.h"

#include <cmath>

#include "expr/eval.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/cartesian.h"
#include "plot/derivative.h"
#include "plot/range.h"
#include "rtl/pascal.h"

namespace Math {

namespace {

std::string S(Real v)
{
    return RealtoString(v, 3);
}

std::string Taglia(std::string testo)
{
    if (testo.size() > kLunghezzaFunzione) testo.resize(kLunghezzaFunzione);
    return testo;
}

// A line in force: its tree when it has one, the vertical segment at x0 when it was steep.
void Linea_In_Vigore(int slot, Real x0, const Dati_per_Grafico& r)
{
    // Traccia_Retta empties the slot of a steep line, so the missing tree selects the vertical
    // segment.
    if (plot.Fun[std::size_t(slot)])
        Grafico(plot.CX, plot.CY, plot.CX1, plot.CY1, slot, r);
    else
        Segmento_Verticale(x0, plot.Andamento[std::size_t(slot)]);
}

}  // namespace

// A slope within 1e-4 of 0 drops the X term, and one within 1e-4 of 1 or -1 drops the factor. For
// m = -1, x0 = -2.5, y0 = 0 the parts are "-", then "(X+2.5)", then nothing.
std::string Equazione(Real m, Real x0, Real y0)
{
    std::string e;
    if (std::fabs(m) > 1e-4) {
        if (std::fabs(std::fabs(m) - 1) > 1e-4)
            e = S(m) + "*";
        else if (m < 0)
            e = "-";
        if (x0 > 0) {
            e += "(X-" + S(x0) + ")";
        } else if (x0 < 0) {
            const std::string t = S(x0);
            // The minus sign is already expressed by the plus in front, so it is taken off when
            // the number's text has one.
            e += "(X+" + (t.starts_with('-') ? t.substr(1) : t) + ")";
        } else {
            e += "X";
        }
    }
    if (y0 > 0)
        e += "+" + S(y0);
    else if (y0 < 0)
        e += S(y0);
    // A flat line at height 0 has added no text, and the parser still needs an expression.
    return e.empty() ? "0" : e;
}

bool Retta_Ripida(Real m)
{
    return std::fabs(m) > 1e6;
}

// The tree comes from the text, so the line is drawn with the rounded coefficients. Only the
// answer is cut to kLunghezzaFunzione; the parser gets the full equation.
std::string Traccia_Retta(Real m, Real x0, Real y0, int slot, const Dati_per_Grafico& r)
{
    Tree& albero = plot.Fun[std::size_t(slot)];
    if (Retta_Ripida(m)) {
        // Without this an earlier line's tree would stay in the slot and be redrawn in place of
        // the vertical segment.
        albero.reset();
        Segmento_Verticale(x0, plot.Andamento[std::size_t(slot)]);
        return Taglia("X=" + S(x0));
    }
    const std::string e = Equazione(m, x0, y0);
    std::string messaggio;
    albero = Parse::ParseExpr(e, messaggio);
    Grafico(plot.CX, plot.CY, plot.CX1, plot.CY1, slot, r);
    return Taglia("Y=" + e);
}

void Segmento_Verticale(Real x0, int colore)
{
    if (plot.UmisX == 0 || plot.UmisY == 0) return;
    const Rettangolo a = Area_Impostata();
    const int c = Vicino(Colonna(x0), a.X, a.X1);
    // A true answer skips the drawing, but RestoreViewport runs on both paths.
    if (!Graph2::CombineViewport(a.X, a.Y, a.X1, a.Y1)) {
        Graph2::ViewPortPatch();
        bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
        bgi::SetColor(colore);
        bgi::Line(c, a.Y, c, a.Y1);
    }
    Graph2::RestoreViewport();
}

Rettangolo Area_Tangente()
{
    return Area_Finestra(17, 5, 30, 54, 56);
}

Rettangolo Area_Secante()
{
    return Area_Finestra(18, 5, 30, 54, 56);
}

Rettangolo Riga_Tangente()
{
    return {int16_t(plot.CX + 230), int16_t(plot.CY1 + 22), int16_t(plot.CX1 + 45),
            int16_t(plot.CY1 + 35)};
}

// Shares row CY1 + 35 with the tangent's line. The normal's text starts at CY1 + 37, so clearing
// the tangent's line does not touch it.
Rettangolo Riga_Normale()
{
    return {int16_t(plot.CX + 220), int16_t(plot.CY1 + 35), int16_t(plot.CX1 + 45),
            int16_t(plot.CY1 + 45)};
}

Rettangolo Riga_Secante()
{
    return {int16_t(plot.CX + 110), int16_t(plot.CY1 + 40), int16_t(plot.CX1 + 45),
            int16_t(plot.CY1 + 50)};
}

void Cancella_Riga(const Rettangolo& riga)
{
    bgi::SetFillStyle(bgi::SolidFill, int(GraphWin::gw.ColWin));
    bgi::Bar(riga.X, riga.Y, riga.X1, riga.Y1);
}

void Scrivi_Equazione(const std::string& testo, int x, int y, int colore, const Rettangolo& riga)
{
    if (!Graph2::CombineViewport(riga.X, riga.Y, riga.X1, riga.Y1)) {
        Graph2::ViewPortPatch();
        Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
        bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
        bgi::SetColor(colore);
        Graph2::OutTextXY(x, y, testo);
    }
    Graph2::RestoreViewport();
}

void Tan_Nor()
{
    const int n = plot.N_Funzione;
    // Only 1..6 are functions; slots 7 to 9 hold the lines themselves.
    if (n < 1 || n > 6) return;
    plot.Xt = rtl::Val(GraphWin::gw.Stringa_Letta).value;
    plot.Yt = Parse::Eval(plot.Fun[std::size_t(n)], plot.Xt, 0);
    const Real d = Derivata(plot.Xt, n);
    plot.Funz_Tangente = Traccia_Retta(d, plot.Xt, plot.Yt, 7, plot.Per_Tangente);
    // A horizontal tangent has a vertical normal rather than a division by zero.
    const Real m = d == 0 ? BigValue : -1 / d;
    // A nearly flat tangent also gets a vertical normal: d = 1e-7 gives m = -1e7, beyond the limit
    // of Retta_Ripida, while d = 0.5 gives an ordinary slope of -2.
    plot.Funz_Normale = Traccia_Retta(m, plot.Xt, plot.Yt, 8, plot.Per_Tangente);
    Scrivi_Equazione(plot.Funz_Tangente, plot.CX + 235, plot.CY1 + 23, plot.Andamento[7],
                     Riga_Tangente());
    Scrivi_Equazione(plot.Funz_Normale, plot.CX + 225, plot.CY1 + 37, plot.Andamento[8],
                     Riga_Normale());
}

void Secante()
{
    const int n = plot.N_Funzione;
    if (n < 1 || n > 6) return;
    const Tree& f = plot.Fun[std::size_t(n)];
    plot.Ys1 = Parse::Eval(f, plot.Xs1, 0);
    plot.Ys2 = Parse::Eval(f, plot.Xs2, 0);
    const Real m = (plot.Ys2 - plot.Ys1) / (plot.Xs2 - plot.Xs1);
    plot.Funz_Secante = Traccia_Retta(m, plot.Xs1, plot.Ys1, 9, plot.Per_Secante);
    Scrivi_Equazione(plot.Funz_Secante, plot.CX + 120, plot.CY1 + 41, plot.Andamento[3],
                     Riga_Secante());
}

void Costruisci_Grafico_Tangente(int n)
{
    if (n < 1 || n > 6) return;
    Scegli_Funzione(n, &Stringa_Funzione::Tangente);
    Ridisegna_Funzione(Area_Tangente(), n, plot.Per_Tangente);
}

void Costruisci_Grafico_Secante(int n)
{
    if (n < 1 || n > 6) return;
    Scegli_Funzione(n, &Stringa_Funzione::Secante);
    Ridisegna_Funzione(Area_Secante(), n, plot.Per_Secante);
}

// Draws the lines without writing their equations, unlike Disegna_Secante, which also writes its
// text again.
void Disegna_Tangente()
{
    if (!plot.Funz_Tangente.empty()) Linea_In_Vigore(7, plot.Xt, plot.Per_Tangente);
    if (!plot.Funz_Normale.empty()) Linea_In_Vigore(8, plot.Xt, plot.Per_Tangente);
}

void Disegna_Secante()
{
    if (plot.Funz_Secante.empty()) return;
    // A steep secant is drawn at its first point, as composing it drew it.
    Linea_In_Vigore(9, plot.Xs1, plot.Per_Secante);
    Scrivi_Equazione(plot.Funz_Secante, plot.CX + 120, plot.CY1 + 41, plot.Andamento[3],
                     Riga_Secante());
}

void Cambia_Per_Tangente()
{
    const int n = Funzione_Mostrata(&Stringa_Funzione::Tangente);
    // The graph is redrawn before the lines, which go on top of it and use its new mapping. With n
    // = 0 no function is shown and the lines are left out.
    Ridisegna_Funzione(Area_Tangente(), n, plot.Per_Tangente);
    if (n != 0) Disegna_Tangente();
    Mostra_Intervallo_X(plot.Per_Tangente);
}

void Cambia_Per_Secante()
{
    const int n = Funzione_Mostrata(&Stringa_Funzione::Secante);
    Ridisegna_Funzione(Area_Secante(), n, plot.Per_Secante);
    if (n != 0) Disegna_Secante();
    Mostra_Intervallo_X(plot.Per_Secante);
}

}  // namespace Math
