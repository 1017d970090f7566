#include "windows/scelta.h"

#include <algorithm>

#include "expr/parse.h"
#include "gui/graphwin.h"
#include "gui/stemouse.h"
#include "platform/bgi/bgi.h"
#include "platform/keyboard/keyboard.h"
#include "plot/cartesian.h"
#include "plot/state.h"
#include "windows/catalogue.h"

namespace Scelta {

namespace {

using GraphWin::gw;
using Math::plot;

std::string_view cut(std::string_view text, std::size_t length)
{
    return text.substr(0, std::min(text.size(), length));
}

// The screen saver counts keys and mouse movement as activity.
void attivita(std::string_view evento)
{
    if (gw.Attivita_Tastiera) gw.Attivita_Tastiera(evento);
}

bool stampa_in_background()
{
    return sc.GetBackPrintingError() != BPE_PRINT_FINISHED;
}

// The window's question or message, word-wrapped at its left + 60, top + 40.
void scrivi_nella_finestra(uint16_t finestra, std::string_view testo)
{
    int16_t x = 0, y = 0, x1 = 0, y1 = 0;
    GraphWin::Get_Win_Coord(x, y, x1, y1, finestra);
    bgi::SetColor(gw.ColGlobTesto);
    bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    Math::ScriviACapo(x + 60, y + 40, x1 - x - 60, testo);
    bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
}

// "11001" ... "11006": the X function n, or 0 for any other command.
int funzione_x(std::string_view command)
{
    if (command.size() != 5 || command.substr(0, 4) != "1100") return 0;
    const char k = command[4];
    return k >= '1' && k <= '6' ? k - '0' : 0;
}

}  // namespace

bool Registra_Gestore(uint16_t finestra, Gestore gestore)
{
    if (std::find(kFinestreInstradate.begin(), kFinestreInstradate.end(), finestra) ==
        kFinestreInstradate.end())
        return false;
    sc.Gestori[finestra] = gestore;
    return true;
}

void Bingo_Bongo_Generale(std::string_view command, uint16_t window)
{
    const std::string_view comando = cut(command, GraphWin::kNomeProcedura);
    if (comando == "13") {
        if (!stampa_in_background()) {
            if (sc.DosShell) sc.DosShell();
        } else {
            Segnala_Errore("Cannot shell to Dos while background printing is active");
        }
    }
    if (window < sc.Gestori.size() && sc.Gestori[window]) sc.Gestori[window](comando);
}

void Bingo_Bongo1(std::string_view command)
{
    using GraphWin::WinA;
    if (command == "14") WinA(3);
    if (command == "15") WinA(11);
    if (command == "16") WinA(2);
    if (command == "30") WinA(16);
    if (command == "17") {
        if (!stampa_in_background()) {
            WinA(29);
        } else {
            // The background printing window is refreshed by its own handler as a periodic
            // function while it is open; registered twice, it would outlive its close.
            if (sc.Gestori[31] && !GraphWin::HasWinFunction(sc.Gestori[31]))
                GraphWin::AddWinFunction(sc.Gestori[31], "update");
            WinA(31);
        }
    }
    if (command == "18") WinA(17);
    if (command == "19") WinA(18);
    if (command == "111") WinA(19);
    if (command == "117") WinA(20);
    if (command == "116") WinA(21);
    if (command == "110") WinA(22);
    if (command == "112") Apri_Integrazione();
    if (command == "113") WinA(8);
    if (command == "114") WinA(5);
    if (command == "115") WinA(12);
    if (command == "118") WinA(Finestre::Finestra_About);
    if (command == "119") WinA(27);
    if (command == "34") WinA(34);
    if (command == "Esci") {
        if (!stampa_in_background())
            WinA(10);
        else
            Segnala_Errore("Cannot exit while background printing is active");
    }
}

void Bingo_Bongo10(std::string_view command)
{
    if (command == "si") plot.Uscita = true;
    if (command == "no") GraphWin::Close_Win(10);
}

void Bingo_Bongo11(std::string_view command)
{
    // An empty text leaves the X function and its pairing as they are.
    if (const int n = funzione_x(command);
        n != 0 && !gw.Stringa_Letta.empty() && Riconosci_Stringa(gw.Stringa_Letta, 11, n + 4))
        Math::Disattiva_para(n);
}

void Bingo_Bongo24(std::string_view command)
{
    if (command == "errore") scrivi_nella_finestra(24, plot.Errore);
    if (command == "ok") {
        // The message is emptied before the field is edited again: a text rejected during that
        // edit reports its own message, which must survive this one's acknowledgement.
        const uint16_t finestra = plot.N_Finestra_d_att, lettore = plot.N_Lettore_d_att;
        plot.Errore.clear();
        GraphWin::Close_Win(24);
        if (finestra != 0 && lettore != 0) GraphWin::Attiva_Lettore(finestra, lettore);
    }
}

void Bingo_Bongo32(std::string_view command)
{
    if (command == "conferma") scrivi_nella_finestra(32, sc.Domanda);
    if (command == "confsi") sc.Risposta = 1;
    if (command == "confno") sc.Risposta = 0;
}

void Bingo_Bongo96(std::string_view command)
{
    if (command == "about ok") GraphWin::Close_Win(Finestre::Finestra_About);
}

void Segnala_Errore(std::string_view messaggio, uint16_t finestra, uint16_t lettore)
{
    plot.Errore = cut(messaggio, 255);
    plot.N_Finestra_d_att = finestra;
    plot.N_Lettore_d_att = lettore;
    GraphWin::WinA(24);
}

bool Riconosci_Stringa(std::string_view testo, uint16_t finestra, uint16_t lettore)
{
    const std::string messaggio = Parse::validation_message(testo);
    if (messaggio.empty()) {
        plot.Errore.clear();
        return true;
    }
    Segnala_Errore(messaggio, finestra, lettore);
    return false;
}

int Selettore(std::string_view command, std::string_view suffisso)
{
    if (command.size() != 2 + suffisso.size() || command[0] != 'f' || command.substr(2) != suffisso)
        return 0;
    const char k = command[1];
    return k >= '1' && k <= '6' ? k - '0' : 0;
}

void Modifica_Lettore_Reale(uint16_t finestra, uint16_t lettore, double valore)
{
    GraphWin::Modifica_Lettore(finestra, lettore, Math::RealtoString(valore, 4));
}

int16_t Chiedi_Conferma(std::string_view domanda)
{
    // A question asked by a periodic function (the background printing's retry) holds them all
    // while it waits: run again from this loop, that function would ask again inside its own
    // question, without end. A question asked while another waits is answered first; the waiting
    // one then comes back.
    const bool da_periodica = gw.Chiamate_In_Corso > 0;
    const bool annidata = sc.Domande_Aperte > 0;
    const std::string domanda_in_attesa = sc.Domanda;
    ++sc.Domande_Aperte;
    sc.Domanda = cut(domanda, 255);
    sc.Risposta = -1;
    GraphWin::WinA(32);
    SteMouse::AttivaMouse();
    uint16_t x = 0, y = 0;
    int16_t tasto = 0;
    SteMouse::GetMousePos(x, y, tasto);
    auto periodiche = [da_periodica] {
        if (!da_periodica) GraphWin::CallWinFunctions();
    };
    while (sc.Risposta != 0 && sc.Risposta != 1) {
        periodiche();
        SteMouse::Leggi_Mouse(x, y, tasto);
        // Keys are left waiting for the application; they only count as activity.
        if (keyboard::key_pressed()) attivita("pressed");
        if (tasto != 1 && tasto != 2) continue;
        attivita("moved");
        GraphWin::Control(x, y, tasto);
        SteMouse::GetMousePos(x, y, tasto);
        while (tasto == 1 && !keyboard::key_pressed()) {
            periodiche();
            const uint16_t px = x, py = y;
            SteMouse::Leggi_Mouse(x, y, tasto);
            if (x != px || y != py) attivita("moved");
        }
        if (keyboard::key_pressed()) attivita("pressed");
    }
    const int16_t risposta = sc.Risposta;
    --sc.Domande_Aperte;
    if (annidata) {
        sc.Domanda = domanda_in_attesa;
        sc.Risposta = -1;
        GraphWin::WinA(32);  // the waiting question, drawn again
    } else {
        GraphWin::Close_Win(32);
    }
    return risposta;
}

namespace {

// The question is asked from the main loop's next pass, outside whatever asked for it.
void Domanda_Differita(std::string_view)
{
    GraphWin::RemoveWinFunction(Domanda_Differita);
    Chiedi_Conferma("Go on?");
}

}  // namespace

void Apri_Finestra(uint16_t finestra)
{
    if (finestra == 32)
        GraphWin::AddWinFunction(Domanda_Differita, "");
    else if (finestra == 7)
        Apri_Integrazione();
    else
        GraphWin::WinA(finestra);
}

}  // namespace Scelta
