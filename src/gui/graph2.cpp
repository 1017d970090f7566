/*
 * Keeps a clip rectangle beside the graphics library's viewport and draws 8x8 text and planar
 * images through it. SetViewPort updates both, and the text and image writers pass the rectangle
 * on with each call. The loaders read icon and background files under g2.Cartella, check them in
 * local storage and move them into g2 only when everything passed, so a failed load leaves the
 * earlier pictures in place. The drawing routines at the end take their images from g2, so the
 * loaders have to run first.
 */
#include "gui/graph2.h"

#include <algorithm>

#include "platform/bgi/bgi.h"
#include "platform/video/planar.h"
#include "platform/video/video.h"
#include "rtl/bounded_read.h"

namespace Graph2 {

namespace {

// Dereferences the library's target on every call, so the target must be set before any function
// here that needs the screen size.
video::Framebuffer& screen()
{
    return *bgi::graph.target;
}

int max_x()
{
    return screen().width - 1;
}
int max_y()
{
    return screen().height - 1;
}

}  // namespace

void SetG2Vars()
{
    Schermo_Intero();
    SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
}

void SetViewPort(int x1, int y1, int x2, int y2, bool clip)
{
    // Clamping limits each corner but does not order them: on a 640-pixel-wide screen an x2 of 700
    // becomes 639.
    x1 = std::clamp(x1, 0, max_x()), x2 = std::clamp(x2, 0, max_x());
    y1 = std::clamp(y1, 0, max_y()), y2 = std::clamp(y2, 0, max_y());
    bgi::SetViewPort(x1, y1, x2, y2, clip);
    // With clip off, the previous rectangle stays in force for OutTextXY's 8x8 path and
    // PutImage16.
    if (clip) g2.ClipX1 = x1, g2.ClipY1 = y1, g2.ClipX2 = x2, g2.ClipY2 = y2;
}

void ViewPortPatch()
{
    bgi::ViewPortPatch();
}

void Schermo_Intero()
{
    SetViewPort(0, 0, max_x(), max_y(), true);
}

bool CombineViewport(int x1, int y1, int x2, int y2)
{
    const bgi::ViewPortType v = bgi::GetViewSettings();
    // Saved before the overlap test, so RestoreViewport works after either result. There is one
    // slot: a second call before the restore overwrites it.
    g2.Salvato = {v.x1, v.y1, v.x2, v.y2, v.clip};
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The overlap runs from the larger start to the smaller end: x 250..400 against a viewport of
    // 100..300 gives 250..300. Edges are inclusive, so sharing a single column still counts as
    // overlap.
    const int ix1 = std::max(x1, v.x1), iy1 = std::max(y1, v.y1);
    const int ix2 = std::min(x2, v.x2), iy2 = std::min(y2, v.y2);
    if (ix1 > ix2 || iy1 > iy2) {
        // An empty viewport: the clip rectangle is inverted, so nothing passes it.
        bgi::SetViewPort(max_x(), max_y(), 0, 0, true);
        // The text and image writers read this rectangle, not the library's viewport, so it has to
        // be inverted as well.
        g2.ClipX1 = 1, g2.ClipY1 = 1, g2.ClipX2 = 0, g2.ClipY2 = 0;
        return true;
    }
    SetViewPort(ix1, iy1, ix2, iy2, true);
    return false;
}

void RestoreViewport()
{
    const Viewport s = g2.Salvato;
    // Always restored with clip on first, because only that updates g2's rectangle; an unclipped
    // viewport is then set again in the library alone.
    SetViewPort(s.x1, s.y1, s.x2, s.y2, true);
    if (!s.clip) bgi::SetViewPort(s.x1, s.y1, s.x2, s.y2, false);
    ViewPortPatch();
}

void SetTextStyle(int font, int direction, int size)
{
    bgi::SetTextStyle(font, direction, size);
    // OutTextXY chooses its writer by this flag, so a font change made directly in the library
    // would leave it stale.
    g2.Font_Default = font == bgi::DefaultFont;
}

void OutTextXY(int x, int y, std::string_view text)
{
    if (!g2.Font_Default) {
        bgi::OutTextXY(x, y, text);
        return;
    }
    if (text.empty()) return;
    const bgi::TextSettingsType ts = bgi::GetTextSettings();
    const int n = int(text.size());
    // Characters are 8 pixels wide: three characters at x 100 start at 76 when right-aligned and
    // at 88 when centred.
    if (ts.horiz == bgi::RightText) x -= 8 * n;
    if (ts.horiz == bgi::CenterText) x -= 4 * n;
    if (ts.vert == bgi::CenterText) y -= 4;
    if (ts.vert == bgi::BottomText) y -= 8;
    bgi::OutText8x8Absolute(x, y, text, {g2.ClipX1, g2.ClipY1, g2.ClipX2, g2.ClipY2});
}

void PutImage16(int x, int y, std::span<const uint8_t> image, int mode)
{
    if (mode < bgi::CopyPut || mode > bgi::AndPut) return;
    bgi::PutImageAbsolute(x, y, image, mode, {g2.ClipX1, g2.ClipY1, g2.ClipX2, g2.ClipY2});
}

namespace {

// One of the program's files, of at most limit bytes: a longer file is not of its format.
Esito_File Leggi_File(std::string_view name, size_t limit, std::vector<uint8_t>& out)
{
    rtl::BoundedRead f = rtl::read_file_bounded(g2.Cartella + std::string(name), limit);
    // An over-long file arrives without an error of its own, so it is turned into a read error
    // here.
    if (f.error == rtl::IoError::None && f.longer) f.error = rtl::IoError::DiskReadError;
    if (f.error != rtl::IoError::None) return {f.error, std::string(name)};
    out = std::move(f.bytes);
    return {};
}

Esito_File Guasto(std::string_view name)
{
    return {rtl::IoError::DiskReadError, std::string(name)};
}

// A file of fixed records, each one planar image of the given size.
template <size_t N>
Esito_File load_icons(std::string_view name, int side, std::array<Immagine, N>& into)
{
    const size_t record = video::planar_image_size(side, side);
    std::vector<uint8_t> file;
    // The limit is exactly N records, so a longer file fails in this call and only a shorter one
    // is left to check.
    if (Esito_File e = Leggi_File(name, record * N, file); !e.ok()) return e;
    // A record cut short by the end of the file is a read error, as the run-time had it.
    if (file.size() < record * N) return Guasto(name);
    std::array<Immagine, N> icons;
    for (size_t i = 0; i < N; ++i) {
        icons[i].assign(file.begin() + std::ptrdiff_t(i * record),
                        file.begin() + std::ptrdiff_t((i + 1) * record));
        // Each record's own header must agree with the expected side, since the slicing above
        // relies on size alone.
        const auto h = video::read_planar_header(icons[i]);
        if (!h || h->width != side || h->height != side) return Guasto(name);
    }
    into = std::move(icons);
    return {};
}

}  // namespace

Esito_File Carica_Tasti_15()
{
    return load_icons("3dBtn.Pgr", 15, g2.PTasti15);
}

Esito_File Carica_Tasti_32()
{
    return load_icons("Ico.Pgr", 32, g2.PTasti32);
}

Esito_File LoadBack()
{
    constexpr size_t kPrefix = 27, kLargestImage = 65535;  // the image's count is a 16-bit word
    constexpr std::array<std::string_view, 2> names{"kvbg.bmp", "kvbg2.bmp"};
    std::array<Immagine, 2> sfondi;
    for (size_t i = 0; i < names.size(); ++i) {
        std::vector<uint8_t> file;
        if (Esito_File e = Leggi_File(names[i], kPrefix + kLargestImage, file); !e.ok()) return e;
        // At least one byte must follow the prefix; the header check below judges the image
        // itself.
        if (file.size() <= kPrefix) return Guasto(names[i]);
        sfondi[i].assign(file.begin() + kPrefix, file.end());
        // A picture larger than the screen would be drawn as rows of whatever follows it.
        const auto h = video::read_planar_header(sfondi[i]);
        if (!h || h->width > video::kWidth || h->height > video::kHeight) return Guasto(names[i]);
    }
    g2.Sfondi = std::move(sfondi);
    return {};
}

void Metti_Icona_32(int x, int y, uint8_t icon)
{
    // The index is unsigned, so the upper bound is the only check needed; an icon number past the
    // table draws nothing.
    if (icon < g2.PTasti32.size()) PutImage16(x + 1, y + 1, g2.PTasti32[icon], bgi::CopyPut);
}

void Metti_Icona_15(int x, int y, uint8_t icon)
{
    // Combined with the screen by AND, unlike the 32-pixel icons, so the result depends on what is
    // already drawn underneath.
    if (icon < g2.PTasti15.size()) PutImage16(x + 1, y + 1, g2.PTasti15[icon], bgi::AndPut);
}

void Disegna_Sfondi()
{
    // Order matters where the two pictures overlap: both are plain copies, so the second covers
    // the first.
    PutImage16(0, 0, g2.Sfondi[0], bgi::CopyPut);
    PutImage16(120, 289, g2.Sfondi[1], bgi::CopyPut);
}

}  // namespace Graph2
