#pragma once
// The memory watch Bingo_Bongo_Memoria, a periodic window function ("checking"): it warns once
// each time the largest free block falls below 80000 bytes after having been above 120000.
#include <cstdint>
#include <string_view>

namespace Scelta {

inline constexpr uint32_t kMemoriaAbbondante = 120000, kMemoriaScarsa = 80000;

struct Memoria {
    // The level last remembered; at start-up high enough for the first fall to warn.
    uint32_t Livello = 600000000;
};

inline Memoria mem;  // reset in tests with `mem = {};`

void Bingo_Bongo_Memoria(std::string_view command);

}  // namespace Scelta
