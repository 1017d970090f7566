// The band rasteriser: the display list replayed into one band at a time, clipped to the band.
#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "print/display_list.h"
#include "print/drivers.h"
#include "rtl/pascal.h"

namespace GPrint {

namespace {

// The dots a vertex list of n vertices needs; 0 when the list is cut short.
std::size_t vertex_bytes(int32_t n)
{
    return n < 0 ? 0 : std::size_t(n) * 4;
}

struct Point {
    int32_t x, y;
};

Point vertex(std::span<const uint8_t> vertices, int32_t i)
{
    return {word_at(vertices, std::size_t(i) * 4), word_at(vertices, std::size_t(i) * 4 + 2)};
}

}  // namespace

// Prepares the band buffer, cuts the page into bands and replays the whole list for each one,
// handing every finished band to OutPutBuf. Returns 0, GP_NoMem before any output, GP_OutPut when
// a band could not be sent, or GP_Stopped when OutPutBuf asked to stop; no buffer is held after
// the return.
int16_t TBitmapPrinter::Draw(std::span<const uint8_t> list, int32_t width, int32_t height,
                             bool landscape)
{
    Height = height;
    width_ = width;
    landscape_ = landscape;
    Buf = MemoryBlock(BufSize);
    if (!Buf) return GP_NoMem;
    XSize8 = width > 0 ? uint32_t(width) / 8 : 0;
    // With 16384 bytes and a width of 960, XSize8 is 120 and 16384 / 121 gives 135 rows; the added
    // 1 also keeps the divisor above zero for a width under 8.
    uint32_t slice = BufSize / (XSize8 + 1);
    if (Height >= 0 && slice > uint32_t(Height)) slice = uint32_t(Height);
    // Whole passes only, so that no pass straddles two bands: with a GetYDiv of 24, 135 rows
    // become 120.
    slice -= slice % uint32_t(std::max<int16_t>(GetYDiv(), 1));
    // Not even one pass fits the buffer: the page cannot be banded.
    if (slice == 0 && Height > 0) {
        Buf.release();
        return GP_NoMem;
    }
    SliceHeight = uint16_t(slice);
    FillerData = MemoryBlockOf<TFillerData>(SliceHeight);
    if (!FillerData && SliceHeight > 0) {
        Buf.release();
        return GP_NoMem;
    }

    int16_t answer = 0;
    int32_t b = 0;
    int32_t left = Height;
    while (left > 0) {
        // Last row of the band, inclusive: 1000 rows in bands of 120 give 0 to 119 first and 960
        // to 999 at the end.
        const int32_t e = b + std::min<int32_t>(SliceHeight, left) - 1;
        // The replay starts from the first record for every band, so ink, line style and clip left
        // by the band before must be wiped.
        std::fill(Buf.data(), Buf.data() + Buf.size(), uint8_t(0));
        LineStyle = 0xFFFF;
        band_top_ = b;
        band_bottom_ = e;
        ClipX1 = 0, ClipY1 = b, ClipX2 = width - 1, ClipY2 = e;
        replay(list);
        const int16_t r = OutPutBuf(Real(b) / Height, Real(e + 1 - b) / Height);
        if (r < 0) answer = GP_OutPut;
        if (r > 0) answer = GP_Stopped;
        if (r != 0) break;
        b = e + 1;
        left = left > SliceHeight ? left - SliceHeight : 0;
    }
    FillerData.release();
    Buf.release();
    return answer;
}

bool TBitmapPrinter::dot(int32_t x, int32_t y) const
{
    const int64_t row = int64_t(y) - band_top_;
    if (x < 0 || row < 0) return false;
    const std::size_t at = std::size_t(row) * XSize8 + std::size_t(x) / 8;
    return at < Buf.size() && (Buf[at] >> (x % 8)) & 1;
}

void TBitmapPrinter::set_dot(int32_t x, int32_t y, bool ink)
{
    // One bit per dot, leftmost in bit 0: x = 10 is bit 2 of byte 1 of its row. Callers test the
    // clip first; the size check below only guards the buffer.
    const std::size_t at = std::size_t(y - band_top_) * XSize8 + std::size_t(x) / 8;
    if (at >= Buf.size()) return;
    const auto bit = uint8_t(1u << (x % 8));
    if (ink)
        Buf[at] |= bit;
    else
        Buf[at] &= uint8_t(~bit);
}

// Calls plot for the dots of a segment. Segments wholly above or below the clip are skipped, but
// sloping ones may still yield dots outside it, so plot has to test each dot itself.
template <class Plot>
void TBitmapPrinter::walk_segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Plot&& plot)
{
    if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
    if (y2 < ClipY1 || y1 > ClipY2) return;
    if (y1 == y2) {
        // Clamped to the clip first: the pattern starts at the first dot inside.
        const int32_t a = std::max(ClipX1, std::min(x1, ClipX2));
        const int32_t c = std::max(ClipX1, std::min(x2, ClipX2));
        for (int32_t x = std::min(a, c); x <= std::max(a, c); ++x) plot(x, y1);
        return;
    }
    if (x1 == x2) {
        if (x1 < ClipX1 || x1 > ClipX2) return;
        for (int32_t y = std::max(y1, ClipY1); y <= std::min(y2, ClipY2); ++y) plot(x1, y);
        return;
    }
    // Along the longer axis, the other coordinate in fixed point with 16 fractional bits.
    const int64_t dx = int64_t(x2) - x1;
    const int64_t dy = int64_t(y2) - y1;
    if (std::abs(dx) < dy) {
        // From (0, 0) to (10, 40) the step is 16384, a quarter dot per row; at y = 6 the sum is
        // 98304 and the shift gives x = 1. The walk starts at y1 even above the band, so the
        // fraction and the line pattern arrive in the band just as they would on an undivided
        // page.
        const int64_t step = dx * 65536 / dy;
        int64_t xf = int64_t(x1) * 65536;
        for (int32_t y = y1; y <= y2 && y <= ClipY2; ++y, xf += step) {
            const auto x = int32_t(xf >> 16);
            if (dx > 0 ? x > x2 : x < x2) break;
            plot(x, y);
        }
    } else {
        // Slopes of 45 degrees or flatter get one dot per column; y never decreases, so passing
        // the bottom of the clip ends the walk.
        const int64_t step = dy * 65536 / std::abs(dx);
        const int32_t sx = dx > 0 ? 1 : -1;
        int64_t yf = int64_t(y1) * 65536;
        for (int32_t x = x1;; x += sx, yf += step) {
            const auto y = int32_t(yf >> 16);
            if (y > y2 || y > ClipY2) break;
            plot(x, y);
            if (x == x2) break;
        }
    }
}

void TBitmapPrinter::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The pattern starts afresh on every segment; a dot outside the clip still takes its bit.
    uint16_t pattern = LineStyle;
    walk_segment(x1, y1, x2, y2, [&](int32_t x, int32_t y) {
        // The top bit decides: 0xF0F0 inks four dots, skips four, and repeats.
        if ((pattern & 0x8000) && inside(x, y)) set_dot(x, y);
        pattern = std::rotl(pattern, 1);
    });
}

void TBitmapPrinter::polyline(std::span<const uint8_t> vertices, int32_t n, bool closed)
{
    if (n < 1) return;
    if (n == 1) {
        const Point p = vertex(vertices, 0);
        if (inside(p.x, p.y)) set_dot(p.x, p.y);
        return;
    }
    for (int32_t i = 0; i + 1 < n; ++i) {
        const Point a = vertex(vertices, i), b = vertex(vertices, i + 1);
        line(a.x, a.y, b.x, b.y);
    }
    if (closed) {
        const Point a = vertex(vertices, n - 1), b = vertex(vertices, 0);
        line(a.x, a.y, b.x, b.y);
    }
}

void TBitmapPrinter::fill(std::span<const uint8_t> vertices, int32_t n, bool ink)
{
    if (n <= 2) return;
    // A left end beyond the right end marks a row no edge has touched; min and max then take the
    // first dot as both ends.
    for (std::size_t r = 0; r < FillerData.size(); ++r) FillerData[r] = {width_, -1};
    // One span per row, widened by every dot of every edge that lies inside the clip.
    for (int32_t i = 0; i < n; ++i) {
        const Point a = vertex(vertices, i), b = vertex(vertices, (i + 1) % n);
        walk_segment(a.x, a.y, b.x, b.y, [&](int32_t x, int32_t y) {
            if (!inside(x, y)) return;
            TFillerData& span = FillerData[std::size_t(y - band_top_)];
            span.XF1 = std::min(span.XF1, x);
            span.XF2 = std::max(span.XF2, x);
        });
    }
    // Each row is painted from its leftmost to its rightmost edge dot, so a notch in the outline
    // is painted across as well.
    for (std::size_t r = 0; r < FillerData.size(); ++r) {
        const int32_t y = band_top_ + int32_t(r);
        const TFillerData& span = FillerData[r];
        if (span.XF1 > span.XF2 || y < ClipY1 || y > ClipY2) continue;
        const int32_t a = std::max(span.XF1, ClipX1), c = std::min(span.XF2, ClipX2);
        for (int32_t x = a; x <= c; ++x) set_dot(x, y, ink);
    }
}

void TBitmapPrinter::arc(int32_t cx, int32_t cy, int32_t start, int32_t end, int32_t radius)
{
    const uint16_t saved = LineStyle;
    LineStyle = 0xFFFF;
    const Real r = radius;
    const Real rx = GetResX(), ry = GetResY();
    // Keeps the circle round on paper when the resolutions differ: at 60 by 180 dots per inch an
    // upright radius of 100 gives kx = 100 and ky = 300, and in landscape a radius of 300 gives
    // the same pair.
    const Real kx = landscape_ ? r * rx / ry : r;
    const Real ky = landscape_ ? r : r * ry / rx;
    bool first = true;
    int32_t px = 0, py = 0;
    for (int64_t i = 0;; ++i) {
        // Worked out from i each time, so that rounding errors do not add up along the arc.
        const Real degrees = start + 0.2 * Real(i);
        if (degrees > end) break;
        const Real t = degrees * std::numbers::pi / 180;
        const auto x = int32_t(rtl::Round(cx + kx * std::cos(t)));
        const auto y = int32_t(rtl::Round(cy - ky * std::sin(t)));
        if (!first) line(px, py, x, y);
        px = x, py = y, first = false;
    }
    LineStyle = saved;
}

void TBitmapPrinter::clip(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The new clip replaces the former one and is cut to the page and the band: rows 100 to 200 in
    // a band of 120 to 239 become 120 to 200. A negative x2 stays as it is, which leaves the clip
    // empty.
    ClipX1 = std::max(x1, 0);
    ClipY1 = std::max(y1, band_top_);
    ClipX2 = x2 >= 0 && x2 > width_ - 1 ? width_ - 1 : x2;
    ClipY2 = std::min(y2, band_bottom_);
}

void TBitmapPrinter::replay(std::span<const uint8_t> list)
{
    uint16_t text_style = LineStyle;
    std::size_t at = 0;
    // A record cut short by the end of the list ends the replay.
    auto fits = [&](std::size_t bytes) { return bytes <= list.size() - at; };
    auto w = [&](int k) { return word_at(list, at + 1 + 2 * std::size_t(k)); };
    while (at < list.size()) {
        const uint8_t code = list[at];
        switch (code) {
            case kDot:
                if (!fits(5)) return;
                if (inside(w(0), w(1))) set_dot(w(0), w(1));
                at += 5;
                break;
            case kLine:
            case kRect:
                if (!fits(9)) return;
                if (code == kLine) {
                    line(w(0), w(1), w(2), w(3));
                } else {
                    line(w(0), w(1), w(2), w(1));
                    line(w(2), w(1), w(2), w(3));
                    line(w(2), w(3), w(0), w(3));
                    line(w(0), w(3), w(0), w(1));
                }
                at += 9;
                break;
            case kPolyline:
            case kPolyClear:
            case kPolyInk:
            case kPolyOutlined: {
                if (!fits(3)) return;
                const int32_t n = w(0);
                const std::size_t size = 3 + vertex_bytes(n);
                // A negative count must be refused here, because vertex_bytes turns it into 0 and
                // the length test would pass.
                if (n < 0 || !fits(size)) return;
                const auto vertices = list.subspan(at + 3, size - 3);
                if (code == kPolyline) polyline(vertices, n, false);
                if (code == kPolyClear || code == kPolyInk) fill(vertices, n, code == kPolyInk);
                if (code == kPolyOutlined) {
                    // The interior is cleared first; the other way round the fill would erase the
                    // outline.
                    fill(vertices, n, false);
                    polyline(vertices, n, true);
                }
                at += size;
                break;
            }
            case kLineStyle:
                if (!fits(3)) return;
                LineStyle = uint16_t(w(0));
                at += 3;
                break;
            case kTextBegin:
                text_style = LineStyle;
                LineStyle = 0xFFFF;
                at += 1;
                break;
            case kTextEnd:
                LineStyle = text_style;
                at += 1;
                break;
            case kArc:
                if (!fits(11)) return;
                arc(w(0), w(1), w(2), w(3), w(4));
                at += 11;
                break;
            case kClip:
                if (!fits(9)) return;
                clip(w(0), w(1), w(2), w(3));
                at += 9;
                break;
            // An unknown code has no known length, so the next record cannot be found; what was
            // drawn up to here is still sent.
            default:
                return;
        }
    }
}

}  // namespace GPrint
