/*
 * Builds a zlib stream whose blocks are left uncompressed. deflate adds its input to the checksum
 * and to a block buffer in the stream's Stored state, cuts full blocks into pending output, and
 * copies out as much as the caller has room for. deflateInit must come first, as it creates that
 * state; deflateEnd frees it. crc32 stands apart and shares nothing with a stream.
 */
#include "zlib.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::size_t kBlockBytes = 65535;  // the most a stored block holds

// Continues the running checksum: a sums the bytes, b sums the successive values of a. From the
// starting value 1, the byte 0x61 makes both 98, so adler becomes 0x00620062.
void adler32(uint32_t& adler, const Bytef* data, std::size_t size)
{
    constexpr uint32_t kBase = 65521;
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % kBase;
        b = (b + a) % kBase;
    }
    adler = b << 16 | a;
}

// A stored block of the first n bytes of the block buffer: its header (the last block's marked),
// the length and its complement, little-endian, then the bytes.
void store(Stored& s, std::size_t n, bool last)
{
    // Stored blocks have type 0, so only the last-block bit can be set. For n = 5 the bytes 05 00
    // FA FF follow; n must fit 16 bits.
    s.pending.push_back(last ? 1 : 0);
    for (const uint16_t v : {uint16_t(n), uint16_t(~n)}) {
        s.pending.push_back(uint8_t(v));
        s.pending.push_back(uint8_t(v >> 8));
    }
    s.pending.insert(s.pending.end(), s.block.begin(), s.block.begin() + std::ptrdiff_t(n));
    s.block.erase(s.block.begin(), s.block.begin() + std::ptrdiff_t(n));
}

// A small output buffer leaves the rest for the next call, which resumes at sent.
void hand_over(z_stream& z)
{
    Stored& s = *z.state;
    const std::size_t n = std::min<std::size_t>(z.avail_out, s.pending.size() - s.sent);
    std::copy_n(s.pending.begin() + std::ptrdiff_t(s.sent), n, z.next_out);
    z.next_out += n;
    z.avail_out -= uInt(n);
    z.total_out += n;
    s.sent += n;
    if (s.sent == s.pending.size()) {
        s.pending.clear();
        s.sent = 0;
    }
}

}  // namespace

int deflateInit(z_stream* z, int)
{
    if (!z) return Z_STREAM_ERROR;
    z->state = std::make_unique<Stored>();
    z->total_in = z->total_out = 0;
    // The stream's header: deflate with a 32 KB window, no dictionary, its check bits.
    z->state->pending = {0x78, 0x01};
    return Z_OK;
}

int deflate(z_stream* z, int flush)
{
    if (!z || !z->state || (z->avail_in > 0 && !z->next_in)) return Z_STREAM_ERROR;
    Stored& s = *z->state;
    if (z->avail_in > 0) {
        if (s.finished) return Z_STREAM_ERROR;
        adler32(s.adler, z->next_in, z->avail_in);
        s.block.insert(s.block.end(), z->next_in, z->next_in + z->avail_in);
        z->total_in += z->avail_in;
        z->next_in += z->avail_in;
        z->avail_in = 0;
    }
    while (s.block.size() >= kBlockBytes) store(s, kBlockBytes, false);
    // The last block may be empty: exactly 65535 bytes give a full block not marked last, then an
    // empty one that is. The finished flag keeps repeated Z_FINISH calls, made to drain the
    // output, from ending the stream twice.
    if (flush == Z_FINISH && !s.finished) {
        store(s, s.block.size(), true);
        for (int shift = 24; shift >= 0; shift -= 8) s.pending.push_back(uint8_t(s.adler >> shift));
        s.finished = true;
    }
    if (z->next_out) hand_over(*z);
    return s.finished && s.pending.empty() ? Z_STREAM_END : Z_OK;
}

int deflateEnd(z_stream* z)
{
    if (!z || !z->state) return Z_STREAM_ERROR;
    z->state.reset();
    return Z_OK;
}

uLong crc32(uLong crc, const Bytef* data, uInt size)
{
    static const std::array<uint32_t, 256> kTable = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The inversion here undoes the one on return, so a result can be passed back in as crc to go
    // on.
    uint32_t c = uint32_t(crc) ^ 0xFFFFFFFFu;
    for (uInt i = 0; i < size; ++i) c = kTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}
