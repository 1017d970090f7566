#pragma once
// The layout of a help page: its words, underlines and icons placed on lines of a given width,
// with the markup commands run in order, and the click zones of its links and icons. Positions
// are pixels relative to the text area's top-left corner; nothing is drawn here.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace XHelp {

struct Parola {
    int x = 0, y = 0;
    uint32_t inizio = 0, lunghezza = 0;  // the word's bytes in the page text
    uint8_t colore = 0;
    bool grassetto = false, link = false;
    int larghezza() const { return 8 * int(lunghezza); }
};

struct Figura {
    int x = 0, y = 0;
    uint8_t id = 0;
};

// Words and icons in the order they are drawn.
struct Elemento {
    bool figura = false;
    Parola parola{};
    Figura immagine{};
};

struct Zona_Pagina {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t contesto = 0;
};

// An icon command as the page wrote it.
struct Uso_Icona {
    uint8_t id = 0;
    uint16_t contesto = 0;
    bool trovata = false;
};

struct Pagina {
    std::vector<Elemento> elementi;
    std::vector<Zona_Pagina> zone;  // in the order defined
    // The first pixel row below everything drawn, at scroll offset 0.
    int fondo = 0;
    // What the book's checker looks at.
    std::vector<uint16_t> collegamenti;  // the context of every link turned on (0: none)
    std::vector<Uso_Icona> icone;
    bool comando_aperto = false;  // a command ran into the end of the text
    bool byte_riservato = false;  // a word holds byte 255
};

// An icon's image by its number, nullptr when the icon is absent.
using Fonte_Icone = std::function<const std::vector<uint8_t>*(uint8_t id)>;

// Lays out a page (its last three bytes not text) on lines of width W, starting at row
// `scosta`, in `colore` until a colour command.
Pagina Impagina(std::span<const uint8_t> pagina, int W, int scosta, uint8_t colore,
                const Fonte_Icone& icone);

}  // namespace XHelp
