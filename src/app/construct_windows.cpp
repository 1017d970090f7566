// Start-up step 5: every window of the program built as records, before the graphics mode.
#include "app/kalvera.h"
#include "print/stampa.h"
#include "windows/catalogue.h"
#include "windows/scelta.h"

namespace Kalvera {

void Costruisci_Finestre()
{
    // The help window takes the help file's title; without a help book it has none.
    Finestre::Crea_Catalogo("");
    // Printing reaches the error window, the question and the spooler's status through these.
    Stampa::st.Segnala_Errore = Scelta::Segnala_Errore;
    Stampa::st.Chiedi_Conferma = Scelta::Chiedi_Conferma;
    Stampa::st.GetBackPrintingError = [] { return Scelta::sc.GetBackPrintingError(); };
    Scelta::Registra_Gestore(29, Stampa::Bingo_Bongo29);
    Scelta::Registra_Gestore(30, Stampa::Bingo_Bongo30);
}

}  // namespace Kalvera
