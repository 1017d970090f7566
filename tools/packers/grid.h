#pragma once
// The text form of one picture: a "size W H" header, then H rows of W hex digits, one palette
// index per pixel. Lines starting with '#' are comments; blank lines are skipped.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace artwork {

struct PixelGrid {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row-major palette indices 0..15
    int header_line = 0;          // where later complaints about the picture point
};

struct GridSize {
    int width = 0;
    int height = 0;
};

// A grid, or the reason there is none as "file:line: why".
struct GridOutcome {
    std::optional<PixelGrid> grid;
    std::string error;
};

// The largest picture the program can show: the whole screen.
inline constexpr GridSize max_grid_size{640, 480};

// Parses the text of a grid. With `expected`, a header of any other size is an error.
GridOutcome parse_grid(std::string_view text, std::string_view file_name,
                       std::optional<GridSize> expected = std::nullopt);

// Reads and parses a grid file; a missing or unreadable file is an error at line 0.
GridOutcome read_grid(const std::filesystem::path& path,
                      std::optional<GridSize> expected = std::nullopt);

}  // namespace artwork
