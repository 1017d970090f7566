// Showing, raising, hiding and repainting windows; their frames, title bars and buttons; moving,
// resizing, expanding and shrinking.
#include <algorithm>
#include <cmath>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "gui/internal.h"
#include "gui/stemouse.h"
#include "platform/bgi/bgi.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"

namespace GraphWin {

using namespace detail;

namespace detail {

// Takes the colour through colore before filling, unlike the line helper below, which hands its
// colour to the library unchanged.
void Bar(int x1, int y1, int x2, int y2, int colour)
{
    bgi::SetFillStyle(bgi::SolidFill, colore(colour));
    bgi::Bar(x1, y1, x2, y2);
}

void Riempi_Desktop(int x1, int y1, int x2, int y2)
{
    bgi::SetFillStyle(gw.PatSfondoDSKTP, colore(gw.ColSfondoDSKTP));
    bgi::Bar(x1, y1, x2, y2);
}

// Justification is library-wide state, so it is returned to left and top for the drawing that
// follows.
void Testo(int x, int y, std::string_view text, int colour, int horiz, int vert)
{
    bgi::SetColor(colore(colour));
    bgi::SetTextJustify(horiz, vert);
    Graph2::OutTextXY(x, y, text);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
}

}  // namespace detail

namespace {

void line(int x1, int y1, int x2, int y2, int colour)
{
    bgi::SetColor(colour);
    bgi::Line(x1, y1, x2, y2);
}

// The underscore in a name marks the letter to underline and is not itself shown, so "_File" is
// written and measured as "File".
std::string senza_trattini(std::string_view nome)
{
    std::string s;
    for (char c : nome)
        if (c != '_') s += c;
    return s;
}

// The title stops short of the first title button, whose place comes from inizio_tasti. Callers
// pass face 3 for an active window and 7 for an inactive one.
void Disegna_Pozzo_E_Titolo(const Finestra& w, int face)
{
    const int b = inizio_tasti(w);
    Rett3DI(w.X + 4, w.Y + 5, b - 3, w.Y + 24);
    gw.ColTasto = uint16_t(face);
    gw.TestoTasto = w.Nome_Finestra;
    TastoSuGiu(w.X + 5, w.Y + 6, b - 4, w.Y + 23, 1, w.Allin);
}

void Disegna_Cornice(const Finestra& w)
{
    // The fill comes first, as the edges and the border are drawn over it.
    bgi::SetFillStyle(gw.PatSfondoDSKTP, colore(gw.ColWin));
    bgi::Bar(w.X + 4, w.Y + 4, w.X1 - 4, w.Y1 - 4);
    Rett3DE(w.X, w.Y, w.X1, w.Y1);
    Rett3DI(w.X + 4, w.Y + 29, w.X1 - 4, w.Y1 - 4);
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::ThickWidth);
    bgi::SetColor(colore(gw.ColBordo));
    bgi::Rectangle(w.X + 2, w.Y + 2, w.X1 - 2, w.Y1 - 2);
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
}

void Disegna_Tasti_Titolo(const Finestra& w, int face)
{
    for (const auto& p : w.Punta_Pulsante)
        if (p->Tipo == _Pulsante_0) Disegna_Pulsante(w, *p, p->Altezza, face);
}

// Repaints just the title and its buttons in the inactive colour. The window's contents stay on
// the screen, so this costs far less than Ridisegna_Finestra.
void Disattiva_Finestra(Finestra& r)
{
    r.Attiva = false;
    SteMouse::TogliMouse();
    Disegna_Pozzo_E_Titolo(r, 7);
    Disegna_Tasti_Titolo(r, 7);
    SteMouse::AttivaMouse();
}

void Maniglia(const Finestra& w)
{
    if (w.Regolabile) Bar(w.X1, w.Y1, w.X1 - 4, w.Y1 - 4, 0);
}

// Opens a window with growing rectangles from its centre, then draws the frame and the title. WinA
// uses it for a window that was not present; one already on screen gets the plain frame.
void Esplosione_E_Titolo(const Finestra& w)
{
    const int cx = (w.X + w.X1) / 2, cy = (w.Y + w.Y1) / 2;
    // A fortieth of the size per step brings 19 steps almost to the edge: 400 wide gives dx 10, so
    // the last half-width is 194 of 200.
    const int dx = (w.X1 - w.X) / 40, dy = (w.Y1 - w.Y) / 40;
    for (int i = 1; i <= 19; ++i) {
        // Kept inside the window: in a small one the last rectangles pass its edge (120 high, they
        // reach 61 pixels from a centre 60 from the edges), and a close repaints only the window.
        const int x1 = std::max(cx - i * dx - 4, int(w.X)),
                  y1 = std::max(cy - i * dy - 4, int(w.Y));
        const int x2 = std::min(cx + i * dx + 4, int(w.X1)),
                  y2 = std::min(cy + i * dy + 4, int(w.Y1));
        Bar(x1, y1, x2, y2, gw.ColWin);
        Rett3DE(x1, y1, x2, y2);
        platform::host().delay(gw.Explosion_Delay);
    }
    Disegna_Cornice(w);
    const int b = inizio_tasti(w);
    Rett3DI(w.X + 4, w.Y + 5, b - 3, w.Y + 24);
    const int dist = int(std::sqrt(double(w.X) * w.X + double(w.Y) * w.Y));
    // An expanded window, or one whose corner is within 40 pixels of the screen's, has no room for
    // the flight and gets its title at once.
    if (!w.Esploso && dist >= 40) {
        // The title flies in from the screen's corner; what it passes over is put back.
        const int sx = w.X / 10, sy = w.Y / 10, tw = b - w.X - 9;
        std::vector<uint8_t> saved;
        int px0 = 0, py0 = 0;
        for (int i = 1; i <= 10; ++i) {
            const int px = i * sx, py = i * sy;
            // The previous strip is put back before the next is saved. Steps overlap, so the other
            // order would save the title's own picture and leave traces of it.
            if (i > 1) bgi::PutImage(px0, py0, saved, bgi::CopyPut);
            saved = bgi::GetImage(px, py, px + tw, py + 23);
            px0 = px, py0 = py;
            gw.ColTasto = 3;
            gw.TestoTasto = w.Nome_Finestra;
            TastoSuGiu(px + 5, py + 6, px + tw, py + 23, 1, w.Allin);
            platform::host().delay(gw.Running_Title_Delay);
        }
        // The flight ends near the title's place, not on it: X 157 gives steps of 15 and stops at
        // 150. So the last strip is restored and the title is drawn below at its exact position.
        bgi::PutImage(px0, py0, saved, bgi::CopyPut);
    }
    gw.ColTasto = 3;
    gw.TestoTasto = w.Nome_Finestra;
    TastoSuGiu(w.X + 5, w.Y + 6, b - 4, w.Y + 23, 1, w.Allin);
}

// Repaints the desktop, the backgrounds and the windows under a rectangle a window left.
void Ripristina_Area(int x1, int y1, int x2, int y2, uint16_t salta)
{
    Riempi_Desktop(x1, y1, x2, y2);
    // Drawing is clipped to the rectangle, so the windows redrawn below touch nothing outside it.
    Graph2::SetViewPort(x1, y1, x2, y2, true);
    Graph2::ViewPortPatch();
    // Painted from back to front: desktop, backgrounds, then the windows by rising level.
    Graph2::Disegna_Sfondi();
    Ridisegna_Livelli(salta);
    // The clipping must be lifted again, or later drawing would be confined to this rectangle.
    Graph2::Schermo_Intero();
}

// The sides stop 5 pixels short of the corners, so they do not cross; in XOR mode a pixel drawn
// twice would vanish.
void Cornice_Tratteggiata(int x1, int y1, int x2, int y2)
{
    bgi::Line(x1 + 5, y1, x2 - 5, y1);
    bgi::Line(x1 + 5, y2, x2 - 5, y2);
    bgi::Line(x1, y1 + 5, x1, y2 - 5);
    bgi::Line(x2, y1 + 5, x2, y2 - 5);
}

// With XOR, drawing the same outline a second time erases it, so no background needs saving.
// Fine_Tratteggio must follow, or later lines would be dotted and XORed as well.
void Inizia_Tratteggio()
{
    bgi::SetLineStyle(bgi::DottedLn, 0, bgi::NormWidth);
    bgi::SetColor(9);
    bgi::SetWriteMode(bgi::XORPut);
}

void Fine_Tratteggio()
{
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::SetWriteMode(bgi::CopyPut);
}

// The help window redrawn moved, resized, expanded or shrunk keeps its page.
void Segna_Aiuto_Spostato(const Finestra& w)
{
    if (w.Numero_Finestra == gw.Help_Window) gw.TheHelpWindowMoved = true;
}

// Follows the mouse with a dotted outline until the buttons are released; answers the offset.
void Trascina(const Finestra& w, int mx, int my, bool resize, int& ox, int& oy)
{
    Inizia_Tratteggio();
    // The pointer is set to the point of the press, from which the offsets are measured.
    SteMouse::SetMousePos(mx, my);
    // A resize keeps the upper left corner and moves the lower right one; a move shifts both by
    // the same amount.
    const auto outline = [&](int dx, int dy) {
        if (resize)
            Cornice_Tratteggiata(w.X, w.Y, w.X1 + dx, w.Y1 + dy);
        else
            Cornice_Tratteggiata(w.X + dx, w.Y + dy, w.X1 + dx, w.Y1 + dy);
    };
    bool drawn = false;
    ox = oy = 0;
    uint16_t x = uint16_t(mx), y = uint16_t(my);
    int16_t b = 1;
    int lx = mx, ly = my;
    for (;;) {
        SteMouse::Leggi_Mouse(x, y, b);
        // A mouse at rest causes no redrawing, so the outline does not blink.
        if (x != lx || y != ly) {
            SteMouse::TogliMouse();
            // The old outline is erased with the old offsets, so this has to come before ox and oy
            // are updated.
            if (drawn) outline(ox, oy);
            ox = x - mx, oy = y - my;
            outline(ox, oy);
            drawn = true;
            SteMouse::AttivaMouse();
            lx = x, ly = y;
        }
        // Tested after the movement, so the position read together with the release still counts.
        if (b == 0) break;
    }
    SteMouse::TogliMouse();
    if (drawn) outline(ox, oy);
    SteMouse::AttivaMouse();
    Fine_Tratteggio();
}

}  // namespace

// White on the upper and left sides and black on the others makes the rectangle look raised;
// Rett3DI swaps the two and looks sunken.
void Rett3DE(int x1, int y1, int x2, int y2)
{
    line(x1, y1, x2, y1, 15);
    line(x1, y1, x1, y2, 15);
    line(x1, y2, x2, y2, 0);
    line(x2, y1, x2, y2, 0);
}

void Rett3DI(int x1, int y1, int x2, int y2)
{
    line(x1, y1, x2, y1, 0);
    line(x1, y1, x1, y2, 0);
    line(x1, y2, x2, y2, 15);
    line(x2, y1, x2, y2, 15);
}

// Measures the label as it appears, without its underscores, so that centring agrees with what
// Scrivi_Etichetta writes.
int Larghezza_Etichetta(std::string_view nome)
{
    return bgi::TextWidth(senza_trattini(nome));
}

// Writes the label and underlines the letter after the last underscore. The place is worked out
// from the width of a "W", so it relies on a fixed-width font and on a single underscore in the
// name.
void Scrivi_Etichetta(int x, int y, std::string_view nome)
{
    const std::string s = senza_trattini(nome);
    Graph2::OutTextXY(x, y, s);
    const size_t p = nome.rfind('_');
    if (p == std::string_view::npos) return;
    const int w = bgi::TextWidth("W"), h = bgi::TextHeight("W");
    const bgi::TextSettingsType ts = bgi::GetTextSettings();
    // The text may be anchored at its right end or centre, but the underline is measured from the
    // left: a centred text 40 wide at x 100 starts at 80.
    int xs = x;
    if (ts.horiz == bgi::RightText) xs -= bgi::TextWidth(s);
    if (ts.horiz == bgi::CenterText) xs -= bgi::TextWidth(s) / 2;
    // In "Sal_va" the underscore is at index 3, so k is 4 and the line runs from 3w to 4w - 2,
    // under the "v" of "Salva".
    const int k = int(p) + 1;  // the underscore's place counting from 1: the letter's place in s
    bgi::Line(xs + w * (k - 1), y + h + 1, xs + w * k - 2, y + h + 1);
}

// Draws a key whose sign of depth tells raised (positive) from pressed, and whose size sets the
// thickness of the edge. Face colour and caption come from gw.ColTasto and gw.TestoTasto, which
// the caller must set beforehand.
void TastoSuGiu(int x1, int y1, int x2, int y2, int8_t depth, int alignment)
{
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    // The edge has one ring more than the depth: depth 1 or -1 gives two rings, and the face
    // begins 2 pixels inside.
    const int d = std::abs(int(depth)), n = d + 1;
    const int light = depth > 0 ? 15 : 8, dark = depth > 0 ? 8 : 15;
    for (int i = 1; i <= n; ++i) {
        line(x1 + i, y1 + i, x2 - i, y1 + i, light);
        line(x1 + i, y1 + i, x1 + i, y2 - i, light);
        line(x1 + i, y2 - i, x2 - i, y2 - i, dark);
        line(x2 - i, y1 + i, x2 - i, y2 - i, dark);
    }
    Bar(x1 + n, y1 + n, x2 - n, y2 - n, gw.ColTasto);
    if (!gw.TestoTasto.empty()) {
        const std::string& t = gw.TestoTasto;
        bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
        const int W = bgi::TextWidth(t), H = bgi::TextHeight(t);
        // The underscore counts in W but is not written, so its width is taken off again in the
        // placing below.
        const int U = t.find('_') != std::string::npos ? bgi::TextWidth("_") : 0;
        // Centres the text in the face: for y1 0, y2 23, depth 1 and a height of 8, V is (19 - 8)
        // / 2 = 5 and the raised text starts at y 8.
        const int V = ((y2 - n) - (y1 + n) - H) / 2;
        // A pressed key shifts its caption down by the depth, and right by one pixel below, which
        // makes it seem to sink.
        const int y = y1 + n + V + 1 + (depth <= 0 ? d : 0);
        int x = 0;
        bool write = true;
        switch (alignment) {
            case 0:
                x = x1 + n + 1 + U;
                break;
            case 1:
                // From x1 0 to x2 100 at depth 1, with W 48 and U 8, the free space is 96 - 40 =
                // 56, so x is 2 + 28 + 1 = 31.
                x = x1 + n + ((x2 - n) - (x1 + n) - (W - U)) / 2 + 1;
                break;
            case 2:
                x = x1 + n + (x2 - x1 - (W - U)) - 6;
                break;
            default:
                write = false;
        }
        if (depth <= 0) ++x;
        if (write) {
            bgi::SetColor(colore(gw.ColTesto));
            // The text is confined to the key's rectangle, so a long caption does not spill over
            // its neighbours. RestoreViewport runs whether or not the text was written.
            if (!Graph2::CombineViewport(x1, y1, x2, y2)) {
                Graph2::ViewPortPatch();
                Scrivi_Etichetta(x, y, t);
            }
            Graph2::RestoreViewport();
        }
    }
    // The caption serves one call only; left in place, it would appear on the next key drawn
    // without a text.
    gw.TestoTasto.clear();
}

void Disegna_Tasto_15(int x, int y, int8_t depth, uint8_t icon)
{
    // Cleared beforehand, as a caption still waiting in gw would be written under the icon.
    gw.TestoTasto.clear();
    TastoSuGiu(x, y, x + 21, y + 21, depth, 0);
    if (depth > 0)
        Graph2::Metti_Icona_15(x + 2, y + 2, icon);
    else
        Graph2::Metti_Icona_15(x + 3, y + 3, icon);
}

namespace detail {

// Turns a button's stored position into screen coordinates, which both drawing and hit tests use.
// It has to run again after the window moves or changes size, as WinA does.
void Risolvi_Pulsante(const Finestra& w, Pulsante& p, int k_titolo)
{
    switch (p.Tipo) {
        case _Pulsante_0: {
            // Title buttons ignore their own X and Y and stand in a row 23 pixels apart: with
            // k_titolo 2 the third starts 46 pixels after the first.
            const int b = inizio_tasti(w) + 23 * k_titolo;
            p._X = int16_t(b), p._Y = int16_t(w.Y + 4);
            p._X1 = int16_t(b + 19), p._Y1 = int16_t(w.Y + 23);
            break;
        }
        case _15x15:
        case _15x15_Decremento:
        case _15x15_Incremento:
            p._X = Risolvi_Coordinata(p.X, w.X, w.X1);
            p._Y = Risolvi_Coordinata(p.Y, w.Y, w.Y1);
            p._X1 = int16_t(p._X + 19), p._Y1 = int16_t(p._Y + 23);
            break;
        case _32x32:
            p._X = Risolvi_Coordinata(p.X, w.X, w.X1);
            p._Y = Risolvi_Coordinata(p.Y, w.Y, w.Y1);
            p._X1 = int16_t(p._X + 33), p._Y1 = int16_t(p._Y + 33);
            break;
        // The remaining kinds resolve both corners from the window's edges, where the icon kinds
        // resolve one corner and add a fixed size.
        default:
            p._X = Risolvi_Coordinata(p.X, w.X, w.X1);
            p._Y = Risolvi_Coordinata(p.Y, w.Y, w.Y1);
            p._X1 = Risolvi_Coordinata(p.X1, w.X, w.X1);
            p._Y1 = Risolvi_Coordinata(p.Y1, w.Y, w.Y1);
    }
}

// Repaints the caption alone. The bar is painted in the window's colour when the highlight goes,
// which wipes out the cyan left by the selection.
void Disegna_Didascalia_32(const Finestra& w, const Pulsante& p, bool evidenziata)
{
    if (p.Nome_Pulsante.empty()) return;
    const int tw = Larghezza_Etichetta(p.Nome_Pulsante);
    // Centred under the icon: from 100 to 133 with a caption 40 wide, cx is 100 + 16 - 20 = 96.
    const int cx = p._X + (p._X1 - p._X) / 2 - tw / 2;
    Bar(cx - 1, p._Y1, cx + tw, p._Y1 + 11, evidenziata ? 3 : gw.ColWin);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    bgi::SetColor(evidenziata ? 15 : 0);
    Scrivi_Etichetta(cx, p._Y + 35, p.Nome_Pulsante);
}

// Draws a button by its kind at coordinates already resolved. A negative face_titolo keeps a title
// button's own colour, while 0 or more replaces it.
void Disegna_Pulsante(const Finestra& w, const Pulsante& p, int8_t depth, int face_titolo)
{
    switch (p.Tipo) {
        case _Pulsante_0:
            gw.ColTasto = uint16_t(face_titolo >= 0 ? face_titolo : colore(p.Colore));
            Disegna_Tasto_15(p._X, p._Y, depth, p.Ident_15x15);
            break;
        case _15x15:
        case _15x15_Decremento:
        case _15x15_Incremento:
            gw.ColTasto = uint16_t(colore(p.Colore));
            Disegna_Tasto_15(p._X, p._Y, depth, p.Ident_15x15);
            break;
        case _32x32: {
            Graph2::Metti_Icona_32(p._X, p._Y, p.Ident_32x32);
            if (p.Nome_Pulsante.empty()) break;
            const int tw = Larghezza_Etichetta(p.Nome_Pulsante);
            const int cx = p._X + (p._X1 - p._X) / 2 - tw / 2;
            // Active, a selected icon's caption is white on cyan; under other windows it keeps
            // its cyan bar with the caption in black.
            const bool bar = p.Attivo && (w.Attiva || face_titolo == 7);
            if (bar) Bar(cx - 1, p._Y1, cx + tw, p._Y1 + 11, 3);
            bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
            bgi::SetColor(bar && w.Attiva ? 15 : 0);
            Scrivi_Etichetta(cx, p._Y + 35, p.Nome_Pulsante);
            break;
        }
        default:
            gw.ColTasto = uint16_t(colore(p.Colore));
            gw.TestoTasto = p.Nome_Pulsante;
            TastoSuGiu(p._X, p._Y, p._X1, p._Y1, depth, p.Allin);
    }
}

}  // namespace detail

// Opens a window or brings it to the front, then redraws it whole. Present windows hold levels
// from 1 to Numero_Livello, and the active one takes the highest; a level of 0 means the window is
// not on screen.
void WinA(uint16_t numero)
{
    Finestra* wp = Cerca_Finestra(numero);
    if (!wp) return;  // a window that was never built (the help window before it exists)
    Finestra& w = *wp;
    // Remembers the window that was active before, unless the same window is being activated
    // again.
    if (gw.Finestra_Attiva != gw.Ex_Finestra_Attiva && gw.Finestra_Attiva != &w)
        gw.Ex_Finestra_Attiva = gw.Finestra_Attiva;
    gw.Finestra_Attiva = &w;
    const bool was_present = w.Presente;
    // Counted when the window opens and not when it is raised again, so that the single decrement
    // in Close_Win balances it.
    if (w.Esclusiva && !was_present) ++gw.Ce_esclusiva;
    w.Presente = w.Attiva = true;
    const uint16_t old_level = w.Livello;
    if (old_level == 0) ++gw.Numero_Livello;
    for (auto& r : gw.PrimaWin) {
        if (r.get() == &w || !r->Presente) continue;
        // A window already present leaves a gap that those above it close: with A 1, B 2 and C 3,
        // raising A makes B 1 and C 2, and A takes 3.
        if (old_level != 0 && r->Livello > old_level) --r->Livello;
        if (r->Attiva) Disattiva_Finestra(*r);
    }
    w.Livello = gw.Numero_Livello;
    SteMouse::TogliMouse();
    gw.ColTasto = 3;
    // Clipping left from an earlier repaint would cut the window off.
    Graph2::Schermo_Intero();
    if (was_present) {
        Disegna_Cornice(w);
        Disegna_Pozzo_E_Titolo(w, 3);
    } else {
        Esplosione_E_Titolo(w);
    }
    Maniglia(w);
    // Resolved before drawing, because the window may have been moved or resized since the last
    // time.
    Risolvi_Controlli(w);
    Disegna_Testi(w);
    int k = 0;
    for (auto& p : w.Punta_Pulsante) {
        // k advances for title buttons only, so their order in the list gives their order in the
        // title bar, whatever other buttons lie between them.
        Risolvi_Pulsante(w, *p, p->Tipo == _Pulsante_0 ? k++ : 0);
        Disegna_Pulsante(w, *p, p->Altezza, -1);
    }
    Disegna_Lettori(w);
    Disegna_Scelte(w);
    Disegna_Scelte_Esclusive(w);
    Disegna_Sbarre(w);
    Disegna_Barre_Percentuali_WinA(w);
    // The window's own command follows its controls, which lets the program paint its contents
    // over the finished window.
    Esegui_Comando(w.Numero_Procedura, w.Numero_Finestra);
    SteMouse::AttivaMouse();
    // Cleared after the command, so the program can still read the flag while it handles it.
    w.Ridimensionata = false;
}

// Redraws a window as inactive, from the frame up, with its buttons where they were last resolved.
// It also clears Attiva, so a window meant to be active must go through WinA afterwards.
void Ridisegna_Finestra(Finestra& w)
{
    if (!w.Presente) return;
    w.Attiva = false;
    SteMouse::TogliMouse();
    Disegna_Cornice(w);
    Disegna_Pozzo_E_Titolo(w, 7);
    for (auto& p : w.Punta_Pulsante) {
        const bool icon =
            p->Tipo == _15x15 || p->Tipo == _15x15_Decremento || p->Tipo == _15x15_Incremento;
        Disegna_Pulsante(w, *p, icon ? int8_t(1) : p->Altezza, 7);
    }
    Disegna_Testi(w);
    Disegna_Lettori(w);
    Disegna_Scelte(w);
    Disegna_Scelte_Esclusive(w);
    Disegna_Sbarre(w);
    SteMouse::AttivaMouse();
    // The program's own contents were painted over with the rest, so its command runs again here
    // too.
    Esegui_Comando(w.Numero_Procedura, w.Numero_Finestra);
}

// Redraws from the lowest level upwards, so that higher windows cover lower ones. The top level is
// left out, as the callers finish with WinA for it.
void Ridisegna_Livelli(uint16_t salta)
{
    for (uint16_t level = 1; level < gw.Numero_Livello; ++level)
        for (auto& r : gw.PrimaWin)
            if (r->Presente && r->Livello == level && r->Numero_Finestra != salta) {
                Ridisegna_Finestra(*r);
                // A level belongs to one window, so the search for this level is over.
                break;
            }
}

// Takes a window off the screen, repaints what lay under it and activates the next one. The window
// itself stays in the list and WinA can open it again; a number that is unknown or not present is
// ignored.
void Close_Win(uint16_t numero)
{
    Finestra* wp = Cerca_Finestra(numero);
    if (!wp || !wp->Presente) return;
    Finestra& w = *wp;
    if (w.Esclusiva) --gw.Ce_esclusiva;
    --gw.Numero_Livello;
    const uint16_t old_level = w.Livello;
    // An active window is on the top level with none above it; closing a lower one needs the
    // levels over it moved down to keep them contiguous.
    if (!w.Attiva)
        for (auto& r : gw.PrimaWin)
            if (r->Presente && r.get() != &w && r->Livello > old_level) --r->Livello;
    w.Livello = 0;
    w.Presente = w.Attiva = false;
    Finestra* next = nullptr;
    for (auto& r : gw.PrimaWin)
        if (r->Livello == gw.Numero_Livello && (gw.Numero_Livello == 0 || r->Presente)) {
            next = r.get();
            break;
        }
    SteMouse::TogliMouse();
    // Runs after Presente is cleared and the levels are settled, so the closed window is not
    // redrawn and the next top one is left to WinA.
    Ripristina_Area(w.X, w.Y, w.X1, w.Y1, numero);
    SteMouse::AttivaMouse();
    if (next) WinA(next->Numero_Finestra);
}

void Pulisci_Desktop()
{
    SteMouse::TogliMouse();
    Graph2::Schermo_Intero();
    Riempi_Desktop(0, 0, video::kWidth - 1, video::kHeight - 1);
    Graph2::Disegna_Sfondi();
    SteMouse::AttivaMouse();
}

// Applies the new background at once by painting the whole desktop, which covers the windows too;
// Ripristina_Schermo is what draws them again.
void Define_Sfondo(uint16_t pattern, uint16_t colour)
{
    gw.PatSfondoDSKTP = pattern;
    gw.ColSfondoDSKTP = colour;
    Pulisci_Desktop();
}

// Rebuilds the whole screen: the desktop, the inactive windows from the back, and last the active
// one, whose WinA puts it on top with its active colours.
void Ripristina_Schermo()
{
    Pulisci_Desktop();
    for (uint16_t level = 1; level <= gw.Numero_Livello; ++level)
        for (auto& r : gw.PrimaWin)
            if (r->Presente && !r->Attiva && r->Livello == level) {
                Ridisegna_Finestra(*r);
                break;
            }
    if (gw.Finestra_Attiva) WinA(gw.Finestra_Attiva->Numero_Finestra);
}

// An unknown number leaves the four arguments as they were, so the caller should set them first.
// With a menu, the upper edge is given 15 pixels lower.
void Get_Win_Coord(int16_t& X, int16_t& Y, int16_t& X1, int16_t& Y1, uint16_t numero)
{
    const Finestra* w = Cerca_Finestra(numero);
    if (!w) return;
    X = w->X, Y = int16_t(w->Menu ? w->Y + 15 : w->Y), X1 = w->X1, Y1 = w->Y1;
}

// Goes by the Attiva flags and answers null when no window has one. Close_Win clears the flag
// without resetting gw.Finestra_Attiva, so the two can differ.
Finestra* Get_Active_Win()
{
    for (auto& r : gw.PrimaWin)
        if (r->Attiva) return r.get();
    return nullptr;
}

// Changes the stored data and draws nothing; the result shows when the window is next redrawn. An
// empty name or a negative X keeps the present value, and a new name is cut to 40 characters.
void Modifica_Finestra(uint16_t numero, int16_t X, int16_t Y, int16_t X1, int16_t Y1,
                       std::string_view nome)
{
    Finestra* w = Cerca_Finestra(numero);
    if (!w) return;
    if (!nome.empty()) w->Nome_Finestra = std::string(nome.substr(0, 40));
    if (X >= 0) w->X = X, w->Y = Y, w->X1 = X1, w->Y1 = Y1;
}

// A value of -1 leaves that delay unchanged, so one can be set without knowing the others.
void Modify_Graphwin_Delay(int8_t text_delay, int8_t explosion_delay, int8_t title_delay)
{
    if (text_delay != -1) gw.Lamp_Text_Delay = text_delay;
    if (explosion_delay != -1) gw.Explosion_Delay = explosion_delay;
    if (title_delay != -1) gw.Running_Title_Delay = title_delay;
}

void Sposta_Finestra(Finestra& w, int mx, int my)
{
    gw.No_Other_Operations = false;
    int ox = 0, oy = 0;
    Trascina(w, mx, my, false, ox, oy);
    // A simple click on the title gives no offset and causes no redrawing.
    if (ox != 0 || oy != 0) {
        Segna_Aiuto_Spostato(w);
        SteMouse::TogliMouse();
        // The area is repaired with the old coordinates, so this must come before they are
        // changed.
        Ripristina_Area(w.X, w.Y, w.X1, w.Y1, w.Numero_Finestra);
        w.X = int16_t(w.X + ox), w.Y = int16_t(w.Y + oy);
        w.X1 = int16_t(w.X1 + ox), w.Y1 = int16_t(w.Y1 + oy);
        WinA(w.Numero_Finestra);
        SteMouse::AttivaMouse();
    }
    SteMouse::SetMouseWin(0, 0, video::kWidth - 1, video::kHeight - 1);
    gw.No_Other_Operations = true;
}

void Ridimensiona_Finestra(Finestra& w, int mx, int my)
{
    gw.No_Other_Operations = false;
    Segna_Aiuto_Spostato(w);
    int x1, x2, y1, y2;
    if (w.X < 0)
        x1 = 0, x2 = 639 - std::abs(int(w.X));
    else
        x1 = w.X + w.MaxX, x2 = 637 - (w.X1 - mx);
    if (w.Y < 0)
        y1 = 0, y2 = 479 - std::abs(int(w.Y));
    else
        y1 = w.Y + w.MaxY, y2 = 477 - (w.Y1 - my);
    SteMouse::SetMouseWin(x1, y1, x2, y2);
    int ox = 0, oy = 0;
    Trascina(w, mx, my, true, ox, oy);
    SteMouse::TogliMouse();
    // The old area is repaired before the size changes, or a window made smaller would leave its
    // former edges on the screen.
    Ripristina_Area(w.X, w.Y, w.X1, w.Y1, w.Numero_Finestra);
    w.X1 = int16_t(w.X1 + ox), w.Y1 = int16_t(w.Y1 + oy);
    WinA(w.Numero_Finestra);
    SteMouse::AttivaMouse();
    // Gives the mouse the whole screen back; without it the pointer would stay in the range set
    // for the resize.
    SteMouse::SetMouseWin(0, 0, video::kWidth - 1, video::kHeight - 1);
    gw.No_Other_Operations = true;
}

// Moves the window with the arrows and resizes it with Alt and the arrows, 5 pixels at a time.
// Work is done on copies of the edges, so Esc leaves the window untouched and Return applies the
// result.
void Sposta_Con_Tasti(Finestra& w)
{
    namespace K = keyboard::Special_Keys;
    int l = w.X, t = w.Y, r = w.X1, b = w.Y1;
    const int N = w.Numero_Tasti;
    Inizia_Tratteggio();
    SteMouse::TogliMouse();
    Cornice_Tratteggiata(l, t, r, b);
    uint16_t key = 0;
    while (key != K::Return && key != K::Esc) {
        key = keyboard::read_key();
        const int ol = l, ot = t, or_ = r, ob = b;
        bool allowed = true;
        switch (key) {
            case K::Up:
                // The assignment records whether the window may move, and the rest of the test is
                // the limit. At the limit the key is still allowed, and the outline is erased and
                // drawn again in the same place.
                if ((allowed = w.Spostabile) && t > 1) t -= 5, b -= 5;
                break;
            case K::Left:
                // The right edge must stay far enough in for the title buttons to remain in reach:
                // with 3 of them, r has to be above 80.
                if ((allowed = w.Spostabile) && r >= 0 && r > 20 * N + 20) l -= 5, r -= 5;
                break;
            case K::Right:
                if ((allowed = w.Spostabile) && l < 619) l += 5, r += 5;
                break;
            case K::Down:
                if ((allowed = w.Spostabile) && t < 459) t += 5, b += 5;
                break;
            case K::AltUp:
                // The margin of 5 is the step itself: with MaxY 100, a height of 106 may shrink to
                // 101, while 105 is refused.
                if ((allowed = w.Regolabile) && b - t > w.MaxY + 5) b -= 5;
                break;
            case K::AltLeft:
                if ((allowed = w.Regolabile) && r - l > w.MaxX + 5) r -= 5;
                break;
            case K::AltRight:
                if ((allowed = w.Regolabile) && r < 634) r += 5;
                break;
            case K::AltDown:
                if ((allowed = w.Regolabile) && b < 474) b += 5;
                break;
            default:
                allowed = false;
        }
        if (allowed) {
            // XOR erases the old outline and then draws the new one; both calls are needed to keep
            // exactly one on the screen.
            Cornice_Tratteggiata(ol, ot, or_, ob);
            Cornice_Tratteggiata(l, t, r, b);
        }
    }
    Cornice_Tratteggiata(l, t, r, b);
    Fine_Tratteggio();
    SteMouse::AttivaMouse();
    // On Esc, or with the edges back where they began, nothing has to be repainted.
    if (key == K::Esc || (l == w.X && t == w.Y && r == w.X1 && b == w.Y1)) return;
    Segna_Aiuto_Spostato(w);
    SteMouse::TogliMouse();
    Ripristina_Area(w.X, w.Y, w.X1, w.Y1, w.Numero_Finestra);
    w.X = int16_t(l), w.Y = int16_t(t), w.X1 = int16_t(r), w.Y1 = int16_t(b);
    WinA(w.Numero_Finestra);
    SteMouse::AttivaMouse();
}

// Enlarges the window to the full screen and keeps its former edges for Riduci_Finestra. A window
// that is not resizable, or already expanded, is left alone.
void Espandi_Finestra(Finestra& w)
{
    if (!w.Regolabile || w.Esploso) return;
    Segna_Aiuto_Spostato(w);
    w.Esploso = true;
    // Turning this off disables the resize corner and the Alt and arrow keys while expanded;
    // Riduci_Finestra turns it on again.
    w.Regolabile = false;
    SteMouse::TogliMouse();
    Riempi_Desktop(w.X, w.Y, w.X1, w.Y1);
    SteMouse::AttivaMouse();
    // Saved before the next line overwrites the edges, as nothing else holds them.
    w.OldX = w.X, w.OldY = w.Y, w.OldX1 = w.X1, w.OldY1 = w.Y1;
    w.X = 0, w.Y = 0, w.X1 = int16_t(video::kWidth - 1), w.Y1 = int16_t(video::kHeight - 1);
    WinA(w.Numero_Finestra);
}

void Riduci_Finestra(Finestra& w)
{
    if (!w.Esploso) return;
    Segna_Aiuto_Spostato(w);
    w.Esploso = false;
    w.Regolabile = true;
    SteMouse::TogliMouse();
    // The whole area the window covered is wiped first, because its smaller shape will not cover
    // it again.
    Riempi_Desktop(w.X, w.Y, w.X1, w.Y1);
    Graph2::Disegna_Sfondi();
    SteMouse::AttivaMouse();
    if (w.OldX != 0) {
        w.X = w.OldX, w.Y = w.OldY, w.X1 = w.OldX1, w.Y1 = w.OldY1;
    } else if (w.MaxX != 0 || w.MaxY != 0) {
        w.X1 = int16_t(w.X + w.MaxX), w.Y1 = int16_t(w.Y + w.MaxY);
    } else {
        // Just wide enough for the title and its buttons: a name 80 wide with 3 buttons gives 80 +
        // 69 + 17 = 166.
        w.X1 = int16_t(w.X + bgi::TextWidth(w.Nome_Finestra) + 23 * w.Numero_Tasti + 17);
        w.Y1 = int16_t(w.Y + 40);
    }
    // The windows behind were wiped with the desktop and are redrawn first, so that WinA can then
    // place this one over them.
    Ridisegna_Livelli(w.Numero_Finestra);
    WinA(w.Numero_Finestra);
}

}  // namespace GraphWin
