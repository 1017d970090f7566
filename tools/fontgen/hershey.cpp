/*
 * Parses glyph text into strokes relative to 'R'. Line breaks are removed first, so records can be
 * walked by width alone: the header gives the pair count, and the count gives the start of the
 * next record. The first bad record ends the parse with its position in the text, and the file
 * reader puts the path in front of that message.
 */
#include "hershey.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace fontgen {
namespace {

// The record text without line breaks: long glyphs continue on the next line.
std::string joined(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r') out += c;
    return out;
}

// from_chars does not skip blanks, so the left padding is removed here. The whole field must be
// used up: "  12" gives 12, "1 2" fails.
bool parse_number(std::string_view field, int& value)
{
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    if (field.empty()) return false;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return ec == std::errc{} && end == field.data() + field.size();
}

// The printable range limits coordinates to -50..44 once 'R' (82) is subtracted.
bool is_coordinate(char c)
{
    return c >= ' ' && c <= '~';
}

}  // namespace

Outcome<std::vector<Glyph>> parse_jhf(std::string_view text)
{
    using Result = Outcome<std::vector<Glyph>>;
    const std::string data = joined(text);
    std::vector<Glyph> glyphs;
    size_t at = 0;
    while (at < data.size()) {
        // A tail of fewer than eight spaces is padding, not a record; any other short tail fails
        // below.
        if (data.size() - at < 8 && data.find_first_not_of(' ', at) == std::string::npos) break;
        const std::string where = "glyph " + std::to_string(glyphs.size() + 1);
        int number = 0, pairs = 0;
        // At least one pair is required because the first holds the edges. The glyph number is
        // only checked for form and not kept.
        if (data.size() - at < 8 || !parse_number(std::string_view(data).substr(at, 5), number) ||
            !parse_number(std::string_view(data).substr(at + 5, 3), pairs) || pairs < 1)
            return Result::fail(where + ": malformed record header");
        at += 8;
        if (data.size() - at < static_cast<size_t>(2 * pairs))
            return Result::fail(where + ": record cut short");
        Glyph g;
        Stroke stroke;
        for (int i = 0; i < pairs; ++i, at += 2) {
            const char cx = data[at], cy = data[at + 1];
            if (!is_coordinate(cx) || !is_coordinate(cy))
                return Result::fail(where + ": coordinate out of range");
            if (i == 0) {
                // For example, "JZ" gives the edges -8 and 8.
                g.left = cx - 'R';
                g.right = cy - 'R';
            } else if (cx == ' ' && cy == 'R') {
                // Pen lifts in a row, or one before any point, add no empty stroke. The clear
                // gives the moved-from vector a known state.
                if (!stroke.empty()) g.strokes.push_back(std::move(stroke));
                stroke.clear();
            } else {
                stroke.push_back({cx - 'R', cy - 'R'});
            }
        }
        // The last stroke has no pen lift after it, so it is stored here.
        if (!stroke.empty()) g.strokes.push_back(std::move(stroke));
        if (g.right < g.left) return Result::fail(where + ": right edge left of the left edge");
        glyphs.push_back(std::move(g));
    }
    return Result::ok(std::move(glyphs));
}

Outcome<std::vector<Glyph>> read_jhf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return Outcome<std::vector<Glyph>>::fail("cannot read " + path);
    std::ostringstream text;
    // An empty file sets the fail bit of the string stream, not of the input, and so parses to an
    // empty list.
    text << in.rdbuf();
    if (in.bad()) return Outcome<std::vector<Glyph>>::fail("cannot read " + path);
    auto parsed = parse_jhf(text.str());
    if (!parsed.value) parsed.error = path + ": " + parsed.error;
    return parsed;
}

}  // namespace fontgen
