#pragma once
// Graph2: the graphics layer between the toolkit and the graphics library. A clip rectangle in
// absolute screen pixels, the fast 8x8 text writer, the planar image writer, and the loading of
// the icon files and background pictures from the program's directory.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/record_file.h"

namespace Graph2 {

using Immagine = std::vector<uint8_t>;  // a planar image with its 2 spare bytes

struct Viewport {
    int x1 = 0, y1 = 0, x2 = 639, y2 = 479;
    bool clip = true;
};

struct State {
    int ClipX1 = 0, ClipY1 = 0, ClipX2 = 639, ClipY2 = 479;
    Viewport Salvato{};  // the viewport that CombineViewport saves and RestoreViewport restores
    bool Font_Default = true;
    // Where the icon files and backgrounds are read: the program's directory, or the host's
    // data folder.
    std::string Cartella;
    std::array<Immagine, 15> PTasti15{};
    std::array<Immagine, 26> PTasti32{};
    std::array<Immagine, 2> Sfondi{};  // kvbg.bmp, kvbg2.bmp
};

inline State g2;  // reset in tests with `g2 = {};`

// How loading one of the program's files ended: the file that failed and the run-time's error.
struct Esito_File {
    rtl::IoError errore = rtl::IoError::None;
    std::string file;  // its name in the program's directory, when it failed
    bool ok() const { return errore == rtl::IoError::None; }
};

// The layer after the mode is opened: clip rectangle the whole screen, font 0.
void SetG2Vars();
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void ViewPortPatch();
// True when the rectangle does not touch the current viewport (nothing may be drawn); otherwise
// the overlap becomes the viewport (with clipping) and the answer is False.
bool CombineViewport(int x1, int y1, int x2, int y2);
void RestoreViewport();
// The whole screen as the viewport and clip rectangle, origin 0, 0.
void Schermo_Intero();

void SetTextStyle(int font, int direction, int size);
// Font 0: the 8x8 writer, clipped to the clip rectangle; other fonts: the library's writer.
void OutTextXY(int x, int y, std::string_view text);
// Draws a planar image with its top-left corner at (x, y): mode 0 copy, 1 XOR, 2 OR, 3 AND;
// cut at the clip rectangle. A malformed image draws nothing.
void PutImage16(int x, int y, std::span<const uint8_t> image, int mode);

// The icon files: exactly their records, each a planar image of its icon size. A missing,
// short, long or malformed file, or anything but a plain file, fails.
Esito_File Carica_Tasti_15();
Esito_File Carica_Tasti_32();
// The background pictures: the 27-byte prefix and one planar image of at most 65535 bytes that
// fits the screen. A longer file, or one whose image is cut or wider or taller than the screen,
// fails.
Esito_File LoadBack();

void Metti_Icona_32(int x, int y, uint8_t icon);
void Metti_Icona_15(int x, int y, uint8_t icon);
void Disegna_Sfondi();

}  // namespace Graph2
