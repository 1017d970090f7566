/*
 * Finds where functions 1 to 6 cross the x axis between Per_Zeri's bounds, by a recursive scan for
 * sign changes or by a set number of tangent or secant steps. The scan's levels share one Ricerca
 * object, while Itera drives either step function through a pointer. Results go into tables of the
 * plotting state, which the caller must size first, and are marked on the graph, whose mapping
 * must already be set.
 */
#include "app/zeros.h"

#include <algorithm>
#include <cmath>

#include "expr/eval.h"
#include "plot/cartesian.h"
#include "plot/derivative.h"
#include "windows/scelta.h"

namespace Kalvera {

namespace {

using Math::plot;
using Parse::BigValue;

Real f(int n, Real x)
{
    return Parse::Eval(plot.Fun[std::size_t(n)], x, 0);
}

// A step far outside every range: held at the undefined marker rather than overflowing.
Real Limitato(Real v)
{
    if (std::isnan(v)) return BigValue;
    return std::clamp(v, -BigValue, BigValue);
}

void Segna_Risultato(int n, Real v)
{
    Math::Disco(Math::Colonna(v), plot.Yo, 3, plot.Andamento[std::size_t(n + 1)]);
}

// The full search's state across its levels; D and DP are the current and the previous sample.
struct Ricerca {
    int n;
    const Math::Dati_per_Grafico& r;
    int colore;
    // DP starts at the marker so that the first sample is compared with itself and cannot look
    // like a jump.
    Real D = 0, DP = BigValue;
    bool Positivo = false, Trovato = false;
    bool piena = false;
    int valutazioni = 0;

    Real campione(Real x)
    {
        ++valutazioni;
        return f(n, x);
    }

    void Registra(Real x, Real step)
    {
        if (!(r.EstremoInfX < x && x < r.EstremoSupX)) return;
        if (r.EstremoInfY < D && D < r.EstremoSupY)
            Math::Disco(Math::Colonna(x), plot.Yo, 2, colore);
        const std::size_t i = std::size_t(plot.N_Z) + 1;
        if (i < plot.Gli_Zeri.size()) {
            plot.Gli_Zeri[i] = x - step / 2;
            plot.N_Z = int16_t(i);
        }
        piena = plot.N_Z >= kMassimoZeri || i + 1 >= plot.Gli_Zeri.size();
    }

    void Scan(Real x, Real xend, Real step, int depth)
    {
        for (;;) {
            D = campione(x);
            if (DP == BigValue) DP = D;
            Trovato = (D > 0 && !Positivo) || (D <= 0 && Positivo);
            // A jump between two samples is taken for a discontinuity, not a zero; the sign state
            // follows it.
            if (std::fabs(D - DP) > 1) {
                Trovato = false;
                Positivo = !Positivo;
            }
            DP = D;
            if (Trovato && !Math::GrandeConfronto(D)) {
                // Positivo still holds the sign before the change, so the nested scan meets the
                // same change again. On 0 to 10 the first step is 0.1: the root of x - 3.14159 is
                // seen at 3.2, then at 3.15, then at 3.142, and so on to level 7.
                if (depth <= 6) {
                    Scan(x - step, x, step / 10, depth + 1);
                } else {
                    Registra(x, step);
                    // Without this flip the outer levels would find the same change again at their
                    // next sample.
                    Positivo = !Positivo;
                }
            }
            const Real prossimo = x + step;
            if (piena || prossimo == x) return;
            x = prossimo;
            if (x > xend) return;
        }
    }
};

// One step of an iterative method: the new approximation, or false when it cannot be made.
using Passo = bool (*)(int n, Real& A, Real& B, Real& V);

bool Passo_Tangente(int n, Real& A, Real& B, Real& V)
{
    // A moves when f and its second derivative share a sign there, otherwise B; the choice is made
    // anew at each step. For x^2 - 2 on 1 to 2, B moves: 2 - 2/4 = 1.5, then about 1.4167.
    Real& estremo = f(n, A) * Derivata_Seconda(A, n) > 0 ? A : B;
    const Real d = Math::Derivata(estremo, n);
    if (d == 0) {
        Scelta::Segnala_Errore("There is a minimum or a maximum in the range");
        return false;
    }
    V = Limitato(estremo - f(n, estremo) / d);
    estremo = V;
    return true;
}

bool Passo_Secante(int n, Real& A, Real& B, Real& V)
{
    // One end stays while the other moves to where the chord meets the axis. For x^2 - 2 on 1 to
    // 2, A moves: 1 + 1/3 = 1.3333, then 1.4.
    const bool da_A = f(n, A) * Derivata_Seconda(A, n) < 0;
    const Real d = da_A ? f(n, B) - f(n, A) : f(n, A) - f(n, B);
    if (d == 0) {
        Scelta::Segnala_Errore("Invalid range");
        return false;
    }
    if (da_A) {
        V = Limitato(A - (B - A) / d * f(n, A));
        A = V;
    } else {
        V = Limitato(B - (A - B) / d * f(n, B));
        B = V;
    }
    return true;
}

// Runs an iterative method into its table; on failure the table goes.
void Itera(int n, std::vector<Real>& tabella, int16_t passi, Passo passo, const char* stesso_segno)
{
    const Math::Dati_per_Grafico& r = plot.Per_Zeri;
    // A product of 0 passes, so a bound that is itself a zero is accepted.
    if (f(n, r.EstremoInfX) * f(n, r.EstremoSupX) > 0) {
        tabella.clear();
        Scelta::Segnala_Errore(stesso_segno);
        return;
    }
    Real A = r.EstremoInfX, B = r.EstremoSupX, V = 0;
    for (int I = 1; I <= passi; ++I) {
        if (!passo(n, A, B, V)) {
            tabella.clear();
            return;
        }
        if (std::size_t(I) < tabella.size()) tabella[std::size_t(I)] = V;
    }
    Segna_Risultato(n, V);
}

}  // namespace

Real Derivata_Seconda(Real x, int n)
{
    constexpr Real h = 1e-6;
    return (f(n, x - h) + f(n, x + h) - 2 * f(n, x)) / (h * h);
}

int Trova_Zeri_Full(int n)
{
    if (n < 1 || n > 6) return 0;
    const Math::Dati_per_Grafico& r = plot.Per_Zeri;
    Ricerca ricerca{n, r, plot.Andamento[std::size_t(n + 1)]};
    const Real H = (r.EstremoSupX - r.EstremoInfX) / 100;
    ricerca.Positivo = ricerca.campione(r.EstremoInfX) >= 0;
    plot.N_Z = 0;
    // Zeros are stored from entry 1, so a table needs at least two entries.
    ricerca.piena = plot.Gli_Zeri.size() < 2;
    if (!ricerca.piena) ricerca.Scan(r.EstremoInfX, r.EstremoSupX, H, 1);
    return ricerca.valutazioni;
}

void Tangenti(int n)
{
    if (n < 1 || n > 6) return;
    Itera(n, plot.Gli_Zeri_Tan, plot.N_App_Tan, Passo_Tangente,
          "No solution or too much solutions");
}

void Secanti(int n)
{
    if (n < 1 || n > 6) return;
    Itera(n, plot.Gli_Zeri_Sec, plot.N_App_Sec, Passo_Secante,
          "There is a minimum or a maximum in the range");
}

}  // namespace Kalvera
