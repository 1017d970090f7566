#pragma once
// The function-set file "Math_01.Mth" ... "Math_20.Mth" (record Stringhe): the six functions with
// their flags, the six X texts with their pairing, and the set's comment, in one record of 3173
// bytes written and read field by field.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "plot/state.h"
#include "rtl/record_file.h"
#include "rtl/shortstring.h"

namespace Kalvera {

inline constexpr std::size_t kDimensione_Stringhe = 3173;

struct Stringhe {
    // Entries 1..6, as in the function table; entry 0 is not stored.
    std::array<Math::Stringa_Funzione, 7> Normale{};
    std::array<Math::Stringa_Funzione_para, 7> Parametrica{};
    rtl::ShortString<40> Commento;
};

using Record_Stringhe = std::array<uint8_t, kDimensione_Stringhe>;

// The record as laid out on the disk: texts cut to 255 characters and padded with zeros,
// booleans 0 or 1.
Record_Stringhe encode_function_set(const Stringhe& set);
// A record as found on the disk: lengths beyond their field are cut to it, any flag byte other
// than 0 is true, an Associata is kept as it stands.
Stringhe decode_function_set(std::span<const uint8_t, kDimensione_Stringhe> record);

// Reads the first record of the file that name opens without regard to case (a longer file
// gives its first 3173 bytes). A missing, short or unreadable file, or a directory, FIFO or device
// in its place, fails and leaves set as it was.
rtl::IoError read_function_set(std::string_view name, Stringhe& set);
// Replaces the file that name opens without regard to case (or creates name) as a whole: a
// failure leaves the old file as it was and no temporary file behind. A read-only file is not
// replaced (AccessDenied).
rtl::IoError write_function_set(std::string_view name, const Stringhe& set);

}  // namespace Kalvera
