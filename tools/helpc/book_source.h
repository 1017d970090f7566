#pragma once
// The help book's sources: book.txt (the title, the icon file's name and the icons) and one page
// a file in pages/, written in a friendly markup that becomes the page bytes of the help file.
//
// book.txt, one statement a line ('%' starts a comment line):
//   title TEXT                 the book's title (window 25's title)
//   icons NAME                 the icon file's name, written beside the help file
//   icon ID NAME GRID          icon number ID (0..255), called NAME in pages, from the pixel grid
//                              GRID (a path relative to book.txt)
//
// A page (UTF-8, turned into code page 437):
//   = N Title                  first line: the page's number (its context) and its heading,
//                              beside icon 0 when the book has one
//   == Heading                 a section heading
//   - text                     an indented item; lines indented under it continue it
//   !icon NAME left|centre|right [-> N]
//                              a picture on a line of its own; a click on it shows page N
//   (blank line)               ends a paragraph; the lines of a paragraph are joined
//   % ...                      a comment line
// and inside text: *bold*, [text](N) a link to page N, `keys or formulas` in their own colour,
// \ before a character takes it as it is.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "packers/grid.h"

namespace helpc {

struct Icona_Sorgente {
    uint8_t id = 0;
    std::string nome;
    artwork::PixelGrid griglia;
};

struct Pagina_Sorgente {
    uint16_t numero = 0;
    std::string file;            // where it came from, for messages
    std::vector<uint8_t> testo;  // the page text in code page 437 with its markup bytes
};

struct Libro_Sorgente {
    std::string titolo;  // code page 437
    std::string file_icone;
    std::vector<Icona_Sorgente> icone;    // by number
    std::vector<Pagina_Sorgente> pagine;  // by number: the file order
};

struct Esito {
    std::optional<Libro_Sorgente> libro;
    std::string errore;  // "file:line: why" when there is no book
};

// Reads book.txt, its icons and every pages/*.txt under `cartella`.
Esito Leggi_Libro(const std::filesystem::path& cartella);

// One page's markup turned into its text; the icons by name give their numbers and heights.
struct Esito_Pagina {
    std::optional<Pagina_Sorgente> pagina;
    std::string errore;
};
Esito_Pagina Compila_Pagina(std::string_view sorgente, const std::string& file,
                            const std::map<std::string, const Icona_Sorgente*>& icone);

// UTF-8 into code page 437; nothing when a character has no code there.
std::optional<std::string> In_Cp437(std::string_view utf8);

}  // namespace helpc
