/*
 * Checks the fields of window 34 and copies them into the system configuration and the toolkit. A
 * command first runs its own check or action, then Leggi_Finestra reads the whole window back,
 * whatever the command was. A time outside 0 to 100 is reported, yet the reading still follows.
 */
#include "windows/video_setup.h"

#include <cmath>
#include <string>

#include "gui/graphwin.h"
#include "print/config.h"
#include "rtl/pascal.h"
#include "windows/salvaschermo.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

constexpr uint16_t kFinestra = 34;

// A field without a string reads as empty text, so callers need no null test.
std::string Testo(uint16_t campo)
{
    const std::string* s = GraphWin::Get_Stringa_Lettore(kFinestra, campo);
    return s ? *s : std::string();
}

bool Tempo_Valido(const rtl::ValResult& v)
{
    return v.ok() && v.value >= 0 && v.value <= 100;
}

void Controlla_Tempo(uint16_t campo)
{
    if (!Tempo_Valido(rtl::Val(Testo(campo)))) Segnala_Errore("Time not valid", kFinestra, campo);
}

// A delay of fields 2 to 4 is checked, then shown as a whole number of milliseconds.
void Controlla_Ritardo(uint16_t campo)
{
    const rtl::ValResult v = rtl::Val(Testo(campo));
    if (!Tempo_Valido(v)) Segnala_Errore("Time not valid", kFinestra, campo);
    // The fraction is cut off so that Intero can read the field as an integer: 12.7 becomes 12.
    GraphWin::Modifica_Lettore(kFinestra, campo, rtl::Str(std::trunc(v.value), 0, 0));
}

int16_t Intero(uint16_t campo)
{
    const rtl::ValIntResult v = rtl::ValInt(Testo(campo));
    // Text that is not an integer counts as 0, which is a valid delay and not the toolkit's -1.
    return v.ok() ? int16_t(v.value) : 0;
}

// Config_Sistema mirrors the window after every command; the delays reach the toolkit.
void Leggi_Finestra()
{
    Stampa::Configurazione_Sistema& c = Config_Video();
    if (const uint8_t* n = GraphWin::Get_Scelta_Esclusiva(kFinestra, 1)) c.Salvatipo = *n;
    const rtl::ValResult minuti = rtl::Val(Testo(1));
    c.Salvatime = minuti.ok() ? rtl::to_real48(minuti.value) : 0;
    c.Textd = Intero(2);
    c.Expd = Intero(3);
    c.Titled = Intero(4);
    GraphWin::Modify_Graphwin_Delay(Ritardo_Per_Toolkit(c.Textd), Ritardo_Per_Toolkit(c.Expd),
                                    Ritardo_Per_Toolkit(c.Titled));
}

}  // namespace

int8_t Ritardo_Per_Toolkit(int16_t ms)
{
    // The limit of 100 fits in 8 bits, whose maximum is 127; 101 or a negative number gives -1.
    return ms >= 0 && ms <= 100 ? int8_t(ms) : int8_t(-1);
}

void Bingo_Bongo34(std::string_view command)
{
    if (command == "salvacfgvideo") Stampa::SalvaConfigurazioneSys();
    if (command == "testss") Bingo_Bongo_Salva("testss");
    if (command == "salvatime") Controlla_Tempo(1);
    if (command == "textd") Controlla_Ritardo(2);
    if (command == "expd") Controlla_Ritardo(3);
    if (command == "titled") Controlla_Ritardo(4);
    // Comes last, so that a delay rewritten by its check is read in its new form.
    Leggi_Finestra();
}

}  // namespace Scelta
