/*
 * Packs a Real into six bytes and back: the exponent in byte 0, 39 fraction bits in bytes 1 to 5
 * from the lowest up, and the sign in the top bit of byte 5. Encoding and decoding share the
 * constants below, so a change to one affects both.
 */
#include "rtl/real48.h"

#include <cmath>

namespace rtl {

namespace {

// For 1.0 frexp gives exponent 1, so the stored exponent is 1 - 1 + 129 = 129, with a zero
// fraction.
constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kFractionMask = (uint64_t{1} << kFractionBits) - 1;

Real48Bytes pack(bool negative, int biased_exponent, uint64_t fraction)
{
    Real48Bytes bytes{};
    bytes[0] = static_cast<uint8_t>(biased_exponent);
    for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<uint8_t>(fraction >> (8 * (i - 1)));
    if (negative) bytes[5] |= 0x80;
    return bytes;
}

}  // namespace

Real decode_real48(const Real48Bytes& bytes)
{
    // Exponent byte 0 means zero, whatever the other bytes hold.
    if (bytes[0] == 0) return 0;
    uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
    const bool negative = (fraction >> kFractionBits) & 1;
    fraction &= kFractionMask;
    const Real magnitude = std::ldexp(static_cast<Real>((uint64_t{1} << kFractionBits) | fraction),
                                      bytes[0] - kBias - kFractionBits);
    return negative ? -magnitude : magnitude;
}

Real48Bytes encode_real48(Real value)
{
    if (std::isnan(value)) return Real48Bytes{};
    const bool negative = std::signbit(value);
    const Real magnitude = std::fabs(value);
    if (magnitude < kReal48Min) return Real48Bytes{};
    // Too large a magnitude, infinity included, becomes the largest one with its sign kept.
    if (magnitude >= kReal48Max) return pack(negative, 255, kFractionMask);

    int exponent = 0;
    const Real mantissa = std::frexp(magnitude, &exponent);  // in [0.5, 1)
    // 40 significant bits including the hidden one; the scaled value is exact in a double,
    // so nearbyint rounds it to nearest with ties to even.
    uint64_t significand = static_cast<uint64_t>(std::nearbyint(std::ldexp(mantissa, 40)));
    // Rounding up can reach 2^40, one bit too wide; halving it and raising the exponent keeps the
    // value.
    if (significand >> 40) {
        significand >>= 1;
        ++exponent;
    }
    const int biased = exponent - 1 + kBias;
    if (biased > 255) return pack(negative, 255, kFractionMask);
    return pack(negative, biased, significand & kFractionMask);
}

Real to_real48(Real value)
{
    return decode_real48(encode_real48(value));
}

}  // namespace rtl
