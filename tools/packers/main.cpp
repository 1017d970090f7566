// kvpack: builds the program's icon files and background pictures from their pixel grids.
//   kvpack icons OUT WIDTH HEIGHT SOURCE...   one planar record per source, in order
//   kvpack background OUT X Y SOURCE          prefix and one planar image drawn at (X, Y)
// Any fault is reported as "file:line: why" and ends with status 1; OUT is then left as it was.
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "packers/grid.h"
#include "packers/pack.h"

namespace {

std::optional<int> number(std::string_view s)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

int usage()
{
    std::fputs(
        "usage: kvpack icons OUT WIDTH HEIGHT SOURCE...\n"
        "       kvpack background OUT X Y SOURCE\n",
        stderr);
    return 2;
}

int report(const std::string& error)
{
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
}

int write(const char* out, const std::vector<uint8_t>& bytes)
{
    if (artwork::write_file_replacing(out, bytes)) return 0;
    return report(std::string(out) + ":0: cannot be written");
}

int pack_icons(const char* out, int width, int height, std::span<char*> sources)
{
    std::vector<artwork::PixelGrid> icons;
    for (const char* source : sources) {
        auto parsed = artwork::read_grid(source, artwork::GridSize{width, height});
        if (!parsed.grid) return report(parsed.error);
        icons.push_back(std::move(*parsed.grid));
    }
    return write(out, artwork::pack_icon_records(icons));
}

int pack_background(const char* out, int x, int y, const char* source)
{
    auto parsed = artwork::read_grid(source);
    if (!parsed.grid) return report(parsed.error);
    const auto packed = artwork::pack_background(*parsed.grid, x, y);
    if (!packed.error.empty())
        return report(std::string(source) + ":" + std::to_string(parsed.grid->header_line) + ": " +
                      packed.error);
    return write(out, packed.bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::span<char*> args(argv, static_cast<size_t>(argc));
    if (args.size() < 6) return usage();
    const std::string_view mode = args[1];
    const auto a = number(args[3]);
    const auto b = number(args[4]);
    if (!a || !b) return usage();
    if (mode == "icons") return pack_icons(args[2], *a, *b, args.subspan(5));
    if (mode == "background" && args.size() == 6) return pack_background(args[2], *a, *b, args[5]);
    return usage();
}
