// Bingo_Bongo2: the one routine through which the toolkit hands every command to the program.
#include <string>

#include "app/kalvera.h"
#include "app/load_save.h"
#include "app/rotazione.h"
#include "app/zeros.h"
#include "windows/scelta.h"

namespace Kalvera {

void Bingo_Bongo2(std::string_view command, uint16_t window)
{
    const std::string_view c = command.substr(0, 20);
    // 1. The solid-of-rotation commands, whatever the window.
    Bingo_Bongo21(c);
    // 2. The dispatcher: "13" from any window, then the window's own handler.
    Scelta::Bingo_Bongo_Generale(c, window);
    // 3. The main program's windows by number: 19 zeros, 20 load & save, 25 help, 33 zeros list.
    if (window == 19) Bingo_Bongo19(c);
    if (window == 20) Bingo_Bongo20(c);
    if (window == 25) Bingo_Bongo25(c);
    if (window == 33) Bingo_Bongo33(c);
    // 4. The rotation range fields ("2305" to "2309") come last, whatever the window.
    Bingo_Bongo23(c);
}

}  // namespace Kalvera
