#pragma once
// The help file and the icon file built from the book's sources.
#include <cstdint>
#include <string>
#include <vector>

#include "helpc/book_source.h"

namespace helpc {

struct File_Costruito {
    std::vector<uint8_t> byte;
    std::string errore;  // empty when `byte` holds the file
};

// Title, icon file name, page index and the pages in the order of the book, each byte with the
// help file's offset added.
File_Costruito File_Aiuto(const Libro_Sorgente& libro);
// The icon count, the icon index and the planar images.
File_Costruito File_Icone(const Libro_Sorgente& libro);

}  // namespace helpc
