/*
 * Carries out the steps that several cartesian graph windows have in common, with the range, the
 * window number and the redraw or build function passed in by the caller. A pan or zoom command is
 * recognised by its name plus the window's suffix, changes the caller's range in place and then
 * calls the redraw. Typed input comes from gw.Stringa_Letta, and functions live in the shared
 * plot.Funzione table under the place number that the callbacks receive.
 */
#include "windows/graph_window.h"

#include <string>

#include "expr/eval.h"
#include "gui/graphwin.h"
#include "plot/range.h"
#include "plot/results.h"
#include "rtl/pascal.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

// The length test makes name and suffix cover the whole command: "sin" and " est" accept "sin est"
// but not "sin x est".
bool comando(std::string_view command, std::string_view nome, std::string_view suffisso)
{
    return command.size() == nome.size() + suffisso.size() && command.starts_with(nome) &&
           command.ends_with(suffisso);
}

}  // namespace

void Cornice_Grafico(const Math::Rettangolo& area, Math::Dati_per_Grafico& range, int finestra)
{
    Math::Imposta_Area(area);
    Math::Unita_Per_Area(area, range);
    // Comes after the units, by which crowding is measured, and before the frame, which draws the
    // lines at the final steps.
    Math::Adegua_Scale_Servita(range, finestra);
    Math::Sfondo1(area.X, area.Y, area.X1, area.Y1, range);
}

void Sposta_Grafico(std::string_view command, std::string_view suffisso,
                    Math::Dati_per_Grafico& range, void (*ridisegna)())
{
    struct Passo {
        std::string_view nome;
        int dx, dy;
    };
    for (auto [nome, dx, dy] : {Passo{"sin", -1, 0}, {"des", 1, 0}, {"su", 0, 1}, {"giu", 0, -1}})
        if (comando(command, nome, suffisso)) {
            // With ScalaY 2, "su" gives a shift of (0, 2) and "giu" one of (0, -2).
            Math::Sposta(range, dx * range.ScalaX, dy * range.ScalaY);
            ridisegna();
        }
}

void Sposta_Zoom(std::string_view command, std::string_view suffisso, Math::Dati_per_Grafico& range,
                 int finestra, void (*ridisegna)())
{
    Sposta_Grafico(command, suffisso, range, ridisegna);
    if (comando(command, "zoom in", suffisso) && Math::Restringi(range)) ridisegna();
    if (comando(command, "zoom out", suffisso)) {
        Math::Allarga(range);
        Math::Adegua_Scale_Servita(range, finestra);
        ridisegna();
    }
}

bool Funzione_Scelta(int n, uint16_t finestra, uint16_t campo, void (*costruisci)(int))
{
    const std::string& testo = Math::plot.Funzione[std::size_t(n)].F;
    if (testo.empty()) return false;
    costruisci(n);
    GraphWin::Modifica_Lettore(finestra, campo, testo);
    return true;
}

std::optional<Math::Real> Punto_Nel_Dominio(uint16_t finestra, uint16_t campo, int n)
{
    if (GraphWin::gw.Stringa_Letta.empty() || n == 0) return std::nullopt;
    const Math::Real x = rtl::Val(GraphWin::gw.Stringa_Letta).value;
    const Math::Real v = Parse::Eval(Math::plot.Fun[std::size_t(n)], x, 0);
    // Tests the function's value, while the caller gets back x, the point itself.
    if (v > 1e10 || v == -Parse::BigValue) {
        Segnala_Errore("The point is over the domain", finestra, campo);
        return std::nullopt;
    }
    return x;
}

int Funzione_Digitata(uint16_t finestra, uint16_t campo, const std::function<void(int)>& costruisci)
{
    const std::string testo = GraphWin::gw.Stringa_Letta.substr(0, Math::kLunghezzaFunzione);
    if (testo.empty() || !Riconosci_Stringa(testo, finestra, campo)) return 0;
    // The place is taken only after the text has parsed, because making room can move the stored
    // functions; a rejected text leaves them where they are.
    const int n = Math::Posto_Per_Nuova().n;
    Math::plot.Funzione[std::size_t(n)].F = testo;
    costruisci(n);
    Math::Riscrivi_Editor(3, n);
    return n;
}

}  // namespace Scelta
