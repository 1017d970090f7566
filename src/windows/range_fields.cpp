/*
 * Converts the text last read from a field, shared in gw.Stringa_Letta, and writes the result
 * through the caller's reference, so each function must run before another field is read.
 */
#include "windows/range_fields.h"

#include "gui/graphwin.h"
#include "rtl/pascal.h"
#include "windows/scelta.h"

namespace Scelta {

using Math::Real;

Real Valore_Letto()
{
    return rtl::Val(GraphWin::gw.Stringa_Letta).value;
}

bool Nuovo_Positivo(Real& valore, std::string_view messaggio, uint16_t finestra, uint16_t campo)
{
    const Real v = Valore_Letto();
    if (!(v > 0)) {
        Segnala_Errore(messaggio, finestra, campo);
        return false;
    }
    valore = v;
    return true;
}

void Nuovo_Inizio(Real& inizio, Real fine, uint16_t finestra, uint16_t campo)
{
    inizio = Valore_Letto();
    // The new value is already stored here, and equal ends pass without a message.
    if (inizio > fine) Segnala_Errore("Value too high", finestra, campo);
}

void Nuova_Fine(Real inizio, Real& fine, uint16_t finestra, uint16_t campo)
{
    fine = Valore_Letto();
    if (inizio > fine) Segnala_Errore("Value too low", finestra, campo);
}

void Nuovo_Incremento(Real& incremento, uint16_t finestra, uint16_t campo)
{
    const Real v = Valore_Letto();
    if (v < 0) {
        incremento = -v;
        // A text of "-0.5" stores 0.5 and shows "0.5"; a negative value implies a text that is not
        // empty, so substr(1) is valid.
        GraphWin::Modifica_Lettore(finestra, campo, GraphWin::gw.Stringa_Letta.substr(1));
    } else if (v > 0) {
        incremento = v;
    } else {
        Segnala_Errore("Increment cannot be zero", finestra, campo);
    }
}

bool Riduci_Visuale(Real& visuale, Real scala)
{
    const Real ridotta = visuale - scala;
    // With a step of 1, a size of 3 becomes 2, but 2 is refused because 1 is not beyond the step.
    if (!(ridotta > scala)) return false;
    visuale = ridotta;
    return true;
}

}  // namespace Scelta
