// Start-up step 5: every window of the program built as records, before the graphics mode, and
// the services beside them installed: the screen saver, the memory watch and the DOS shell.
#include "app/kalvera.h"
#include "gui/graphwin.h"
#include "help/xhelp.h"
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
}

}  // namespace Kalvera
