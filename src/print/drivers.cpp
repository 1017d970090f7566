// The printer languages: ESC/P bit images for the 9-pin and 24-pin printers, PCL raster rows.
#include <algorithm>
#include <string>
#include <vector>

#include "print/drivers.h"

namespace GPrint {

namespace {

constexpr uint8_t ESC = 27;

}  // namespace

bool TBasePrinter::send(std::span<const uint8_t> bytes)
{
    // A partly delivered run counts as a failure.
    return OutPutter->OutputSeq(bytes) == bytes.size();
}

bool TBasePrinter::send(std::string_view bytes)
{
    return send(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void TBasePrinter::Reset()
{
    // Both bytes go even when the first fails.
    OutPutter->OutputByte(ESC);
    OutPutter->OutputByte('@');
}

void TBasePrinter::FormFeed()
{
    // ASCII form feed, used by the dot-matrix and PCL drivers alike.
    OutPutter->OutputByte(12);
}

// Dot-matrix printers.

TPinPrinter::TPinPrinter(TBaseOutPutter& channel, uint16_t buffer_size, const TPinPrinterData& data,
                         bool cr_only, UpdatingFunction progress)
    : TBitmapPrinter(channel, buffer_size, std::move(progress)), PrinterData(data), CrOnly(cr_only)
{
}

void TPinPrinter::InitPrinting()
{
    // The result is dropped here; TDrawer::DoPrinting looks at the channel's LastError afterwards.
    send(PrinterData.InitAllCode.view());
}

void TPinPrinter::DonePrinting()
{
    send(PrinterData.DoneAllCode.view());
}

void TPinPrinter::LineFeed()
{
    OutPutter->OutputByte(13);
    // With CrOnly the paper advance is left to the printer.
    if (!CrOnly) OutPutter->OutputByte(10);
}

int16_t TPinPrinter::send_passes(int pins, Real start, Real span)
{
    // The pass's column count goes into the last two bytes of its command, low byte first.
    const uint32_t columns = XSize8 * 8;
    // A width of 318 bytes is 2544 columns, 0x09F0, so the command ends in F0 09. Each band
    // overwrites the same two bytes, so storing the command back does not make it grow.
    std::string code = PrinterData.InitLineCode.str();
    if (code.size() >= 2) {
        code[code.size() - 2] = char(columns & 0xFF);
        code[code.size() - 1] = char((columns >> 8) & 0xFF);
    }
    PrinterData.InitLineCode = code;

    // Only whole passes are sent, so SliceHeight has to be a multiple of pins: 50 rows with 24
    // pins would give 2 passes and send 48 rows.
    const int passes = SliceHeight / pins;
    if (passes == 0) return 0;
    const int groups = pins / 8;
    std::vector<uint8_t> data(std::size_t(columns) * std::size_t(groups));
    for (int i = 1; i <= passes; ++i) {
        const std::size_t first_row = std::size_t(i - 1) * std::size_t(pins);
        // Every dot column gives pins / 8 bytes, the pass's top row in bit 7 of the first.
        for (uint32_t j = 0; j < XSize8; ++j) {
            for (int g = 0; g < groups; ++g) {
                // Turns an 8 by 8 block of dots from rows into columns. Bit k of a band byte is
                // column j * 8 + k, and row r goes to bit 7 - r. With 24 pins, j = 2, k = 3 and g
                // = 1 fill byte 19 * 3 + 1 = 58.
                uint8_t rows[8];
                for (int r = 0; r < 8; ++r)
                    rows[r] = Buf[(first_row + std::size_t(8 * g + r)) * XSize8 + j];
                for (int k = 0; k < 8; ++k) {
                    uint8_t b = 0;
                    for (int r = 0; r < 8; ++r) b |= uint8_t(((rows[r] >> k) & 1) << (7 - r));
                    data[(std::size_t(j) * 8 + std::size_t(k)) * std::size_t(groups) +
                         std::size_t(g)] = b;
                }
            }
        }
        if (!send(PrinterData.InitLineCode.view()) || !send(data)) return -1;
        LineFeed();
        // For a band with start 0.5 and span 0.1, the first of two passes reports 55 percent. A
        // stop request takes precedence over an output error from LineFeed, which is picked up
        // just below.
        if (progress_says_stop((start + Real(i) / passes * span) * 100)) return 1;
        if (OutPutter->LastError != 0) return -1;
    }
    return 0;
}

// PCL.

std::string_view pcl_resolution_text(int16_t code)
{
    // L300 has no case of its own and shares the default with unknown codes.
    switch (code) {
        case L75:
            return "75";
        case L100:
            return "100";
        case L150:
            return "150";
        case L200:
            return "200";
        default:
            return "300";
    }
}

TPCLPrinter::TPCLPrinter(TBaseOutPutter& channel, uint16_t buffer_size, int16_t resolution,
                         UpdatingFunction progress)
    : TBitmapPrinter(channel, buffer_size, std::move(progress)),
      Res(std::clamp<int16_t>(resolution, L75, L300))
{
}

int16_t TPCLPrinter::GetResX() const
{
    static constexpr int16_t kDots[] = {75, 100, 150, 200, 300};
    // The constructor's clamp keeps Res within 1..5 and the index within 0..4; code that sets the
    // public Res must keep that range.
    return kDots[Res - L75];
}

void TPCLPrinter::Reset()
{
    // The E follows only if the escape went out, otherwise the printer would take it as text.
    if (OutPutter->OutputByte(ESC)) OutPutter->OutputByte('E');
}

void TPCLPrinter::InitPrinting()
{
    // The band buffer keeps the leftmost dot in bit 0; PCL wants it in bit 7.
    for (int v = 0; v < 256; ++v) {
        // Mirrors the byte, so 0x03 becomes 0xC0. The table is all zeros until this runs, and
        // OutPutBuf would then send blank rows.
        uint8_t r = 0;
        for (int b = 0; b < 8; ++b) r |= uint8_t(((v >> b) & 1) << (7 - b));
        XLatTable[std::size_t(v)] = r;
    }
    const std::string esc(1, char(ESC));
    // Sets the raster resolution, moves the cursor to the origin and starts raster graphics there.
    send(esc + "*t" + std::string(pcl_resolution_text(Res)) + "R" + esc + "*p0X" + esc + "*p0Y" +
         esc + "*r1A");
}

int16_t TPCLPrinter::OutPutBuf(Real start, Real span)
{
    // The header announces how many data bytes follow, for instance 318, so exactly XSize8 bytes
    // must come after it.
    const std::string header = std::string(1, char(ESC)) + "*b" + std::to_string(XSize8) + "W";
    for (uint32_t i = 0; i < SliceHeight; ++i) {
        if (!send(header)) return -1;
        uint8_t* row = Buf.data() + std::size_t(i) * XSize8;
        // The row is mirrored inside the band buffer itself, so a band can be sent only once; a
        // second pass would turn the bits back.
        for (uint32_t j = 0; j < XSize8; ++j) row[j] = XLatTable[row[j]];
        if (!send(std::span<const uint8_t>(row, XSize8))) return -1;
        if (progress_says_stop((start + Real(i) / SliceHeight * span) * 100)) return 1;
    }
    return 0;
}

void TPCLPrinter::DonePrinting()
{
    // Ends raster graphics, before DoPrinting sends the form feed.
    send(std::string(1, char(ESC)) + "*rB");
}

}  // namespace GPrint
