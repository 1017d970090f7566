/*
 * Finds where a function's derivative changes sign, and marks those points on its graph.
 * Estremanti takes the starting sign, Scan narrows each change by recursion, and Registra tests,
 * marks and stores the point. The search writes Tmp_estre while Disegna_estremi reads Estre, both
 * counted by N_E. Marks use the mapping of the last graph drawn, so the graph has to be drawn
 * first.
 */
#include "plot/extremes.h"

#include <cmath>

#include "expr/eval.h"
#include "gui/graphwin.h"
#include "plot/cartesian.h"
#include "plot/derivative.h"
#include "plot/range.h"
#include "plot/results.h"

namespace Math {

namespace {

bool dentro(Real v, Real inf, Real sup)
{
    return inf < v && v < sup;
}

// The search's state across its levels; D and DP are the derivatives at the current and the
// previous sample (DP stays BigValue after an undefined one).
struct Ricerca {
    int n;
    const Dati_per_Grafico& r;
    int colore;
    Real D = 0, DP = BigValue;
    bool Positivo = false, Trovato = false;
    bool piena = false;
    int valutazioni = 0;

    Real derivata(Real x)
    {
        valutazioni += 4;
        return Derivata(x, n);
    }

    // Only the last point stored is compared, in thousandths of a unit; truncated as a real so
    // that no abscissa overflows an integer.
    bool Nuovo(Real xm) const
    {
        if (plot.N_E == 0) return true;
        const Real ultimo = plot.Tmp_estre[std::size_t(plot.N_E)].X;
        // With the last point at 1.2345, 1.2352 gives 1235 - 1234.5 = 0.5 and is dropped, while
        // 1.2361 gives 1.5 and is kept.
        return std::fabs(std::trunc(1000 * xm) - 1000 * ultimo) > 1;
    }

    void Registra(Real x, Real h)
    {
        const Real xm = x - h / 2;
        ++valutazioni;
        const Real v = Parse::Eval(plot.Fun[std::size_t(n)], xm, 0);
        // A point refused here still flips Positivo in Scan, so the search goes on from the new
        // sign.
        if (!dentro(x, r.EstremoInfX, r.EstremoSupX) || GrandeConfronto(v) || GrandeConfronto(D) ||
            GrandeConfronto(DP) || !Nuovo(xm))
            return;
        if (dentro(v, r.EstremoInfY, r.EstremoSupY))
            Disco(Colonna(x), Riga(Parse::safeDiv(v, plot.UmisY)), 2, colore);
        const std::size_t i = std::size_t(plot.N_E) + 1;
        if (i < plot.Tmp_estre.size()) {
            plot.Tmp_estre[i] = {xm, v, derivata(xm - 2 * h) > 0};
            plot.N_E = int16_t(i);
        }
        piena = plot.N_E >= kMassimoEstremi || i + 1 >= plot.Tmp_estre.size();
    }

    // Each level rescans the step before a change with a tenth of the step, and level 7 records
    // it: a range of 20 starts at 0.2 and ends at 2e-7. The levels share D, DP and Positivo, so a
    // flip made at level 7 is what the outer ones compare with next.
    void Scan(Real x, Real fine, Real h, int depth)
    {
        for (;;) {
            D = derivata(x);
            // A defined DP is merely overwritten; an undefined one is kept, so that Registra
            // refuses a change right after a gap.
            if (!GrandeConfronto(DP)) DP = D;
            Trovato = (D > 0 && !Positivo) || (D <= 0 && Positivo);
            if (Trovato) {
                if (depth <= 6) {
                    Scan(x - h, x, h / 10, depth + 1);
                } else {
                    Registra(x, h);
                    Positivo = !Positivo;
                }
            }
            const Real prossimo = x + h;
            DP = D;
            // A full table ends the levels one after another, since each tests piena once its
            // inner scan returns.
            if (piena || prossimo == x) return;
            x = prossimo;
            if (!(x <= fine)) return;
        }
    }
};

}  // namespace

Rettangolo Area_Estremi()
{
    return Area_Finestra(22, 5, 30, 55, 23);
}

int Estremanti(int n)
{
    if (n < 1 || n > 6) return 0;
    const Dati_per_Grafico& r = plot.Per_Estremi;
    Ricerca ricerca{n, r, plot.Andamento[std::size_t(n + 1)]};
    const Real H = (r.EstremoSupX - r.EstremoInfX) / 100;
    ricerca.D = ricerca.derivata(r.EstremoInfX);
    ricerca.Positivo = ricerca.D >= 0;
    plot.N_E = 0;
    ricerca.piena = plot.Tmp_estre.size() < 2;
    if (!ricerca.piena) ricerca.Scan(r.EstremoInfX, r.EstremoSupX, H, 1);
    return ricerca.valutazioni;
}

void Disegna_estremi(int n)
{
    if (n < 1 || n > 8) return;
    const Dati_per_Grafico& r = plot.Per_Estremi;
    const int colore = plot.Andamento[std::size_t(n + 1)];
    // N_E also counts Tmp_estre, so the size of Estre bounds the loop too.
    for (std::size_t i = 1;
         i <= std::size_t(std::max<int16_t>(plot.N_E, 0)) && i < plot.Estre.size(); ++i) {
        const Tipo_Estremanti& e = plot.Estre[i];
        if (dentro(e.X, r.EstremoInfX, r.EstremoSupX) && dentro(e.Y, r.EstremoInfY, r.EstremoSupY))
            Disco(Colonna(e.X), Riga(e.Y / plot.UmisY), 2, colore);
    }
}

void Costruisci_Grafico_Estremi(int n)
{
    if (n < 1 || n > 6) return;
    Scegli_Funzione(n, &Stringa_Funzione::Estremi);
    Ridisegna_Funzione(Area_Estremi(), n, plot.Per_Estremi);
    Rilascia_Estremi();
}

void Cambia_per_Estremi()
{
    const int n = Funzione_Mostrata(&Stringa_Funzione::Estremi);
    Ridisegna_Funzione(Area_Estremi(), n, plot.Per_Estremi);
    if (n != 0) Disegna_estremi(n);
    Mostra_Intervallo_X(plot.Per_Estremi);
}

}  // namespace Math
