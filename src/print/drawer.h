#pragma once
// TDrawer: the page as the graph printing routines draw it. Every drawing call, in page dots
// (origin top left, y down), becomes a compact record of the display list; nothing is rasterised
// until DoPrinting hands the list to the printer driver.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/fonts/fonts.h"
#include "print/drivers.h"
#include "print/memory_block.h"

namespace GPrint {

inline constexpr int16_t AlignLeft = 0, AlignCenter = 1, AlignRight = 2;
inline constexpr int16_t AlignTop = 0, AlignBottom = 2;
inline constexpr int16_t TextHoriz = 0, TextVert = 1;

// A stroked font read in place from its file image; nil means none.
using PFontData = const fonts::StrokedFont*;

class TDrawer {
public:
    // The display list of `size` bytes (LastError GP_NoMem when it cannot be had) and a page of
    // width x height inches at the driver's resolution; landscape turns the caller's page a
    // quarter turn on the paper.
    TDrawer(TBasePrinter& printer, uint16_t size, Real width, Real height, bool landscape);
    TDrawer(const TDrawer&) = delete;
    TDrawer& operator=(const TDrawer&) = delete;

    // Coordinates are taken whole and limited to 16 bits only when they are recorded, after
    // the landscape turn.
    void SetLineStyle(int16_t style, uint16_t pattern);
    void DrawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    void DrawRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    void StartPoly();
    void StartPolyFilled(bool ink);
    void StartPolyContourned();
    void PolyVertex(int64_t x, int64_t y);
    void EndPoly();
    void DrawArc(int64_t cx, int64_t cy, int16_t start, int16_t end, int64_t radius);
    void SetClipPort(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

    void SetFont(PFontData font) { Font = font; }
    void SetTextStyle(int16_t direction, Real scale);
    void SetUserCharSize(Real scale_x, Real scale_y);
    void SetTextJustify(int16_t horizontal, int16_t vertical);
    int32_t TextWidth(std::string_view text);
    int32_t TextHeight();
    void OutTextXY(int64_t x, int64_t y, std::string_view text);
    // The dots per inch across and down the caller's page.
    void GetAspectRatio(int16_t& x, int16_t& y) const;

    // Renders and sends the page; true when it went out whole.
    bool DoPrinting();

    // The records so far.
    std::span<const uint8_t> list() const { return {DataBuffer.data(), DataCounter}; }

    int16_t LastError = 0;  // the most recent error; never cleared
    int32_t XWidth = 0;     // the page as the caller sees it, in dots
    int32_t YHeight = 0;
    TBasePrinter* Printer;  // not owned
    MemoryBlock DataBuffer;
    uint16_t DataCounter = 0;
    uint16_t DataSize = 0;
    int16_t PolyCount = 0;
    bool InPoly = false;
    bool LandScape = false;
    PFontData Font = nullptr;
    Real CScaleX = 1, CScaleY = 1;
    int16_t HorizAlign = AlignLeft;
    int16_t VertAlign = AlignCenter;
    int16_t Direction = TextHoriz;

private:
    static constexpr std::size_t kNoRecord = SIZE_MAX;

    // True when a record of s bytes leaves at least one byte of the list free; else overflow.
    bool room(std::size_t s);
    // False (GP_InPoly) when a polygon is open.
    bool outside_poly();
    void put_byte(uint8_t b);
    void put_word(int64_t v);
    void put_point(int64_t x, int64_t y);
    void record_segment(uint8_t code, int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    void start_poly(uint8_t code);
    int32_t char_width(uint8_t c) const;

    // The offset of the open polygon's vertex count; kNoRecord when its record did not fit.
    std::size_t PolyStart = kNoRecord;
};

}  // namespace GPrint
