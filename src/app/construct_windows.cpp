// Start-up step 5: every window of the program built as records, before the graphics mode, and
// the services beside them installed: the screen saver, the memory watch and the DOS shell.
#include "app/kalvera.h"
#include "gui/graphwin.h"
#include "help/xhelp.h"
#include "print/stampa.h"
#include "windows/catalogue.h"
#include "windows/dos_shell.h"
#include "windows/memoria.h"
#include "windows/salvaschermo.h"
#include "windows/scelta.h"

namespace Kalvera {

void Costruisci_Finestre()
{
    // The help window takes the help book's title.
    Finestre::Crea_Catalogo(XHelp::Titolo_Finestra());
    GraphWin::gw.Attivita_Tastiera = Scelta::Bingo_Bongo_Salva;
    app.Bingo_Bongo_Memoria = Scelta::Bingo_Bongo_Memoria;
    Scelta::sc.DosShell = Scelta::DosShell;
    // Printing reaches the error window, the question and the spooler's status through these.
    Stampa::st.Segnala_Errore = Scelta::Segnala_Errore;
    Stampa::st.Chiedi_Conferma = Scelta::Chiedi_Conferma;
    Stampa::st.GetBackPrintingError = [] { return Scelta::sc.GetBackPrintingError(); };
    Scelta::Registra_Gestore(29, Stampa::Bingo_Bongo29);
    Scelta::Registra_Gestore(30, Stampa::Bingo_Bongo30);
    Scelta::Registra_Gestore(31, Stampa::Bingo_Bongo31);
}

}  // namespace Kalvera
