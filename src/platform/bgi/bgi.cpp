/*
 * Draws lines, fills, arcs, images and text into a framebuffer of one byte per pixel, in the
 * manner of the Borland graphics library. Apart from the two Absolute calls, the public drawing
 * functions take viewport coordinates, add the origin and hand absolute ones to helpers that clip
 * before writing. Settings live in the shared graph, and a Pen or Filler copies colour and clip
 * from it at the start of an operation. set_target must come first, because target() dereferences
 * graph.target. Rejected settings leave a code in graph.result until GraphResult reads and clears
 * it.
 */
#include "platform/bgi/bgi.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/video/planar.h"

namespace bgi {

// Takes 64 bits so that callers can add the origin first and clamp after, without the sum
// overflowing an int.
int far_clamp(int64_t v)
{
    return int(std::clamp(v, -kFar, kFar));
}

namespace {

// ---------------------------------------------------------------------------------------------
// Where a drawing lands: absolute pixel rectangles, the clip, and the pixel writers.

struct Rect {
    // Both corners are inside the rectangle, so a default one, ending at -1, is empty and a single
    // pixel has x1 == x2.
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    bool empty() const { return x1 > x2 || y1 > y2; }
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Rectangles that do not meet give crossed corners: columns 0..9 and 20..29 yield 20..9, which
// empty() reports and loops over it skip.
Rect intersect(Rect a, Rect b)
{
    return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

video::Framebuffer& target()
{
    return *graph.target;
}

Rect screen_rect()
{
    return {0, 0, target().width - 1, target().height - 1};
}

// Turning the viewport's clip off still leaves the screen as the limit; the pixel writers rely on
// this to stay inside the buffer.
Rect clip_rect()
{
    const Rect screen = screen_rect();
    if (!graph.view.clip) return screen;
    const auto& v = graph.view;
    return intersect(screen, {v.x1, v.y1, v.x2, v.y2});
}

// Writes single pixels of one operation: colour, write mode and clip fixed at the start.
struct Pen {
    // Borrowed from the current target, so a pen is good for one operation and must not be kept
    // across a change of target.
    uint8_t* pixels;
    int width;
    Rect clip;
    uint8_t colour;
    bool xor_mode;

    void put(int x, int y) const
    {
        // Has to come before the index is computed: y may be negative, and the cast to size_t
        // would make it huge.
        if (!clip.contains(x, y)) return;
        uint8_t& p = pixels[size_t(y) * width + x];
        p = xor_mode ? uint8_t(p ^ colour) : colour;
    }
};

// Also marks the screen as changed, so a pen is made only when something is about to be drawn. The
// line style is not copied into it; draw_line_abs takes that from graph.
Pen line_pen()
{
    video::mark_changed();
    return {target().pixels.data(), target().width, clip_rect(), uint8_t(graph.color & 15),
            graph.write_mode == XORPut};
}

// Clamped while still a double, because converting an out-of-range double to int is undefined.
int far_round(double v)
{
    return int(std::clamp(std::round(v), -double(kFar), double(kFar)));
}
int abs_x(int x)
{
    return far_clamp(int64_t(x) + graph.origin_x);
}
int abs_y(int y)
{
    return far_clamp(int64_t(y) + graph.origin_y);
}

// Radii are the library's unsigned 16-bit words.
int radius_of(int r)
{
    return std::clamp(r, 0, 65535);
}

bool pattern_bit(uint16_t pattern, int64_t i)
{
    return (pattern >> (15 - (i & 15))) & 1;
}

uint16_t style_pattern(int style, uint16_t user)
{
    switch (style) {
        case DottedLn:
            return 0xCCCC;
        case CenterLn:
            return 0xFF18;
        case DashedLn:
            return 0xF0F0;
        case UserBitLn:
            return user;
        default:
            return 0xFFFF;
    }
}

// ---------------------------------------------------------------------------------------------
// Lines.

// Calls put(x, y) for the pixels of the line from (x1, y1) to (x2, y2), absolute coordinates:
// the pattern starts at the first pixel; thick lines are 3 pixels across the line's major axis.
template <class Put>
void raster_line(int x1, int y1, int x2, int y2, uint16_t pattern, int thickness, bool last,
                 Put&& put, int phase = 0)
{
    // Bresenham's method: one step along the longer axis per pixel, while err tells when the
    // shorter axis moves. From (0, 0) to (4, 2), err starts at 2 and the pixels are (0,0), (1,0),
    // (2,1), (3,1), (4,2).
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool x_major = dx >= dy;
    // Without the last pixel, a line whose ends coincide draws nothing; with it, one pixel.
    const int steps = std::max(dx, dy) + (last ? 1 : 0);
    const bool thick = thickness == ThickWidth;
    int x = x1, y = y1;
    int err = (x_major ? dx : dy) / 2;
    for (int i = 0; i < steps; ++i) {
        if (pattern_bit(pattern, i + phase)) {
            put(x, y);
            // The two extra pixels lie across the major axis, and each step has its own major
            // coordinate, so no pixel is hit twice; XOR drawing would otherwise erase it again.
            if (thick) {
                if (x_major) {
                    put(x, y - 1);
                    put(x, y + 1);
                } else {
                    put(x - 1, y);
                    put(x + 1, y);
                }
            }
        }
        if (x_major) {
            x += sx;
            err -= dy;
            if (err < 0) {
                err += dx;
                y += sy;
            }
        } else {
            y += sy;
            err -= dx;
            if (err < 0) {
                err += dy;
                x += sx;
            }
        }
    }
}

// The common case, a solid thin line: the same pixels as raster_line, one loop per major axis.
template <bool Xor, bool Checked>
void solid_line(const Pen& pen, int x1, int y1, int x2, int y2, bool last)
{
    // Checked may be false only when both ends lie in the clip. The pixels never leave the box
    // spanned by the ends, so then none can fall outside.
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const int steps = std::max(dx, dy) + (last ? 1 : 0);
    const ptrdiff_t w = pen.width;
    const auto put = [&pen, w](int x, int y) {
        if (Checked && !pen.clip.contains(x, y)) return;
        uint8_t& p = pen.pixels[y * w + x];
        p = Xor ? uint8_t(p ^ pen.colour) : pen.colour;
    };
    int x = x1, y = y1;
    if (dx >= dy) {
        // A horizontal line is one block, but memset needs its left end: from 10 to 6 without the
        // last pixel there are 4 steps, so the block starts at 7. XOR has to read each pixel and
        // cannot take this way.
        if (!Xor && !Checked && dy == 0) {
            std::memset(pen.pixels + y * w + std::min(x1, x1 + sx * (steps - 1)), pen.colour,
                        size_t(std::max(steps, 0)));
            return;
        }
        int err = dx / 2;
        for (int i = 0; i < steps; ++i) {
            put(x, y);
            x += sx;
            // Branch-free step of the minor axis: its direction is unpredictable.
            err -= dy;
            // The shift gives -1 for a negative err and 0 otherwise, so the two ANDs add dx and
            // sy, or nothing.
            const int carry = err >> 31;
            err += dx & carry;
            y += sy & carry;
        }
    } else {
        int err = dy / 2;
        for (int i = 0; i < steps; ++i) {
            put(x, y);
            y += sy;
            // Branch-free step of the minor axis: its direction is unpredictable.
            err -= dx;
            const int carry = err >> 31;
            err += dy & carry;
            x += sx & carry;
        }
    }
}

// Cuts a long line to the rectangle r (Liang-Barsky); false when it misses r. `skipped` is the
// number of steps cut from the start, so a line style keeps its phase.
bool cut_line(Rect r, int& x1, int& y1, int& x2, int& y2, int& skipped)
{
    // The line is treated as start + t * (dx, dy) with t from 0 to 1; each edge of r narrows the
    // range t0..t1 that remains.
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    double t0 = 0, t1 = 1;
    const auto edge = [&](double p, double q) {
        // Parallel to this edge: the line lies wholly on one side of it, and dividing by p would
        // be meaningless.
        if (p == 0) return q >= 0;
        const double t = q / p;
        // A negative p means the line comes in across this edge, so the crossing can only raise
        // t0; a positive one means it leaves and can only lower t1. Crossed limits mean that it
        // misses.
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, x1 - double(r.x1)) || !edge(dx, double(r.x2) - x1) ||
        !edge(-dy, y1 - double(r.y1)) || !edge(dy, double(r.y2) - y1))
        return false;
    const int nx1 = int(std::lround(x1 + t0 * dx)), ny1 = int(std::lround(y1 + t0 * dy));
    const int nx2 = int(std::lround(x1 + t1 * dx)), ny2 = int(std::lround(y1 + t1 * dy));
    // raster_line takes one step per pixel of the longer axis, so the larger of the two distances
    // is the step count. A line from x -5000 cut at -2 skips 4998 steps, and its pattern goes on
    // at position 4998 & 15 = 6.
    skipped = std::max(std::abs(nx1 - x1), std::abs(ny1 - y1));
    x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
    return true;
}

void draw_line_abs(const Pen& pen, int x1, int y1, int x2, int y2, bool last, uint16_t pattern,
                   int thickness)
{
    // A line far longer than any screen is first cut to (a margin around) the clip.
    int phase = 0;
    // The margin of 2 keeps the cut ends outside the visible clip, and with them the side pixels
    // of a thick line whose centre lies just beyond it.
    if (std::max(std::abs(x2 - x1), std::abs(y2 - y1)) > 4096) {
        const Rect near{pen.clip.x1 - 2, pen.clip.y1 - 2, pen.clip.x2 + 2, pen.clip.y2 + 2};
        if (pen.clip.empty() || !cut_line(near, x1, y1, x2, y2, phase)) return;
        last = true;
    }
    // A solid pattern has no phase to keep, so the quick path can ignore the steps that were cut.
    if (pattern == 0xFFFF && thickness != ThickWidth) {
        const bool inside = pen.clip.contains(x1, y1) && pen.clip.contains(x2, y2);
        if (pen.xor_mode)
            inside ? solid_line<true, false>(pen, x1, y1, x2, y2, last)
                   : solid_line<true, true>(pen, x1, y1, x2, y2, last);
        else
            inside ? solid_line<false, false>(pen, x1, y1, x2, y2, last)
                   : solid_line<false, true>(pen, x1, y1, x2, y2, last);
        return;
    }
    raster_line(
        x1, y1, x2, y2, pattern, thickness, last, [&pen](int x, int y) { pen.put(x, y); }, phase);
}

// A line in the current line style and thickness.
void draw_line_abs(const Pen& pen, int x1, int y1, int x2, int y2, bool last = true)
{
    // The style comes from graph at the time of the call, so changing it between two lines of one
    // pen takes effect.
    draw_line_abs(pen, x1, y1, x2, y2, last,
                  style_pattern(graph.line.linestyle, graph.line.pattern), graph.line.thickness);
}

// A rectangle of pixels with the line pattern running along one axis from its first pixel.
void band(const Pen& pen, Rect r, bool along_x, uint16_t pattern)
{
    // Only the visible part is walked, but the pattern still counts from r's own corner, so
    // clipping does not shift the dashes.
    const Rect on = intersect(r, pen.clip);
    for (int y = on.y1; y <= on.y2; ++y)
        for (int x = on.x1; x <= on.x2; ++x)
            if (pattern_bit(pattern, along_x ? int64_t(x) - r.x1 : int64_t(y) - r.y1))
                pen.put(x, y);
}

// ---------------------------------------------------------------------------------------------
// Fills.

constexpr std::array<FillPatternType, 12> kFillPatterns{{
    {0, 0, 0, 0, 0, 0, 0, 0},                          // EmptyFill
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SolidFill
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LineFill
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LtSlashFill
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // SlashFill
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // BkSlashFill
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // LtBkSlashFill
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HatchFill
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHatchFill
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // InterleaveFill
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // WideDotFill
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // CloseDotFill
}};

// Fills spans with the fill style; patterns are anchored to the screen, their 0 bits colour 0.
struct Filler {
    // There is no write mode here: fills replace pixels even while lines are drawn with XOR.
    uint8_t* pixels;
    int width;
    Rect clip;
    uint8_t colour;
    bool solid;
    FillPatternType rows;

    // Both ends are included and may lie far outside the clip; a span that misses it, or has xa >
    // xb, draws nothing.
    void span(int y, int xa, int xb) const
    {
        if (y < clip.y1 || y > clip.y2) return;
        xa = std::max(xa, clip.x1);
        xb = std::min(xb, clip.x2);
        if (xa > xb) return;
        uint8_t* row = pixels + size_t(y) * width;
        if (solid) {
            std::memset(row + xa, colour, size_t(xb - xa) + 1);
            return;
        }
        // Screen coordinates pick the pattern bit, so neighbouring fills join without a seam. With
        // row bits 0x88, x 8 takes bit 7 and gets the colour, while x 9 takes bit 6 and becomes 0.
        const uint8_t bits = rows[y & 7];
        for (int x = xa; x <= xb; ++x) row[x] = (bits >> (7 - (x & 7))) & 1 ? colour : 0;
    }
};

Filler filler()
{
    video::mark_changed();
    const int style = graph.fill.pattern;
    const FillPatternType rows =
        style == UserFill ? graph.user_pattern : kFillPatterns[size_t(std::clamp(style, 0, 11))];
    const uint8_t colour = uint8_t(graph.fill.color & 15);
    // A pattern of all ones or all zeros has the same value in each pixel, so both take the memset
    // path; the all-zero one does so with colour 0.
    const bool solid = std::all_of(rows.begin(), rows.end(), [](uint8_t r) { return r == 0xFF; });
    const bool blank = std::all_of(rows.begin(), rows.end(), [](uint8_t r) { return r == 0; });
    return {target().pixels.data(),      target().width, clip_rect(),
            blank ? uint8_t(0) : colour, solid || blank, rows};
}

// ---------------------------------------------------------------------------------------------
// Ellipses and arcs.

struct Point {
    int x = 0, y = 0;
    // Orders by x and then y, which the sort and unique in arc_pixels need to bring equal pixels
    // together.
    friend auto operator<=>(const Point&, const Point&) = default;
};

// The outline of an ellipse with radii a, b around (0, 0), first quadrant (x, y >= 0, y down
// counted as up), by the midpoint method; a circle keeps its eight-fold symmetry.
std::vector<Point> quadrant(int a, int b)
{
    std::vector<Point> q;
    // A zero radius leaves a straight line: a 0 and b 3 give (0,0) to (0,3), and two zeros give
    // the centre alone.
    if (a <= 0 || b <= 0) {
        for (int x = 0; x <= std::max(a, 0); ++x) q.push_back({x, 0});
        for (int y = 1; y <= std::max(b, 0); ++y) q.push_back({0, y});
        return q;
    }
    if (a == b) {
        // Walks one eighth and mirrors it across the diagonal. Radius 3 gives (0,3), (1,3), (2,2)
        // and the mirrored (3,1), (3,0); (2,2) is pushed twice, and arc_pixels removes such
        // repeats.
        int x = 0, y = a, d = 1 - a;
        while (x <= y) {
            q.push_back({x, y});
            q.push_back({y, x});
            if (d < 0) {
                d += 2 * x + 3;
            } else {
                d += 2 * (x - y) + 5;
                --y;
            }
            ++x;
        }
        return q;
    }
    // The decision values are four times the usual midpoint terms, b² - a²b + a²/4 becoming 4b² -
    // 4a²b + a², so that the quarters stay whole numbers.
    const int64_t a2 = int64_t(a) * a, b2 = int64_t(b) * b;
    int64_t x = 0, y = b;
    // Region 1: slope above -1, step in x.
    int64_t d1 = 4 * b2 - 4 * a2 * b + a2;
    while (b2 * x <= a2 * y) {
        q.push_back({int(x), int(y)});
        if (d1 < 0) {
            d1 += 4 * b2 * (2 * x + 3);
        } else {
            d1 += 4 * b2 * (2 * x + 3) - 8 * a2 * (y - 1);
            --y;
        }
        ++x;
    }
    // Region 2: step in y.
    int64_t d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    // y falls by one each time down to 0, so together with region 1 every row from b to 0 has a
    // pixel; fill_sector_abs takes its row widths from them.
    while (y >= 0) {
        q.push_back({int(x), int(y)});
        if (d2 > 0) {
            d2 += 4 * a2 * (3 - 2 * y);
        } else {
            d2 += 8 * b2 * (x + 1) + 4 * a2 * (3 - 2 * y);
            ++x;
        }
        --y;
    }
    return q;
}

// An angle range in degrees, counter-clockwise from 3 o'clock.
struct Sweep {
    double start = 0;  // 0..360
    double span = 360;

    // An end before the start runs on through 0: 300 to 60 gives start 300 and span 120. Equal
    // angles give span 0, a single ray, while a difference of 360 or more in either direction
    // gives the whole ellipse.
    static Sweep of(int start_angle, int end_angle)
    {
        const int span = end_angle - start_angle;
        const double s = std::fmod(std::fmod(double(start_angle), 360.0) + 360.0, 360.0);
        if (std::abs(span) >= 360) return {s, 360};
        return {s, std::fmod(double(span) + 360.0, 360.0)};
    }
    bool full() const { return span >= 360; }
    // The parametric angle of offset (dx, dy) (screen y down) on an ellipse a x b.
    bool covers(int dx, int dy, int a, int b) const
    {
        // The centre has no angle, so it counts as part of every sweep.
        if (full() || (dx == 0 && dy == 0)) return true;
        // Weighting each offset by the other radius undoes the stretching, so the angle matches
        // the one on_ellipse uses for the ends. The max keeps a zero radius from wiping out the
        // offset.
        const double t = std::atan2(-double(dy) * std::max(a, 1), double(dx) * std::max(b, 1));
        const double deg = t * 180.0 / std::numbers::pi;
        // The added 720 keeps the first argument positive, as fmod would keep a negative sign.
        const double rel = std::fmod(deg - start + 720.0, 360.0);
        // An angle that rounding puts just before the start comes out near 360, so that end gets a
        // tolerance as well.
        return rel <= span + 1e-9 || rel >= 360.0 - 1e-9;
    }
    // False only when no offset whose angle lies in the quarter from `from` to `from` + 90
    // degrees can be covered; a degree to spare on each side keeps the answer on the safe side.
    bool may_touch_quarter(double from) const
    {
        if (full()) return true;
        constexpr double spare = 1;
        // Two ranges on a circle overlap exactly when the start of one lies in the other, hence
        // the test in both directions.
        return within(from - spare, start, span) || within(start, from - spare, 90 + 2 * spare);
    }

    // Whether an angle lies within `width` degrees counter-clockwise of `from`.
    static bool within(double angle, double from, double width)
    {
        return std::fmod(angle - from + 720.0, 360.0) <= width;
    }
};

Point on_ellipse(int cx, int cy, int a, int b, double degrees)
{
    // Angles turn counter-clockwise while screen y grows downward, so the sine is subtracted: 90
    // degrees at radius 10 around (50, 50) gives (50, 40).
    const double t = degrees * std::numbers::pi / 180.0;
    return {cx + int(std::lround(a * std::cos(t))), cy - int(std::lround(b * std::sin(t)))};
}

// The box around a circle's true arc, two pixels wider on every side: an outline pixel lies
// within half a pixel of the true circle along its own ray, so a pixel outside the box cannot be
// covered by the sweep.
Rect circular_arc_box(int cx, int cy, int r, Sweep sweep)
{
    if (sweep.full()) return {cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2};
    // Starts as an inside-out box that the first point taken sets right.
    double x1 = r, y1 = r, x2 = -r, y2 = -r;
    auto take = [&](double degrees) {
        const double t = degrees * std::numbers::pi / 180.0;
        const double x = r * std::cos(t), y = -r * std::sin(t);
        x1 = std::min(x1, x), x2 = std::max(x2, x);
        y1 = std::min(y1, y), y2 = std::max(y2, y);
    };
    // An arc reaches furthest at one of its ends or where it crosses an axis, so these points are
    // enough. Radius 100 from 45 to 135 has its ends at y -70.7, and the crossing at 90 raises the
    // top to -100.
    take(sweep.start);
    take(sweep.start + sweep.span);
    for (const double axis : {0.0, 90.0, 180.0, 270.0})
        if (Sweep::within(axis, sweep.start, sweep.span)) take(axis);
    return {cx + int(std::floor(x1)) - 2, cy + int(std::floor(y1)) - 2, cx + int(std::ceil(x2)) + 2,
            cy + int(std::ceil(y2)) + 2};
}

// The pixels of an elliptic arc around (cx, cy), absolute, each once, those near `keep` only;
// thick arcs are widened across the curve. Each quarter of the outline is looked at only when
// the sweep may reach into it, and a circle's pixels only near its arc, so a short arc costs a
// fraction of the whole ellipse.
std::vector<Point> arc_pixels(int cx, int cy, int a, int b, Sweep sweep, Rect keep)
{
    std::vector<Point> pts;
    const bool thick = graph.line.thickness == ThickWidth;
    // One pixel wider than the clip: a thick arc's centre pixel may lie just outside while its
    // side pixel is visible.
    Rect near{keep.x1 - 1, keep.y1 - 1, keep.x2 + 1, keep.y2 + 1};
    // Leaves before quadrant() is called, whose cost grows with the radii, when the whole ellipse
    // is out of sight.
    if (intersect(Rect{cx - a, cy - b, cx + a, cy + b}, near).empty()) return pts;
    if (a == b) near = intersect(near, circular_arc_box(cx, cy, a, sweep));
    const std::vector<Point> quarter = quadrant(a, b);
    struct Quarter {
        int sx, sy;
        double from;  // the angles of its offsets, from .. from + 90
    };
    // Signs and angles go together: on screen the first quarter, 0 to 90 degrees, lies to the
    // right and up, so x is positive and y negative. Neighbouring quarters both contain their
    // shared axis pixel.
    for (const Quarter q : {Quarter{1, -1, 0}, {-1, -1, 90}, {-1, 1, 180}, {1, 1, 270}}) {
        if (!sweep.may_touch_quarter(q.from)) continue;
        for (const Point o : quarter) {
            const Point p{q.sx * o.x, q.sy * o.y};
            if (!near.contains(cx + p.x, cy + p.y) || !sweep.covers(p.x, p.y, a, b)) continue;
            pts.push_back({cx + p.x, cy + p.y});
            if (!thick) continue;
            // Across the curve: horizontally where it runs up and down, else vertically.
            const bool steep = int64_t(std::abs(p.x)) * b * b > int64_t(std::abs(p.y)) * a * a;
            // The normal of the ellipse points along (x / a², y / b²); when its x part is larger
            // the curve runs up and down there, and the arc is widened sideways.
            if (steep) {
                pts.push_back({cx + p.x - 1, cy + p.y});
                pts.push_back({cx + p.x + 1, cy + p.y});
            } else {
                pts.push_back({cx + p.x, cy + p.y - 1});
                pts.push_back({cx + p.x, cy + p.y + 1});
            }
        }
    }
    // Quarters and thick side pixels overlap, and in XOR mode a pixel written twice would vanish,
    // so repeats are removed.
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    return pts;
}

// Kept relative to the origin of the moment, so GetArcCoords answers in the same viewport
// coordinates that the caller used.
void remember_arc(int cx, int cy, int a, int b, int start_angle, int end_angle)
{
    const Point s = on_ellipse(cx, cy, a, b, start_angle);
    const Point e = on_ellipse(cx, cy, a, b, end_angle);
    graph.arc = {cx - graph.origin_x,  cy - graph.origin_y,  s.x - graph.origin_x,
                 s.y - graph.origin_y, e.x - graph.origin_x, e.y - graph.origin_y};
}

void draw_arc_abs(int cx, int cy, int a, int b, int start_angle, int end_angle)
{
    const Pen pen = line_pen();
    for (const Point p : arc_pixels(cx, cy, a, b, Sweep::of(start_angle, end_angle), pen.clip))
        pen.put(p.x, p.y);
    // Recorded even when the arc was clipped away entirely, since it follows from the arguments
    // and not from the pixels drawn.
    remember_arc(cx, cy, a, b, start_angle, end_angle);
}

// Fills the part of the ellipse a x b around (cx, cy) inside the sweep, up to its outline.
void fill_sector_abs(int cx, int cy, int a, int b, Sweep sweep)
{
    a = std::max(a, 0);
    b = std::max(b, 0);
    // Indexed by distance from the centre row, 0..b, and used for the rows above and below alike.
    std::vector<int> half(size_t(b) + 1, 0);  // widest |dx| of the outline on each row
    for (const Point p : quadrant(a, b)) half[size_t(p.y)] = std::max(half[size_t(p.y)], p.x);
    const Filler fill = filler();
    if (fill.clip.empty()) return;
    // Limits the rows to the clip, so a huge radius costs no more rows than can be seen.
    const int dy_from = std::max(-b, fill.clip.y1 - cy), dy_to = std::min(b, fill.clip.y2 - cy);
    for (int dy = dy_from; dy <= dy_to; ++dy) {
        const int w = half[size_t(std::abs(dy))];
        if (sweep.full()) {
            fill.span(cy + dy, cx - w, cx + w);
            continue;
        }
        const int dx_from = std::max(-w, fill.clip.x1 - cx), dx_to = std::min(w, fill.clip.x2 - cx);
        // A row can hold more than one run: a sweep from 135 to 45 leaves out the top quarter, so
        // a row above the centre has a left and a right piece. Each run is widened as far as the
        // sweep goes, drawn as one span, and then skipped.
        for (int dx = dx_from; dx <= dx_to; ++dx) {
            if (!sweep.covers(dx, dy, a, b)) continue;
            int run = dx;
            while (run + 1 <= dx_to && sweep.covers(run + 1, dy, a, b)) ++run;
            fill.span(cy + dy, cx + dx, cx + run);
            dx = run;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Polygons.

void outline_abs(std::span<const Point> pts, bool closed)
{
    if (pts.empty()) return;
    const Pen pen = line_pen();
    if (pts.size() == 1) {
        draw_line_abs(pen, pts[0].x, pts[0].y, pts[0].x, pts[0].y);
        return;
    }
    // Each segment leaves out its last pixel, the next one's first, so no vertex is drawn twice.
    const size_t n = pts.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // An open line has no next segment to supply its last pixel, so its final segment draws
        // it.
        const bool final_open = !closed && i + 2 == n;
        draw_line_abs(pen, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, final_open);
    }
    // When the last point repeats the first, the loop has already drawn the closing segment, and
    // its omitted last pixel is the first segment's first.
    if (closed && pts.front() != pts.back())
        draw_line_abs(pen, pts.back().x, pts.back().y, pts.front().x, pts.front().y, false);
}

std::vector<Point> absolute(std::span<const PointType> points)
{
    std::vector<Point> out;
    out.reserve(points.size());
    for (const PointType p : points) out.push_back({abs_x(p.x), abs_y(p.y)});
    return out;
}

// Even-odd scanline fill sampling each row at its integer y; edges are half-open in y.
void fill_polygon_abs(std::span<const Point> pts)
{
    if (pts.size() < 3) return;
    const Filler fill = filler();
    // Leaving out row yb counts a shared corner once: of two edges on rows 0..5 and 5..9, only the
    // second is crossed at row 5. Counting both would upset the pairing of crossings below.
    struct Edge {
        int ya, yb;  // rows ya <= y < yb
        double x0, slope;
    };
    std::vector<Edge> edges;
    edges.reserve(pts.size());
    int ymin = pts[0].y, ymax = pts[0].y;
    for (size_t i = 0; i < pts.size(); ++i) {
        // The modulo joins the last point to the first; if they are equal, the extra edge has no
        // height and is skipped like any horizontal one.
        const Point p = pts[i], q = pts[(i + 1) % pts.size()];
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
        if (p.y == q.y) continue;
        const Point lo = p.y < q.y ? p : q, hi = p.y < q.y ? q : p;
        edges.push_back({lo.y, hi.y, double(lo.x), double(hi.x - lo.x) / double(hi.y - lo.y)});
    }
    ymin = std::max(ymin, fill.clip.y1);
    ymax = std::min(ymax, fill.clip.y2);
    std::vector<double> xs;
    xs.reserve(edges.size());
    for (int y = ymin; y <= ymax; ++y) {
        xs.clear();
        for (const Edge& e : edges)
            if (e.ya <= y && y < e.yb) xs.push_back(e.x0 + (y - e.ya) * e.slope);
        // Two crossings are the usual case for a convex shape, where one swap does the work of a
        // sort.
        if (xs.size() == 2 && xs[0] > xs[1]) std::swap(xs[0], xs[1]);
        if (xs.size() > 2) std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as entry and exit. 2.3 and 6.7 fill pixels 3..6, and the 1e-6
        // keeps a whole crossing that rounding left just off its pixel.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            fill.span(y, int(std::clamp(std::ceil(xs[i] - 1e-6), -1.0 * kFar, 1.0 * kFar)),
                      int(std::clamp(std::floor(xs[i + 1] + 1e-6), -1.0 * kFar, 1.0 * kFar)));
    }
}

// ---------------------------------------------------------------------------------------------
// Images.

// Byte i of spread(b) is bit 7 - i of b: eight planar bits become eight pixel bytes at once.
constexpr std::array<uint64_t, 256> make_spread()
{
    // 0xA0 has bits 7 and 5 set, so bytes 0 and 2 become 1 and the entry is 0x10001.
    std::array<uint64_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i)
            if (b & (0x80 >> i)) t[size_t(b)] |= uint64_t(1) << (8 * i);
    return t;
}
constexpr std::array<uint64_t, 256> kSpread = make_spread();
static_assert(std::endian::native == std::endian::little, "pixel bytes are packed little-endian");

// Decodes the plane bytes first..last of one image row into palette indices, eight at a time.
void decode_row(const uint8_t* row, int row_bytes, int first, int last, uint8_t* out)
{
    // The four planes of a row lie one after another, the first weighing 8. Each spread byte is 0
    // or 1, so the shifts stay within their byte: plane bits 1, 0, 1, 1 give colour 11. out must
    // have room for 8 bytes per plane byte.
    for (int i = first; i <= last; ++i, out += 8) {
        const uint64_t v = kSpread[row[i]] << 3 | kSpread[row[row_bytes + i]] << 2 |
                           kSpread[row[2 * row_bytes + i]] << 1 | kSpread[row[3 * row_bytes + i]];
        std::memcpy(out, &v, 8);
    }
}

void put_image_abs(int ax, int ay, std::span<const uint8_t> image, int mode, Rect clip)
{
    const auto header = video::read_planar_header(image);
    // An unreadable image or unknown mode draws nothing and sets no error code.
    if (!header || mode < CopyPut || mode > NotPut) return;
    const Rect at = intersect(intersect(clip, screen_rect()),
                              {ax, ay, ax + header->width - 1, ay + header->height - 1});
    if (at.empty()) return;
    video::mark_changed();
    const int b = video::planar_row_bytes(header->width);
    // Only the bytes that hold visible pixels are decoded.
    const int k1 = (at.x1 - ax) / 8, k2 = (at.x2 - ax) / 8;
    std::vector<uint8_t> row(size_t(k2 - k1 + 1) * 8);
    video::Framebuffer& fb = target();
    const int n = at.x2 - at.x1 + 1;
    for (int sy = at.y1; sy <= at.y2; ++sy) {
        decode_row(&image[4 + size_t(sy - ay) * 4 * b], b, k1, k2, row.data());
        // Decoding starts at a whole byte, so the pixels before the first visible one are stepped
        // over: with ax -10 and at.x1 0, k1 is 1 and 2 more are skipped.
        const uint8_t* src = row.data() + (at.x1 - ax - 8 * k1);
        uint8_t* dst = &fb.pixels[size_t(sy) * fb.width + at.x1];
        switch (mode) {
            case CopyPut:
                std::memcpy(dst, src, size_t(n));
                break;
            case XORPut:
                for (int i = 0; i < n; ++i) dst[i] ^= src[i];
                break;
            case OrPut:
                for (int i = 0; i < n; ++i) dst[i] |= src[i];
                break;
            case AndPut:
                for (int i = 0; i < n; ++i) dst[i] &= src[i];
                break;
            default:
                // Inverting sets the upper bits too; the mask brings the result back to a colour
                // of 0..15.
                for (int i = 0; i < n; ++i) dst[i] = uint8_t(~src[i] & 15);
                break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Text.

const fonts::StrokedFont* stroked_font(int font)
{
    // The default font is the 8x8 table and has no stroked form, so null tells callers to use that
    // one.
    if (font <= DefaultFont || font >= int(graph.stroked.size())) return nullptr;
    auto& slot = graph.stroked[size_t(font)];
    // Loaded at first use and kept. A font registered earlier already fills the slot and so takes
    // the place of the built-in one.
    if (!slot) {
        if (font == SmallFont) slot = fonts::StrokedFont::open(fonts::small_font_image());
        if (font == SansSerifFont) slot = fonts::StrokedFont::open(fonts::sansserif_font_image());
    }
    return slot ? &*slot : nullptr;
}

const fonts::StrokedFont* current_stroked()
{
    return stroked_font(graph.text.font);
}

struct Scale {
    double x = 1, y = 1;
};

Scale stroked_scale()
{
    if (graph.text.charsize == UserCharSize)
        return {double(graph.user_mult_x) / std::max(graph.user_div_x, 1),
                double(graph.user_mult_y) / std::max(graph.user_div_y, 1)};
    // Size 4 is the font's natural size, so 6 draws it at 1.5 times.
    const double s = graph.text.charsize / 4.0;
    return {s, s};
}

int advance_units(const fonts::StrokedFont& f, std::string_view text)
{
    int units = 0;
    for (const char c : text) units += f.char_width(uint8_t(c));
    return units;
}

// Puts the 8x8 glyphs of text with their top-left corner (x, y), absolute; vertical text runs up
// from (x, y) as its bottom-left corner.
void text8x8_abs(int x, int y, std::string_view text, bool vertical, Rect clip)
{
    // Text replaces pixels whatever the write mode, and the given clip is still cut to the screen.
    const Pen pen{target().pixels.data(), target().width, intersect(clip, screen_rect()),
                  uint8_t(graph.color & 15), false};
    video::mark_changed();
    const auto& table = fonts::font8x8();
    for (size_t i = 0; i < text.size(); ++i) {
        // Through uint8_t, since a plain char above 127 may be negative and would index before the
        // table.
        const uint8_t* glyph = &table[size_t(uint8_t(text[i])) * 8];
        const int cx = vertical ? x : x + 8 * int(i);
        const int cy = vertical ? y - 8 * int(i) : y;
        // Both corners inside the clip means the whole cell is, so the eight-byte writes below
        // need no further test.
        if (!vertical && pen.clip.contains(cx, cy) && pen.clip.contains(cx + 7, cy + 7)) {
            // Eight pixels at once: the glyph row as a byte mask over the screen row.
            const uint64_t ink = uint64_t(pen.colour) * 0x0101010101010101u;
            uint8_t* row = pen.pixels + ptrdiff_t(cy) * pen.width + cx;
            for (int r = 0; r < 8; ++r, row += pen.width) {
                // Multiplying bytes of 0 or 1 by 0xFF makes them 0x00 or 0xFF without a carry
                // between them.
                const uint64_t mask = kSpread[glyph[r]] * 0xFF;
                uint64_t cur;
                std::memcpy(&cur, row, 8);
                // Takes the colour where the glyph has ink and the old pixel elsewhere, so the
                // background shows through.
                cur = (cur & ~mask) | (ink & mask);
                std::memcpy(row, &cur, 8);
            }
            continue;
        }
        for (int r = 0; r < 8; ++r) {
            if (!glyph[r]) continue;
            for (int c = 0; c < 8; ++c) {
                if (!(glyph[r] & (0x80 >> c))) continue;
                // Vertical text is the glyph turned a quarter counter-clockwise: its rows run to
                // the right and its columns upward.
                if (vertical)
                    pen.put(cx + r, cy - c);
                else
                    pen.put(cx + c, cy + r);
            }
        }
    }
}

void out_text8x8(int x, int y, std::string_view text)
{
    const int len = int(text.size());
    const auto& t = graph.text;
    // Vertical text grows upward from its bottom, so top-justified text starts 8 pixels per
    // character below y.
    if (t.direction == VertDir) {
        // Along the text (up): bottom-justified starts at y; across: left puts the tops at x.
        const int bottom = y + (t.vert == CenterText ? 4 * len : t.vert == TopText ? 8 * len : 0);
        const int left = x - (t.horiz == CenterText ? 4 : t.horiz == RightText ? 8 : 0);
        text8x8_abs(abs_x(left), abs_y(bottom), text, true, clip_rect());
        return;
    }
    // Three characters right-justified at x 100 are 24 pixels wide and start at 76.
    x -= t.horiz == RightText ? 8 * len : t.horiz == CenterText ? 4 * len : 0;
    y -= t.vert == CenterText ? 4 : t.vert == BottomText ? 8 : 0;
    text8x8_abs(abs_x(x), abs_y(y), text, false, clip_rect());
}

void out_text_stroked(const fonts::StrokedFont& f, int x, int y, std::string_view text)
{
    const Scale s = stroked_scale();
    const auto& t = graph.text;
    const int width = TextWidth(text);
    const int along = t.horiz == RightText ? width : t.horiz == CenterText ? width / 2 : 0;
    const double top = f.top_of_capital(), bottom = f.bottom_descender();
    // How far the baseline lies from y, in font units: top justification places it a capital's
    // height lower, so the capitals reach up to y.
    const double lift = t.vert == TopText      ? top
                        : t.vert == BottomText ? bottom
                                               : (top + bottom) / 2;
    const bool vertical = t.direction == VertDir;
    // The baseline's start, absolute.
    int bx, by;
    if (vertical) {
        const int along_v = t.vert == TopText ? width : t.vert == CenterText ? width / 2 : 0;
        const double across = t.horiz == LeftText    ? top
                              : t.horiz == RightText ? bottom
                                                     : (top + bottom) / 2;
        bx = abs_x(x) + far_round(across * s.y);
        by = abs_y(y) + along_v;
    } else {
        bx = abs_x(x) - along;
        by = abs_y(y) + far_round(lift * s.y);
    }
    Pen pen = line_pen();
    // Strokes cross and share their end points, which XOR would erase, so the pen always copies.
    pen.xor_mode = false;
    // Scales the whole distance from the start of the text and rounds once, so errors do not add
    // up. At scale 0.75 with characters 9 units wide, the fourth starts at 20; rounding each width
    // first would give 21.
    const auto to_screen = [&](int units_before, int gx, int gy) {
        const int u = far_round((units_before + gx) * s.x);
        const int v = far_round(gy * s.y);
        return vertical ? Point{bx - v, by - u} : Point{bx + u, by - v};
    };
    int units = 0;
    for (const char ch : text) {
        const uint8_t c = uint8_t(ch);
        // Each character begins at its own place on the baseline, whatever point the last stroke
        // ended at.
        Point at = to_screen(units, 0, 0);
        f.for_each_stroke(c, [&](bool draw, int gx, int gy) {
            const Point to = to_screen(units, gx, gy);
            // Solid and thin by explicit arguments, so the current line style does not break up
            // the letters.
            if (draw) draw_line_abs(pen, at.x, at.y, to.x, to.y, true, 0xFFFF, NormWidth);
            at = to;
        });
        units += f.char_width(c);
    }
}

constexpr size_t kLargestImage = size_t(1) << 24;

}  // namespace

// -------------------------------------------------------------------------------------------------

void set_target(video::Framebuffer& fb)
{
    // Keeps only the address, so the framebuffer must outlive its use as target. The viewport
    // returns to the full screen; colours and styles stay as they were.
    graph.target = &fb;
    graph.view = {0, 0, fb.width - 1, fb.height - 1, true};
    graph.origin_x = graph.origin_y = 0;
}

void InitGraph(int& driver, int& mode, std::string_view)
{
    // Taken before graph is emptied, because that also clears the target pointer; a target must
    // therefore already be set. Loaded and registered fonts are carried over in the same way.
    video::Framebuffer& fb = target();
    auto stroked = graph.stroked;
    graph = {};
    graph.stroked = stroked;
    set_target(fb);
    // The arguments serve only as outputs: whatever was asked for, the caller gets this driver and
    // mode.
    driver = VGA;
    mode = VGAHi;
    video::vga.registers = video::kDefaultRegisters;
    video::vga.dac = video::default_dac();
    std::fill(fb.pixels.begin(), fb.pixels.end(), uint8_t{0});
    video::vga.graphics = true;
    video::mark_changed();
}

void CloseGraph()
{
    RestoreCrtMode();
}

void RestoreCrtMode()
{
    video::vga.graphics = false;
    video::mark_changed();
}

void SetGraphMode(int mode)
{
    // Any other mode is refused with the screen left as it was. An accepted one clears the pixels
    // but keeps colours and styles.
    if (mode != VGAHi) {
        graph.result = grError;
        return;
    }
    video::vga.graphics = true;
    ClearDevice();
}

int GetGraphMode()
{
    return video::vga.graphics ? VGAHi : -1;
}

int GraphResult()
{
    const int r = graph.result;
    graph.result = grOk;
    return r;
}

int GetMaxX()
{
    return target().width - 1;
}
int GetMaxY()
{
    return target().height - 1;
}
int GetMaxColor()
{
    return MaxColors;
}

void GetAspectRatio(int& xasp, int& yasp)
{
    // Equal values mean square pixels, which is why Circle uses one radius for both axes.
    xasp = yasp = 10000;
}

void SetColor(int color)
{
    graph.color = color & 15;
}
int GetColor()
{
    return graph.color;
}

void SetBkColor(int color)
{
    graph.bk_color = color & 15;
    // The background is palette register 0, so pixels of colour 0 change on the whole screen
    // without being redrawn.
    video::set_register(0, video::kDefaultRegisters[size_t(graph.bk_color)]);
}
int GetBkColor()
{
    return graph.bk_color;
}

void SetFillStyle(int pattern, int color)
{
    // A refused style leaves the previous one in force; the other setters here that check their
    // arguments do the same.
    if (pattern < EmptyFill || pattern > UserFill) {
        graph.result = grError;
        return;
    }
    graph.fill = {pattern, color & 15};
}

void SetFillPattern(const FillPatternType& pattern, int color)
{
    // Kept apart from the style, so a later SetFillStyle with UserFill brings this pattern back.
    graph.user_pattern = pattern;
    graph.fill = {UserFill, color & 15};
}

FillSettingsType GetFillSettings()
{
    return graph.fill;
}

void SetLineStyle(int style, uint16_t pattern, int thickness)
{
    if (style < SolidLn || style > UserBitLn ||
        (thickness != NormWidth && thickness != ThickWidth)) {
        graph.result = grError;
        return;
    }
    // Built-in styles store their own bits in place of the argument: DashedLn keeps 0xF0F0
    // whatever was passed.
    graph.line = {style, style == UserBitLn ? pattern : style_pattern(style, pattern), thickness};
}

LineSettingsType GetLineSettings()
{
    return graph.line;
}

void SetWriteMode(int mode)
{
    // Lines know two modes only, so OrPut, AndPut and NotPut become plain copying.
    graph.write_mode = (mode & 7) == XORPut ? XORPut : CopyPut;
}

void PutPixel(int x, int y, int color)
{
    // Borrows the line pen for its clip, then replaces colour and mode, so XOR drawing does not
    // affect single pixels.
    Pen pen = line_pen();
    pen.colour = uint8_t(color & 15);
    pen.xor_mode = false;
    pen.put(abs_x(x), abs_y(y));
}

int GetPixel(int x, int y)
{
    const int ax = abs_x(x), ay = abs_y(y);
    // Off the screen the answer is 0; the viewport's clip is not consulted, so pixels outside it
    // can still be read.
    return target().contains(ax, ay) ? target().at(ax, ay) : 0;
}

void Line(int x1, int y1, int x2, int y2)
{
    draw_line_abs(line_pen(), abs_x(x1), abs_y(y1), abs_x(x2), abs_y(y2));
}

void MoveTo(int x, int y)
{
    graph.cp_x = x;
    graph.cp_y = y;
}

void MoveRel(int dx, int dy)
{
    MoveTo(graph.cp_x + dx, graph.cp_y + dy);
}

void LineTo(int x, int y)
{
    Line(graph.cp_x, graph.cp_y, x, y);
    MoveTo(x, y);
}

void LineRel(int dx, int dy)
{
    LineTo(graph.cp_x + dx, graph.cp_y + dy);
}

int GetX()
{
    return graph.cp_x;
}
int GetY()
{
    return graph.cp_y;
}

void Rectangle(int x1, int y1, int x2, int y2)
{
    const Pen pen = line_pen();
    // Corners may come in any order; they are sorted first, since the bands need x1 <= x2 and y1
    // <= y2.
    const Rect r{abs_x(std::min(x1, x2)), abs_y(std::min(y1, y2)), abs_x(std::max(x1, x2)),
                 abs_y(std::max(y1, y2))};
    const uint16_t pattern = style_pattern(graph.line.linestyle, graph.line.pattern);
    const int h = graph.line.thickness == ThickWidth ? 1 : 0;
    // Four bands that never overlap, so that XOR drawing twice restores every pixel.
    const int bottom_from = std::max(r.y2 - h, r.y1 + h + 1);
    const int right_from = std::max(r.x2 - h, r.x1 + h + 1);
    // A thin box from (10, 10) to (20, 15) gets rows 10 and 15 as its long bands and rows 11..14
    // as its sides; a thick one gets rows 9..11, 14..16 and 12..13. A box one row high leaves the
    // bottom band empty, so its row is still drawn once.
    band(pen, {r.x1 - h, r.y1 - h, r.x2 + h, r.y1 + h}, true, pattern);
    band(pen, {r.x1 - h, bottom_from, r.x2 + h, r.y2 + h}, true, pattern);
    band(pen, {r.x1 - h, r.y1 + h + 1, r.x1 + h, bottom_from - 1}, false, pattern);
    band(pen, {right_from, r.y1 + h + 1, r.x2 + h, bottom_from - 1}, false, pattern);
}

void Bar(int x1, int y1, int x2, int y2)
{
    const Filler fill = filler();
    const int ya = abs_y(std::min(y1, y2)), yb = abs_y(std::max(y1, y2));
    const int xa = abs_x(std::min(x1, x2)), xb = abs_x(std::max(x1, x2));
    // Clipped here as well as in span, so a very tall bar does not loop over rows that cannot be
    // seen.
    for (int y = std::max(ya, fill.clip.y1); y <= std::min(yb, fill.clip.y2); ++y)
        fill.span(y, xa, xb);
}

void DrawPoly(std::span<const PointType> points)
{
    const auto pts = absolute(points);
    // Closed only when the points say so; then the shared corner is left to the first segment and
    // XOR does not hit it twice.
    outline_abs(pts, pts.size() > 2 && pts.front() == pts.back());
}

void FillPoly(std::span<const PointType> points)
{
    const auto pts = absolute(points);
    // The fill goes first and the outline over it, which also covers the lowest row that the
    // half-open edges leave out. Fewer than three points give the outline alone.
    fill_polygon_abs(pts);
    outline_abs(pts, true);
}

void Arc(int x, int y, int start_angle, int end_angle, int radius)
{
    draw_arc_abs(abs_x(x), abs_y(y), radius_of(radius), radius_of(radius), start_angle, end_angle);
}

void Circle(int x, int y, int radius)
{
    Arc(x, y, 0, 360, radius);
}

void Ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius)
{
    draw_arc_abs(abs_x(x), abs_y(y), radius_of(x_radius), radius_of(y_radius), start_angle,
                 end_angle);
}

void PieSlice(int x, int y, int start_angle, int end_angle, int radius)
{
    const int cx = abs_x(x), cy = abs_y(y);
    radius = radius_of(radius);
    const Sweep sweep = Sweep::of(start_angle, end_angle);
    // Filled before the arc and the two radii are drawn, since the fill would paint over them.
    fill_sector_abs(cx, cy, radius, radius, sweep);
    draw_arc_abs(cx, cy, radius, radius, start_angle, end_angle);
    // A whole circle has no cut sides, so no radii are drawn.
    if (sweep.full()) return;
    const Pen pen = line_pen();
    const Point s = on_ellipse(cx, cy, radius, radius, start_angle);
    const Point e = on_ellipse(cx, cy, radius, radius, end_angle);
    draw_line_abs(pen, cx, cy, s.x, s.y);
    draw_line_abs(pen, cx, cy, e.x, e.y);
}

void FillEllipse(int x, int y, int x_radius, int y_radius)
{
    const int cx = abs_x(x), cy = abs_y(y);
    x_radius = radius_of(x_radius);
    y_radius = radius_of(y_radius);
    fill_sector_abs(cx, cy, x_radius, y_radius, Sweep{});
    draw_arc_abs(cx, cy, x_radius, y_radius, 0, 360);
}

ArcCoordsType GetArcCoords()
{
    return graph.arc;
}

size_t ImageSize(int x1, int y1, int x2, int y2)
{
    const int64_t w = std::abs(int64_t(x2) - x1) + 1, h = std::abs(int64_t(y2) - y1) + 1;
    // Four header bytes, then four planes per row in whole bytes, then two closing bytes. A 10 by
    // 10 image needs 2 bytes per plane row: 4 + 10 * 4 * 2 + 2 = 86.
    return 4 + size_t(h) * 4 * size_t((w + 7) / 8) + 2;
}

std::vector<uint8_t> GetImage(int x1, int y1, int x2, int y2)
{
    // The header holds width - 1 and height - 1 in 16-bit words.
    const int64_t w64 = std::abs(int64_t(x2) - x1) + 1, h64 = std::abs(int64_t(y2) - y1) + 1;
    // Tested before anything is allocated; an image too large to describe comes back as an empty
    // vector.
    if (w64 > 65536 || h64 > 65536 || ImageSize(x1, y1, x2, y2) > kLargestImage) return {};
    const int w = int(w64), h = int(h64);
    const int xa = abs_x(std::min(x1, x2)), ya = abs_y(std::min(y1, y2));
    // Starts as zeros, so parts of the rectangle off the screen are saved as colour 0 and the
    // image keeps its full size.
    std::vector<uint8_t> pixels(size_t(w) * size_t(h), 0);
    const video::Framebuffer& fb = target();
    const Rect on = intersect(screen_rect(), {xa, ya, xa + w - 1, ya + h - 1});
    for (int y = on.y1; y <= on.y2; ++y)
        std::memcpy(&pixels[size_t(y - ya) * w + size_t(on.x1 - xa)],
                    &fb.pixels[size_t(y) * fb.width + on.x1],
                    size_t(std::max(on.x2 - on.x1 + 1, 0)));
    return video::encode_planar(w, h, pixels);
}

void PutImage(int x, int y, std::span<const uint8_t> image, int mode)
{
    // The image is clipped at the viewport's edges when its clip is on, and always at the
    // screen's.
    put_image_abs(abs_x(x), abs_y(y), image, mode, clip_rect());
}

void PutImageAbsolute(int x, int y, std::span<const uint8_t> image, int mode, ClipRect clip)
{
    // Neither the viewport's origin nor its clip counts here, only the caller's rectangle and the
    // screen.
    put_image_abs(far_clamp(x), far_clamp(y), image, mode, {clip.x1, clip.y1, clip.x2, clip.y2});
}

void OutText8x8Absolute(int x, int y, std::string_view text, ClipRect clip)
{
    text8x8_abs(far_clamp(x), far_clamp(y), text, false, {clip.x1, clip.y1, clip.x2, clip.y2});
}

void SetViewPort(int x1, int y1, int x2, int y2, bool clip)
{
    const int mx = target().width - 1, my = target().height - 1;
    // Corners are pulled onto the screen but not sorted, so crossed ones make an empty clip. The
    // origin follows the clamped corner, not the one asked for.
    graph.view = {std::clamp(x1, 0, mx), std::clamp(y1, 0, my), std::clamp(x2, 0, mx),
                  std::clamp(y2, 0, my), clip};
    graph.origin_x = graph.view.x1;
    graph.origin_y = graph.view.y1;
    MoveTo(0, 0);
}

ViewPortType GetViewSettings()
{
    return graph.view;
}

void ViewPortPatch()
{
    // Moves the origin alone: coordinates then count from the screen's corner while the old
    // viewport still clips. Another SetViewPort undoes it.
    graph.origin_x = graph.origin_y = 0;
}

void ClearViewPort()
{
    video::mark_changed();
    const auto& v = graph.view;
    // The viewport's rectangle is cleared even when its clip is off.
    const Rect r = intersect(screen_rect(), {v.x1, v.y1, v.x2, v.y2});
    video::Framebuffer& fb = target();
    for (int y = r.y1; y <= r.y2; ++y)
        std::memset(&fb.pixels[size_t(y) * fb.width + r.x1], 0, size_t(r.x2 - r.x1 + 1));
    MoveTo(0, 0);
}

void ClearDevice()
{
    video::Framebuffer& fb = target();
    std::fill(fb.pixels.begin(), fb.pixels.end(), uint8_t{0});
    video::mark_changed();
    MoveTo(0, 0);
}

void SetTextStyle(int font, int direction, int charsize)
{
    // Looking a stroked font up also loads it, so a font that cannot be opened is noticed here and
    // replaced by the default one.
    const bool known = font == DefaultFont || stroked_font(font) != nullptr;
    if (!known) graph.result = grInvalidFont;
    graph.text.font = known ? font : DefaultFont;
    graph.text.direction = direction == VertDir ? VertDir : HorizDir;
    // The size matters to stroked fonts alone; the 8x8 font is drawn at one size.
    graph.text.charsize = std::clamp(charsize, 0, 10);
}

void SetUserCharSize(int mult_x, int div_x, int mult_y, int div_y)
{
    // A multiplier of 0 is accepted, but a divisor must be positive because stroked_scale divides
    // by it.
    if (div_x <= 0 || div_y <= 0 || mult_x < 0 || mult_y < 0) {
        graph.result = grError;
        return;
    }
    graph.user_mult_x = mult_x;
    graph.user_div_x = div_x;
    graph.user_mult_y = mult_y;
    graph.user_div_y = div_y;
    // Switches stroked text to these ratios until SetTextStyle sets another size.
    graph.text.charsize = UserCharSize;
}

void SetTextJustify(int horiz, int vert)
{
    // Both values are checked before either is stored, so a refused call changes neither.
    if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) {
        graph.result = grError;
        return;
    }
    graph.text.horiz = horiz;
    graph.text.vert = vert;
}

TextSettingsType GetTextSettings()
{
    return graph.text;
}

void OutTextXY(int x, int y, std::string_view text)
{
    if (text.empty()) return;
    if (const auto* f = current_stroked())
        out_text_stroked(*f, x, y, text);
    else
        out_text8x8(x, y, text);
}

void OutText(std::string_view text)
{
    OutTextXY(graph.cp_x, graph.cp_y, text);
    // The current position moves on only for horizontal, left-justified text, so that the next
    // call continues where this one ended.
    if (graph.text.direction == HorizDir && graph.text.horiz == LeftText)
        graph.cp_x += TextWidth(text);
}

int TextWidth(std::string_view text)
{
    // Adds up the units and rounds once, as the drawing does, so the width ends where a following
    // character would start.
    if (const auto* f = current_stroked())
        return far_round(advance_units(*f, text) * stroked_scale().x);
    return 8 * int(text.size());
}

int TextHeight(std::string_view)
{
    // From the top of a capital to the lowest descender, the same for any text, so line spacing
    // does not depend on the letters.
    if (const auto* f = current_stroked())
        return far_round((f->top_of_capital() - f->bottom_descender()) * stroked_scale().y);
    return 8;
}

void SetPalette(int colornum, int color)
{
    if (colornum < 0 || colornum > MaxColors) {
        graph.result = grError;
        return;
    }
    video::set_register(colornum, uint8_t(color & 63));
}

PaletteType GetPalette()
{
    PaletteType p;
    for (int i = 0; i < 16; ++i) p.colors[size_t(i)] = video::vga.registers[size_t(i)];
    return p;
}

void SetAllPalette(const PaletteType& palette)
{
    const int n = std::clamp(palette.size, 0, 16);
    // A negative entry leaves its register as it is, so a caller can change single colours;
    // entries from size on are not looked at.
    for (int i = 0; i < n; ++i)
        if (palette.colors[size_t(i)] >= 0) SetPalette(i, palette.colors[size_t(i)]);
}

PaletteType GetDefaultPalette()
{
    PaletteType p;
    for (int i = 0; i < 16; ++i) p.colors[size_t(i)] = video::kDefaultRegisters[size_t(i)];
    return p;
}

void SetRGBPalette(int dac_index, int red, int green, int blue)
{
    if (dac_index < 0 || dac_index > 255) {
        graph.result = grError;
        return;
    }
    // Components have 6 bits, and larger values lose their upper bits: 63 is the brightest and 64
    // becomes 0.
    video::set_dac(dac_index, {uint8_t(red & 63), uint8_t(green & 63), uint8_t(blue & 63)});
}

void GetRGBPalette(int dac_index, int& red, int& green, int& blue)
{
    const video::Rgb6 c = video::dac(dac_index);
    red = c.r;
    green = c.g;
    blue = c.b;
}

int RegisterBGIfont(int font, std::span<const uint8_t> image)
{
    if (font <= DefaultFont || font >= int(graph.stroked.size())) return grInvalidFont;
    auto opened = fonts::StrokedFont::open(image);
    // An image that does not open leaves the font already in the slot untouched. The error is
    // returned, not left for GraphResult.
    if (!opened) return grInvalidFont;
    // Replaces whatever the slot held, so SetTextStyle with this number uses the new font from now
    // on.
    graph.stroked[size_t(font)] = opened;
    return font;
}

}  // namespace bgi
