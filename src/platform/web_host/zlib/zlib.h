#pragma once
// The browser build has no zlib: these are the calls the program makes of it (the PNG pages of a
// print to a file), answered with a zlib stream of deflate's stored blocks. The stream is valid
// and reads back whole; it is just not compressed. Only the browser build sees this header.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using Bytef = unsigned char;
using uInt = unsigned int;
using uLong = unsigned long;

inline constexpr int Z_OK = 0;
inline constexpr int Z_STREAM_END = 1;
inline constexpr int Z_STREAM_ERROR = -2;
inline constexpr int Z_NO_FLUSH = 0;
inline constexpr int Z_FINISH = 4;
inline constexpr int Z_DEFAULT_COMPRESSION = -1;

// A stream's own state, from deflateInit to deflateEnd.
struct Stored {
    std::vector<Bytef> block;    // input not yet in a block
    std::vector<Bytef> pending;  // output not yet handed over
    std::size_t sent = 0;        // of pending
    uint32_t adler = 1;          // of all the input
    bool finished = false;
};

struct z_stream {
    Bytef* next_in = nullptr;
    uInt avail_in = 0;
    uLong total_in = 0;
    Bytef* next_out = nullptr;
    uInt avail_out = 0;
    uLong total_out = 0;
    const char* msg = nullptr;
    std::unique_ptr<Stored> state;
};

// Starts a stream (any level: the blocks are stored).
int deflateInit(z_stream* stream, int level);
// Takes all of the input and gives what output there is room for; Z_FINISH ends the stream,
// answering Z_STREAM_END once the last of it is out.
int deflate(z_stream* stream, int flush);
int deflateEnd(z_stream* stream);
// The CRC-32 of PNG chunks and zip files, continued from crc.
uLong crc32(uLong crc, const Bytef* data, uInt size);
