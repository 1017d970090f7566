#pragma once
// Reading the help file and its icon file. Every read is bounded by what its field can hold and
// taken at its offset, so a file is never read whole; a file that is not a regular file (a FIFO,
// a device, a directory) fails at once, as a missing one does: it is opened as the bounded
// reader opens its files (rtl::open_regular_file).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/record_file.h"

namespace XHelp {

// One page of the index (TContext).
struct TContext {
    uint16_t Ctx = 0;
    int32_t Pos = 0;
    uint16_t Size = 0;
    bool operator==(const TContext&) const = default;
};

// One icon of the icon file's index (TIconIndex).
struct TIconIndex {
    uint8_t Id = 0;
    int32_t Ps = 0;
    uint16_t Sz = 0;
    bool operator==(const TIconIndex&) const = default;
};

// An open regular file read at offsets.
class File_Letto {
public:
    // Nothing when the file is missing, unreadable or not a regular file.
    static std::optional<File_Letto> Apri(const std::string& path);
    // Exactly n bytes from offset, or nothing when the file holds fewer there.
    std::optional<std::vector<uint8_t>> Leggi(int64_t offset, std::size_t n) const;

private:
    explicit File_Letto(rtl::FileDescriptor fd) : fd_(std::move(fd)) {}
    rtl::FileDescriptor fd_;
};

struct Intestazione {
    std::string HTitle, HFIco;
    std::vector<TContext> HCtx;  // in file order
};

// The title, the icon file's name and the page index; nothing when the header or the index is
// cut short.
std::optional<Intestazione> Leggi_Intestazione(const File_Letto& f);
// The icon index; nothing when it is cut short.
std::optional<std::vector<TIconIndex>> Leggi_Indice_Icone(const File_Letto& f);
// A page's text with the stored offset removed (its last three bytes included); nothing when its
// bytes run past the file.
std::optional<std::vector<uint8_t>> Leggi_Pagina(const File_Letto& f, const TContext& p);
// An icon's image; nothing when its bytes run past the file or its header claims more rows than
// its length holds.
std::optional<std::vector<uint8_t>> Leggi_Icona(const File_Letto& f, const TIconIndex& i);

// An icon file named by the help file is opened beside it only by a plain name: no directory
// part, not "." or "..", no NUL.
bool Nome_Semplice(std::string_view name);

}  // namespace XHelp
