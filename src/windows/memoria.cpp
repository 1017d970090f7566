/*
 * Updates the remembered level only above the upper threshold or on a warning, so readings between
 * the thresholds change nothing.
 */
#include "windows/memoria.h"

#include "gui/stemouse.h"
#include "platform/dos/dos.h"
#include "windows/scelta.h"

namespace Scelta {

void Bingo_Bongo_Memoria(std::string_view command)
{
    if (command != "checking") return;
    const uint32_t a = dos::MaxAvail();
    if (a > kMemoriaAbbondante) mem.Livello = a;
    // Readings of 130000, 79000, 100000 and 70000 warn once, as 100000 leaves Livello at 79000.
    if (a < kMemoriaScarsa && mem.Livello >= kMemoriaScarsa) {
        SteMouse::TogliMouse();
        Segnala_Errore("Memory is going low");
        SteMouse::AttivaMouse();
        mem.Livello = a;
    }
}

}  // namespace Scelta
