#include "rtl/random.h"

#include <chrono>

namespace rtl {

namespace {

uint32_t next()
{
    rnd.RandSeed = rnd.RandSeed * 134775813u + 1u;
    return rnd.RandSeed;
}

uint32_t clock_seed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32);
}

}  // namespace

uint32_t Random(uint32_t n)
{
    // The upper half of seed x n keeps the sequence's better high bits.
    return static_cast<uint32_t>((uint64_t{next()} * n) >> 32);
}

double Random()
{
    return next() / 4294967296.0;
}

void Randomize()
{
    rnd.RandSeed = rnd.randomize_source ? rnd.randomize_source() : clock_seed();
}

void SetRandSeed(uint32_t seed)
{
    rnd.RandSeed = seed;
}

}  // namespace rtl
