// Window 3, "Y Function Editor": the texts of the six functions.
#include <string_view>

#include "gui/graphwin.h"
#include "plot/cartesian.h"
#include "windows/scelta.h"

namespace Scelta {

namespace {

// "3001" ... "3006": function n, or 0 for any other command.
int funzione_y(std::string_view command)
{
    if (command.size() != 4 || command.substr(0, 3) != "300") return 0;
    const char k = command[3];
    return k >= '1' && k <= '6' ? k - '0' : 0;
}

}  // namespace

void Bingo_Bongo3(std::string_view command)
{
    // An empty text deletes the function; the graph already drawn stays until the next redraw.
    const std::string& testo = GraphWin::gw.Stringa_Letta;
    if (const int n = funzione_y(command);
        n != 0 && (testo.empty() || Riconosci_Stringa(testo, 3, uint16_t(n + 4))))
        Math::disattiva_stringa(n);
}

}  // namespace Scelta
