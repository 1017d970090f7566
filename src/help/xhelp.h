#pragma once
// XHelp: the help book and its viewer. The help file's indexes are read once at start-up; each
// page is read and laid out when it is shown in the text area of the help window (25), where its
// links and icons become click zones that show the page they name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_file.h"

namespace XHelp {

struct THelpData {
    std::string HTitle;            // the book's title
    std::string HFHelp;            // the help file's name, as given to InitHelp
    std::string HFIco;             // the icon file's name, from the help file
    std::vector<TContext> HCtx;    // the pages in file order (previous and next follow it)
    std::vector<TIconIndex> HIco;  // the icons in file order
};

struct State {
    // Where both files are opened: the program's directory, or the host's data folder.
    std::string Cartella;
    THelpData HelpData;
    uint16_t Cippa = 1;  // the page shown
    int16_t Scosta = 0;  // its scroll offset in pixels, 0 or negative
};

inline State xh;  // reset in tests with `xh = {};`

inline constexpr uint16_t Help_Window = 25;

// Reads the book's title, its icon file's name and both indexes. A file that is missing, not
// regular or cut short in its header or index is an empty book; a bad icon file gives no icons.
void InitHelp(std::string_view nome);
// Window 25's title: the book's, cut to 40 characters; "Help" for a book without one.
std::string Titolo_Finestra();
// Draws page `contesto` scrolled by `scosta` into the current viewport, the links and icons
// becoming zones of window 25. An empty book shows a one-line notice instead.
void DisplayPage(uint16_t contesto, int scosta);
// Paints the text area of window 25 and draws the page Cippa at Scosta into it.
void Mostra_Pagina();
// Makes the link handler window 25's zone procedure.
void Hook_Mouse_For_Help();
// The link handler: a click on a link or icon shows its page from the top.
void Segui_Collegamento();

// The notice an empty book shows.
inline constexpr std::string_view kAvvisoLibroVuoto =
    "The help file KALVR.C&P is missing or damaged.";

}  // namespace XHelp
