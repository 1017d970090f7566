// The program's start-up, its one main loop and its shut-down.
#include "app/program.h"

#include <cstdio>
#include <string>

#include "app/coordinate.h"
#include "app/kalvera.h"
#include "app/load_save.h"
#include "app/rotazione.h"
#include "calc/calculatur.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "gui/stemouse.h"
#include "help/format.h"
#include "help/xhelp.h"
#include "platform/bgi/bgi.h"
#include "platform/dos/dos.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/textscreen/textscreen.h"
#include "plot/grafico3d.h"
#include "plot/state.h"
#include "print/backprint.h"
#include "print/config.h"
#include "print/stampa.h"
#include "rtl/record_file.h"
#include "windows/memoria.h"
#include "windows/salvaschermo.h"
#include "windows/scelta.h"

namespace Kalvera {

namespace {

// How long one poll of the main loop waits for the host when nothing happens.
constexpr int kAttesaMs = 20;

void Percorso_Programma()
{
    app.ExePath = dos::ExePath();
    app.ExeName = dos::ExeName();
}

void Installa_Domande()
{
    auto& q = platform::script_queries;
    q.active_window = [] {
        const GraphWin::Finestra* w = GraphWin::gw.Finestra_Attiva;
        return w && w->Attiva ? w->Numero_Finestra : uint16_t(0);
    };
    q.is_open = [](uint16_t n) {
        const GraphWin::Finestra* w = GraphWin::Cerca_Finestra(n);
        return w && w->Presente;
    };
    q.field_text = [](uint16_t n, uint16_t field) -> std::optional<std::string> {
        if (const std::string* s = GraphWin::Get_Stringa_Lettore(n, field)) return *s;
        return std::nullopt;
    };
    // As a handler opens it: the confirmation window only through its question.
    q.open = [](uint16_t n) {
        SteMouse::TogliMouse();
        Scelta::Apri_Finestra(n);
        SteMouse::AttivaMouse();
    };
}

void Attivita(std::string_view what)
{
    if (GraphWin::gw.Attivita_Tastiera) GraphWin::gw.Attivita_Tastiera(what);
}

// A close of the host's window is the program's own exit command, as Ctrl+X gives it.
void Richiesta_Chiusura()
{
    platform::Host& h = platform::host();
    if (!h.close_requested()) return;
    h.clear_close_request();
    const GraphWin::State& g = GraphWin::gw;
    if (g.Global_Exit_Procedure.empty())
        app.Fine_Immediata = true;
    else
        GraphWin::Esegui_Comando(g.Global_Exit_Procedure, g.Exit_Generated_Window);
}

void Poll()
{
    GraphWin::CallWinFunctions();
    app.PrX = app.M_X, app.PrY = app.M_Y;
    platform::host().poll(kAttesaMs);
    SteMouse::GetMousePos(app.M_X, app.M_Y, app.Tasto);
    // A click pressed and released between two polls still counts as a press of its button.
    const uint16_t pressed = SteMouse::Prendi_Pressioni();
    if (app.Tasto == 0 && (pressed & mouse::kLeftDown)) app.Tasto = 1;
    if (app.Tasto == 0 && (pressed & mouse::kRightDown)) app.Tasto = 2;
    if (keyboard::key_pressed()) {
        Attivita("pressed");
        GraphWin::Controlla_Tasti();
    }
    Richiesta_Chiusura();
}

bool Mosso()
{
    return app.M_X != app.PrX || app.M_Y != app.PrY;
}

bool Clic()
{
    return app.Tasto == 1 || app.Tasto == 2;
}

void Ciclo_Principale()
{
    do {
        do {
            Scrivi_Coordinate();
            do Poll();
            while (!Mosso() && !Clic() && !app.Fine_Immediata);
            Attivita("moved");
        } while (!Clic() && !app.Fine_Immediata);
        if (app.Fine_Immediata) return;
        if (app.Tasto == 1) {
            if (!Alternativ()) GraphWin::Control(app.M_X, app.M_Y, app.Tasto);
        } else {
            GraphWin::Control(app.M_X, app.M_Y, app.Tasto);
        }
        // Presses made while the toolkit held the input (editing, dragging) were its own.
        SteMouse::Prendi_Pressioni();
        SteMouse::GetMousePos(app.M_X, app.M_Y, app.Tasto);
        if (app.Tasto == 1) {
            do {
                Scrivi_Coordinate();
                do Poll();
                while (!Mosso() && app.Tasto != 0 && !app.Fine_Immediata);
                Attivita("moved");
            } while (app.Tasto != 0 && !keyboard::key_pressed() && !app.Fine_Immediata);
        }
        // The exit flag is looked at only after a click: a confirmed exit waits for the next one.
    } while (!Math::plot.Uscita && !app.Fine_Immediata);
}

void Schermo_Finale()
{
    using namespace textscreen;
    SteMouse::TogliMouse();
    TextMode(CO80);
    TextColor(LightGray);
    TextBackground(Black);
    ClrScr();
    TextColor(Yellow);
    TextBackground(Blue);
    Write(centred_line("Kalvera v." KALVERA_VERSION));
    TextColor(LightGray);
    TextBackground(Black);
    WriteLn();
    WriteLn();
    Write("Thanks For Using ");
    TextColor(White);
    WriteLn("KALVERA");
    TextColor(LightGray);
    WriteLn();
    WriteLn();
    WriteLn("Check out for new releases of Kalvera");
    WriteLn();
}

// Beside what the screen shows, the terminal is told which file failed and why, as the
// run-time's own error line told it.
void Errore_Di_Esecuzione(const Graph2::Esito_File& e)
{
    const std::string line = app.ExeName + ": " + rtl::io_error_line(e.file, e.errore) + "\n";
    std::fputs(line.c_str(), stderr);
}

void Ripristina_Moduli()
{
    app = {};
    files = {};
    Math::plot = {};
    Math::Inizializza_Rotazione();
    rot = {};
    Calculatur::calc = {};
    Scelta::sc = {};
    Scelta::ss = {};
    Scelta::mem = {};
    Graph2::g2 = {};
    Stampa::st = {};
    BackPrint::bp.StopBackPrinting();
    SteMouse::sm = {};
    XHelp::xh = {};
    GraphWin::Reset();
}

}  // namespace

}  // namespace Kalvera

int run_program(platform::Host& host)
{
    using namespace Kalvera;
    platform::set_host(host);
    Ripristina_Moduli();
    // The background spooler's timer, for the whole run: its end stops the ticks and closes
    // the spool file.
    const BackPrint::Installazione spooler;
    Percorso_Programma();
    const std::string data = host.data_folder();
    Graph2::g2.Cartella = data.empty() ? app.ExePath : data;
    Stampa::st.Cartella = app.ExePath;
    Installa_Domande();
    XHelp::xh.Cartella = Graph2::g2.Cartella;
    XHelp::InitHelp(XHelp::kFileAiuto);
    GraphWin::gw.Procedura_richiamata = Bingo_Bongo2;

    // An icon file ends the run with the file system's error number, a background with 11.
    for (auto carica : {Graph2::Carica_Tasti_32, Graph2::Carica_Tasti_15})
        if (const Graph2::Esito_File e = carica(); !e.ok()) {
            Errore_Di_Esecuzione(e);
            return rtl::IoErrorNumber(e.errore);
        }
    if (const Graph2::Esito_File e = Graph2::LoadBack(); !e.ok()) {
        textscreen::WriteLn("Error loading data file");
        Errore_Di_Esecuzione(e);
        return kExitBackground;
    }
    GraphWin::gw.ColWin = 7;
    GraphWin::gw.ColBordo = 7;
    GraphWin::gw.ColTesto = 0;
    GraphWin::gw.ColTasto = 3;
    GraphWin::gw.ColGlobTesto = 0;
    Costruisci_Finestre();

    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode);
    Graph2::SetG2Vars();
    host.poll(0);
    keyboard::flush();  // keys typed before the main window never reach it
    GraphWin::Define_Sfondo(1, 9);
    if (!SteMouse::InitMouse()) {
        textscreen::TextMode(textscreen::CO80);
        textscreen::WriteLn("Errore Driver/HardWare non installato!!");
        return kExitNoMouse;
    }
    SteMouse::Aggancia_Mouse();
    GraphWin::WinA(1);
    Scelta::Bingo_Bongo_Generale("118", 1);
    SteMouse::AttivaMouse();
    XHelp::Hook_Mouse_For_Help();
    SteMouse::SetForme(9);
    if (GraphWin::gw.Attivita_Tastiera)
        GraphWin::AddWinFunction(GraphWin::gw.Attivita_Tastiera, "update_ss");
    if (app.Bingo_Bongo_Memoria) GraphWin::AddWinFunction(app.Bingo_Bongo_Memoria, "checking");
    Attivita("init_ss");
    Math::plot.Coordinate.CoordX.clear();
    Math::plot.Coordinate.CoordY.clear();
    SteMouse::GetMousePos(app.M_X, app.M_Y, app.Tasto);
    GraphWin::Define_Exit_Procedure("Esci", 1);

    // Nothing before the main loop reads the configuration (the printing code, window 34 and
    // the screen saver do): it is loaded last, so that the browser reads the program's folder
    // back from its storage while the first screen is drawn. This is the first look there.
    host.wait_for_files();
    Stampa::CaricaConfigurazione();
    Ciclo_Principale();
    Schermo_Finale();
    return 0;
}
