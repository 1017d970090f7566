#include "windows/salvaschermo.h"

#include <algorithm>
#include <array>
#include <memory>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "gui/stemouse.h"
#include "platform/bgi/bgi.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "windows/salvaschermo_effetti.h"

namespace Scelta {

namespace {

// What the pictures change in the graphics library's state, given back as it was when the saver
// ends.
struct Stile {
    int Colore = bgi::graph.color;
    int Scrittura = bgi::graph.write_mode;
    bgi::FillSettingsType Riempimento = bgi::graph.fill;
    bgi::LineSettingsType Linea = bgi::graph.line;

    void Ripristina() const
    {
        bgi::graph.color = Colore;
        bgi::graph.write_mode = Scrittura;
        bgi::graph.fill = Riempimento;
        bgi::graph.line = Linea;
    }
};

// Every step polls the host. A picture whose step waits for the display's retrace polls without
// waiting; one whose step has no wait is held to its pace, waiting in lots of kLottoMs so that
// the host wakes the program a hundred times a second rather than a thousand.
class Ritmo {
public:
    static constexpr uint64_t kLottoMs = 10;
    // Behind by more than this (the host was busy), the pace starts again rather than catching up.
    static constexpr uint64_t kRitardoMassimoMs = 100;

    explicit Ritmo(int passi_al_secondo)
        : passi_(uint64_t(std::max(passi_al_secondo, 0))), inizio_(platform::host().now_ms())
    {
    }

    void Attendi()
    {
        platform::Host& h = platform::host();
        if (passi_ == 0) {
            h.poll(0);
            return;
        }
        ++fatti_;
        const uint64_t dovuto = inizio_ + fatti_ * 1000 / passi_;
        const uint64_t ora = h.now_ms();
        h.poll(ora + kLottoMs <= dovuto ? int(dovuto - ora) : 0);
        if (ora > dovuto + kRitardoMassimoMs) inizio_ = ora, fatti_ = 0;
    }

private:
    uint64_t passi_;
    uint64_t inizio_;
    uint64_t fatti_ = 0;
};

// The pointer left where it was, a button is down or went down since the saver started, a key
// is waiting, or the window is asked to close (the request stays for the main loop).
bool Svegliato(uint16_t x0, uint16_t y0)
{
    uint16_t x = 0, y = 0;
    int16_t tasti = 0;
    SteMouse::GetMousePos(x, y, tasti);
    return x != x0 || y != y0 || tasti != 0 || SteMouse::sm.Pressioni != 0 ||
           keyboard::key_pressed() || platform::host().close_requested();
}

void Avvia()
{
    ss.In_Corso = true;
    SteMouse::TogliMouse();
    const Stile stile;
    Graph2::Schermo_Intero();
    // Presses made before it started are not what wakes it.
    SteMouse::Prendi_Pressioni();
    uint16_t x0 = 0, y0 = 0;
    int16_t tasti = 0;
    SteMouse::GetMousePos(x0, y0, tasti);
    {
        const std::unique_ptr<Effetto> effetto = Crea_Effetto(Config_Video().Salvatipo);
        Ritmo ritmo(effetto->Passi_Al_Secondo());
        do {
            effetto->Passo();
            ritmo.Attendi();
        } while (!Svegliato(x0, y0));
    }
    stile.Ripristina();
    // The key that woke it, and any typed meanwhile, never reach the application.
    keyboard::flush();
    ss.Riferimento = Secondi_Adesso();
    GraphWin::Ripristina_Schermo();
    SteMouse::AttivaMouse();
    ss.In_Corso = false;
}

}  // namespace

int64_t Secondi_Dal_1970(const dos::DateTime& t)
{
    static constexpr std::array<int64_t, 12> kGiorni{31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
    const int64_t anno = t.Year;
    int64_t giorni = 0;
    // The years before this one, every fourth from 1972 with 366 days.
    if (anno > 1970) giorni = 365 * (anno - 1970) + (anno - 1) / 4 - 1969 / 4;
    for (int m = 1; m < t.Month && m <= 12; ++m)
        giorni += kGiorni[size_t(m - 1)] + (m == 2 && anno % 4 == 0 ? 1 : 0);
    if (t.Day > 0) giorni += t.Day - 1;
    return giorni * 86400 + int64_t(t.Hour) * 3600 + int64_t(t.Min) * 60 + t.Sec;
}

int64_t Secondi_Adesso()
{
    return Secondi_Dal_1970(dos::civil_from_ms(dos::local_time_ms()));
}

void Bingo_Bongo_Salva(std::string_view command)
{
    if (command == "init_ss" || command == "moved" || command == "pressed") {
        ss.Riferimento = Secondi_Adesso();
        return;
    }
    bool avvia = command == "testss";
    if (command == "update_ss") {
        const rtl::Real minuti = Config_Video().Salvatime;
        avvia = minuti > 0 && rtl::Real(Secondi_Adesso() - ss.Riferimento) > minuti * 60;
    }
    // Its own redraw may report activity; it never starts inside itself.
    if (avvia && !ss.In_Corso) Avvia();
}

}  // namespace Scelta
