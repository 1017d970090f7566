// contact_sheet: draws every icon and both background pictures of the program's data files into
// one PNG, enlarged, the small faces painted as buttons over both face colours.
//   contact_sheet PROGRAM_DIR OUT.png [SCALE]
#include <png.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/video/planar.h"

namespace {

// Used for the palette alone; pictures and the canvas hold palette indexes, which become colours
// when the PNG is written.
struct Rgb {
    uint8_t r, g, b;
};

// The default palette of the 16-colour mode.
constexpr std::array<Rgb, 16> palette{{{0x00, 0x00, 0x00},
                                       {0x00, 0x00, 0xAA},
                                       {0x00, 0xAA, 0x00},
                                       {0x00, 0xAA, 0xAA},
                                       {0xAA, 0x00, 0x00},
                                       {0xAA, 0x00, 0xAA},
                                       {0xAA, 0x55, 0x00},
                                       {0xAA, 0xAA, 0xAA},
                                       {0x55, 0x55, 0x55},
                                       {0x55, 0x55, 0xFF},
                                       {0x55, 0xFF, 0x55},
                                       {0x55, 0xFF, 0xFF},
                                       {0xFF, 0x55, 0x55},
                                       {0xFF, 0x55, 0xFF},
                                       {0xFF, 0xFF, 0x55},
                                       {0xFF, 0xFF, 0xFF}}};

// One palette index a byte, row after row, pixel (x, y) at y * width + x. The pixels must number
// width * height, since put() reads them without a check.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The drawing surface, laid out like Image. Its values must stay within 0 to 15, because they are
// written to the PNG as indexes into a palette of 16.
struct Canvas {
    int width;
    int height;
    std::vector<uint8_t> pixels;

    Canvas(int w, int h, uint8_t colour)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, colour)
    {
    }
    // Points outside the canvas are dropped, so the drawing methods built on this one need no
    // clipping of their own.
    void set(int x, int y, uint8_t c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<size_t>(y) * width + x] = c;
    }
    // Has no bounds check, unlike set(); the caller must keep x and y inside.
    uint8_t get(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Both corners are included: from 3 to 18 is 16 pixels. Corners given in reverse order draw
    // nothing.
    void bar(int x1, int y1, int x2, int y2, uint8_t c)
    {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) set(x, y, c);
    }
    void hline(int x1, int x2, int y, uint8_t c) { bar(x1, y, x2, y, c); }
    void vline(int x, int y1, int y2, uint8_t c) { bar(x, y1, x, y2, c); }
    // With and_ the icon works as a mask over what is already there: on face 7 an icon pixel of 15
    // leaves 7 and one of 0 gives black.
    enum class Mode { copy, and_ };
    void put(int x0, int y0, const Image& image, Mode mode)
    {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const uint8_t c = image.pixels[static_cast<size_t>(y) * image.width + x];
                const int sx = x0 + x, sy = y0 + y;
                // Needed although set() clips, because the and_ mode reads the canvas through
                // get() first.
                if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                set(sx, sy, mode == Mode::copy ? c : static_cast<uint8_t>(get(sx, sy) & c));
            }
    }
};

// Empty only when the file cannot be opened; an empty file gives an empty vector, so callers check
// the size themselves.
std::optional<std::vector<uint8_t>> read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Takes one planar picture, header included, and gives nothing unless both the header and the
// pixels can be read.
std::optional<Image> decode(std::span<const uint8_t> bytes)
{
    const auto header = video::read_planar_header(bytes);
    const auto pixels = video::decode_planar(bytes);
    if (!header || !pixels) return std::nullopt;
    return Image{header->width, header->height, *pixels};
}

// Every record of an icon file, or nothing when the file is missing or holds a bad record.
std::optional<std::vector<Image>> read_icons(const std::filesystem::path& path, size_t record,
                                             size_t count)
{
    const auto bytes = read_file(path);
    // The size must match exactly, for example 15 records of 126 bytes make 1890. This also keeps
    // each subspan below inside the data.
    if (!bytes || bytes->size() != record * count) return std::nullopt;
    std::vector<Image> icons;
    for (size_t i = 0; i < count; ++i) {
        auto icon = decode(std::span(*bytes).subspan(i * record, record));
        // One bad record rejects the whole file. Skipping it would shift the later icons, whose
        // position is the number printed on the sheet and used by draw_desktop().
        if (!icon) return std::nullopt;
        icons.push_back(std::move(*icon));
    }
    return icons;
}

// The picture starts after a prefix of 27 bytes, which is skipped unread. The size test comes
// first because a subspan starting beyond the end is undefined.
std::optional<Image> read_background(const std::filesystem::path& path)
{
    constexpr size_t prefix = 27;
    const auto bytes = read_file(path);
    if (!bytes || bytes->size() <= prefix) return std::nullopt;
    return decode(std::span(*bytes).subspan(prefix));
}

// Digits of 3x5 pixels, one row a nibble (bit 2 the leftmost pixel), for the record numbers.
constexpr std::array<std::array<uint8_t, 5>, 10> digits{{{7, 5, 5, 5, 7},
                                                         {2, 6, 2, 2, 7},
                                                         {7, 1, 7, 4, 7},
                                                         {7, 1, 3, 1, 7},
                                                         {5, 5, 7, 1, 1},
                                                         {7, 4, 7, 1, 7},
                                                         {7, 4, 7, 5, 7},
                                                         {7, 1, 1, 2, 2},
                                                         {7, 5, 7, 5, 7},
                                                         {7, 5, 7, 1, 7}}};

// Writes the number in colour 0 with (x, y) as its top left corner. It must not be negative, since
// a minus sign has no entry in digits.
void label(Canvas& canvas, int x, int y, int number)
{
    const std::string text = std::to_string(number);
    for (char ch : text) {
        const auto& glyph = digits[static_cast<size_t>(ch - '0')];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[static_cast<size_t>(row)] & (4 >> col)) canvas.set(x + col, y + row, 0);
        // Three pixels of digit and one of gap, so 14 is 7 pixels wide.
        x += 4;
    }
}

// The raised button face the toolkit paints under a small icon: two bevel rings, then the face.
void button_15(Canvas& canvas, int x, int y, uint8_t face, const Image& icon)
{
    // The rings cover offsets 1 to 20 and 2 to 19. The dark sides are drawn after the light ones
    // and so own the two corners where they meet.
    for (int i = 1; i <= 2; ++i) {
        canvas.hline(x + i, x + 21 - i, y + i, 15);
        canvas.vline(x + i, y + i, y + 21 - i, 15);
        canvas.hline(x + i, x + 21 - i, y + 21 - i, 8);
        canvas.vline(x + 21 - i, y + i, y + 21 - i, 8);
    }
    // The face fills the 16 x 16 pixels inside the rings and must be painted before the icon,
    // which is combined with it by AND.
    canvas.bar(x + 3, y + 3, x + 18, y + 18, face);
    canvas.put(x + 3, y + 3, icon, Canvas::Mode::and_);
}

// A filled box with a one-pixel edge, light above and left, black below and right. The black lines
// come last and take the top right and bottom left corners.
void raised_frame(Canvas& canvas, int x1, int y1, int x2, int y2, uint8_t face)
{
    canvas.bar(x1, y1, x2, y2, face);
    canvas.hline(x1, x2, y1, 15);
    canvas.vline(x1, y1, y2, 15);
    canvas.hline(x1, x2, y2, 0);
    canvas.vline(x2, y1, y2, 0);
}

// The decoded input of one sheet. draw_desktop() picks large icons by number up to 22, so large
// must hold at least 23; main() loads 26.
struct Sheet {
    std::vector<Image> small;
    std::vector<Image> large;
    Image kvbg;
    Image kvbg2;
};

constexpr int margin = 8;
constexpr int small_pitch = 26;
constexpr int large_pitch = 40;
constexpr int large_per_row = 13;
constexpr int screen_w = 640;
constexpr int screen_h = 480;

// Draws a 640 x 480 screen whose top left corner is at (margin, top): the filled background, then
// the two pictures over it, then the main window if asked for. Later layers cover earlier ones.
void draw_desktop(Canvas& canvas, int top, const Sheet& sheet, bool main_window)
{
    canvas.bar(margin, top, margin + screen_w - 1, top + screen_h - 1, 9);
    canvas.put(margin, top, sheet.kvbg, Canvas::Mode::copy);
    canvas.put(margin + 120, top + 289, sheet.kvbg2, Canvas::Mode::copy);
    if (!main_window) return;
    // The main window where it opens, with its large buttons at their places.
    const int x = margin + 88, y = top + 115;
    raised_frame(canvas, x, y, x + 464, y + 255, 7);
    struct Place {
        int icon, dx, dy;
    };
    // Each entry is an icon's number and its offset in the window. Columns are 74 pixels apart
    // from 25 and rows 55 apart from 35; the places missing from the last two rows have no button.
    constexpr std::array<Place, 20> buttons{
        {{0, 25, 35},    {15, 99, 35},   {15, 173, 35}, {3, 247, 35},  {11, 321, 35},
         {9, 395, 35},   {8, 25, 90},    {6, 99, 90},   {13, 173, 90}, {4, 247, 90},
         {5, 321, 90},   {7, 395, 90},   {10, 25, 145}, {2, 99, 145},  {19, 173, 145},
         {20, 247, 145}, {14, 321, 145}, {17, 25, 200}, {22, 99, 200}, {12, 395, 200}}};
    for (const Place& p : buttons)
        canvas.put(x + p.dx + 1, y + p.dy + 1, sheet.large[static_cast<size_t>(p.icon)],
                   Canvas::Mode::copy);
}

Canvas compose(const Sheet& sheet)
{
    // Rounds up, so that a partly filled row gets its space: 26 icons need 2 rows and 27 would
    // need 3.
    const int large_rows =
        (static_cast<int>(sheet.large.size()) + large_per_row - 1) / large_per_row;
    // Seven pixels are left above the buttons for the record numbers, which are 5 high.
    const int small_top = margin + 7;
    const int large_top = small_top + 2 * small_pitch + 12;
    const int desk_top = large_top + large_rows * (large_pitch + 8) + 4;
    // With 26 large icons desk_top is 15 + 52 + 12 + 96 + 4 = 179, and the canvas is 656 x 1155.
    // Each desktop is followed by a margin of 8.
    Canvas canvas(screen_w + 2 * margin, desk_top + 2 * (screen_h + margin), 7);

    for (size_t i = 0; i < sheet.small.size(); ++i) {
        const int x = margin + static_cast<int>(i) * small_pitch;
        label(canvas, x + 2, small_top - 7, static_cast<int>(i));
        button_15(canvas, x, small_top, 3, sheet.small[i]);
        button_15(canvas, x, small_top + small_pitch, 7, sheet.small[i]);
    }
    for (size_t i = 0; i < sheet.large.size(); ++i) {
        const int col = static_cast<int>(i) % large_per_row,
                  row = static_cast<int>(i) / large_per_row;
        const int x = margin + col * large_pitch, y = large_top + row * (large_pitch + 8);
        // The number takes the top of the cell and the icon starts 7 pixels lower, which is why a
        // row is large_pitch + 8 high.
        label(canvas, x + 2, y, static_cast<int>(i));
        canvas.put(x + 1, y + 7, sheet.large[i], Canvas::Mode::copy);
    }
    draw_desktop(canvas, desk_top, sheet, false);
    draw_desktop(canvas, desk_top + screen_h + margin, sheet, true);
    return canvas;
}

// libpng reports its faults by a long jump back here; nothing with a destructor lives in between.
bool write_rows(png_structp png, png_infop info, FILE* file, const Canvas& canvas, int scale,
                std::vector<uint8_t>& row)
{
    // Has to come before the first libpng call that can fail. On a fault it returns a second time
    // with a non-zero value, and the caller then does the cleaning up.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    // Eight bits with a palette means one byte a pixel, the same form as the canvas. At scale 4 a
    // canvas of 656 x 1155 becomes 2624 x 4620.
    png_set_IHDR(png, info, canvas.width * scale, canvas.height * scale, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 16> colours{};
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_write_info(png, info);
    for (int y = 0; y < canvas.height; ++y) {
        // Repeats each pixel scale times across, so row must hold width * scale bytes; the
        // finished row is then written scale times for the height.
        for (int x = 0; x < canvas.width; ++x)
            for (int k = 0; k < scale; ++k)
                row[static_cast<size_t>(x * scale + k)] = canvas.get(x, y);
        for (int k = 0; k < scale; ++k) png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

// Written beside the target and renamed over it, so a failed run leaves an older sheet whole.
bool write_png(const std::filesystem::path& path, const Canvas& canvas, int scale)
{
    // The suffix is added to the full name, OUT.png becoming OUT.png.part, so both names are in
    // one folder and the rename does not cross file systems.
    std::filesystem::path temporary = path;
    temporary += ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Made here, not in write_rows(), so that the long jump passes over no vector's destructor.
    std::vector<uint8_t> row(static_cast<size_t>(canvas.width) * scale);
    const bool ok = png && info && write_rows(png, info, file, canvas, scale, row);
    // Runs on failure as well, and libpng accepts null pointers here if creating either struct
    // failed.
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show up only now. The result is
    // therefore part of success, and the rename waits for it.
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (ok && closed) std::filesystem::rename(temporary, path, ec);
    if (!ok || !closed || ec) {
        // Reuses ec for the removal and ignores the outcome, as the run has already failed.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fputs("usage: contact_sheet PROGRAM_DIR OUT.png [SCALE]\n", stderr);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    int scale = 4;
    if (argc == 4) {
        const std::string_view s = argv[3];
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), scale);
        // The whole argument must be used up, so 4x is refused although from_chars reads a 4 from
        // it.
        if (ec != std::errc{} || end != s.data() + s.size() || scale < 1 || scale > 8) {
            std::fputs("contact_sheet: SCALE is a whole number from 1 to 8\n", stderr);
            return 2;
        }
    }
    // Sizes and counts are fixed by the data files: 15 small icons of 126 bytes and 26 large ones
    // of 518.
    auto small = read_icons(dir / "3dBtn.Pgr", 126, 15);
    auto large = read_icons(dir / "Ico.Pgr", 518, 26);
    auto kvbg = read_background(dir / "kvbg.bmp");
    auto kvbg2 = read_background(dir / "kvbg2.bmp");
    // All four files have been read by now; the first bad one in this order is named, and nothing
    // is written.
    for (auto [good, name] : {std::pair{small.has_value(), "3dBtn.Pgr"},
                              {large.has_value(), "Ico.Pgr"},
                              {kvbg.has_value(), "kvbg.bmp"},
                              {kvbg2.has_value(), "kvbg2.bmp"}})
        if (!good) {
            std::fprintf(stderr, "contact_sheet: %s is missing or malformed in %s\n", name,
                         dir.c_str());
            return 1;
        }
    // The four values may be dereferenced only because the loop above has returned if any was
    // empty.
    const Sheet sheet{std::move(*small), std::move(*large), std::move(*kvbg), std::move(*kvbg2)};
    if (!write_png(argv[2], compose(sheet), scale)) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
