/*
 * Encodes the bands that Draw renders into one PNG stream. The first OutPutBuf call runs begin,
 * which sends the header chunks and opens the zlib stream; each row then goes through compress,
 * which wraps the deflated bytes in IDAT chunks and sends them. That zlib stream spans all bands,
 * so the bands must arrive from top to bottom, and DonePrinting must follow the last one to flush
 * it and close the picture.
 */
#include "print/png_page.h"

#include <array>
#include <cmath>

namespace GPrint {

namespace {

constexpr std::size_t kChunkBytes = 65536;

void put_be32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

}  // namespace

bool is_png_name(std::string_view name)
{
    if (name.size() < 4) return false;
    const std::string_view end = name.substr(name.size() - 4);
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return end[0] == '.' && lower(end[1]) == 'p' && lower(end[2]) == 'n' && lower(end[3]) == 'g';
}

// The model is read only here, so it may be destroyed as soon as the constructor returns.
TPNGPrinter::TPNGPrinter(TBaseOutPutter& channel, const TBasePrinter& model,
                         UpdatingFunction progress)
    : TBitmapPrinter(channel, model.BufSize, std::move(progress)),
      res_x_(model.GetResX()),
      res_y_(model.GetResY()),
      y_div_(model.GetYDiv()),
      x_div_(model.GetXDiv())
{
}

TPNGPrinter::~TPNGPrinter()
{
    if (started_) deflateEnd(&zlib_);
}

bool TPNGPrinter::chunk(std::string_view type, const uint8_t* data, std::size_t size)
{
    std::vector<uint8_t> bytes;
    // The 12 extra bytes are length, type and CRC, four each.
    bytes.reserve(size + 12);
    put_be32(bytes, uint32_t(size));
    bytes.insert(bytes.end(), type.begin(), type.end());
    if (size > 0) bytes.insert(bytes.end(), data, data + size);
    // The CRC covers the type and the data but not the length in front, hence the start at byte 4.
    uLong crc = crc32(0, bytes.data() + 4, uInt(size + 4));
    put_be32(bytes, uint32_t(crc));
    return send(bytes);
}

bool TPNGPrinter::begin()
{
    static constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!send(kSignature)) return false;
    std::vector<uint8_t> header;
    put_be32(header, XSize8 * 8);
    put_be32(header, uint32_t(Height));
    header.insert(header.end(), {1, 0, 0, 0, 0});  // 1 bit, grey, deflate, no filter, no interlace
    if (!chunk("IHDR", header.data(), header.size())) return false;
    std::vector<uint8_t> density;
    // Dots per inch to dots per metre: 180 / 0.0254 rounds to 7087.
    put_be32(density, uint32_t(std::lround(res_x_ / 0.0254)));
    put_be32(density, uint32_t(std::lround(res_y_ / 0.0254)));
    density.push_back(1);  // per metre
    if (!chunk("pHYs", density.data(), density.size())) return false;
    if (deflateInit(&zlib_, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    started_ = true;
    out_.resize(kChunkBytes);
    row_.resize(std::size_t(XSize8) + 1);
    return true;
}

bool TPNGPrinter::compress(const uint8_t* data, std::size_t size, int flush)
{
    zlib_.next_in = const_cast<Bytef*>(data);
    zlib_.avail_in = uInt(size);
    for (;;) {
        zlib_.next_out = out_.data();
        zlib_.avail_out = uInt(out_.size());
        const int rc = deflate(&zlib_, flush);
        if (rc == Z_STREAM_ERROR) return false;
        const std::size_t produced = out_.size() - zlib_.avail_out;
        if (produced > 0 && !chunk("IDAT", out_.data(), produced)) return false;
        // A full output buffer means more may be waiting, so the loop goes round again; when
        // finishing, only Z_STREAM_END shows that everything is out.
        if (flush == Z_FINISH ? rc == Z_STREAM_END : zlib_.avail_out != 0) return true;
    }
}

int16_t TPNGPrinter::OutPutBuf(Real start, Real span)
{
    if (!started_ && !begin()) return -1;
    // The last band may be shorter than SliceHeight; rows past the page are left out, to match the
    // height in IHDR.
    for (uint32_t r = 0; r < SliceHeight && band_top() + int32_t(r) < Height; ++r) {
        // Filter type 0, then the row with the leftmost dot in bit 7 and ink as black (0).
        row_[0] = 0;
        const uint8_t* band_row = Buf.data() + std::size_t(r) * XSize8;
        for (uint32_t j = 0; j < XSize8; ++j) {
            const uint8_t v = band_row[j];
            uint8_t reversed = 0;
            // Bands keep the leftmost dot in bit 0: 0x01 turns into 0x80 and is then inverted to
            // 0x7F, one black pixel and seven white.
            for (int b = 0; b < 8; ++b) reversed |= uint8_t(((v >> b) & 1) << (7 - b));
            row_[j + 1] = uint8_t(~reversed);
        }
        if (!compress(row_.data(), row_.size(), Z_NO_FLUSH)) return -1;
        ++rows_written_;
    }
    if (progress_says_stop((start + span) * 100)) return 1;
    return OutPutter->LastError != 0 ? -1 : 0;
}

void TPNGPrinter::DonePrinting()
{
    if (!started_) return;
    if (!compress(nullptr, 0, Z_FINISH)) return;
    chunk("IEND", nullptr, 0);
}

}  // namespace GPrint
