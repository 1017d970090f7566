#pragma once
// The 6-byte real of the original run-time: the form reals take in files, and the range that the
// decimal conversion accepts. Arithmetic is done in double everywhere else.
#include <array>
#include <cstdint>

namespace rtl {

using Real = double;
using Real48Bytes = std::array<uint8_t, 6>;

// Smallest and largest magnitudes the 6-byte real holds: 2^-128 and (2 - 2^-39) * 2^126.
inline constexpr Real kReal48Min = 0x1p-128;
inline constexpr Real kReal48Max = (2.0 - 0x1p-39) * 0x1p126;

// Exact: every 6-byte real is a double.
Real decode_real48(const Real48Bytes& bytes);
// Rounds to nearest (ties to even); below the smallest magnitude gives 0, above the largest
// clamps to it with the sign kept. NaN encodes as 0.
Real48Bytes encode_real48(Real value);
// The value a 6-byte real store would keep (encode then decode).
Real to_real48(Real value);

}  // namespace rtl
