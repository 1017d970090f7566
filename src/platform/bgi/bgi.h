#pragma once
// The graphics library of the 16-colour 640x480 mode: the operations the program draws with,
// under their library names, over a video::Framebuffer. Everything the library remembers between
// calls (colours, fill, line style, write mode, viewport, text style, current position, target)
// is one value, `graph`.
//
// Coordinates are relative to the drawing origin (the viewport's top-left corner, or 0, 0 after
// ViewPortPatch); with clipping on everything is cut at the viewport, and always at the screen.
// Coordinates farther out than kFar are pulled in to it; radii are the library's words, 0..65535.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/fonts/fonts.h"
#include "platform/video/video.h"

namespace bgi {

// Where coordinates are pulled in, so that no arithmetic on them can overflow; nothing that far
// away is ever on the screen. far_clamp narrows a position to it, as the library does.
inline constexpr int64_t kFar = int64_t(1) << 28;
int far_clamp(int64_t v);

// Drivers, modes, results.
inline constexpr int Detect = 0, VGA = 9, VGAHi = 2;
inline constexpr int grOk = 0, grError = -11, grInvalidFont = -13;

// Colours of the default palette.
enum Colour : int {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGray,
    DarkGray,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White
};
inline constexpr int MaxColors = 15;

// Line styles, widths and write modes (PutImage modes too).
inline constexpr int SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4;
inline constexpr int NormWidth = 1, ThickWidth = 3;
inline constexpr int CopyPut = 0, XORPut = 1, OrPut = 2, AndPut = 3, NotPut = 4;

// Fill patterns.
inline constexpr int EmptyFill = 0, SolidFill = 1, LineFill = 2, LtSlashFill = 3, SlashFill = 4,
                     BkSlashFill = 5, LtBkSlashFill = 6, HatchFill = 7, XHatchFill = 8,
                     InterleaveFill = 9, WideDotFill = 10, CloseDotFill = 11, UserFill = 12;

// Fonts, directions, justification.
inline constexpr int DefaultFont = 0, TriplexFont = 1, SmallFont = 2, SansSerifFont = 3,
                     GothicFont = 4;
inline constexpr int HorizDir = 0, VertDir = 1;
inline constexpr int LeftText = 0, CenterText = 1, RightText = 2;
inline constexpr int BottomText = 0, TopText = 2;
// A text size of 0 means the scale set by SetUserCharSize.
inline constexpr int UserCharSize = 0;

struct PointType {
    int x = 0, y = 0;
};

struct ViewPortType {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool clip = true;
};

struct LineSettingsType {
    int linestyle = SolidLn;
    uint16_t pattern = 0xFFFF;
    int thickness = NormWidth;
};

struct FillSettingsType {
    int pattern = SolidFill;
    int color = White;
};

using FillPatternType = std::array<uint8_t, 8>;  // 8 rows, bit 7 the leftmost pixel

struct TextSettingsType {
    int font = DefaultFont;
    int direction = HorizDir;
    int charsize = 1;
    int horiz = LeftText;
    int vert = TopText;
};

struct PaletteType {
    int size = 16;
    std::array<int, 16> colors{};  // register values (DAC indices 0..63)
};

// The end points of the last Arc, Circle, PieSlice or Ellipse.
struct ArcCoordsType {
    int x = 0, y = 0, xstart = 0, ystart = 0, xend = 0, yend = 0;
};

struct State {
    video::Framebuffer* target = &video::vga.screen;  // not owned
    int color = White;
    int bk_color = Black;
    FillSettingsType fill{};
    FillPatternType user_pattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    LineSettingsType line{};
    int write_mode = CopyPut;
    ViewPortType view{0, 0, video::kWidth - 1, video::kHeight - 1, true};
    int origin_x = 0, origin_y = 0;  // where (0, 0) of the drawing operations lies
    TextSettingsType text{};
    int user_mult_x = 1, user_div_x = 1, user_mult_y = 1, user_div_y = 1;
    int cp_x = 0, cp_y = 0;  // current position
    ArcCoordsType arc{};
    int result = grOk;
    std::array<std::optional<fonts::StrokedFont>, 5> stroked{};  // registered fonts by number
};

inline State graph;  // reset in tests with `graph = {};`

// Draw into fb from now on (unit tests use small framebuffers): the viewport becomes the whole of
// fb with clipping, origin 0, 0.
void set_target(video::Framebuffer& fb);

// Mode. InitGraph answers VGA and VGAHi whatever was asked, resets the library's state, the
// palette and the DAC, clears the screen and enters graphics. RestoreCrtMode and CloseGraph
// leave graphics (the screen's contents stay); SetGraphMode comes back and clears the screen.
void InitGraph(int& driver, int& mode, std::string_view path_to_driver = "");
void CloseGraph();
void RestoreCrtMode();
void SetGraphMode(int mode);
int GetGraphMode();  // VGAHi while in graphics, -1 in text mode
int GraphResult();   // the last error, then grOk again
int GetMaxX();
int GetMaxY();
int GetMaxColor();
void GetAspectRatio(int& xasp, int& yasp);  // 10000, 10000: square pixels

// Colours and styles.
void SetColor(int color);
int GetColor();
// The background colour is palette register 0: SetBkColor(c) loads register 0 with the DAC
// index of colour c of the default palette.
void SetBkColor(int color);
int GetBkColor();
void SetFillStyle(int pattern, int color);
void SetFillPattern(const FillPatternType& pattern, int color);
FillSettingsType GetFillSettings();
// style SolidLn..UserBitLn (pattern used only for UserBitLn), thickness NormWidth or ThickWidth.
void SetLineStyle(int style, uint16_t pattern, int thickness);
LineSettingsType GetLineSettings();
// CopyPut or XORPut for lines, rectangles, polygon outlines, arcs and circles.
void SetWriteMode(int mode);

// Lines and points. Line styles start their pattern at each line's first pixel.
void PutPixel(int x, int y, int color);  // always copies
int GetPixel(int x, int y);              // 0 outside the screen
void Line(int x1, int y1, int x2, int y2);
void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
void LineTo(int x, int y);
void LineRel(int dx, int dy);
int GetX();
int GetY();
// Outline with inclusive corners; each corner pixel is drawn once, so XOR twice restores.
void Rectangle(int x1, int y1, int x2, int y2);
// Filled with the fill style, inclusive corners, no outline.
void Bar(int x1, int y1, int x2, int y2);
void DrawPoly(std::span<const PointType> points);
// Filled with the fill style, then outlined as a closed polygon in the current colour.
void FillPoly(std::span<const PointType> points);

// Curves: angles in degrees counter-clockwise from 3 o'clock (end may exceed 360), radii in
// pixels. Arcs and circles are drawn solid in the current colour and thickness.
void Arc(int x, int y, int start_angle, int end_angle, int radius);
void Circle(int x, int y, int radius);
void Ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
// Filled with the fill style and outlined in the current colour.
void PieSlice(int x, int y, int start_angle, int end_angle, int radius);
void FillEllipse(int x, int y, int x_radius, int y_radius);
ArcCoordsType GetArcCoords();

// Images in the planar layout of video/planar.h.
size_t ImageSize(int x1, int y1, int x2, int y2);
// The rectangle (corners in any order); pixels off the screen read as 0. Empty when the rectangle
// is wider or higher than 65536 pixels or the image would pass 16 MiB.
std::vector<uint8_t> GetImage(int x1, int y1, int x2, int y2);
// mode CopyPut, XORPut, OrPut, AndPut or NotPut; cut at the clip rectangle and the screen. An
// image whose header does not fit its size draws nothing.
void PutImage(int x, int y, std::span<const uint8_t> image, int mode);

// The same writers in absolute screen coordinates, cut at a rectangle of the caller's (and the
// screen) instead of the viewport: the graphics layer keeps a clip rectangle of its own.
struct ClipRect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};
void PutImageAbsolute(int x, int y, std::span<const uint8_t> image, int mode, ClipRect clip);
// 8x8 text in the current colour with its top-left corner at (x, y), no justification.
void OutText8x8Absolute(int x, int y, std::string_view text, ClipRect clip);

// Viewport. SetViewPort clamps each coordinate to the screen; x1 > x2 or y1 > y2 afterwards is
// an empty viewport in which nothing is drawn. It moves the current position to 0, 0.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
ViewPortType GetViewSettings();
// Keeps the viewport as the clip rectangle but puts the drawing origin at the screen's 0, 0.
void ViewPortPatch();
void ClearViewPort();  // the viewport filled with colour 0, current position 0, 0
void ClearDevice();    // the whole screen colour 0 whatever the viewport; current position 0, 0

// Text (code page 437 bytes). Font 0 is the 8x8 table, always drawn 8x8 whatever the size, and
// TextWidth and TextHeight answer what is drawn: 8 pixels per character, 8 high. The stroked
// fonts (SmallFont, SansSerifFont) are drawn as solid strokes in the current colour at scale
// size / 4 (size 4 is the font's own size; size 0 uses SetUserCharSize); their TextWidth is the
// sum of the advance widths scaled, TextHeight (TopOfCapital - BottomDescender) scaled. A font
// that is not there falls back to font 0.
void SetTextStyle(int font, int direction, int charsize);
void SetUserCharSize(int mult_x, int div_x, int mult_y, int div_y);
void SetTextJustify(int horiz, int vert);
TextSettingsType GetTextSettings();
// Transparent background, cut at the clip rectangle. Horizontal: right justification moves x left
// by TextWidth, centring by half of it; font 0 centred vertically moves y up by 4, bottom-justified
// by 8; stroked fonts put the top of the capitals (TopText), the bottom of the descenders
// (BottomText) or the middle between them (CenterText) at y. Vertical text runs upwards, the
// tops of the letters facing left: the vertical justification then acts along the text (bottom:
// it starts at y) and the horizontal one across it (left: the letters' tops at x).
void OutTextXY(int x, int y, std::string_view text);
// At the current position; horizontal left-justified text moves it on by the text's width.
void OutText(std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

// Palette registers (colour -> DAC index 0..63) and the DAC itself (levels 0..63, as its data
// port takes them).
void SetPalette(int colornum, int color);
PaletteType GetPalette();
void SetAllPalette(const PaletteType& palette);  // entries of -1 are left as they are
PaletteType GetDefaultPalette();
void SetRGBPalette(int dac_index, int red, int green, int blue);
void GetRGBPalette(int dac_index, int& red, int& green, int& blue);

// Makes a stroked-font file image the font with that number (SmallFont, SansSerifFont, ...);
// answers the number, or grInvalidFont when the image is not a readable font. The image must
// outlive its use. Without registration the program's own Small and SansSerif fonts are used.
int RegisterBGIfont(int font, std::span<const uint8_t> image);

}  // namespace bgi
