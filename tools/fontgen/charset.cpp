/*
 * Builds the characters 32 to 255 of code page 437 as pen strokes and turns them into a scaled
 * font. The work runs in three steps: read_hershey_sets() loads three glyph sets, compose_cp437()
 * makes one Shape a code from them and from strokes laid out by hand, and scale_font() rounds the
 * shapes to whole pen units. Shapes keep the Hershey axes, with y growing downwards and the
 * baseline at 9, until pen_line() flips them so that the baseline is 0 and up is positive. ASCII
 * is filled in first, because many of the later characters are made from copies of those letters.
 */
#include "charset.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fontgen {
namespace {

constexpr double kBaseline = 9;    // Hershey y of the baseline
constexpr double kCapital = -12;   // Hershey y of the capitals' top
constexpr double kDescender = 16;  // Hershey y of the descenders' bottom
// Comes to 2, the height at which box-drawing arms meet and the half blocks divide.
constexpr double kCellMiddle = (kCapital + kDescender) / 2;
// An acute spans -10 to -7 over a small letter; raised by 7 it spans -17 to -14, clear of the
// capitals' top at -12.
constexpr double kCapitalRaise = -7;  // accents over capitals sit this much higher

using Line = std::vector<Pt>;

// Goes over to doubles, so that scaling and moving lose nothing before pen_line() does the one
// rounding.
Shape to_shape(const Glyph& g)
{
    Shape s{static_cast<double>(g.left), static_cast<double>(g.right), {}};
    for (const Stroke& stroke : g.strokes) {
        Line line;
        for (Point p : stroke) line.push_back({double(p.x), double(p.y)});
        s.strokes.push_back(std::move(line));
    }
    return s;
}

// The sets start at the space, so 'A', code 65, is glyph 33. A character below the space gives a
// negative difference that becomes a huge index, and the size test turns it away.
std::optional<Shape> from_set(const std::vector<Glyph>& set, char c)
{
    const size_t index = static_cast<size_t>(c - ' ');
    if (index >= set.size()) return std::nullopt;
    return to_shape(set[index]);
}

struct Box {
    double x1, y1, x2, y2;
};

// The extent of the strokes themselves, not of left and right. Without any points the box stays
// inside out, 1e9 to -1e9, so callers that use its sides need a shape with strokes.
Box bounds(const Shape& s)
{
    Box b{1e9, 1e9, -1e9, -1e9};
    for (const Line& line : s.strokes)
        for (Pt p : line) {
            b.x1 = std::min(b.x1, p.x), b.y1 = std::min(b.y1, p.y);
            b.x2 = std::max(b.x2, p.x), b.y2 = std::max(b.y2, p.y);
        }
    return b;
}

Line moved(Line line, double dx, double dy)
{
    for (Pt& p : line) p.x += dx, p.y += dy;
    return line;
}

// A dot drawn as a small diamond, so that it keeps its size when the font is scaled up.
Line dot(double x, double y)
{
    return {{x, y - 1}, {x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
}

enum class Accent { Acute, Grave, Circumflex, Diaeresis, Ring, Tilde, Cedilla };

// The accent's strokes over a lowercase letter centred on x = 0.
std::vector<Line> accent_strokes(Accent a)
{
    switch (a) {
        case Accent::Acute:
            return {{{-1, -7}, {2, -10}}};
        case Accent::Grave:
            return {{{-2, -10}, {1, -7}}};
        case Accent::Circumflex:
            return {{{-3, -7}, {0, -10}, {3, -7}}};
        case Accent::Diaeresis:
            return {dot(-3, -8.5), dot(3, -8.5)};
        case Accent::Ring: {
            Line ring;
            // Nine points in steps of 45 degrees; the ninth repeats the first and closes the ring.
            for (int i = 0; i <= 8; ++i) {
                const double t = i * std::numbers::pi / 4;
                ring.push_back({1.75 * std::cos(t), -8.75 + 1.75 * std::sin(t)});
            }
            return {ring};
        }
        case Accent::Tilde:
            return {{{-4, -8}, {-2, -10}, {2, -8}, {4, -10}}};
        // Starts on the baseline and hangs below it, which is why accented() does not raise it for
        // capitals.
        case Accent::Cedilla:
            return {{{0, 9}, {1.5, 11.5}, {-1.5, 13.5}}};
    }
    return {};
}

// A letter with an accent; an i loses its dot first.
Shape accented(Shape base, char letter, Accent a)
{
    // Drops the strokes lying wholly above y = -7. A stroke with a single point at -7 or lower is
    // kept, and so the stem survives.
    if (letter == 'i')
        std::erase_if(base.strokes, [](const Line& l) {
            return std::all_of(l.begin(), l.end(), [](Pt p) { return p.y < -7; });
        });
    // Centres on the drawn strokes, since the middle of the letter's ink need not be x = 0.
    const Box b = bounds(base);
    const double cx = (b.x1 + b.x2) / 2;
    const bool capital = letter >= 'A' && letter <= 'Z';
    const double dy = (capital && a != Accent::Cedilla) ? kCapitalRaise : 0;
    for (Line& l : accent_strokes(a)) base.strokes.push_back(moved(l, cx, dy));
    return base;
}

// Scaled by k about the baseline, then raised so that its top is at the capitals' top.
Shape superscript(Shape s, double k)
{
    for (Line& l : s.strokes)
        for (Pt& p : l) p.x *= k, p.y = kBaseline + (p.y - kBaseline) * k;
    // Measured after scaling. At k = 0.6 a top at -12 first sinks to 9 - 21 * 0.6 = -3.6 and is
    // then raised by 8.4, while a lower letter is raised further to the same height.
    const double raise = kCapital - bounds(s).y1;
    for (Line& l : s.strokes) l = moved(l, 0, raise);
    s.left *= k, s.right *= k;
    return s;
}

// Turned half a turn about (0, y): ? into ¿, ! into ¡.
Shape turned(Shape s, double y)
{
    for (Line& l : s.strokes)
        for (Pt& p : l) p.x = -p.x, p.y = 2 * y - p.y;
    // Mirroring swaps the sides as well as their signs: left -8 and right 10 become left -10 and
    // right 8, so the width stays 18.
    std::swap(s.left, s.right);
    s.left = -s.left, s.right = -s.right;
    return s;
}

// Two glyphs written one after the other, the second pulled `overlap` units into the first.
Shape side_by_side(const Shape& a, Shape b, double overlap)
{
    // Puts b's left side on a's right side, less the overlap. With a.right 9, b.left -9 and an
    // overlap of 6, b moves by 12.
    const double dx = a.right - b.left - overlap;
    Shape s{a.left, b.right + dx, a.strokes};
    for (const Line& l : b.strokes) s.strokes.push_back(moved(l, dx, 0));
    return s;
}

// A vulgar fraction: a raised small numerator, a slash and a small denominator on the baseline.
Shape fraction(const Shape& numerator, const Shape& denominator)
{
    Shape top = superscript(numerator, 0.5);
    Shape bottom = denominator;
    // The denominator shrinks about the baseline and stays on it; superscript() would have lifted
    // it to the top.
    for (Line& l : bottom.strokes)
        for (Pt& p : l) p.x *= 0.5, p.y = kBaseline + (p.y - kBaseline) * 0.5;
    // The width is fixed at 22 whatever the digits, with the halves centred 5 units to each side
    // of the slash.
    Shape s{-11, 11, {}};
    for (const Line& l : top.strokes) s.strokes.push_back(moved(l, -5, 0));
    for (const Line& l : bottom.strokes) s.strokes.push_back(moved(l, 5, 0));
    s.strokes.push_back({{-4, 9}, {4, -12}});
    return s;
}

Shape plain(double left, double right, std::vector<Line> strokes)
{
    return Shape{left, right, std::move(strokes)};
}

// Horizontal hatching of a rectangle, lines `step` apart.
std::vector<Line> hatch(Box r, double step)
{
    std::vector<Line> lines;
    // The small allowance keeps the last line when repeated adding of step lands slightly beyond
    // the lower edge.
    for (double y = r.y1; y <= r.y2 + 1e-9; y += step) lines.push_back({{r.x1, y}, {r.x2, y}});
    return lines;
}

// Box drawing: for each arm up, down, left, right 0 none, 1 single, 2 double.
struct Arms {
    int up, down, left, right;
};

// Arms end exactly on the sides of the character, so that neighbouring box characters join without
// a gap.
constexpr double kBoxLeft = -8, kBoxRight = 8, kBoxGap = 2;

Shape box_drawing(Arms a)
{
    std::vector<Line> lines;
    const double my = kCellMiddle;
    // An arm runs from the centre to one edge, and style 0 adds nothing. Code 0xB3, {1, 1, 0, 0},
    // gives two strokes from (0, 2), one to y = -12 and one to y = 16. A double arm is two
    // strokes, 2 units to each side of the centre line.
    auto vertical = [&](int style, double y_end) {
        if (style == 1) lines.push_back({{0, my}, {0, y_end}});
        if (style == 2)
            for (double dx : {-kBoxGap, kBoxGap}) lines.push_back({{dx, my}, {dx, y_end}});
    };
    auto horizontal = [&](int style, double x_end) {
        if (style == 1) lines.push_back({{0, my}, {x_end, my}});
        if (style == 2)
            for (double dy : {-kBoxGap, kBoxGap}) lines.push_back({{0, my + dy}, {x_end, my + dy}});
    };
    vertical(a.up, kCapital);
    vertical(a.down, kDescender);
    horizontal(a.left, kBoxLeft);
    horizontal(a.right, kBoxRight);
    return plain(kBoxLeft, kBoxRight, std::move(lines));
}

// Codes 0xB3..0xDA in order.
constexpr Arms kBoxArms[] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},
    {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},
    {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1},
    {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},
    {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},
};

// One full sine period over x = -9 to 9, in nine points, 1.5 units high. The sine is subtracted
// because y grows downwards, so the wave rises first: at x = -4.5 it is at y - 1.5.
Line wave(double y)
{
    Line l;
    for (int i = 0; i <= 8; ++i) {
        const double x = -9 + 2.25 * i;
        l.push_back({x, y - 1.5 * std::sin(2 * std::numbers::pi * (x + 9) / 18)});
    }
    return l;
}

// The letter does double duty: it names the base glyph and tells accented() whether to remove a
// dot or raise the accent.
struct AccentedCode {
    uint8_t code;
    char letter;
    Accent accent;
};

constexpr AccentedCode kAccented[] = {
    {0x80, 'C', Accent::Cedilla},    {0x81, 'u', Accent::Diaeresis},
    {0x82, 'e', Accent::Acute},      {0x83, 'a', Accent::Circumflex},
    {0x84, 'a', Accent::Diaeresis},  {0x85, 'a', Accent::Grave},
    {0x86, 'a', Accent::Ring},       {0x87, 'c', Accent::Cedilla},
    {0x88, 'e', Accent::Circumflex}, {0x89, 'e', Accent::Diaeresis},
    {0x8A, 'e', Accent::Grave},      {0x8B, 'i', Accent::Diaeresis},
    {0x8C, 'i', Accent::Circumflex}, {0x8D, 'i', Accent::Grave},
    {0x8E, 'A', Accent::Diaeresis},  {0x8F, 'A', Accent::Ring},
    {0x90, 'E', Accent::Acute},      {0x93, 'o', Accent::Circumflex},
    {0x94, 'o', Accent::Diaeresis},  {0x95, 'o', Accent::Grave},
    {0x96, 'u', Accent::Circumflex}, {0x97, 'u', Accent::Grave},
    {0x98, 'y', Accent::Diaeresis},  {0x99, 'O', Accent::Diaeresis},
    {0x9A, 'U', Accent::Diaeresis},  {0xA0, 'a', Accent::Acute},
    {0xA1, 'i', Accent::Acute},      {0xA2, 'o', Accent::Acute},
    {0xA3, 'u', Accent::Acute},      {0xA4, 'n', Accent::Tilde},
    {0xA5, 'N', Accent::Tilde},
};

struct BorrowedCode {
    uint8_t code;
    char letter;  // the letter that carries the glyph in the Greek or maths set
};

constexpr BorrowedCode kGreek[] = {
    {0xE0, 'a'}, {0xE1, 'b'}, {0xE2, 'C'}, {0xE3, 'p'}, {0xE4, 'R'}, {0xE5, 'r'}, {0xE6, 'l'},
    {0xE7, 's'}, {0xE8, 'U'}, {0xE9, 'H'}, {0xEA, 'X'}, {0xEB, 'd'}, {0xED, 'u'}, {0xEE, 'e'},
};

constexpr BorrowedCode kMaths[] = {
    {0xEC, '_'}, {0xEF, 'g'}, {0xF1, '!'}, {0xF2, '\''}, {0xF3, '&'},
    {0xF6, 'x'}, {0xF8, '`'}, {0xF9, '$'}, {0xFA, '$'},  {0xFB, 'b'},
};

// Rounds and thins a line: no point twice in a row, no point in the middle of a straight run.
Stroke pen_line(const Line& line, double units, double left)
{
    Stroke out;
    for (Pt p : line) {
        // Moves the left side to 0 and turns y upwards. With units 2 and left -8, the point (-3,
        // -12) becomes (10, 42).
        const Point q{static_cast<int>(std::lround((p.x - left) * units)),
                      static_cast<int>(std::lround((kBaseline - p.y) * units))};
        // Compares after rounding, since separate points can fall together at small scales. Only
        // the previous point is looked at, so a closed outline keeps its final point.
        if (!out.empty() && out.back() == q) continue;
        if (out.size() >= 2) {
            const Point a = out[out.size() - 2], b = out.back();
            const long cross = long(b.x - a.x) * (q.y - b.y) - long(b.y - a.y) * (q.x - b.x);
            const long dot = long(b.x - a.x) * (q.x - b.x) + long(b.y - a.y) * (q.y - b.y);
            // A zero cross product means one straight line, and a positive dot product the same
            // direction. So (0, 0), (2, 0), (5, 0) shrinks to its two ends, while (0, 0), (5, 0),
            // (2, 0) turns back and keeps all three.
            if (cross == 0 && dot > 0)
                out.back() = q;
            else
                out.push_back(q);
        } else {
            out.push_back(q);
        }
    }
    return out;
}

}  // namespace

// Stops at the first file that cannot be read or is too short, and returns its error in place of
// any sets.
Outcome<HersheySets> read_hershey_sets(const std::string& folder)
{
    HersheySets sets;
    struct File {
        const char* name;
        std::vector<Glyph>* into;
    };
    for (File f : {File{"futural.jhf", &sets.roman}, File{"greeks.jhf", &sets.greek},
                   File{"mathlow.jhf", &sets.maths}}) {
        auto read = read_jhf(folder + "/" + f.name);
        if (!read.value) return Outcome<HersheySets>::fail(read.error);
        // Codes 32 to 126 make 95 glyphs. compose_cp437() dereferences the ASCII shapes without a
        // check and relies on this minimum.
        if (read.value->size() < 95)
            return Outcome<HersheySets>::fail(folder + "/" + f.name +
                                              " does not hold the 95 printable ASCII glyphs");
        *f.into = std::move(*read.value);
    }
    return Outcome<HersheySets>::ok(std::move(sets));
}

// Needs sets with at least 95 glyphs each, as read_hershey_sets() guarantees. Codes below 32 and
// 0x9E are left without a shape.
Outcome<std::array<std::optional<Shape>, 256>> compose_cp437(const HersheySets& sets)
{
    std::array<std::optional<Shape>, 256> shapes;
    for (int c = 32; c < 127; ++c) shapes[c] = from_set(sets.roman, static_cast<char>(c));
    // Returns a copy, so adding strokes to a borrowed letter leaves the letter itself as it was.
    // It may be asked only for codes already filled in.
    auto roman = [&](char c) { return *shapes[static_cast<uint8_t>(c)]; };

    shapes[0x7F] = plain(-8, 8, {{{-6, 9}, {-6, -1}, {0, -7}, {6, -1}, {6, 9}, {-6, 9}}});
    for (const AccentedCode& a : kAccented)
        shapes[a.code] = accented(roman(a.letter), a.letter, a.accent);
    {
        Shape cent = roman('c');
        // The box is taken before the bar is added, and the bar then sticks out 3 units above and
        // below the letter.
        const Box b = bounds(cent);
        cent.strokes.push_back({{(b.x1 + b.x2) / 2, b.y1 - 3}, {(b.x1 + b.x2) / 2, b.y2 + 3}});
        shapes[0x9B] = cent;
        Shape yen = roman('Y');
        for (double y : {1.0, 4.0}) yen.strokes.push_back({{-5, y}, {5, y}});
        shapes[0x9D] = yen;
    }
    shapes[0x91] = side_by_side(roman('a'), roman('e'), 6);
    shapes[0x92] = side_by_side(roman('A'), roman('E'), 9);
    shapes[0x9C] = plain(-9, 9,
                         {{{6, -9},
                           {5, -11},
                           {3, -12},
                           {1, -12},
                           {-1, -11},
                           {-2, -9},
                           {-2, 5},
                           {-3, 8},
                           {-5, 9},
                           {7, 9}},
                          {{-6, -2}, {4, -2}}});
    shapes[0x9F] = plain(-7, 7,
                         {{{5, -11}, {3, -12}, {1, -11}, {0, -9}, {-1, 12}, {-2, 15}, {-4, 16}},
                          {{-4, -5}, {4, -5}}});
    shapes[0xAB] = fraction(roman('1'), roman('2'));
    shapes[0xAC] = fraction(roman('1'), roman('4'));
    for (auto [code, letter] : {std::pair{0xA6, 'a'}, std::pair{0xA7, 'o'}}) {
        Shape s = superscript(roman(letter), 0.6);
        // Taken after the shrinking and raising, so the underline fits the small letter and lies 2
        // units below it.
        const Box b = bounds(s);
        s.strokes.push_back({{b.x1, b.y2 + 2}, {b.x2, b.y2 + 2}});
        shapes[code] = s;
    }
    // The turning height is (9 - 5) / 2 = 2, which maps y to 4 - y: the baseline goes to -5 and
    // the capitals' top to 16, so the mark hangs down to the descenders' bottom.
    shapes[0xA8] = turned(roman('?'), (kBaseline - 5) / 2);
    shapes[0xAD] = turned(roman('!'), (kBaseline - 5) / 2);
    shapes[0xA9] = plain(-9, 9, {{{-7, 3}, {-7, -1}, {7, -1}}});
    shapes[0xAA] = plain(-9, 9, {{{-7, -1}, {7, -1}, {7, 3}}});
    shapes[0xAE] = plain(-8, 7, {{{-1, -2}, {-5, 2}, {-1, 6}}, {{4, -2}, {0, 2}, {4, 6}}});
    shapes[0xAF] = plain(-7, 8, {{{1, -2}, {5, 2}, {1, 6}}, {{-4, -2}, {0, 2}, {-4, 6}}});

    const Box cell{kBoxLeft, kCapital, kBoxRight, kDescender};
    // The cell is 28 units high, so steps of 6, 4 and 2 give 5, 8 and 15 lines, and the full block
    // below, with step 1, gives 29.
    shapes[0xB0] = plain(kBoxLeft, kBoxRight, hatch(cell, 6));
    shapes[0xB1] = plain(kBoxLeft, kBoxRight, hatch(cell, 4));
    shapes[0xB2] = plain(kBoxLeft, kBoxRight, hatch(cell, 2));
    // The table's 40 entries must stay in code order, because the position alone decides the code:
    // entry 39 lands on 0xDA.
    for (size_t i = 0; i < std::size(kBoxArms); ++i) shapes[0xB3 + i] = box_drawing(kBoxArms[i]);
    shapes[0xDB] = plain(kBoxLeft, kBoxRight, hatch(cell, 1));
    shapes[0xDC] =
        plain(kBoxLeft, kBoxRight, hatch({kBoxLeft, kCellMiddle, kBoxRight, kDescender}, 1));
    shapes[0xDD] = plain(kBoxLeft, kBoxRight, hatch({kBoxLeft, kCapital, 0, kDescender}, 1));
    shapes[0xDE] = plain(kBoxLeft, kBoxRight, hatch({0, kCapital, kBoxRight, kDescender}, 1));
    shapes[0xDF] =
        plain(kBoxLeft, kBoxRight, hatch({kBoxLeft, kCapital, kBoxRight, kCellMiddle}, 1));

    for (auto [code, letter] : kGreek) shapes[code] = from_set(sets.greek, letter);
    for (auto [code, letter] : kMaths) shapes[code] = from_set(sets.maths, letter);
    shapes[0xF0] = plain(-13, 13, {{{-9, -4}, {9, -4}}, {{-9, 0}, {9, 0}}, {{-9, 4}, {9, 4}}});
    // The stem runs to the cell's bottom at 16, and that of the next character starts at the
    // cell's top at -12, so the two join when stacked.
    shapes[0xF4] = plain(-6, 6, {{{0, 16}, {0, -9}, {1, -11}, {3, -12}, {5, -11}}});
    shapes[0xF5] = plain(-6, 6, {{{0, -12}, {0, 13}, {-1, 15}, {-3, 16}, {-5, 15}}});
    shapes[0xF7] = plain(-13, 13, {wave(-2.5), wave(2.5)});
    shapes[0xFC] = superscript(roman('n'), 0.6);
    shapes[0xFD] = superscript(roman('2'), 0.55);
    shapes[0xFE] = plain(-8, 8, hatch({-5, -4, 5, 6}, 1));
    shapes[0xFF] = roman(' ');

    // Rejects a shape whose right side is not beyond its left, since scale_font() takes the width
    // from their difference. Codes without a shape pass.
    for (int c = 32; c < 256; ++c)
        if (shapes[c] && shapes[c]->right <= shapes[c]->left)
            return Outcome<std::array<std::optional<Shape>, 256>>::fail(
                "character " + std::to_string(c) + " has no width");
    return Outcome<std::array<std::optional<Shape>, 256>>::ok(std::move(shapes));
}

// Expects shapes that compose_cp437() has accepted; units is the number of pen units to one
// Hershey unit.
ChrFont scale_font(const std::array<std::optional<Shape>, 256>& shapes, double units,
                   std::string name, std::string description)
{
    ChrFont font;
    font.name = std::move(name);
    font.description = std::move(description);
    font.first_char = 32;
    // Heights are counted from the baseline: at 2 units the capitals' top is 21 * 2 = 42 and the
    // descenders' bottom is -14.
    font.top_of_capital = static_cast<int>(std::lround((kBaseline - kCapital) * units));
    font.bottom_descender = static_cast<int>(std::lround((kBaseline - kDescender) * units));
    // Must exist, as it is dereferenced unchecked; its sides give the width for codes that have no
    // shape.
    const Shape& blank = *shapes['n'];
    for (int c = 32; c < 256; ++c) {
        // A code without a shape still gets an entry, with no strokes, because a character is
        // found by its position: code c is entry c - 32.
        const Shape& s = shapes[c] ? *shapes[c] : Shape{blank.left, blank.right, {}};
        CharStrokes out;
        out.width = static_cast<int>(std::lround((s.right - s.left) * units));
        for (const Line& line : s.strokes) {
            Stroke pen = pen_line(line, units, s.left);
            if (!pen.empty()) out.strokes.push_back(std::move(pen));
        }
        font.chars.push_back(std::move(out));
    }
    return font;
}

}  // namespace fontgen
