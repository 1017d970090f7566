#include "plot/derivative.h"

#include <algorithm>
#include <cmath>

#include "expr/eval.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/cartesian.h"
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

// The samples of the table drawn as Grafico draws its own, each at the column of its x.
void Curva_Derivata(const Rettangolo& area, int n, const Dati_per_Grafico& r)
{
    const int Y2 = area.Y1;
    const std::vector<Real>& tabella = plot.Deriva;
    const Real passo = (r.EstremoSupX - r.EstremoInfX) / kCampioni;
    const Real yo = Real(plot.Yo), fondo = yo - Y2;
    const Real riga_min = Real(area.Y) - kFuoriGrafico, riga_max = Real(Y2) + kFuoriGrafico;
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::SetColor(plot.Andamento[std::size_t(n)]);
    bool prec_indefinito = true, prec_fuori = false, fuori = false;
    Real x = r.EstremoInfX;
    for (std::size_t i = 1; i <= kCampioni && i < tabella.size(); ++i) {
        const Real v = tabella[i];
        const bool indefinito = GrandeConfronto(v);
        if (!indefinito) {
            const Real p = Parse::safeDiv(v, plot.UmisY);
            fuori = p > yo || p < fondo;
            const int riga = int(std::round(std::clamp(yo - p, riga_min, riga_max)));
            const int colonna = Vicino(Pixel(Real(plot.Xo) + x / plot.UmisX), area.X, area.X1);
            if (prec_indefinito || (prec_fuori && fuori))
                bgi::MoveTo(colonna, riga);
            else
                bgi::LineTo(colonna, riga);
        }
        prec_fuori = fuori;
        prec_indefinito = indefinito;
        x += passo;
    }
}

}  // namespace

Real Derivata(Real x, int n)
{
    using namespace Parse;
    if (n < 1 || n > 9) return BigValue;
    const Tree& albero = plot.Fun[std::size_t(n)];
    const Real a = f(albero, x - 2e-5), b = f(albero, x - 1e-5);
    const Real c = f(albero, x + 1e-5), d = f(albero, x + 2e-5);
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
    Sfondo1(destra.X, Y1, destra.X1, Y2, plot.Per_Deri);
    if (n < 1 || n > 6 || X1 + 1 > X2 - 1 || Y1 + 1 > Y2 - 1) return;
    if (!Graph2::CombineViewport(X1 + 1, Y1 + 1, X2 - 1, Y2 - 1)) {
        Graph2::ViewPortPatch();
        Curva_Derivata(area, n, plot.Per_Deri);
    }
    Graph2::RestoreViewport();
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
    if (const int n = Funzione_Mostrata(&Stringa_Funzione::Deriva))
        Grafico(sinistra.X, sinistra.Y, sinistra.X1, sinistra.Y1, n, plot.Per_Derivata);
    GraphWin::Modifica_Lettore(4, 5, RealtoString(plot.Per_Derivata.EstremoInfX, 4));
    GraphWin::Modifica_Lettore(4, 6, RealtoString(plot.Per_Derivata.EstremoSupX, 4));
}

std::string Testo_Derivata(Real valore)
{
    if (valore > 1e12) return "+\xEC";
    if (valore < -1e14) return "-\xEC";
    return RealtoString(valore, 12);
}

}  // namespace Math
