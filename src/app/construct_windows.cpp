// Start-up step 5: every window of the program built as records, before the graphics mode.
#include "app/kalvera.h"
#include "windows/catalogue.h"

namespace Kalvera {

void Costruisci_Finestre()
{
    // The help window takes the help file's title; without a help book it has none.
    Finestre::Crea_Catalogo("");
}

}  // namespace Kalvera
