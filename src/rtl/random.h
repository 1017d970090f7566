#pragma once
// The run-time's pseudo-random generator: a 32-bit linear congruential sequence whose seed can
// be set, taken from the clock, or taken from a source the script host supplies.
#include <cstdint>
#include <functional>

namespace rtl {

struct RandomState {
    uint32_t RandSeed = 0;
    // Where Randomize takes its seed; empty means the system clock.
    std::function<uint32_t()> randomize_source{};
};

inline RandomState rnd;

// An integer 0 <= r < n; 0 when n is 0.
uint32_t Random(uint32_t n);
// A real 0 <= r < 1.
double Random();
// Seeds from randomize_source, or from the clock when none is set.
void Randomize();
// A fixed seed, for reproducible runs.
void SetRandSeed(uint32_t seed);

}  // namespace rtl
