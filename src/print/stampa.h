#pragma once
// Stampa: the print job (Prepara_Stampa builds a channel, a driver and a drawer from the
// printing options; the caller draws the page; Esegui_Stampa renders and sends it with the
// progress window 30), the printing options window 29, the options file and the printer-error
// texts. It reaches the error window and the confirmation question through hooks set at
// start-up: printing uses neither the plotting module nor the window handlers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/graphwin.h"
#include "print/channels.h"
#include "print/config.h"
#include "print/drawer.h"
#include "print/drivers.h"

namespace Stampa {

// The paper sizes of "Graph dimension" 1..6: printable width and height in inches.
struct Formato {
    Real Larghezza, Altezza;
};
inline constexpr Formato kFormati[7] = {{0, 0},      {8.0, 10.5},  {8.0, 13.5},  {7.77, 11.2},
                                        {8.0, 11.5}, {14.5, 11.5}, {14.35, 10.5}};
inline constexpr uint16_t kCustom = 7;
inline constexpr uint16_t kInBackground = 2, kSuFile = 3;

inline constexpr uint16_t kBufferAghi = 16384, kBufferLaser = 32768;
inline constexpr uint16_t kListaNormale = 32768, kListaCustom = 64000;

// One print job: channel, driver and drawer, from Prepara_Stampa to the end of Esegui_Stampa.
// Each goes before what it uses: the drawer, then the driver, then the channel.
struct Lavoro {
    Lavoro() = default;
    Lavoro(Lavoro&& other) noexcept { *this = std::move(other); }
    Lavoro& operator=(Lavoro&& other) noexcept
    {
        Chiudi();
        Canale = std::move(other.Canale);
        Stampante = std::move(other.Stampante);
        Disegnatore = std::move(other.Disegnatore);
        return *this;
    }
    ~Lavoro() { Chiudi(); }
    void Chiudi()
    {
        Disegnatore.reset();
        Stampante.reset();
        Canale.reset();
    }

    std::unique_ptr<GPrint::TBaseOutPutter> Canale;
    std::unique_ptr<GPrint::TBasePrinter> Stampante;
    std::unique_ptr<GPrint::TDrawer> Disegnatore;
};

struct State {
    Configurazione_Stampa Config_Stampa;
    Configurazione_Sistema Config_Sistema;
    // The program's directory (ending with the separator): kalvr.cfg and spool.tmp.
    std::string Cartella;
    Lavoro Corrente;
    // The progress bar of window 30 and the last percentage it shows.
    GraphWin::Barra_Percentuale* Barra = nullptr;
    Real Ultima_Percentuale = 0;
    // Window 31: the percentage its bar shows, and its handler at work (a question it asks
    // runs the periodic functions, itself among them).
    Real Percentuale_31 = 0;
    bool In_Corso_31 = false;

    // Installed at start-up by the window handlers' module: the error convention (the text,
    // the window and field that get the focus back), the yes/no question (1 yes) and the
    // background spooler's status as the dispatcher sees it (1 when no job runs). Unset:
    // errors go nowhere, questions are answered no, no job ever runs.
    void (*Segnala_Errore)(std::string_view testo, uint16_t finestra, uint16_t lettore) = nullptr;
    int16_t (*Chiedi_Conferma)(std::string_view domanda) = nullptr;
    int16_t (*GetBackPrintingError)() = nullptr;
};

inline State st;  // reset in tests with `st = {};`

// The drawer of a new job, or nil: while a background job runs (silently), or after the error
// window told why (a custom size outside 1 .. 100 inches, a channel or list that failed).
GPrint::TDrawer* Prepara_Stampa();
// Renders and sends the page of the job Prepara_Stampa made; true when it was sent or
// spooled. Errors are shown in window 24.
bool Esegui_Stampa();

// The test page: its frame and twenty triangles turned by 18 degrees each.
void Pagina_Di_Prova(GPrint::TDrawer& d);

// The user's message for a channel status and a drawer status.
std::string Testo_Errore_Stampa(int16_t canale, int16_t disegnatore);

// Window 29 (printing options) and window 30 (print progress, whose commands do nothing).
void Bingo_Bongo29(std::string_view command);
void Bingo_Bongo30(std::string_view command);
// Window 31, background printing: its bar follows the spooler ("update", a periodic window
// function), and it asks what to do when the job stops on an error.
void Bingo_Bongo31(std::string_view command);
// Registers Bingo_Bongo31 with "update" unless it is already: a second registration would
// outlive the close of window 31.
void Segui_Stampa_In_Background();

// The spool clean-up ("stillprinting", a periodic window function registered with a background
// job): once no job runs any more it unregisters itself and deletes spool.tmp.
void Pulizia_Spool(std::string_view par);

// The spool file of background printing.
std::string File_Spool();

// Through the hooks: the error window with no field to re-activate, and the question.
void Segnala(std::string_view testo, uint16_t finestra = 0, uint16_t lettore = 0);
int16_t Chiedi(std::string_view domanda);

}  // namespace Stampa
