#pragma once
// Field-by-field access to the little-endian layouts of the program's files: records are built
// and read at their offsets, never by copying a struct. A field that does not fit the buffer is
// not written, and reads as zero.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "rtl/real48.h"
#include "rtl/shortstring.h"

namespace rtl {

namespace detail {
inline bool fits(std::size_t size, std::size_t offset, std::size_t length)
{
    return offset <= size && length <= size - offset;
}
}  // namespace detail

inline void put_u8(std::span<uint8_t> b, std::size_t offset, uint8_t v)
{
    if (detail::fits(b.size(), offset, 1)) b[offset] = v;
}
inline void put_bool(std::span<uint8_t> b, std::size_t offset, bool v)
{
    put_u8(b, offset, v ? 1 : 0);
}
inline void put_u16(std::span<uint8_t> b, std::size_t offset, uint16_t v)
{
    if (!detail::fits(b.size(), offset, 2)) return;
    b[offset] = static_cast<uint8_t>(v);
    b[offset + 1] = static_cast<uint8_t>(v >> 8);
}
inline void put_i16(std::span<uint8_t> b, std::size_t offset, int16_t v)
{
    put_u16(b, offset, static_cast<uint16_t>(v));
}
inline void put_u32(std::span<uint8_t> b, std::size_t offset, uint32_t v)
{
    if (!detail::fits(b.size(), offset, 4)) return;
    for (std::size_t i = 0; i < 4; ++i) b[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void put_real48(std::span<uint8_t> b, std::size_t offset, Real v)
{
    if (!detail::fits(b.size(), offset, 6)) return;
    const Real48Bytes bytes = encode_real48(v);
    for (std::size_t i = 0; i < 6; ++i) b[offset + i] = bytes[i];
}
template <std::size_t N>
void put_string(std::span<uint8_t> b, std::size_t offset, const ShortString<N>& s)
{
    if (!detail::fits(b.size(), offset, N + 1)) return;
    const auto bytes = s.serialise();
    for (std::size_t i = 0; i <= N; ++i) b[offset + i] = bytes[i];
}

inline uint8_t get_u8(std::span<const uint8_t> b, std::size_t offset)
{
    return detail::fits(b.size(), offset, 1) ? b[offset] : 0;
}
// Any byte other than 0 reads as true.
inline bool get_bool(std::span<const uint8_t> b, std::size_t offset)
{
    return get_u8(b, offset) != 0;
}
inline uint16_t get_u16(std::span<const uint8_t> b, std::size_t offset)
{
    if (!detail::fits(b.size(), offset, 2)) return 0;
    return static_cast<uint16_t>(b[offset] | (b[offset + 1] << 8));
}
inline int16_t get_i16(std::span<const uint8_t> b, std::size_t offset)
{
    return static_cast<int16_t>(get_u16(b, offset));
}
inline uint32_t get_u32(std::span<const uint8_t> b, std::size_t offset)
{
    if (!detail::fits(b.size(), offset, 4)) return 0;
    uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;) v = (v << 8) | b[offset + i];
    return v;
}
inline Real get_real48(std::span<const uint8_t> b, std::size_t offset)
{
    if (!detail::fits(b.size(), offset, 6)) return 0;
    Real48Bytes bytes{};
    for (std::size_t i = 0; i < 6; ++i) bytes[i] = b[offset + i];
    return decode_real48(bytes);
}
// A string field of capacity N: N + 1 bytes at offset (a field cut short by the buffer gives
// what it holds).
template <std::size_t N>
ShortString<N> get_string(std::span<const uint8_t> b, std::size_t offset)
{
    if (offset >= b.size()) return {};
    return ShortString<N>::deserialise(b.subspan(offset, std::min(N + 1, b.size() - offset)));
}

}  // namespace rtl
