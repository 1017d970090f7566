/*
 * Parses a pixel grid written as text, a "size W H" header followed by one row of hexadecimal
 * digits per line, into one byte per pixel. read_grid loads the file and hands it to parse_grid,
 * which trims each line, skips blank and # lines, takes the first remaining line as the header and
 * the others as rows. Parsing stops at the first fault, reported as "file:line: why", so a
 * returned grid has exactly the width and height of its header.
 */
#include "packers/grid.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace artwork {
namespace {

GridOutcome fail(std::string_view file, int line, std::string_view why)
{
    return {std::nullopt, std::string(file) + ":" + std::to_string(line) + ": " + std::string(why)};
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

std::optional<int> hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

// Reads "size W H"; nothing when the line has any other shape.
std::optional<GridSize> parse_header(std::string_view line)
{
    // For "size 16 8", each turn of the loop requires a blank, trims it and reads one number,
    // leaving " 8" and then nothing. "size16 8" fails at the blank test and "size 16 8 4" at the
    // end, with " 4" left over. Negative numbers parse, so the range is left to parse_grid.
    constexpr std::string_view keyword = "size";
    if (!line.starts_with(keyword)) return std::nullopt;
    line.remove_prefix(keyword.size());
    GridSize size;
    for (int* field : {&size.width, &size.height}) {
        if (line.empty() || (line.front() != ' ' && line.front() != '\t')) return std::nullopt;
        line = trim(line);
        const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), *field);
        if (ec != std::errc{}) return std::nullopt;
        line.remove_prefix(static_cast<size_t>(end - line.data()));
    }
    if (!line.empty()) return std::nullopt;
    return size;
}

bool skipped(std::string_view line)
{
    // Expects a trimmed line, so a line of blanks counts as empty and an indented # still starts a
    // comment.
    return line.empty() || line.front() == '#';
}

}  // namespace

GridOutcome parse_grid(std::string_view text, std::string_view file_name,
                       std::optional<GridSize> expected)
{
    PixelGrid grid;
    bool have_header = false;
    int line_no = 0;
    int rows = 0;
    while (!text.empty() || line_no == 0) {
        const size_t eol = text.find('\n');
        const std::string_view line = trim(text.substr(0, eol));
        // Without a final newline the whole rest is consumed, which ends the loop; otherwise the
        // newline goes too.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        ++line_no;
        if (skipped(line)) continue;
        if (!have_header) {
            const auto size = parse_header(line);
            if (!size) return fail(file_name, line_no, "expected the header 'size WIDTH HEIGHT'");
            // The limits are checked before the size is used, so the reserve below cannot be asked
            // for a negative or huge amount.
            if (size->width < 1 || size->height < 1 || size->width > max_grid_size.width ||
                size->height > max_grid_size.height)
                return fail(file_name, line_no,
                            "size " + std::to_string(size->width) + "x" +
                                std::to_string(size->height) + " is outside 1x1 to 640x480");
            if (expected && (size->width != expected->width || size->height != expected->height))
                return fail(file_name, line_no,
                            "size " + std::to_string(size->width) + "x" +
                                std::to_string(size->height) + ", expected " +
                                std::to_string(expected->width) + "x" +
                                std::to_string(expected->height));
            grid.width = size->width;
            grid.height = size->height;
            grid.header_line = line_no;
            grid.pixels.reserve(static_cast<size_t>(grid.width) * grid.height);
            have_header = true;
            continue;
        }
        // Tested before the width, so an extra line is reported as a surplus row whatever its
        // length.
        if (rows == grid.height)
            return fail(file_name, line_no,
                        "more than the " + std::to_string(grid.height) + " rows of the header");
        // Trimming has removed blanks around the row, but a blank inside it counts as a pixel here
        // and then fails as a colour digit.
        if (static_cast<int>(line.size()) != grid.width)
            return fail(file_name, line_no,
                        "row of " + std::to_string(line.size()) + " pixels, expected " +
                            std::to_string(grid.width));
        for (size_t column = 0; column < line.size(); ++column) {
            const auto colour = hex_digit(line[column]);
            if (!colour)
                return fail(file_name, line_no,
                            "column " + std::to_string(column + 1) + ": '" +
                                std::string(1, line[column]) + "' is not a colour digit 0-F");
            // Pixels are stored row by row from the top, values 0 to 15, so the pixel at column x
            // of row y is at y * width + x.
            grid.pixels.push_back(static_cast<uint8_t>(*colour));
        }
        ++rows;
    }
    if (!have_header) return fail(file_name, line_no, "expected the header 'size WIDTH HEIGHT'");
    // Surplus rows were refused in the loop, so a shortage is the one mismatch left; it is
    // reported at the last line read.
    if (rows < grid.height)
        return fail(file_name, line_no,
                    "only " + std::to_string(rows) + " of the " + std::to_string(grid.height) +
                        " rows of the header");
    return {std::move(grid), {}};
}

GridOutcome read_grid(const std::filesystem::path& path, std::optional<GridSize> expected)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(path.string(), 0, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a read error after a successful opening. An empty file passes and is refused by
    // parse_grid for its missing header.
    if (in.bad()) return fail(path.string(), 0, "cannot be read");
    return parse_grid(text.str(), path.string(), expected);
}

}  // namespace artwork
