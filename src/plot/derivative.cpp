/*
 * Estimates the derivative of a stored function and shows it beside the function's own graph.
 * Calcolo_Derivata fills the table Deriva, then hands over to Disegna_Derivata, which can also
 * redraw a table computed earlier. The two graphs keep separate ranges, Per_Derivata for the
 * function and Per_Deri for its derivative, but share one mapping, so each frame is drawn just
 * before its curve.
 */
#include "plot/derivative.h"

#include "expr/eval.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/cartesian.h"
#include "plot/range.h"
#include "plot/results.h"
#include "rtl/pascal.h"

namespace Math {

namespace {

// Samples of the derivative function; entry 0 of the table is unused.
constexpr int kCampioni = 200;

Real f(const Tree& albero, Real x)
{
    return Parse::Eval(albero, x, 0);
}

// Half the working area's width less the 60 pixels of the buttons, rounded.
int Mezza_Larghezza(const Rettangolo& a)
{
    return int(rtl::Round((a.X1 - a.X - 60) / 2.0));
}

void Riempi(int x1, int y1, int x2, int y2)
{
    bgi::SetFillStyle(bgi::SolidFill, int(GraphWin::gw.ColWin));
    bgi::Bar(x1, y1, x2, y2);
}

}  // namespace

Real Derivata(Real x, int n)
{
    using namespace Parse;
    if (n < 1 || n > 9) return BigValue;
    const Tree& albero = plot.Fun[std::size_t(n)];
    const Real a = f(albero, x - 2e-5), b = f(albero, x - 1e-5);
    const Real c = f(albero, x + 1e-5), d = f(albero, x + 2e-5);
    // Twelve steps of 1e-5 make the divisor 1.2e-4. For f(x) = x at 0 the two halves are 6e-5
    // each, their sum 1.2e-4, and the quotient 1.
    const Real s =
        Addizione(sottrazione(a, Moltiplicazione(8, b)), sottrazione(Moltiplicazione(8, c), d));
    return safeDiv(s, 1.2e-4);
}

Rettangolo Area_Derivata()
{
    return Area_Finestra(16, 5, 45, 0, 43);
}

Rettangolo Area_Funzione_Derivata(const Rettangolo& a)
{
    return {a.X, a.Y, int16_t(a.X + Mezza_Larghezza(a) + 5), a.Y1};
}

// With a.X = 5 and a.X1 = 465 the half width is 200: the function graph spans 5 to 210 and this
// one 215 to 410, leaving 5 pixels between them and 55 on the right.
Rettangolo Area_Grafico_Derivata(const Rettangolo& a)
{
    return {int16_t(a.X + Mezza_Larghezza(a) + 10), a.Y, int16_t(a.X1 - 55), a.Y1};
}

void Calcolo_Derivata(int X1, int Y1, int X2, int Y2, int n)
{
    if (n < 1 || n > 6) return;
    const Dati_per_Grafico& r = plot.Per_Deri;
    const Real passo = (r.EstremoSupX - r.EstremoInfX) / kCampioni;
    plot.Deriva.assign(kCampioni + 1, 0);
    // Sample i lies at EstremoInfX + (i - 1) * passo: a range of -10 to 10 steps by 0.1 and ends
    // at 9.9.
    Real x = r.EstremoInfX;
    for (std::size_t i = 1; i <= kCampioni; ++i) {
        plot.Deriva[i] = Derivata(x, n);
        x += passo;
    }
    Disegna_Derivata(X1, Y1, X2, Y2, n);
}

void Disegna_Derivata(int X1, int Y1, int X2, int Y2, int n)
{
    const Rettangolo area{int16_t(X1), int16_t(Y1), int16_t(X2), int16_t(Y2)};
    const Rettangolo destra = Area_Grafico_Derivata(area);
    // Drawn before the checks on n, so a bad n still leaves an empty frame; it also sets the
    // mapping that the pen and Colonna_Campione use.
    Sfondo1(destra.X, Y1, destra.X1, Y2, plot.Per_Deri);
    if (n < 1 || n > 6 || X1 + 1 > X2 - 1 || Y1 + 1 > Y2 - 1) return;
    // The samples drawn as Grafico draws its own, each at the column of its x.
    Penna penna(X1, Y1, X2, Y2, plot.Andamento[std::size_t(n)]);
    if (!penna.Visibile()) return;
    const Dati_per_Grafico& r = plot.Per_Deri;
    const Real passo = (r.EstremoSupX - r.EstremoInfX) / kCampioni;
    // The table holds no abscissas, so they are rebuilt with the step of Calcolo_Derivata; if
    // Per_Deri changed after the sampling, the values would land on the wrong columns.
    Real x = r.EstremoInfX;
    for (std::size_t i = 1; i <= kCampioni && i < plot.Deriva.size(); ++i) {
        penna.Campione(Colonna_Campione(x, X1, X2), plot.Deriva[i]);
        x += passo;
    }
}

void Costruisci_Grafico_der(int n)
{
    if (n < 1 || n > 6) return;
    Scegli_Funzione(n, &Stringa_Funzione::Deriva);
    const Rettangolo finestra = Area_Finestra(16, 0, 0, 0, 0);
    Riempi(finestra.X + 215, finestra.Y1 - 20, finestra.X1 - 10, finestra.Y1 - 5);
    const Rettangolo area = Area_Derivata();
    Imposta_Area(area);
    const Rettangolo sinistra = Area_Funzione_Derivata(area);
    Sfondo1(sinistra.X, sinistra.Y, sinistra.X1, sinistra.Y1, plot.Per_Derivata);
    Grafico(sinistra.X, sinistra.Y, sinistra.X1, sinistra.Y1, n, plot.Per_Derivata);
    // The value shown was the previous function's, and its place has just been cleared.
    plot.Deri.Ce = false;
    if (plot.Deriva.empty()) return;
    Rilascia_Derivata();
    const Rettangolo destra = Area_Grafico_Derivata(area);
    Riempi(destra.X, destra.Y, destra.X1, destra.Y1);
}

void Cambia_Per_Derivata()
{
    const Rettangolo area = Area_Derivata();
    Imposta_Area(area);
    const Rettangolo sinistra = Area_Funzione_Derivata(area);
    Sfondo1(sinistra.X, sinistra.Y, sinistra.X1, sinistra.Y1, plot.Per_Derivata);
    // A result of 0 leaves the frame without a curve.
    if (const int n = Funzione_Mostrata(&Stringa_Funzione::Deriva))
        Grafico(sinistra.X, sinistra.Y, sinistra.X1, sinistra.Y1, n, plot.Per_Derivata);
    Mostra_Intervallo_X(plot.Per_Derivata);
}

std::string Testo_Derivata(Real valore)
{
    if (valore > 1e12) return "+\xEC";
    if (valore < -1e14) return "-\xEC";
    return RealtoString(valore, 12);
}

}  // namespace Math
