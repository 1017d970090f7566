/*
 * Lets a test build a help book in memory, write it out as real files and have the help readers
 * open them. The source structures go through File_Aiuto and File_Icone, and the bytes land in a
 * temporary directory that lasts as long as its Cartella_Prova, so that object must outlive the
 * reading.
 */
#pragma once
// Small help books written into a directory of their own, through the help compiler's writer.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "help/format.h"
#include "helpc/book_file.h"
#include "platform/video/planar.h"

namespace help_test {

class Cartella_Prova {
public:
    Cartella_Prova()
    {
        std::string t = (std::filesystem::temp_directory_path() / "kvhelp-XXXXXX").string();
        // mkdtemp replaces the six X in place, hence the writable buffer; if it fails, dir_ stays
        // empty.
        if (::mkdtemp(t.data())) dir_ = t;
    }
    ~Cartella_Prova()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Two copies would share one directory, and the first to go would remove it under the other.
    Cartella_Prova(const Cartella_Prova&) = delete;
    Cartella_Prova& operator=(const Cartella_Prova&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::string cartella() const { return dir_.string() + "/"; }
    void scrivi(const std::string& nome, const std::vector<uint8_t>& byte) const
    {
        // The temporary stream closes at the end of the statement, so a reader may open the file
        // straight after.
        std::ofstream(dir_ / nome, std::ios::binary)
            .write(reinterpret_cast<const char*>(byte.data()), std::streamsize(byte.size()));
    }

private:
    std::filesystem::path dir_;
};

// A page: its text as markup bytes, and the three bytes after it.
inline helpc::Pagina_Sorgente pagina(uint16_t n, const std::string& testo)
{
    std::vector<uint8_t> b(testo.begin(), testo.end());
    for (uint8_t c : {13, 10, 26}) b.push_back(c);
    return {n, "page " + std::to_string(n), b};
}

inline helpc::Icona_Sorgente icona(uint8_t id, int w, int h, uint8_t colore)
{
    return {id,
            "icon" + std::to_string(id),
            {w, h, std::vector<uint8_t>(std::size_t(w * h), colore), 0}};
}

inline helpc::Libro_Sorgente libro(std::vector<helpc::Pagina_Sorgente> pagine,
                                   std::string titolo = "Test Book",
                                   std::vector<helpc::Icona_Sorgente> icone = {})
{
    return {std::move(titolo), "Help.Pgr", std::move(icone), std::move(pagine)};
}

// Writes KALVR.C&P and its icon file.
inline void scrivi_libro(const Cartella_Prova& c, const helpc::Libro_Sorgente& l)
{
    c.scrivi(XHelp::kFileAiuto, helpc::File_Aiuto(l).byte);
    c.scrivi(l.file_icone, helpc::File_Icone(l).byte);
}

}  // namespace help_test
