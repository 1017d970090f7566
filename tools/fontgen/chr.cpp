/*
 * Turns a font held in memory into the bytes of a stroked-font file, or into an error that says
 * what does not fit. The characters are checked and encoded first, into one stroke buffer with the
 * start of each noted. Only then is the front part laid out, because its header stores the size of
 * that data. Header, tables and strokes end up in one vector, in file order.
 */
#include "chr.h"

namespace fontgen {
namespace {

// The stroke offset and data size stored in the file count from the end of this block, hence the
// subtractions of it below.
constexpr size_t kHeaderBlock = 128;
constexpr size_t kOffsetTable = 144;

// Stores the low byte first and drops what lies above 16 bits; both bytes must already exist in
// the vector.
void put_word(std::vector<uint8_t>& out, size_t at, unsigned value)
{
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

bool fits(int v)
{
    return v >= kMinCoordinate && v <= kMaxCoordinate;
}

// Masking keeps the low seven bits of the two's complement, so -3 becomes 0x7D, and 0xFD with bit
// 7 set. A value outside the range would wrap unnoticed, so write_chr checks every point before
// encoding. The x byte has bit 7 set in moves and draws alike, which keeps them distinct from the
// end marker.
void put_stroke(std::vector<uint8_t>& data, bool draw, Point p)
{
    data.push_back(static_cast<uint8_t>(0x80 | (p.x & 0x7F)));
    data.push_back(static_cast<uint8_t>((draw ? 0x80 : 0) | (p.y & 0x7F)));
}

// The stroke bytes of one character, the end marker included.
std::vector<uint8_t> encode(const CharStrokes& c)
{
    std::vector<uint8_t> data;
    for (const Stroke& s : c.strokes) {
        if (s.empty()) continue;
        put_stroke(data, false, s.front());
        // A dot is a draw to the point the pen already stands on; a move alone would leave no
        // mark.
        if (s.size() == 1) put_stroke(data, true, s.front());
        for (size_t i = 1; i < s.size(); ++i) put_stroke(data, true, s[i]);
    }
    data.push_back(0);
    data.push_back(0);
    return data;
}

}  // namespace

Outcome<std::vector<uint8_t>> write_chr(const ChrFont& font)
{
    using Result = Outcome<std::vector<uint8_t>>;
    const size_t n = font.chars.size();
    // The negative test comes first because the sum is unsigned. Code 32 with 224 characters gives
    // exactly 256 and passes.
    if (n == 0 || font.first_char < 0 || font.first_char + n > 256)
        return Result::fail(font.name + ": characters outside 0..255");
    if (font.name.size() != 4) return Result::fail(font.name + ": the name takes four letters");
    for (int v : {font.top_of_capital, font.bottom_descender})
        if (!fits(v)) return Result::fail(font.name + ": heights outside the 7-bit range");

    std::vector<uint8_t> strokes;
    std::vector<unsigned> offsets;
    for (size_t i = 0; i < n; ++i) {
        const CharStrokes& c = font.chars[i];
        const std::string which = font.name + " character " + std::to_string(font.first_char + i);
        if (c.width < 0 || c.width > 255) return Result::fail(which + ": width beyond a byte");
        for (const Stroke& s : c.strokes)
            for (Point p : s)
                if (!fits(p.x) || !fits(p.y))
                    return Result::fail(which + ": coordinate outside -64..63");
        // Taken before the append, so it is where this character starts within the stroke data.
        offsets.push_back(static_cast<unsigned>(strokes.size()));
        const std::vector<uint8_t> bytes = encode(c);
        strokes.insert(strokes.end(), bytes.begin(), bytes.end());
    }
    if (strokes.size() > 0xFFFF) return Result::fail(font.name + ": stroke data beyond 64K");

    // Each character takes a two-byte offset and a one-byte width: 224 characters put the strokes
    // at 144 + 672 = 816.
    const size_t strokes_at = kOffsetTable + 3 * n;
    std::vector<uint8_t> out(strokes_at, 0);
    // The header block: readable text ended by ^Z, then the block size, name and data size.
    std::string text = "PK\b\b" + font.description + "\r\n";
    // The fields after the text need 11 bytes, so with the cap they end by byte 111, inside the
    // 128-byte block.
    if (text.size() > 100) text.resize(100);
    std::copy(text.begin(), text.end(), out.begin());
    size_t at = text.size();
    out[at++] = 0x1A;
    put_word(out, at, kHeaderBlock);
    at += 2;
    std::copy(font.name.begin(), font.name.end(), out.begin() + at);
    at += 4;
    put_word(out, at, static_cast<unsigned>(strokes_at - kHeaderBlock + strokes.size()));
    at += 2;
    out[at++] = 1;  // format version 1.0
    out[at++] = 0;

    out[kHeaderBlock] = '+';
    put_word(out, 129, static_cast<unsigned>(n));
    out[132] = static_cast<uint8_t>(font.first_char);
    put_word(out, 133, static_cast<unsigned>(strokes_at - kHeaderBlock));
    out[136] = static_cast<uint8_t>(font.top_of_capital);
    out[137] = 0;  // baseline
    // The cast keeps a negative height as two's complement: -7 is stored as 0xF9.
    out[138] = static_cast<uint8_t>(font.bottom_descender);
    for (size_t i = 0; i < n; ++i) {
        put_word(out, kOffsetTable + 2 * i, offsets[i]);
        out[kOffsetTable + 2 * n + i] = static_cast<uint8_t>(font.chars[i].width);
    }
    out.insert(out.end(), strokes.begin(), strokes.end());
    return Result::ok(std::move(out));
}

}  // namespace fontgen
