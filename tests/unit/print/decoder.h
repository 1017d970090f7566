#pragma once
// A reader of the three printer languages for the tests: it turns a printer stream back into
// the dots it prints and lists every control sequence at the byte where it stands.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace printtest {

// A page of dots, row by row.
struct Page {
    int width = 0;
    std::vector<std::vector<bool>> rows;

    bool at(int x, int y) const
    {
        return y >= 0 && y < int(rows.size()) && x >= 0 && x < int(rows[y].size()) && rows[y][x];
    }
    void set(int x, int y);
    int height() const { return int(rows.size()); }
    // Rows from `from` on hold no ink.
    bool blank_from(int from) const;
    std::size_t ink() const;
};

struct Sequence {
    std::size_t at = 0;  // offset of its first byte
    std::string name;    // "ESC @", "ESC 3 24", "ESC * 39 1392", "CR", "LF", "FF", "ESC E",
                         // "ESC *t300R", "ESC *p0X", "ESC *b291W", ...
};

struct Decoded {
    Page page;
    std::vector<Sequence> sequences;
    std::string error;  // empty when the stream read cleanly to its end
    // The names in order.
    std::vector<std::string> names() const;
};

// ESC/P: bit images of 8 pins (ESC K, ESC L, ESC Z, ESC * 0..7) or 24 pins (ESC * 32..40); a
// line feed (or, when cr_feeds, a carriage return) moves down by one pass of `pins` rows.
Decoded decode_escp(std::span<const uint8_t> stream, int pins, bool cr_feeds);
// PCL raster graphics: ESC * b n W rows, leftmost dot in bit 7.
Decoded decode_pcl(std::span<const uint8_t> stream);

}  // namespace printtest
