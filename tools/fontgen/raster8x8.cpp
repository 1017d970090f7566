/*
 * Renders the characters of the code page through FreeType at 8 pixels and packs them into a byte
 * table, one byte per row. The full block is rendered first: it shows that the font fits the cell
 * and fixes the height against which the other glyphs are placed. Each render replaces the content
 * of the face's one glyph slot, so a glyph's pixels are copied out before the next is loaded. A
 * required glyph that is missing, or a pixel outside the cell, ends the run with an error.
 */
#include "raster8x8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

#include "cp437.h"

namespace fontgen {
namespace {

struct LibraryCloser {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

std::string hex(char32_t u)
{
    char text[16];
    snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(u));
    return text;
}

// Rows lie `pitch` bytes apart, which can be more than the width needs. The leftmost pixel is the
// top bit: column 10 is bit 5 of byte 1.
bool bit_at(const FT_Bitmap& bm, int row, int col)
{
    const unsigned char* line = bm.buffer + row * bm.pitch;
    return (line[col / 8] >> (7 - col % 8)) & 1;
}

// Loads and renders one glyph as a one-bit bitmap; false when the face has no such glyph.
bool render(FT_Face face, char32_t u)
{
    // Index 0 is FreeType's answer for a character the face does not map; loading it would draw
    // the font's placeholder.
    const FT_UInt index = FT_Get_Char_Index(face, u);
    if (index == 0) return false;
    // Without hinting the outlines are not shifted to other pixels. The mono target gives one bit
    // per pixel, the layout bit_at relies on, so the pixel mode is checked as well.
    const FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO;
    return FT_Load_Glyph(face, index, flags) == 0 &&
           face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
}

// Blanks need no glyph: the NUL, space and no-break space cells stay empty when the font lacks
// them.
bool may_be_missing(char32_t u)
{
    return u == 0 || u == 0x20 || u == 0xA0;
}

}  // namespace

Outcome<Table8x8> rasterise_8x8(const std::string& ttf_path)
{
    FT_Library raw_lib = nullptr;
    if (FT_Init_FreeType(&raw_lib) != 0) return Outcome<Table8x8>::fail("FreeType does not start");
    Library lib(raw_lib);
    FT_Face raw_face = nullptr;
    if (FT_New_Face(lib.get(), ttf_path.c_str(), 0, &raw_face) != 0)
        return Outcome<Table8x8>::fail("cannot read the font " + ttf_path);
    // Declared after the library holder and so destroyed before it; FT_Done_FreeType also frees
    // open faces, and closing one afterwards would free it twice.
    Face face(raw_face);
    // A width of 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(face.get(), 0, 8) != 0)
        return Outcome<Table8x8>::fail(ttf_path + " has no 8 pixel size");

    // The full block fills the cell: its top row is the cell's top row.
    if (!render(face.get(), 0x2588)) return Outcome<Table8x8>::fail(ttf_path + " lacks U+2588");
    // The slot belongs to the face and is reused by each load, so this pointer shows the latest
    // glyph throughout the loop.
    const FT_GlyphSlot slot = face->glyph;
    if (slot->bitmap.rows != 8 || slot->bitmap.width != 8 || slot->bitmap_left != 0)
        return Outcome<Table8x8>::fail(ttf_path + " is not a font of 8x8 cells");
    const int cell_top = slot->bitmap_top;

    Table8x8 table{};
    for (int code = 0; code < 256; ++code) {
        const char32_t u = cp437_to_unicode[code];
        if (u == 0) continue;
        if (!render(face.get(), u)) {
            // The table starts zeroed, so a skipped code is a blank cell.
            if (may_be_missing(u)) continue;
            return Outcome<Table8x8>::fail(ttf_path + " lacks " + hex(u));
        }
        const FT_Bitmap& bm = slot->bitmap;
        // bitmap_top counts upwards from the baseline, rows count downwards: with the cell top at
        // 7, a glyph top of 5 starts in row 2.
        const int top = cell_top - slot->bitmap_top;
        const int left = slot->bitmap_left;
        for (int r = 0; r < static_cast<int>(bm.rows); ++r)
            for (int c = 0; c < static_cast<int>(bm.width); ++c) {
                // Only set pixels are tested against the cell, so empty margins may reach outside
                // it.
                if (!bit_at(bm, r, c)) continue;
                const int row = top + r, col = left + c;
                if (row < 0 || row > 7 || col < 0 || col > 7)
                    return Outcome<Table8x8>::fail(hex(u) + " of " + ttf_path +
                                                   " leaves the 8x8 cell");
                // Column 0 sets 0x80 and column 7 sets 0x01; row 2 of code 65 is byte 522.
                table[code * 8 + row] |= static_cast<uint8_t>(0x80 >> col);
            }
    }
    return Outcome<Table8x8>::ok(table);
}

}  // namespace fontgen
