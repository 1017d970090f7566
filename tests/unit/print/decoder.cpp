/*
 * Turns a printer stream back into a Page of dots and an ordered list of its control sequences.
 * Both decoders walk the bytes with one index, take one command per turn and put raster dots on
 * the page through Page::set, which grows it as needed. In ESC/P a feed moves down by a whole pass
 * of pins, while in PCL each row transfer moves down by one. The first thing that cannot be read
 * sets error and ends the walk; the dots and sequences found before it are kept.
 */
#include "decoder.h"

#include <cctype>

namespace printtest {

// Neither coordinate may be negative. New rows get the current width and a short row is extended
// alone, without changing width, so rows can differ in length.
void Page::set(int x, int y)
{
    if (y >= int(rows.size()))
        rows.resize(std::size_t(y) + 1, std::vector<bool>(std::size_t(width)));
    if (x >= int(rows[y].size())) rows[y].resize(std::size_t(x) + 1);
    rows[y][std::size_t(x)] = true;
}

bool Page::blank_from(int from) const
{
    // A negative start counts as 0, and a start past the last row finds the rest blank.
    for (int y = std::max(from, 0); y < height(); ++y)
        for (bool b : rows[y])
            if (b) return false;
    return true;
}

std::size_t Page::ink() const
{
    std::size_t n = 0;
    for (const auto& row : rows)
        for (bool b : row) n += b;
    return n;
}

std::vector<std::string> Decoded::names() const
{
    std::vector<std::string> out;
    for (const Sequence& s : sequences) out.push_back(s.name);
    return out;
}

Decoded decode_escp(std::span<const uint8_t> s, int pins, bool cr_feeds)
{
    Decoded d;
    int top = 0;  // first row of the current pass
    std::size_t i = 0;
    // The position is i at the time of the call. For image data cut short it is the first data
    // byte, since the header has been passed by then.
    auto fail = [&](const std::string& why) { d.error = why + " at byte " + std::to_string(i); };
    auto need = [&](std::size_t n) {
        if (i + n <= s.size()) return true;
        fail("cut short");
        return false;
    };
    while (i < s.size() && d.error.empty()) {
        const std::size_t at = i;
        const uint8_t b = s[i];
        if (b == 13) {
            d.sequences.push_back({at, "CR"});
            ++i;
            // Without cr_feeds the row stays, so a second pass after a carriage return prints over
            // the first and its dots are added to the same rows.
            if (cr_feeds) top += pins;
            continue;
        }
        if (b == 10) {
            d.sequences.push_back({at, "LF"});
            ++i;
            top += pins;
            continue;
        }
        if (b == 12) {
            d.sequences.push_back({at, "FF"});
            ++i;
            continue;
        }
        if (b != 27) {
            fail("stray byte " + std::to_string(b));
            break;
        }
        if (!need(2)) break;
        const uint8_t c = s[i + 1];
        if (c == '@' || c == '2') {
            d.sequences.push_back({at, std::string("ESC ") + char(c)});
            i += 2;
            continue;
        }
        if (c == '3' || c == 'A') {
            if (!need(3)) break;
            // The spacing is listed but not applied: a feed moves by pins rows whatever the value
            // is.
            d.sequences.push_back(
                {at, std::string("ESC ") + char(c) + " " + std::to_string(s[i + 2])});
            i += 3;
            continue;
        }
        int bytes_per_column = 0;
        std::string name;
        std::size_t header = 0;
        if (c == 'K' || c == 'L' || c == 'Z') {
            bytes_per_column = 1;
            name = std::string("ESC ") + char(c);
            header = 2;
        } else if (c == '*') {
            if (!need(3)) break;
            const int mode = s[i + 2];
            // Zero marks a mode outside both ranges. Mode 10, for example, is refused below as
            // unknown ESC 42, the code of the asterisk.
            bytes_per_column = mode <= 7 ? 1 : (mode >= 32 && mode <= 40) ? 3 : 0;
            name = "ESC * " + std::to_string(mode);
            header = 3;
        }
        if (bytes_per_column == 0) {
            fail("unknown ESC " + std::to_string(c));
            break;
        }
        if (bytes_per_column * 8 != pins) {
            fail(name + " does not drive " + std::to_string(pins) + " pins");
            break;
        }
        if (!need(header + 2)) break;
        // Low byte first: 0x70 0x05 is 112 + 5 x 256 = 1392 columns.
        const int columns = s[i + header] | (s[i + header + 1] << 8);
        d.sequences.push_back({at, name + " " + std::to_string(columns)});
        i += header + 2;
        if (!need(std::size_t(columns) * std::size_t(bytes_per_column))) break;
        d.page.width = std::max(d.page.width, columns);
        for (int x = 0; x < columns; ++x)
            for (int g = 0; g < bytes_per_column; ++g) {
                const uint8_t v =
                    s[i + std::size_t(x) * std::size_t(bytes_per_column) + std::size_t(g)];
                // Bit 7 is the top pin of its byte and the bytes of a column run downwards, so
                // 0x80 in the second byte is row top + 8.
                for (int r = 0; r < 8; ++r)
                    if (v & (0x80 >> r)) d.page.set(x, top + 8 * g + r);
            }
        i += std::size_t(columns) * std::size_t(bytes_per_column);
        // Rows a pass covers exist even when blank.
        if (int(d.page.rows.size()) < top + pins)
            d.page.rows.resize(std::size_t(top + pins),
                               std::vector<bool>(std::size_t(d.page.width)));
    }
    return d;
}

Decoded decode_pcl(std::span<const uint8_t> s)
{
    Decoded d;
    int row = 0;
    std::size_t i = 0;
    auto fail = [&](const std::string& why) { d.error = why + " at byte " + std::to_string(i); };
    while (i < s.size() && d.error.empty()) {
        const std::size_t at = i;
        if (s[i] == 12) {
            d.sequences.push_back({at, "FF"});
            ++i;
            continue;
        }
        if (s[i] != 27 || i + 1 >= s.size()) {
            fail("stray byte " + std::to_string(s[i]));
            break;
        }
        if (s[i + 1] == 'E') {
            d.sequences.push_back({at, "ESC E"});
            i += 2;
            continue;
        }
        // ESC, a parameter character, a group character, a value and a final capital.
        if (i + 3 >= s.size()) {
            fail("cut short");
            break;
        }
        std::string name = "ESC ";
        name += char(s[i + 1]);
        name += char(s[i + 2]);
        std::size_t j = i + 3;
        std::string value;
        while (j < s.size() && std::isdigit(s[j])) value += char(s[j++]);
        // One command per escape is accepted. PCL's joined form, where a lowercase letter ends a
        // parameter and another follows, stops here as an error.
        if (j >= s.size() || !std::isupper(s[j])) {
            fail("no final character");
            break;
        }
        name += value;
        name += char(s[j]);
        d.sequences.push_back({at, name});
        i = j + 1;
        if (name.starts_with("ESC *b") && name.ends_with("W")) {
            // A missing number means 0, and std::stoul would throw on the empty text. Such a row
            // still counts and moves the position down.
            const std::size_t n = value.empty() ? 0 : std::stoul(value);
            if (i + n > s.size()) {
                fail("row cut short");
                break;
            }
            // Eight dots to a byte: 291 bytes make a width of 2328.
            d.page.width = std::max(d.page.width, int(n * 8));
            d.page.rows.resize(std::size_t(row) + 1, std::vector<bool>(std::size_t(d.page.width)));
            for (std::size_t k = 0; k < n; ++k)
                for (int bit = 0; bit < 8; ++bit)
                    if (s[i + k] & (0x80 >> bit)) d.page.set(int(k * 8) + bit, row);
            i += n;
            ++row;
        }
    }
    return d;
}

}  // namespace printtest
