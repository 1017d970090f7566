/*
 * Opens the help and icon files and turns their headers, indexes, pages and images into vectors.
 * Both index readers first fetch a count and then ask for exactly that many entries; a page or an
 * icon is fetched later by handing back one of those entries. The reads all go through one
 * positioned read that gives the full amount or nothing, so none depends on a file position left
 * by another.
 */
#include "help/help_file.h"

#include <unistd.h>

#include <cerrno>

#include "help/format.h"
#include "platform/video/planar.h"
#include "rtl/bounded_read.h"
#include "rtl/bytes.h"

namespace XHelp {

std::optional<File_Letto> File_Letto::Apri(const std::string& path)
{
    rtl::RegularFile f = rtl::open_regular_file(path);
    if (f.error != rtl::IoError::None) return std::nullopt;
    return File_Letto(std::move(f.fd));
}

std::optional<std::vector<uint8_t>> File_Letto::Leggi(int64_t offset, std::size_t n) const
{
    if (offset < 0) return std::nullopt;
    std::vector<uint8_t> out(n);
    std::size_t done = 0;
    while (done < n) {
        // pread may return fewer bytes than asked, hence the loop; 0 means the end of the file and
        // counts as a failure.
        const ssize_t r = ::pread(fd_.get(), out.data() + done, n - done, off_t(offset + done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return std::nullopt;
        done += std::size_t(r);
    }
    return out;
}

std::optional<Intestazione> Leggi_Intestazione(const File_Letto& f)
{
    const auto head = f.Leggi(0, kInizioIndice);
    if (!head) return std::nullopt;
    Intestazione h;
    h.HTitle = rtl::get_string<255>(*head, 0).str();
    h.HFIco = rtl::get_string<255>(*head, kCampoNome).str();
    const uint16_t n = rtl::get_u16(*head, 2 * kCampoNome);
    // The count has 16 bits, so a damaged one asks for at most 65535 entries, and a file too short
    // for them fails before an entry is parsed.
    const auto index = f.Leggi(kInizioIndice, kVocePagina * n);
    if (!index) return std::nullopt;
    h.HCtx.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t o = kVocePagina * i;
        // A stored position with its top bit set turns negative here, and Leggi later refuses it.
        h.HCtx.push_back({rtl::get_u16(*index, o), int32_t(rtl::get_u32(*index, o + 2)),
                          rtl::get_u16(*index, o + 6)});
    }
    return h;
}

std::optional<std::vector<TIconIndex>> Leggi_Indice_Icone(const File_Letto& f)
{
    const auto count = f.Leggi(0, 1);
    if (!count) return std::nullopt;
    const std::size_t m = (*count)[0];
    const auto index = f.Leggi(1, kVoceIcona * m);
    if (!index) return std::nullopt;
    std::vector<TIconIndex> icons;
    icons.reserve(m);
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t o = kVoceIcona * i;
        icons.push_back(
            {(*index)[o], int32_t(rtl::get_u32(*index, o + 1)), rtl::get_u16(*index, o + 5)});
    }
    return icons;
}

std::optional<std::vector<uint8_t>> Leggi_Pagina(const File_Letto& f, const TContext& p)
{
    auto text = f.Leggi(p.Pos, p.Size);
    if (!text) return std::nullopt;
    for (uint8_t& b : *text) b = decifra(b);
    return text;
}

std::optional<std::vector<uint8_t>> Leggi_Icona(const File_Letto& f, const TIconIndex& i)
{
    auto image = f.Leggi(i.Ps, i.Sz);
    if (!image || !video::read_planar_header(*image)) return std::nullopt;
    return image;
}

bool Nome_Semplice(std::string_view name)
{
    // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before
    // it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace XHelp
