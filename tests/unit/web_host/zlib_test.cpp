// The browser build's zlib of stored blocks, read back by the real zlib.
#include "zlib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace real {
extern "C" {
// Declared by hand, since zlib.h here is the browser build's own. C linkage leaves the namespace
// out of the symbol, so these link to the library's plain names, while real:: keeps them apart in
// this source.
int uncompress(unsigned char* dest, unsigned long* dest_len, const unsigned char* source,
               unsigned long source_len);
unsigned long crc32(unsigned long crc, const unsigned char* data, unsigned int size);
}
}  // namespace real

namespace {

// Deflates data handed over in pieces of `piece` bytes into an output window of `room` bytes, as
// the PNG pages do: each piece until the window has room left, then Z_FINISH until the end.
std::vector<uint8_t> deflate_all(const std::vector<uint8_t>& data, std::size_t piece,
                                 std::size_t room)
{
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, Z_DEFAULT_COMPRESSION), Z_OK);
    std::vector<uint8_t> out, window(room);
    auto run = [&](const uint8_t* in, std::size_t size, int flush) {
        z.next_in = const_cast<Bytef*>(in);
        z.avail_in = uInt(size);
        // The cap turns a deflate that makes no progress into a test failure instead of a hang.
        for (int rounds = 0; rounds < 1000000; ++rounds) {
            // Each round reuses the window from its start, so next_out afterwards marks the end of
            // the new bytes and the insert below copies just those.
            z.next_out = window.data();
            z.avail_out = uInt(window.size());
            const int rc = deflate(&z, flush);
            EXPECT_NE(rc, Z_STREAM_ERROR);
            out.insert(out.end(), window.data(), z.next_out);
            // Before the end, room left in the window means nothing more is waiting; a full window
            // may hide more output, so it goes round again. With Z_FINISH only Z_STREAM_END
            // counts.
            if (flush == Z_FINISH ? rc == Z_STREAM_END : z.avail_out != 0) return;
        }
        ADD_FAILURE() << "the stream never ended";
    };
    // Empty data skips this loop, so its stream comes from the Z_FINISH call alone.
    for (std::size_t at = 0; at < data.size(); at += piece)
        run(data.data() + at, std::min(piece, data.size() - at), Z_NO_FLUSH);
    run(nullptr, 0, Z_FINISH);
    EXPECT_EQ(z.total_in, data.size());
    EXPECT_EQ(z.total_out, out.size());
    EXPECT_EQ(deflateEnd(&z), Z_OK);
    return out;
}

TEST(StoredZlib, StreamsReadBackWholeByTheRealZlib)
{
    std::mt19937 random(7);
    struct Case {
        std::size_t size, piece, room;
    };
    // The sizes sit on, just over and at twice 65535, the most a stored block holds. Rooms of 1, 3
    // and 7 bytes force headers and data to be split between calls, and the last piece is longer
    // than its data.
    for (auto [size, piece, room] : {Case{0, 1, 64},
                                     {1, 1, 1},
                                     {65535, 65535, 65536},
                                     {65536, 4096, 7},
                                     {200001, 641, 65536},
                                     {131070, 200000, 3}}) {
        std::vector<uint8_t> data(size);
        for (uint8_t& b : data) b = uint8_t(random());
        const std::vector<uint8_t> stream = deflate_all(data, piece, room);
        // The spare byte lets a stream that decodes to one byte too many show up in the
        // comparison, and keeps the buffer non-empty for size 0.
        std::vector<uint8_t> back(size + 1);
        unsigned long back_size = back.size();
        ASSERT_EQ(real::uncompress(back.data(), &back_size, stream.data(), stream.size()), 0)
            << size << " bytes";
        back.resize(back_size);
        EXPECT_EQ(back, data) << size << " bytes in pieces of " << piece << ", room " << room;
    }
}

TEST(StoredZlib, IsStoredBlocksOfAtMost65535Bytes)
{
    // Two blocks for 70000 bytes: the stream's header, five bytes before each block, the check.
    const std::vector<uint8_t> zeros(70000, 0);
    const std::vector<uint8_t> stream = deflate_all(zeros, 70000, 65536);
    // 65535 + 4465 = 70000 bytes of data and 16 of framing, 70016 in all.
    EXPECT_EQ(stream.size(), 2 + 5 + 65535 + 5 + 4465 + 4u);
    // A block's first byte carries the final flag in its lowest bit and the type above it, zero
    // for stored. The first block starts at offset 2, the second at 65542.
    EXPECT_EQ(stream[2], 0) << "the first block is not the last";
    EXPECT_EQ(stream[2 + 5 + 65535], 1) << "the second is";
}

TEST(StoredZlib, Crc32IsTheRealOne)
{
    const std::vector<uint8_t> check = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // The standard check value of this CRC for the digits 1 to 9.
    EXPECT_EQ(crc32(0, check.data(), uInt(check.size())), 0xCBF43926u);
    std::vector<uint8_t> data(5000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 131 + 7);
    EXPECT_EQ(crc32(0, data.data(), uInt(data.size())),
              real::crc32(0, data.data(), unsigned(data.size())));
    // Passing an earlier result as the first argument carries the sum on, so two halves must equal
    // one pass.
    const uLong half = crc32(0, data.data(), 2500);
    EXPECT_EQ(crc32(half, data.data() + 2500, 2500), crc32(0, data.data(), 5000))
        << "continued from a first part";
}

TEST(StoredZlib, RefusesAStreamNotStartedOrInputAfterTheEnd)
{
    z_stream none{};
    EXPECT_EQ(deflate(&none, Z_FINISH), Z_STREAM_ERROR);
    EXPECT_EQ(deflateEnd(&none), Z_STREAM_ERROR);
    z_stream z{};
    deflateInit(&z, 9);
    std::vector<uint8_t> window(64);
    z.next_out = window.data();
    z.avail_out = uInt(window.size());
    // An empty stream is far shorter than 64 bytes, so one call ends it and the refusal below
    // cannot come from a full window.
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    uint8_t late = 1;
    z.next_in = &late;
    z.avail_in = 1;
    EXPECT_EQ(deflate(&z, Z_NO_FLUSH), Z_STREAM_ERROR);
    deflateEnd(&z);
}

}  // namespace
