/*
 * Converts a function set to and from its fixed disk record, and reads or replaces the file
 * holding it. Encoding and decoding walk the same offsets and share one flag list, so a layout
 * change must reach both directions. Reading checks the length before it decodes; writing checks
 * the read-only attribute before it encodes and replaces the file.
 */
#include "app/function_set_file.h"

#include <string>

#include "platform/dos/dos.h"
#include "rtl/bounded_read.h"
#include "rtl/bytes.h"

namespace Kalvera {

namespace {

constexpr std::size_t kNormale = 0, kDimensione_Normale = 264;
// Each block starts where the one before ends: 6 entries of 264 bytes reach 1584, 6 more of 258
// reach 3132, and the comment's length byte and 40 characters end the record at 3173.
constexpr std::size_t kParametrica = 1584, kDimensione_Parametrica = 258;
constexpr std::size_t kCommento = 3132;
// Offsets inside an entry of Normale: the text, then the eight flags.
constexpr std::size_t kAttiva = 256;

using Testo = rtl::ShortString<Math::kLunghezzaFunzione>;

// The eight flags of a function in the order they are stored.
template <class F>
auto bandiere(F& f)
{
    // This order is the file format: moving a flag here would swap meanings in files already
    // saved. The template yields const pointers for encoding and writable ones for decoding.
    return std::array{&f.Attiva,   &f.Integra, &f.Estremi, &f.Zeri,
                      &f.Tangente, &f.Secante, &f.Deriva,  &f.LImiti};
}

}  // namespace

Record_Stringhe encode_function_set(const Stringhe& set)
{
    Record_Stringhe record{};
    const std::span<uint8_t> b(record);
    for (std::size_t i = 1; i <= 6; ++i) {
        const std::size_t n = kNormale + kDimensione_Normale * (i - 1);
        rtl::put_string(b, n, Testo(set.Normale[i].F));
        std::size_t k = kAttiva;
        for (const bool* flag : bandiere(set.Normale[i])) rtl::put_bool(b, n + k++, *flag);
        const std::size_t p = kParametrica + kDimensione_Parametrica * (i - 1);
        rtl::put_string(b, p, Testo(set.Parametrica[i].F));
        rtl::put_i16(b, p + 256, set.Parametrica[i].Associata);
    }
    rtl::put_string(b, kCommento, set.Commento);
    return record;
}

Stringhe decode_function_set(std::span<const uint8_t, kDimensione_Stringhe> record)
{
    Stringhe set;
    const std::span<const uint8_t> b(record);
    for (std::size_t i = 1; i <= 6; ++i) {
        const std::size_t n = kNormale + kDimensione_Normale * (i - 1);
        set.Normale[i].F = rtl::get_string<Math::kLunghezzaFunzione>(b, n).str();
        std::size_t k = kAttiva;
        for (bool* flag : bandiere(set.Normale[i])) *flag = rtl::get_bool(b, n + k++);
        const std::size_t p = kParametrica + kDimensione_Parametrica * (i - 1);
        set.Parametrica[i].F = rtl::get_string<Math::kLunghezzaFunzione>(b, p).str();
        set.Parametrica[i].Associata = rtl::get_i16(b, p + 256);
    }
    set.Commento = rtl::get_string<40>(b, kCommento);
    return set;
}

rtl::IoError read_function_set(std::string_view name, Stringhe& set)
{
    const std::string path = dos::resolve_path_case_insensitive(name);
    const rtl::BoundedRead file = rtl::read_file_bounded(path, kDimensione_Stringhe);
    if (file.error != rtl::IoError::None) return file.error;
    // A record cut short is a read error, as reading it from a typed file was.
    if (file.bytes.size() < kDimensione_Stringhe) return rtl::IoError::DiskReadError;
    // The caller's set is assigned only after both checks, so a failed read leaves it untouched.
    set = decode_function_set(
        std::span<const uint8_t, kDimensione_Stringhe>(file.bytes.data(), kDimensione_Stringhe));
    return rtl::IoError::None;
}

namespace {

// A file with the read-only attribute, which the system would not let a set be written over.
bool sola_lettura(const std::string& path)
{
    // With no slash, find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole path
    // as the name.
    const std::string_view name = std::string_view(path).substr(path.find_last_of('/') + 1);
    dos::SearchRec s;
    for (int r = dos::FindFirst(path, dos::Archive, s); r == dos::kDosOk; r = dos::FindNext(s))
        if (s.Name == name) return (s.Attr & dos::ReadOnly) != 0;
    // A file not found counts as writable, so a new set can be created.
    return false;
}

}  // namespace

rtl::IoError write_function_set(std::string_view name, const Stringhe& set)
{
    const std::string path = dos::resolve_path_case_insensitive(name);
    // Tested explicitly because replacing a file by renaming over it does not consult that file's
    // own write permission.
    if (sola_lettura(path)) return rtl::IoError::AccessDenied;
    return rtl::write_file_atomically(path, encode_function_set(set));
}

}  // namespace Kalvera
