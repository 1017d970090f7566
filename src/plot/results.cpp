/*
 * Drops the stored results of the analysis windows once the function text behind them changes.
 * Testo_Cambiato reads the flags of one function and calls the release routine of each window set
 * on it, so it must run while those flags still describe the old results. The routines clear
 * shared state in plot and some also close a list window or empty a field.
 */
#include "plot/results.h"

#include <algorithm>

#include "gui/graphwin.h"
#include "plot/state.h"

namespace Math {

void Rilascia_Zeri()
{
    plot.Gli_Zeri.clear();
    plot.N_Z = 0;
    plot.Gli_Zeri_Tan.clear();
    plot.Gli_Zeri_Sec.clear();
}

void Rilascia_Estremi()
{
    plot.Estre.clear();
    plot.N_E = 0;
    GraphWin::Close_Win(28);
}

void Rilascia_Derivata()
{
    plot.Deriva.clear();
    plot.Deri.Ce = false;
}

void Rilascia_Integrale()
{
    plot.Inte = false;
}

void Rilascia_Tangente()
{
    plot.Funz_Tangente.clear();
    plot.Funz_Normale.clear();
    GraphWin::Modifica_Lettore(17, 16, "");
}

void Testo_Cambiato(int n)
{
    if (n < 1 || n > 6) return;
    const Stringa_Funzione& f = plot.Funzione[std::size_t(n)];
    if (f.Zeri) {
        Rilascia_Zeri();
        GraphWin::Close_Win(33);
    }
    if (f.Estremi) Rilascia_Estremi();
    if (f.Deriva) Rilascia_Derivata();
    if (f.Integra) Rilascia_Integrale();
    if (f.Tangente) Rilascia_Tangente();
}

void Testi_Cambiati()
{
    for (int n = 1; n <= 6; ++n) Testo_Cambiato(n);
}

Posto_Nuovo Posto_Per_Nuova()
{
    // Only the first empty place is released, and before Posto_Per_Funzione is called, since its
    // flags may still be set.
    for (int n = 1; n <= 6; ++n) {
        if (!plot.Funzione[std::size_t(n)].F.empty()) continue;
        Testo_Cambiato(n);
        break;
    }
    if (std::all_of(plot.Funzione.begin() + 1, plot.Funzione.end(),
                    [](const Stringa_Funzione& f) { return !f.F.empty(); }))
        Testi_Cambiati();
    return Posto_Per_Funzione();
}

}  // namespace Math
