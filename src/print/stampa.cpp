/*
 * Takes one print job at a time, held in st.Corrente, from the options to the finished page.
 * Prepara_Stampa closes the former job, then connects channel, driver and drawer; the caller
 * draws, and Esegui_Stampa renders the page and closes the job whether it succeeds or not.
 * Failures stay in the LastError of channel and drawer until Fallisci turns the two into one
 * message. A background job writes the spool file first; BackPrint then takes it over, and
 * Pulizia_Spool deletes it once the printing has finished.
 */
#include "print/stampa.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/dos/dos.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "print/backprint.h"
#include "print/png_page.h"
#include "rtl/pascal.h"

namespace Stampa {

namespace {

using namespace GPrint;

constexpr uint8_t kEsc = 27;

// The pin data of models 1..3 at resolutions 1..3.
const TPinPrinterData& Dati_Aghi(uint16_t modello, uint16_t res)
{
    static const TPinPrinterData* const kDati[3][3] = {
        {&Data_IBMPro_50, &Data_IBMPro_100, &Data_IBMPro_200},
        {&Data_EpsonLQ9_60, &Data_EpsonLQ9_90, &Data_EpsonLQ9_100},
        {&Data_EpsonLQ24_60, &Data_EpsonLQ24_120, &Data_EpsonLQ24_180}};
    // Values outside 1 to 3 take the nearest one, so model 0 counts as 1. Model 2 at resolution 3
    // gives Data_EpsonLQ9_100.
    return *kDati[std::clamp<uint16_t>(modello, 1, 3) - 1][std::clamp<uint16_t>(res, 1, 3) - 1];
}

int16_t Codice_Laser(uint16_t res)
{
    static constexpr int16_t kCodici[3] = {L75, L150, L300};
    return kCodici[std::clamp<uint16_t>(res, 1, 3) - 1];
}

// The channel's error function: the error and ". Retry?"; 1 tries again. It names what the
// channel met: an error of the drawer's recording is told after the page.
int16_t Riprova(int16_t codice)
{
    // The drawer status is passed as 0 so that the channel's own text is kept.
    return Chiedi(Testo_Errore_Stampa(codice, 0) + ". Retry?");
}

// The driver's progress function: the bar moves in steps of at least 5 percent; Esc, once
// confirmed, stops the page. The host is polled so that the key can arrive.
bool Avanzamento(Real percentuale)
{
    if (percentuale - st.Ultima_Percentuale >= 5) {
        GraphWin::Varia_Percentuale(st.Barra, percentuale);
        st.Ultima_Percentuale = percentuale;
    }
    platform::host().poll(0);
    if (!keyboard::key_pressed()) return false;
    // One key is taken per call, and any key but Esc is dropped.
    if ((keyboard::read_key() & 0xFF) != kEsc) return false;
    // True makes TPNGPrinter::OutPutBuf return 1, which Draw turns into GP_Stopped.
    return Chiedi("Stop printing?") == 1;
}

std::unique_ptr<TBaseOutPutter> Crea_Canale(const Configurazione_Stampa& c)
{
    switch (c.Modalita) {
        case kInBackground:
            return std::make_unique<TFileOut>(Riprova, File_Spool());
        case kSuFile:
            return std::make_unique<TFileOut>(Riprova, c.File_Stampa.view());
        default:
            // Ports are numbered 1 to 3 in the options and 0 to 2 in the channel.
            return std::make_unique<TBiosLPT>(Riprova,
                                              uint16_t(std::clamp<uint16_t>(c.Porta, 1, 3) - 1));
    }
}

std::unique_ptr<TBasePrinter> Crea_Stampante(const Configurazione_Stampa& c, TBaseOutPutter& canale)
{
    // Made for a picture too, since TPNGPrinter takes its resolution and buffer size from it; in
    // that case it is destroyed on return.
    std::unique_ptr<TBasePrinter> modello;
    if (c.Modello == 4) {
        modello =
            std::make_unique<TPCLPrinter>(canale, kBufferLaser, Codice_Laser(c.Res), Avanzamento);
    } else {
        const TPinPrinterData& dati = Dati_Aghi(c.Modello, c.Res);
        const bool cr_only = c.Linefeed == 1;
        if (c.Modello == 3)
            modello =
                std::make_unique<T24PinPrinter>(canale, kBufferAghi, dati, cr_only, Avanzamento);
        else
            modello =
                std::make_unique<T9PinPrinter>(canale, kBufferAghi, dati, cr_only, Avanzamento);
    }
    // A print file named ".png" gets the picture of the page the model would print.
    if (c.Modalita == kSuFile && is_png_name(c.File_Stampa.view()))
        return std::make_unique<TPNGPrinter>(canale, *modello, Avanzamento);
    return modello;
}

// A custom size outside 1 .. 100 inches would give an empty, negative or overflowing page.
bool Misura_Valida(Real pollici)
{
    // A NaN fails both comparisons and is refused too.
    return pollici >= 1 && pollici <= 100;
}

void Fallisci(Lavoro& lavoro)
{
    // Both codes are read before Chiudi destroys their owners; a missing channel or drawer counts
    // as 0.
    const int16_t canale = lavoro.Canale ? lavoro.Canale->LastError : 0;
    const int16_t disegnatore = lavoro.Disegnatore ? lavoro.Disegnatore->LastError : 0;
    Segnala(Testo_Errore_Stampa(canale, disegnatore));
    lavoro.Chiudi();
}

}  // namespace

void Segnala(std::string_view testo, uint16_t finestra, uint16_t lettore)
{
    if (st.Segnala_Errore) st.Segnala_Errore(testo, finestra, lettore);
}

int16_t Chiedi(std::string_view domanda)
{
    return st.Chiedi_Conferma ? st.Chiedi_Conferma(domanda) : 0;
}

std::string File_Spool()
{
    return st.Cartella + "spool.tmp";
}

std::string Testo_Errore_Stampa(int16_t canale, int16_t disegnatore)
{
    // The drawer's text is chosen last and replaces the channel's: Printer_OutOfPaper together
    // with GP_Stopped reads "Interrupted by user". GP_OutPut has no case below, so after a failed
    // send the channel's text stays, and a pair of codes without any case keeps the general one.
    std::string testo = "Printing error";
    switch (canale) {
        case Printer_OutOfPaper:
            testo = "Out of paper";
            break;
        case Printer_IOError:
            testo = "I/O error";
            break;
        case Printer_TimeOut:
            testo = "Printer timeout";
            break;
        case Printer_FileWriteError:
            testo = "Error writing to the file";
            break;
    }
    switch (disegnatore) {
        case GP_Stopped:
            testo = "Interrupted by user";
            break;
        case GP_CharNotInFont:
            testo = "Internal error (Character not avaiable)";
            break;
        case GP_FontNotSet:
            testo = "Internal error (Font not selected)";
            break;
        case GP_NotInPoly:
            testo = "Internal error (Unopened polygon)";
            break;
        case GP_InPoly:
            testo = "Internal error (Unclosed polygon)";
            break;
        case GP_BufOverFlow:
            testo = "Graph too complex";
            break;
        case GP_NoMem:
            testo = "Not enough memory";
            break;
    }
    return testo;
}

TDrawer* Prepara_Stampa()
{
    // Only status 1 lets a new job start, because a running background job may still need the
    // spool file that a new one would write. Without the hook the test is skipped.
    if (st.GetBackPrintingError && st.GetBackPrintingError() != 1) return nullptr;
    // The former job must let go of its channel before a new one is opened.
    st.Corrente.Chiudi();
    const Configurazione_Stampa& c = st.Config_Stampa;
    const bool custom = c.Dimensione == kCustom;
    if (custom && !Misura_Valida(c.Larghezza)) {
        Segnala("Invalid width");
        return nullptr;
    }
    if (custom && !Misura_Valida(c.Altezza)) {
        Segnala("Invalid height");
        return nullptr;
    }
    Lavoro& lavoro = st.Corrente;
    lavoro.Canale = Crea_Canale(c);
    lavoro.Stampante = Crea_Stampante(c, *lavoro.Canale);
    const Formato f = custom ? Formato{c.Larghezza, c.Altezza}
                             : kFormati[std::clamp<uint16_t>(c.Dimensione, 1, 6)];
    lavoro.Disegnatore =
        std::make_unique<TDrawer>(*lavoro.Stampante, custom ? kListaCustom : kListaNormale,
                                  f.Larghezza, f.Altezza, c.Orient == 2);
    // Constructors cannot return a status, so a channel that did not open or a list that got no
    // memory shows up here.
    if (lavoro.Canale->LastError != 0 || lavoro.Disegnatore->LastError != 0) {
        Fallisci(lavoro);
        return nullptr;
    }
    return lavoro.Disegnatore.get();
}

bool Esegui_Stampa()
{
    Lavoro& lavoro = st.Corrente;
    if (!lavoro.Disegnatore) return false;
    st.Barra = GraphWin::Limiti_Barra_Percentuale(30, 1, 0, 100);
    GraphWin::WinA(30);
    GraphWin::Varia_Percentuale(st.Barra, 0);
    // Avanzamento moves the bar only 5 points past this value; a 95 left from the page before
    // would hold the bar still until 100.
    st.Ultima_Percentuale = 0;
    // The screen saver must not start while the page prints.
    const Real salvatime = st.Config_Sistema.Salvatime;
    st.Config_Sistema.Salvatime = 0;

    const bool intera = lavoro.Disegnatore->DoPrinting();
    // The page is put in its place (or dropped) before it is judged: a file renamed over its
    // name, a CUPS job handed over once lp has ended.
    lavoro.Canale->finish(intera);

    // The progress window goes first, so that Fallisci reports with the screen saver time already
    // restored.
    GraphWin::Close_Win(30);
    st.Config_Sistema.Salvatime = salvatime;
    if (GraphWin::gw.Attivita_Tastiera) GraphWin::gw.Attivita_Tastiera("init_ss");
    st.Barra = nullptr;
    if (lavoro.Canale->LastError == 0 && lavoro.Disegnatore->LastError == 0) {
        // The channel is destroyed before the spool file is handed to the background printer by
        // name.
        lavoro.Chiudi();
        if (st.Config_Stampa.Modalita == kInBackground) {
            BackPrint::StartBackPrinting(File_Spool(), st.Config_Stampa.Porta);
            // A clean-up still registered from an earlier job serves this one too, so it is not
            // added twice.
            if (!GraphWin::HasWinFunction(Pulizia_Spool))
                GraphWin::AddWinFunction(Pulizia_Spool, "stillprinting");
        }
        return true;
    }
    Fallisci(lavoro);
    return false;
}

void Pulizia_Spool(std::string_view)
{
    // Called periodically; any status other than finished leaves the file and the registration
    // alone until a later call.
    if (BackPrint::GetBackPrintingError() != BackPrint::BPE_PRINT_FINISHED) return;
    GraphWin::RemoveWinFunction(Pulizia_Spool);
    dos::Erase(File_Spool());
}

void Pagina_Di_Prova(TDrawer& d)
{
    const int32_t w = d.XWidth, h = d.YHeight;
    d.DrawRect(0, 0, w - 1, h - 1);
    const int32_t cx = w / 2, cy = h / 2;
    // Half the shorter side, so the corners reach the frame without leaving the page: 600 by 800
    // dots give a radius of 300 about (300, 400).
    const Real raggio = Real(std::min(w, h)) / 2;
    for (int i = 0; i <= 19; ++i) {
        // Steps of 18 degrees. A triangle looks the same after 120, and 18 * i first reaches a
        // multiple of 120 at i = 20, so no two triangles coincide and their 60 corners lie 6
        // degrees apart.
        const Real a = i * std::numbers::pi / 10;
        d.StartPoly();
        // The first corner comes again as the fourth vertex, so that the outline ends where it
        // began.
        for (const Real t : {a, a + 2 * std::numbers::pi / 3, a + 4 * std::numbers::pi / 3, a})
            d.PolyVertex(rtl::Round(cx + raggio * std::cos(t)),
                         rtl::Round(cy + raggio * std::sin(t)));
        d.EndPoly();
    }
}

}  // namespace Stampa
