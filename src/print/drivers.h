#pragma once
// GPrint's printer drivers. A page is rendered in horizontal bands as tall as the band buffer
// allows: the whole display list is replayed into a one-bit-per-dot band bitmap for every band,
// and each finished band goes to the printer in its own language through an output channel.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "print/channels.h"
#include "print/memory_block.h"
#include "print/pin_data.h"
#include "rtl/real48.h"

namespace GPrint {

using Real = rtl::Real;

// Errors of the drawer and of Draw.
inline constexpr int16_t GP_NoMem = -1;
inline constexpr int16_t GP_BufOverFlow = -2;
inline constexpr int16_t GP_InPoly = -3;
inline constexpr int16_t GP_NotInPoly = -4;
inline constexpr int16_t GP_FontNotSet = -5;
inline constexpr int16_t GP_CharNotInFont = -6;
inline constexpr int16_t GP_Stopped = -7;
inline constexpr int16_t GP_OutPut = -10;

// Resolution codes of the PCL driver.
inline constexpr int16_t L75 = 1, L100 = 2, L150 = 3, L200 = 4, L300 = 5;

// Takes the percentage of the page sent so far; true asks to stop printing.
using UpdatingFunction = std::function<bool(Real percent)>;

class TBasePrinter {
public:
    TBasePrinter(TBaseOutPutter& channel, uint16_t buffer_size, UpdatingFunction progress)
        : OutPutter(&channel), BufSize(buffer_size), UpdF(std::move(progress))
    {
    }
    virtual ~TBasePrinter() = default;
    TBasePrinter(const TBasePrinter&) = delete;
    TBasePrinter& operator=(const TBasePrinter&) = delete;

    virtual int16_t GetResX() const = 0;
    virtual int16_t GetResY() const = 0;
    // The page height must be a multiple of it, and its width of GetXDiv.
    virtual int16_t GetYDiv() const { return 1; }
    virtual int16_t GetXDiv() const { return 8; }
    virtual void Reset();
    virtual void InitPrinting() = 0;
    virtual void FormFeed();
    // Renders the display list on a page of width x height dots (the paper as it goes through
    // the printer) and sends it: 0, GP_NoMem, GP_Stopped or GP_OutPut. The landscape flag only
    // turns the aspect correction of arcs.
    virtual int16_t Draw(std::span<const uint8_t> list, int32_t width, int32_t height,
                         bool landscape) = 0;
    virtual void DonePrinting() = 0;
    // Sends the band in the buffer: 0 sent, 1 stopped by the progress function, -1 output
    // failure. start and span are the band's first row and its rows, each divided by Height.
    virtual int16_t OutPutBuf(Real start, Real span) = 0;

    TBaseOutPutter* OutPutter;  // not owned
    MemoryBlock Buf;            // the band buffer, only while Draw runs
    uint16_t BufSize;
    UpdatingFunction UpdF;

protected:
    // Sends a run; true when all of it was delivered.
    bool send(std::span<const uint8_t> bytes);
    bool send(std::string_view bytes);
    bool progress_says_stop(Real percent) { return UpdF && UpdF(percent); }
};

// The band rasteriser.
class TBitmapPrinter : public TBasePrinter {
public:
    using TBasePrinter::TBasePrinter;

    int16_t Draw(std::span<const uint8_t> list, int32_t width, int32_t height,
                 bool landscape) override;

    // The leftmost and rightmost dot of one band row of a polygon.
    struct TFillerData {
        int32_t XF1 = 0, XF2 = 0;
    };

    uint16_t SliceHeight = 0;  // rows per band
    int32_t Height = 0;        // page height in dots
    uint32_t XSize8 = 0;       // bytes per band row
    uint16_t LineStyle = 0xFFFF;
    MemoryBlockOf<TFillerData> FillerData;
    int32_t ClipX1 = 0, ClipY1 = 0, ClipX2 = 0, ClipY2 = 0;

    // The dot at (x, page row y) of the band in the buffer.
    bool dot(int32_t x, int32_t y) const;

protected:
    int32_t band_top() const { return band_top_; }

private:
    void replay(std::span<const uint8_t> list);
    void set_dot(int32_t x, int32_t y, bool ink = true);
    bool inside(int32_t x, int32_t y) const
    {
        return x >= ClipX1 && x <= ClipX2 && y >= ClipY1 && y <= ClipY2;
    }
    // Calls plot(x, y, pattern bit) for every dot of the segment, in the rasteriser's stepping.
    template <class Plot>
    void walk_segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Plot&& plot);
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void polyline(std::span<const uint8_t> vertices, int32_t n, bool closed);
    void fill(std::span<const uint8_t> vertices, int32_t n, bool ink);
    void arc(int32_t cx, int32_t cy, int32_t start, int32_t end, int32_t radius);
    void clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    int32_t width_ = 0;
    int32_t band_top_ = 0, band_bottom_ = 0;
    bool landscape_ = false;
};

// Dot-matrix printers driven by a pin data record.
class TPinPrinter : public TBitmapPrinter {
public:
    TPinPrinter(TBaseOutPutter& channel, uint16_t buffer_size, const TPinPrinterData& data,
                bool cr_only, UpdatingFunction progress);

    int16_t GetResX() const override { return PrinterData.XRes; }
    int16_t GetResY() const override { return PrinterData.YRes; }
    void InitPrinting() override;
    void DonePrinting() override;
    virtual void LineFeed();

    TPinPrinterData PrinterData;
    bool CrOnly = false;

protected:
    // Sends the band as passes of `pins` rows each, `pins` / 8 bytes a dot column.
    int16_t send_passes(int pins, Real start, Real span);
};

class T9PinPrinter final : public TPinPrinter {
public:
    using TPinPrinter::TPinPrinter;
    int16_t GetYDiv() const override { return 8; }
    int16_t OutPutBuf(Real start, Real span) override { return send_passes(8, start, span); }
};

class T24PinPrinter final : public TPinPrinter {
public:
    using TPinPrinter::TPinPrinter;
    int16_t GetYDiv() const override { return 24; }
    int16_t OutPutBuf(Real start, Real span) override { return send_passes(24, start, span); }
};

class TPCLPrinter final : public TBitmapPrinter {
public:
    TPCLPrinter(TBaseOutPutter& channel, uint16_t buffer_size, int16_t resolution,
                UpdatingFunction progress);

    int16_t GetResX() const override;
    int16_t GetResY() const override { return GetResX(); }
    void Reset() override;
    void InitPrinting() override;
    int16_t OutPutBuf(Real start, Real span) override;
    void DonePrinting() override;

    int16_t Res = L300;
    std::array<uint8_t, 256> XLatTable{};
};

// The dots per inch of a PCL resolution code, as the decimal text the printer is sent.
std::string_view pcl_resolution_text(int16_t code);

}  // namespace GPrint
