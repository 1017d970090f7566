/*
 * Turns drawing calls in the caller's page coordinates into packed records in DataBuffer, then
 * hands the finished list to the printer driver. Space for a whole record, or a whole vertex, is
 * checked before its first byte is written, so neither is ever stored in part. The landscape turn
 * is applied while recording: the list holds paper coordinates, while XWidth and YHeight stay the
 * caller's. A polygon spans several calls that share InPoly, PolyStart and PolyCount, and text is
 * built from such polylines. Failures are left in LastError and the drawing calls simply return,
 * so a caller has to look there.
 */
#include "print/drawer.h"

#include <algorithm>
#include <cmath>

#include "print/display_list.h"
#include "rtl/pascal.h"

namespace GPrint {

namespace {

constexpr int64_t kMin16 = -32768, kMax16 = 32767;

int64_t to_16(int64_t v)
{
    return std::clamp(v, kMin16, kMax16);
}

// The page size along one side: the whole dots of the length, down to a multiple of div. The
// product is the 6-byte real's (7.77 and 11.2 are stored a little below themselves, and the
// product rounds back to 2331 and 2016 dots at 300 and 180 dots per inch).
int32_t page_dots(int16_t dots_per_inch, Real inches, int16_t div)
{
    // 8.5 inches at 300 dots per inch gives 2550 dots; with div 8 the remainder 6 is dropped and
    // the page is 2544 dots wide.
    const Real dots = rtl::to_real48(Real(dots_per_inch) * rtl::to_real48(inches));
    if (!(dots > 0)) return 0;
    const auto whole = int32_t(std::min<Real>(std::trunc(dots), Real(kMax16)));
    return div > 0 ? whole - whole % div : whole;
}

// The part of a segment inside the 16-bit square, so that a far end does not bend the part on
// the page; false when none of it is inside.
bool clip_to_16(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2)
{
    // Parametric clipping: t runs from 0 at the first end to 1 at the second, and each of the four
    // borders narrows t0..t1. From (0,0) to (65534,0) the right border gives t = 32767 / 65534 =
    // 0.5, so the far end becomes (32767,0).
    const auto in = [](int64_t v) { return v >= kMin16 && v <= kMax16; };
    if (in(x1) && in(y1) && in(x2) && in(y2)) return true;
    Real t0 = 0, t1 = 1;
    const Real dx = Real(x2 - x1), dy = Real(y2 - y1);
    const Real p[4] = {-dx, dx, -dy, dy};
    const Real q[4] = {Real(x1 - kMin16), Real(kMax16 - x1), Real(y1 - kMin16), Real(kMax16 - y1)};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this border, so it is either wholly on the inner side or
        // wholly out; dividing by p would be a division by zero.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const Real t = q[i] / p[i];
        // A negative p means the segment enters across this border, a positive one that it leaves.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    // Both ends are computed from the saved origin, since x1 and y1 are overwritten before x2 and
    // y2 are worked out.
    const Real ox = Real(x1), oy = Real(y1);
    x1 = to_16(rtl::Round(ox + t0 * dx)), y1 = to_16(rtl::Round(oy + t0 * dy));
    x2 = to_16(rtl::Round(ox + t1 * dx)), y2 = to_16(rtl::Round(oy + t1 * dy));
    return true;
}

}  // namespace

TDrawer::TDrawer(TBasePrinter& printer, uint16_t size, Real width, Real height, bool landscape)
    : Printer(&printer), LandScape(landscape)
{
    // Without the buffer DataSize stays 0, so room() refuses every record and later drawing calls
    // only set LastError.
    DataBuffer = MemoryBlock(size);
    if (DataBuffer)
        DataSize = size;
    else
        LastError = GP_NoMem;
    // The divisors belong to the paper's sides, so they are applied before the landscape swap.
    XWidth = page_dots(printer.GetResX(), width, printer.GetXDiv());
    YHeight = page_dots(printer.GetResY(), height, printer.GetYDiv());
    // The caller draws on the paper turned: its width is the paper's length.
    if (LandScape) std::swap(XWidth, YHeight);
}

bool TDrawer::room(std::size_t s)
{
    // The sum is made in size_t and cannot wrap. With DataSize 10, a 9-byte line fits at offset 0
    // but not at offset 1. DataCounter therefore stays below DataSize and within its 16 bits.
    if (DataCounter + s < DataSize) return true;
    LastError = GP_BufOverFlow;
    return false;
}

bool TDrawer::outside_poly()
{
    if (!InPoly) return true;
    LastError = GP_InPoly;
    return false;
}

void TDrawer::put_byte(uint8_t b)
{
    DataBuffer[DataCounter++] = b;
}

void TDrawer::put_word(int64_t v)
{
    const auto w = uint16_t(int16_t(to_16(v)));
    put_byte(uint8_t(w & 0xFF));
    put_byte(uint8_t(w >> 8));
}

void TDrawer::put_point(int64_t x, int64_t y)
{
    // With XWidth 2544 the caller's top left corner (0,0) lands at (0,2543) on the paper.
    if (LandScape) {
        put_word(y);
        put_word(int64_t(XWidth) - 1 - x);
    } else {
        put_word(x);
        put_word(y);
    }
}

void TDrawer::SetLineStyle(int16_t style, uint16_t pattern)
{
    if (!outside_poly()) return;
    uint16_t dashes;
    switch (style) {
        case 0:
            dashes = 0xFFFF;
            break;
        case 1:
        case 2:
            dashes = 0x0000;
            break;
        case 3:
            dashes = 0xF0F0;
            break;
        case 4:
            dashes = pattern;
            break;
        default:
            return;  // no such style: nothing changes
    }
    if (!room(3)) return;
    put_byte(kLineStyle);
    // The cast to int16_t keeps the bit pattern: 0xF0F0 passed as 61680 would be limited by
    // put_word to 0x7FFF.
    put_word(int16_t(dashes));
}

void TDrawer::record_segment(uint8_t code, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    if (!outside_poly() || !room(9)) return;
    if (LandScape) {
        const int64_t last = int64_t(XWidth) - 1;
        // exchange hands back the old y while storing the turned x in its place, so no temporary
        // is needed.
        x1 = std::exchange(y1, last - x1);
        x2 = std::exchange(y2, last - x2);
    }
    // Only a line is clipped, because limiting its ends separately would change its slope. A
    // rectangle's sides stay parallel to the axes when put_word limits the corners.
    if (code == kLine) {
        if (!clip_to_16(x1, y1, x2, y2)) return;
    }
    put_byte(code);
    put_word(x1);
    put_word(y1);
    put_word(x2);
    put_word(y2);
}

void TDrawer::DrawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    record_segment(kLine, x1, y1, x2, y2);
}

void TDrawer::DrawRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    record_segment(kRect, x1, y1, x2, y2);
}

void TDrawer::start_poly(uint8_t code)
{
    if (!outside_poly()) return;
    // A polygon whose record does not fit is still opened: its vertices are dropped as the
    // list is full, and its end closes nothing.
    InPoly = true;
    PolyCount = 0;
    PolyStart = kNoRecord;
    if (!room(3)) return;
    put_byte(code);
    PolyStart = DataCounter;
    // A placeholder for the vertex count, which EndPoly fills in once it is known.
    put_word(0);
}

void TDrawer::StartPoly()
{
    start_poly(kPolyline);
}

void TDrawer::StartPolyFilled(bool ink)
{
    start_poly(ink ? kPolyInk : kPolyClear);
}

void TDrawer::StartPolyContourned()
{
    start_poly(kPolyOutlined);
}

void TDrawer::PolyVertex(int64_t x, int64_t y)
{
    if (!InPoly) {
        LastError = GP_NotInPoly;
        return;
    }
    if (PolyStart == kNoRecord) {
        LastError = GP_BufOverFlow;
        return;
    }
    // The count is a signed 16-bit value in the list, hence its ceiling. A refused vertex is not
    // counted, so the count always matches the vertices stored.
    if (PolyCount == kMax16 || !room(4)) {
        LastError = GP_BufOverFlow;
        return;
    }
    put_point(x, y);
    ++PolyCount;
}

void TDrawer::EndPoly()
{
    if (!InPoly) {
        LastError = GP_NotInPoly;
        return;
    }
    if (PolyStart != kNoRecord) {
        const auto count = uint16_t(PolyCount);
        // Written in place, low byte first, because put_word can only append.
        DataBuffer[PolyStart] = uint8_t(count & 0xFF);
        DataBuffer[PolyStart + 1] = uint8_t(count >> 8);
    }
    InPoly = false;
    PolyCount = 0;
    PolyStart = kNoRecord;
}

void TDrawer::DrawArc(int64_t cx, int64_t cy, int16_t start, int16_t end, int64_t radius)
{
    // 11 bytes: the code and five 16-bit values.
    if (!outside_poly() || !room(11)) return;
    put_byte(kArc);
    put_point(cx, cy);
    // On the turned page the angles turn with it.
    put_word(LandScape ? int64_t(start) - 90 : start);
    put_word(LandScape ? int64_t(end) - 90 : end);
    put_word(radius);
}

void TDrawer::SetClipPort(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    if (!outside_poly() || !room(9)) return;
    put_byte(kClip);
    if (LandScape) {
        // The first corner stays the smaller one.
        const int64_t last = int64_t(XWidth) - 1;
        put_word(y1);
        put_word(last - x2);
        put_word(y2);
        put_word(last - x1);
    } else {
        put_word(x1);
        put_word(y1);
        put_word(x2);
        put_word(y2);
    }
}

void TDrawer::SetTextStyle(int16_t direction, Real scale)
{
    // One scale serves both axes; an unknown direction leaves the old one in force but the scale
    // is still changed.
    CScaleX = CScaleY = scale;
    if (direction == TextHoriz || direction == TextVert) Direction = direction;
}

void TDrawer::SetUserCharSize(Real scale_x, Real scale_y)
{
    CScaleX = scale_x;
    CScaleY = scale_y;
}

void TDrawer::SetTextJustify(int16_t horizontal, int16_t vertical)
{
    if (horizontal >= 0 && horizontal <= 2) HorizAlign = horizontal;
    if (vertical >= 0 && vertical <= 2) VertAlign = vertical;
}

int32_t TDrawer::char_width(uint8_t c) const
{
    return Font ? Font->char_width(c) : 0;
}

int32_t TDrawer::TextWidth(std::string_view text)
{
    if (!Font) {
        LastError = GP_FontNotSet;
        return 0;
    }
    // Widths are summed in font units and rounded once after scaling. Characters the font lacks
    // add nothing, just as OutTextXY skips them, so alignment matches what is drawn.
    int64_t sum = 0;
    for (const char ch : text) {
        const auto c = uint8_t(ch);
        if (!Font->has_char(c))
            LastError = GP_CharNotInFont;
        else
            sum += char_width(c);
    }
    return int32_t(rtl::Round(Real(sum) * CScaleX));
}

int32_t TDrawer::TextHeight()
{
    if (!Font) {
        LastError = GP_FontNotSet;
        return 0;
    }
    return int32_t(rtl::Round(Real(Font->top_of_capital() - Font->bottom_descender()) * CScaleY));
}

void TDrawer::OutTextXY(int64_t x, int64_t y, std::string_view text)
{
    if (!outside_poly()) return;
    if (!Font) {
        LastError = GP_FontNotSet;
        return;
    }
    if (room(1)) put_byte(kTextBegin);

    // The alignment moves the starting point once.
    const int32_t width = TextWidth(text);
    const int32_t along = HorizAlign == AlignRight    ? width
                          : HorizAlign == AlignCenter ? width / 2
                                                      : 0;
    // The centre setting, which is the default, uses the font's base line. For top alignment with
    // a capital height of 40 and scale 0.5, y moves down 20 dots and the capitals' tops land on
    // the given y.
    const int marker = VertAlign == AlignTop      ? Font->top_of_capital()
                       : VertAlign == AlignBottom ? Font->bottom_descender()
                                                  : Font->base_line();
    const int64_t across = rtl::Round(Real(marker) * CScaleY);
    if (Direction == TextHoriz) {
        x -= along;
        y += across;
    } else {
        y -= along;
        x -= across;
    }

    for (const char ch : text) {
        const auto c = uint8_t(ch);
        if (!Font->has_char(c)) {
            LastError = GP_CharNotInFont;
            continue;
        }
        Real pen_x = 0, pen_y = 0;
        bool open = false;
        // Font strokes have y upwards and the page has it downwards, hence the minus. Vertical
        // text reads down the page, with the glyphs' upward direction pointing right.
        auto vertex = [&] {
            if (Direction == TextHoriz)
                PolyVertex(rtl::Round(Real(x) + pen_x), rtl::Round(Real(y) - pen_y));
            else
                PolyVertex(rtl::Round(Real(x) + pen_y), rtl::Round(Real(y) + pen_x));
        };
        Font->for_each_stroke(c, [&](bool draw, int sx, int sy) {
            if (!draw) {
                // A pen move ends the current polyline; the next drawn stroke opens a new one and
                // first records the point the pen was left at. StartPoly sets InPoly even when the
                // list is full, so each EndPoly here has its match.
                if (open) EndPoly(), open = false;
            } else if (!open) {
                StartPoly();
                open = true;
                vertex();
            }
            pen_x = sx * CScaleX;
            pen_y = sy * CScaleY;
            if (draw) vertex();
        });
        if (open) EndPoly();
        // The position is rounded after each character, so every glyph starts on a whole dot.
        const Real advance = Real(char_width(c)) * CScaleX;
        if (Direction == TextHoriz)
            x = rtl::Round(Real(x) + advance);
        else
            y = rtl::Round(Real(y) + advance);
    }
    if (room(1)) put_byte(kTextEnd);
}

void TDrawer::GetAspectRatio(int16_t& x, int16_t& y) const
{
    x = LandScape ? Printer->GetResY() : Printer->GetResX();
    y = LandScape ? Printer->GetResX() : Printer->GetResY();
}

bool TDrawer::DoPrinting()
{
    // A polygon left open still has a zero count, so it is closed before the list is replayed.
    if (InPoly) EndPoly();
    TBaseOutPutter& channel = *Printer->OutPutter;
    // Cleared first so that the checks below see only this job's failures; InitPrinting and the
    // closing calls return nothing, and the channel's error is the only sign.
    channel.ResetError();
    Printer->Reset();
    Printer->InitPrinting();
    if (channel.LastError != 0) {
        LastError = GP_OutPut;
        return false;
    }
    // The list is already turned: the driver gets the paper's own width and height.
    const int16_t r = LandScape ? Printer->Draw(list(), YHeight, XWidth, true)
                                : Printer->Draw(list(), XWidth, YHeight, false);
    if (r != 0) {
        LastError = r;
        return false;
    }
    // The closing commands go out only after Draw has sent the whole page.
    Printer->DonePrinting();
    Printer->FormFeed();
    Printer->Reset();
    if (channel.LastError != 0) {
        LastError = GP_OutPut;
        return false;
    }
    return true;
}

}  // namespace GPrint
