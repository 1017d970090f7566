#pragma once
// The screen saver Bingo_Bongo_Salva: its idle clock, reset by every key, mouse move and click
// ("init_ss", "moved", "pressed"), starts it after Salvatime minutes ("update_ss", a periodic
// window function) or at once ("testss"); it runs until the mouse moves, a button goes down or a
// key is waiting, then the screen is drawn again.
#include <cstdint>
#include <string_view>

#include "platform/dos/dos.h"
#include "print/stampa.h"
#include "rtl/real48.h"

namespace Scelta {

struct Salvaschermo {
    // Seconds of the last activity, counted in 64 bits: 32 would run out in 2038.
    int64_t Riferimento = 0;
    bool In_Corso = false;
};

inline Salvaschermo ss;  // reset in tests with `ss = {};`

// Where the saver reads Salvatipo and Salvatime: the video block of the options file, which
// the print job also sets to 0 while a page prints.
inline Stampa::Configurazione_Sistema& Config_Video()
{
    return Stampa::st.Config_Sistema;
}

// Seconds since 1 January 1970 00:00:00 of a local date and time, counting every year divisible
// by 4 as a leap year.
int64_t Secondi_Dal_1970(const dos::DateTime& t);
// The local time now, in those seconds.
int64_t Secondi_Adesso();

void Bingo_Bongo_Salva(std::string_view command);

}  // namespace Scelta
