/*
 * Builds two file images in memory from a book: the help file with its pages, and the icon file.
 * Both reserve a zeroed index at the front, then append each item's data at the end and fill its
 * index entry with the position and length. Whatever exceeds a checked limit gives an error and an
 * empty image. Page bytes pass through cifra, icon images are stored as encoded.
 */
#include "helpc/book_file.h"

#include <limits>

#include "help/format.h"
#include "platform/video/planar.h"
#include "rtl/bytes.h"

namespace helpc {

File_Costruito File_Aiuto(const Libro_Sorgente& libro)
{
    using namespace XHelp;
    // The page count is stored in 16 bits.
    if (libro.pagine.size() > 65535) return {{}, "more than 65535 pages"};
    if (libro.titolo.size() > 255 || libro.file_icone.size() > 255)
        return {{}, "a title or file name longer than 255 characters"};
    const std::size_t n = libro.pagine.size();
    std::vector<uint8_t> out(kInizioIndice + kVocePagina * n);
    rtl::put_string(out, 0, rtl::ShortString<255>(libro.titolo));
    rtl::put_string(out, kCampoNome, rtl::ShortString<255>(libro.file_icone));
    rtl::put_u16(out, 2 * kCampoNome, uint16_t(n));
    for (std::size_t i = 0; i < n; ++i) {
        const Pagina_Sorgente& p = libro.pagine[i];
        if (p.testo.size() > kMassimoPagina)
            return {{}, p.file + ": the page is longer than 65535 bytes"};
        // The current size is about to be stored as this page's offset, so it is tested before the
        // page is appended.
        if (out.size() > std::size_t(std::numeric_limits<int32_t>::max()))
            return {{}, "the help file outgrows its 32-bit offsets"};
        // An index position stays valid while the vector grows; a pointer into it would not.
        const std::size_t o = kInizioIndice + kVocePagina * i;
        rtl::put_u16(out, o, p.numero);
        rtl::put_u32(out, o + 2, uint32_t(out.size()));
        rtl::put_u16(out, o + 6, uint16_t(p.testo.size()));
        // One byte is appended for each byte read, so the length stored above holds for the
        // converted text too.
        for (uint8_t b : p.testo) out.push_back(cifra(b));
    }
    return {std::move(out), {}};
}

File_Costruito File_Icone(const Libro_Sorgente& libro)
{
    using namespace XHelp;
    if (libro.icone.size() > 255) return {{}, "more than 255 icons"};
    const std::size_t m = libro.icone.size();
    // One count byte comes before the index, which is why entries start at 1.
    std::vector<uint8_t> out(1 + kVoceIcona * m);
    out[0] = uint8_t(m);
    for (std::size_t i = 0; i < m; ++i) {
        const Icona_Sorgente& icona = libro.icone[i];
        const std::vector<uint8_t> immagine =
            video::encode_planar(icona.griglia.width, icona.griglia.height, icona.griglia.pixels);
        // The length field of an entry has 16 bits.
        if (immagine.size() > kMassimoPagina)
            return {{}, "icon " + icona.nome + " is larger than 65535 bytes"};
        const std::size_t o = 1 + kVoceIcona * i;
        out[o] = icona.id;
        // Must be read before the insert below, while the size still equals the image's start.
        rtl::put_u32(out, o + 1, uint32_t(out.size()));
        rtl::put_u16(out, o + 5, uint16_t(immagine.size()));
        out.insert(out.end(), immagine.begin(), immagine.end());
    }
    return {std::move(out), {}};
}

}  // namespace helpc
