// Bingo_Bongo2: the one routine through which the toolkit hands every command to the program.
#include <string>

#include "app/kalvera.h"
#include "app/load_save.h"
#include "windows/scelta.h"

namespace Kalvera {

void Bingo_Bongo2(std::string_view command, uint16_t window)
{
    const std::string_view c = command.substr(0, 20);
    // 1. The solid-of-rotation commands ("211", "rotaz", "int rotaz", "210005", "traccia rotaz")
    //    are served here once the solid of rotation exists.
    // 2. The dispatcher: "13" from any window, then the window's own handler.
    Scelta::Bingo_Bongo_Generale(c, window);
    // 3. The main program's windows by number (19 zeros, 20 load & save, 25 help, 33 zeros list)
    //    are served here once they exist.
    if (window == 20) Bingo_Bongo20(c);
    // 4. The rotation range fields ("2305" to "2309") come last, whatever the window.
}

}  // namespace Kalvera
