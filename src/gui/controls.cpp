// Text fields and their editor, check boxes, radio groups, scroll bars, percent bars and static
// texts: painting, behaviour, and the calls that read and change their values.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "gui/internal.h"
#include "gui/stemouse.h"
#include "gui/stesto.h"
#include "platform/bgi/bgi.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"
#include "rtl/pascal.h"

namespace GraphWin {

using namespace detail;

namespace {

// The single rounding for pixel positions: Disegna_Valore and Disegna_Barre_Percentuali_WinA must
// land on the same pixel for the same value.
int nearest(double v)
{
    return int(rtl::Round(v));
}

// Takes the colour as it is; mapping through colore is left to the caller, here and in line.
void pixel(int x, int y, int colour)
{
    bgi::PutPixel(x, y, colour);
}

// Leaves the current colour changed, so code that writes text after a line has to set its own
// colour again.
void line(int x1, int y1, int x2, int y2, int colour)
{
    bgi::SetColor(colour);
    bgi::Line(x1, y1, x2, y2);
}

// --- text fields ---

void Scrivi_Stringa(const Lettore& l, std::string_view s, int colour)
{
    // The inset of 5 is repeated in caret_x of Edita_Lettore; if the two differ, the caret no
    // longer stands at the text.
    Testo(l._X + 5, l._Y + 5, s, colour);
}

// The caption goes above the field for Centro and beside it for the other two. Justification is
// global state, and each case sets it to suit its own anchor point.
void Disegna_Lettore(const Lettore& l)
{
    Bar(l._X, l._Y, l._X1, l._Y1, l.Colore_Sfondo);
    Rett3DI(l._X, l._Y, l._X1, l._Y1);
    bgi::SetColor(colore(l.Colore_Testo));
    switch (l.Allin) {
        case Centro:
            bgi::SetTextJustify(bgi::CenterText, bgi::TopText);
            Scrivi_Etichetta((l._X1 - l._X) / 2 + l._X, l._Y - 10, l.Nome_Lettore);
            break;
        case Destra:
            bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
            Scrivi_Etichetta(l._X1 + 3, l._Y + 5, l.Nome_Lettore);
            break;
        case Sinistra:
            bgi::SetTextJustify(bgi::RightText, bgi::TopText);
            Scrivi_Etichetta(l._X - 3, l._Y + 5, l.Nome_Lettore);
            break;
    }
    // Back to left and top before the content is written, since its position is reckoned from the
    // left edge.
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    Scrivi_Stringa(l, l.Stringa, 7);
}

// Two pixel rows under the text, 7 pixels wide. There is no saved background: the caret is removed
// by drawing it again in the field's colour at the same cx.
void Cursore(const Lettore& l, int cx, int colour)
{
    bgi::SetColor(colore(colour));
    bgi::Rectangle(cx, l._Y + 13, cx + 6, l._Y + 14);
}

// Blinks the caret until a key is waiting.
void Lampeggia(const Lettore& l, int cx)
{
    // One half of the blink: up to 50 waits, cut short by a key so that typing is answered at
    // once. The optional callback runs after each wait, which lets the application do work during
    // editing.
    const auto phase = [&](int colour) {
        Cursore(l, cx, colour);
        for (int i = 0; i < 50 && !keyboard::key_pressed(); ++i) {
            platform::host().delay(gw.Lamp_Text_Delay);
            if (gw.Attivita_Tastiera) gw.Attivita_Tastiera("pressed");
        }
    };
    // The caret is shown before every read, also when a key is already waiting.
    do {
        phase(l.Colore_Testo);
        // Leaves with the caret visible; without this test a key pressed in the first half would
        // still let the second half paint it out.
        if (keyboard::key_pressed()) break;
        phase(l.Colore_Sfondo);
    } while (!keyboard::key_pressed());
}

// --- check boxes ---

void Croce(const Scelta& c, int colour)
{
    // Each diagonal is three lines side by side, for a thicker stroke. They keep 2 pixels inside
    // the box, so the border survives when Cambia_Scelta removes the cross by drawing it in the
    // background colour.
    const int x = c._X, y = c._Y, x1 = c._X1, y1 = c._Y1;
    line(x + 2, y + 2, x1 - 2, y1 - 2, colour);
    line(x + 3, y + 2, x1 - 2, y1 - 3, colour);
    line(x + 2, y + 3, x1 - 3, y1 - 2, colour);
    line(x + 2, y1 - 2, x1 - 2, y + 2, colour);
    line(x + 2, y1 - 3, x1 - 3, y + 2, colour);
    line(x + 3, y1 - 2, x1 - 2, y + 3, colour);
}

void Disegna_Scelta(Scelta& c)
{
    // Edges measured from opposite sides of the window can resolve in reverse order. The swap is
    // stored in the record, so the cross drawn later by Cambia_Scelta uses ordered corners as
    // well.
    if (c._X > c._X1) std::swap(c._X, c._X1);
    if (c._Y > c._Y1) std::swap(c._Y, c._Y1);
    Bar(c._X, c._Y, c._X1, c._Y1, c.Colore_Sfondo);
    Rett3DI(c._X, c._Y, c._X1, c._Y1);
    if (c.Selezionata) Croce(c, colore(c.Colore_Testo));
    // Set after the cross, which leaves its own colour behind.
    bgi::SetColor(colore(c.Colore_Testo));
    switch (c.Allin) {
        case Centro:
            bgi::SetTextJustify(bgi::CenterText, bgi::TopText);
            Scrivi_Etichetta((c._X1 - c._X) / 2 + c._X, c._Y1 + 2, c.Nome_Scelta);
            break;
        case Destra:
            bgi::SetTextJustify(bgi::LeftText, bgi::CenterText);
            Scrivi_Etichetta(c._X1 + 3, (c._Y + c._Y1) / 2, c.Nome_Scelta);
            break;
        case Sinistra:
            bgi::SetTextJustify(bgi::RightText, bgi::CenterText);
            Scrivi_Etichetta(c._X - 3, (c._Y + c._Y1) / 2, c.Nome_Scelta);
            break;
    }
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
}

// --- radio groups ---

void Disco(int cx, int cy, int r, int fill, int outline)
{
    // PieSlice takes the inside from the fill style and the rim from the current colour, so both
    // must be set first. 0 to 360 degrees gives the whole circle.
    bgi::SetFillStyle(bgi::SolidFill, colore(fill));
    bgi::SetColor(colore(outline));
    bgi::PieSlice(cx, cy, 0, 360, r);
}

// Two rings, at r and r - 1, each split into an upper left and a lower right half for the relief.
// Angles run counterclockwise from the right; 405 is 45 plus a full turn, which keeps the end
// above the start.
void Bevel_Opzione(int cx, int cy, int r, int outer_top)
{
    bgi::SetColor(outer_top);
    bgi::Arc(cx, cy, 45, 225, r);
    bgi::SetColor(15);
    bgi::Arc(cx, cy, 225, 405, r);
    bgi::SetColor(0);
    bgi::Arc(cx, cy, 45, 225, r - 1);
    bgi::SetColor(7);
    bgi::Arc(cx, cy, 225, 405, r - 1);
}

// _X is the left edge of the circle, because Risolvi_Controlli subtracted the radius; adding it
// back gives the centre.
int centro_x(const Prossima_Scelta& o)
{
    return o._X + o.Raggio;
}
int centro_y(const Prossima_Scelta& o)
{
    return o._Y + o.Raggio;
}

// The dot has a third of the radius, in whole pixels: 8 gives 2. Its inside has the group's text
// colour and its rim the option's.
void Punto(const Scelta_Esclusiva& g, const Prossima_Scelta& o)
{
    Disco(centro_x(o), centro_y(o), o.Raggio / 3, g.Colore_Testo, o.Colore_Testo);
}

// Paints from back to front: frame, title, then each option as disc, ring, dot and label. The
// frame comes first because its filled area would cover the rest.
void Disegna_Scelta_Esclusiva(Scelta_Esclusiva& g)
{
    const int gx = g._X, gy = g._Y;
    if (g.Tipo_Cornice != Niente) {
        int left = gx, rmax = -1, bmax = -1;
        for (auto* o = g.Punta_Prossima_Scelta; o; o = o->Punta_Prossima_Scelta) {
            if (o->_X - o->Raggio < left) left = o->_X - o->Raggio;
            if (o->_X1 > rmax) rmax = o->_X1 + 5;
            if (o->_Y1 > bmax) bmax = o->_Y1;
        }
        // The frame must hold both the title and the leftmost option. With gx 100, AltX 0 and an
        // option giving left = 92, the edge is min(95, 92) = 92.
        const int fx1 = std::min(gx - 5 - g.AltX, left - g.AltX), fy1 = gy - 5 - g.AltY;
        const int fx2 =
            std::max(gx + Larghezza_Etichetta(g.Nome_Scelta_Esclusiva), rmax) + 5 + g.AltX;
        const int fy2 = bmax + 5 + g.AltY;
        if (g.Tipo_Cornice == -1 || g.Tipo_Cornice == 1 || g.Tipo_Cornice == 0) {
            Bar(fx1, fy1, fx2, fy2, g.Colore_Sfondo);
            if (g.Tipo_Cornice == 0) {
                bgi::SetColor(0);
                bgi::Rectangle(fx1, fy1, fx2, fy2);
            } else {
                Rett3DI(fx1, fy1, fx2, fy2);
            }
        }
    }
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    bgi::SetColor(colore(g.Colore_Testo));
    Scrivi_Etichetta(gx, gy, g.Nome_Scelta_Esclusiva);
    for (auto* o = g.Punta_Prossima_Scelta; o; o = o->Punta_Prossima_Scelta) {
        const int cx = centro_x(*o), cy = centro_y(*o), r = o->Raggio;
        Disco(cx, cy, r, o->Colore_Sfondo, o->Colore_Sfondo);
        Bevel_Opzione(cx, cy, r, 8);
        // The flag of the option decides, not the group's Numero_Selezionata.
        if (o->Selezionata) Punto(g, *o);
        Testo(cx + r + 5, cy - 2, o->Nome_Scelta, o->Colore_Testo);
    }
}

// --- scroll bars ---

// The trough's wave: nearest(2 sin(4i degrees)), which repeats every 90 rows.
int onda(int i)
{
    // Computed once, on the first call. 90 steps of 4 degrees make a full turn, so the table joins
    // up with itself; its values lie between -2 and 2.
    static const std::array<int8_t, 90> kOnda = [] {
        std::array<int8_t, 90> t{};
        for (int k = 0; k < 90; ++k)
            t[size_t(k)] = int8_t(nearest(2 * std::sin(4 * k * M_PI / 180)));
        return t;
    }();
    // % keeps the sign of a negative number in C++, hence the second step: -1 becomes 89, and 90
    // becomes 0.
    return kOnda[size_t(((i % 90) + 90) % 90)];
}

// With 20 elements of which 5 fit, the ends are 1 and 15. It does not look at the direction of the
// arrow; Premi_Freccia allows for that with its entered flag.
bool agli_estremi(const Sbarra& s)
{
    return s.Attuale_Elemento == 1 ||
           s.Attuale_Elemento == s.Numero_Elementi - s.Elementi_Rappresentabili;
}

// One step of an arrow: move the current element, repaint the bar, then run the procedure, which
// thus finds the new position in place.
void Passo(Pulsante& p)
{
    Sbarra& s = *p.Punta_Sbarra;
    if (p.Tipo == _15x15_Decremento) {
        s.Attuale_Elemento = int16_t(std::max(1, s.Attuale_Elemento - 1));
    } else {
        // If the whole list fits there is nowhere to scroll, so the position does not advance.
        if (s.Numero_Elementi > s.Elementi_Rappresentabili) ++s.Attuale_Elemento;
        // Not beyond the last element, and never before the first one of an empty list.
        s.Attuale_Elemento =
            int16_t(std::max<int>(1, std::min(s.Attuale_Elemento, s.Numero_Elementi)));
        // The last useful position. With 20 elements and 5 visible it is 15, so a step from 15
        // goes to 16 and is brought back to 15.
        const int d = s.Numero_Elementi - s.Elementi_Rappresentabili;
        if (d > 0 && d < s.Attuale_Elemento) s.Attuale_Elemento = int16_t(d);
    }
    // The mouse pointer is taken off the screen during painting and put back before the procedure
    // runs; the other controls keep the same order.
    SteMouse::TogliMouse();
    Disegna_Sbarra(s);
    SteMouse::AttivaMouse();
    Esegui_Comando(
        p.Tipo == _15x15_Decremento ? s.Numero_Procedura_Decrementa : s.Numero_Procedura_Incrementa,
        p.Numero_Finestra);
}

// --- percent bars ---

std::string percentuale(double q)
{
    // Must give the same text as Disegna_Valore writes, since Varia_Percentuale erases the old
    // figure by writing it again in the background colour.
    return rtl::Str(q, 3, 1) + "%";
}

// The share of the end value: 50 with an end of 200 gives 25. An end of zero gives 0 instead of a
// division by zero.
double quota(const Barra_Percentuale& b, double v)
{
    return b.Valore_Finale != 0 ? v / b.Valore_Finale * 100 : 0;
}

// Paints the parts that do not change with the value and notes that they are on screen, so
// Varia_Percentuale does not paint them again.
void Cornice_Barra(Barra_Percentuale& b)
{
    b.Barra_Presente = true;
    Bar(b._X, b._Y, b._X1, b._Y1, b.Colore_Sfondo);
    if (b.Tipo_Bordo == 1 || b.Tipo_Bordo == -1) Rett3DE(b._X, b._Y, b._X1, b._Y1);
    if (b.Tipo_Bordo == 0) {
        bgi::SetColor(colore(b.Colore_Testo));
        bgi::Rectangle(b._X, b._Y, b._X1, b._Y1);
    }
    Testo(b._X + 7, b._Y + 5, b.Nome_Barra_Percentuale, b.Colore_Testo);
    Testo(b._X + 28, b._Y1 - 12, "0%", b.Colore_Testo);
    Testo(b._X1 - 28 - bgi::TextWidth("100%"), b._Y1 - 12, "100%", b.Colore_Testo);
}

// Steps 4, 5 and 7: the bar at the current value and its percentage; answers the text's x.
int Disegna_Valore(Barra_Percentuale& b)
{
    const double span = b.Valore_Finale - b.Valore_Iniziale;
    // 56 is the margin of 28 on both sides. An area from 100 to 356 with limits 0 and 100 leaves
    // 200 pixels, 2 for each unit; the value 25 then splits the bar at 100 + 28 + 50 = 178. Equal
    // limits give 0 rather than a division by zero.
    b.Valore_Di_Un_Pixel = span != 0 ? (b._X1 - b._X - 56) / span : 0;
    const int p = nearest(b.Valore_Di_Un_Pixel * b.Valore_Attuale);
    // The full bar is filled first, which clears the old split; the two borders then mark the part
    // after the value and the part before it.
    Bar(b._X + 28, b._Y + 30, b._X1 - 28, b._Y1 - 15, b.Colore_Sbarra);
    Rett3DI(b._X + 28 + p, b._Y + 30, b._X1 - 28, b._Y1 - 15);
    Rett3DE(b._X + 28, b._Y + 30, b._X + 28 + p, b._Y1 - 15);
    const std::string number = rtl::Str(quota(b, b.Valore_Attuale), 3, 1);
    // Centred on the split, with the width measured without the percent sign.
    // Disegna_Barre_Percentuali_WinA repeats this formula, and both must change together.
    const int x = b._X + 28 + p - bgi::TextWidth(number) / 2;
    Testo(x, b._Y + 20, number + "%", b.Colore_Testo);
    return x;
}

}  // namespace

namespace detail {

// Turns the construction coordinates into screen ones for the window's present place. Only the
// fields with an underscore in front are written, so it can run again after the window changes; it
// has to run before the controls are painted.
void Risolvi_Controlli(Finestra& w)
{
    const auto rx = [&](Real v) { return Risolvi_Coordinata(v, w.X, w.X1); };
    const auto ry = [&](Real v) { return Risolvi_Coordinata(v, w.Y, w.Y1); };
    for (auto& t : w.Punta_Testo)
        t->_X = rx(t->X), t->_Y = ry(t->Y), t->_X1 = rx(t->X1), t->_Y1 = ry(t->Y1);
    for (auto& l : w.Punta_Lettore) {
        l->_X = rx(l->X), l->_Y = ry(l->Y), l->_X1 = rx(l->X1);
        // Fields have a fixed height of 17, which leaves room for the caret on rows 13 and 14.
        l->_Y1 = int16_t(l->_Y + 17);
    }
    for (auto& c : w.Punta_Scelta)
        c->_X = rx(c->X), c->_Y = ry(c->Y), c->_X1 = rx(c->X1), c->_Y1 = ry(c->Y1);
    for (auto& g : w.Punta_Scelta_Esclusiva) {
        g->_X = rx(g->X), g->_Y = ry(g->Y);
        for (auto* o = g->Punta_Prossima_Scelta; o; o = o->Punta_Prossima_Scelta) {
            // X and Y give the centre and are turned into a box that takes in the label. Centre
            // 100, radius 6 and a label of 40 pixels give 94 to 146 across.
            const int cx = rx(o->X), cy = ry(o->Y), r = o->Raggio;
            o->_X = int16_t(cx - r), o->_Y = int16_t(cy - r);
            o->_X1 = int16_t(cx + r + Larghezza_Etichetta(o->Nome_Scelta));
            o->_Y1 = int16_t(cy + r);
        }
    }
    for (auto& s : w.Punta_Sbarra) {
        s->_X = rx(s->X), s->_Y = ry(s->Y), s->_X1 = rx(s->X1), s->_Y1 = ry(s->Y1);
        if (s->Tipo == Verticale) {
            // The trough is shortened to make room for the arrows. Offsets of 100 and 300 become
            // 122 and 276, while Costruisci_Sbarra puts the lower arrow at 300 - 23 = 277, just
            // below it.
            s->_Y = int16_t(s->_Y + 22), s->_Y1 = int16_t(s->_Y1 - 24);
        } else {
            s->_X = int16_t(s->_X + 22), s->_X1 = int16_t(s->_X1 - 21);
            s->_Y = int16_t(s->_Y + 1), s->_Y1 = int16_t(s->_Y1 + 1);
        }
    }
    for (auto& b : w.Punta_Barra_Percentuale)
        b->_X = rx(b->X), b->_Y = ry(b->Y), b->_X1 = rx(b->X1), b->_Y1 = ry(b->Y1);
}

// A border type other than -1, 0 and 1 means no border; the text is still written.
void Disegna_Testi(Finestra& w)
{
    for (auto& t : w.Punta_Testo) {
        switch (t->Tipo_Bordo) {
            case -1:
                Rett3DI(t->_X, t->_Y, t->_X1, t->_Y1);
                break;
            case 1:
                Rett3DE(t->_X, t->_Y, t->_X1, t->_Y1);
                break;
            case 0:
                bgi::SetColor(colore(t->Colore_Testo));
                bgi::Rectangle(t->_X, t->_Y, t->_X1, t->_Y1);
                break;
            default:
                break;
        }
        STesto::Ste_Put_Text(t->_X, t->_Y, t->_X1, t->_Y1, uint8_t(colore(t->Colore_Testo)),
                             uint8_t(colore(t->Colore_Sfondo)), t->Testo);
    }
}

void Disegna_Lettori(Finestra& w)
{
    for (auto& l : w.Punta_Lettore) Disegna_Lettore(*l);
}

void Disegna_Scelte(Finestra& w)
{
    for (auto& c : w.Punta_Scelta) Disegna_Scelta(*c);
}

void Disegna_Scelte_Esclusive(Finestra& w)
{
    for (auto& g : w.Punta_Scelta_Esclusiva) Disegna_Scelta_Esclusiva(*g);
}

void Disegna_Sbarre(Finestra& w)
{
    for (auto& s : w.Punta_Sbarra) Disegna_Sbarra(*s);
}

// Paints the bar and also brings its record up to date: the length, how many elements fit and the
// current element are settled here, and Passo and agli_estremi work with the results.
void Disegna_Sbarra(Sbarra& s)
{
    const bool v = s.Tipo == Verticale;
    Rett3DE(s._X, s._Y, s._X1, s._Y1);
    Bar(s._X + 1, s._Y + 1, s._X1 - 1, s._Y1 - 1, s.Colore_Sfondo);
    // Along the bar: a = start, z = end (shrunk by one pixel); across it: the fixed edge c.
    const int a = (v ? s._Y : s._X) + 1, z = (v ? s._Y1 : s._X1) - 1, c = v ? s._X : s._Y;
    // Lets one piece of drawing code serve both directions: along runs with the bar and across
    // runs over its thickness.
    const auto put = [&](int across, int along, int colour) {
        if (v)
            pixel(c + across, a + along, colour);
        else
            pixel(a + along, c + across, colour);
    };
    s.Pixel_Zona = int16_t(z - a);
    // A length of 200 with 10 pixels for each element shows 20. Without an element size the whole
    // list counts as visible, which also avoids a division by zero.
    s.Elementi_Rappresentabili =
        s.Pixel_Elemento > 0 ? int16_t(s.Pixel_Zona / s.Pixel_Elemento) : s.Numero_Elementi;
    const int d = s.Numero_Elementi - s.Elementi_Rappresentabili;
    // Keeps the thumb inside the trough when the list has shrunk or an outside call has set a
    // position too far on: of 50 elements with 20 visible, the last position is 30.
    if (d > 0 && d < s.Attuale_Elemento) s.Attuale_Elemento = int16_t(d);
    // The two wavy grooves run the full length, also when there is no thumb to show.
    for (int i = 0; i <= z - a; ++i) {
        put(onda(i) + 3, i, 8);
        put(onda(i) + 16, i, 8);
    }
    // No elements, or no element size: nothing to show a thumb for.
    if (s.Numero_Elementi <= 0 || s.Pixel_Elemento <= 0) return;
    s.Rapporto = double(z - a) / s.Numero_Elementi;
    if (s.Elementi_Rappresentabili >= s.Numero_Elementi) return;
    // Thumb from t to u. With 200 pixels and 50 elements the ratio is 4; element 11 with 20
    // visible gives 40 to 124. At the last position, 30, u is 50 * 4 = 200, exactly the end of the
    // trough.
    const int t = nearest((s.Attuale_Elemento - 1) * s.Rapporto);
    const int u = nearest((s.Attuale_Elemento + s.Elementi_Rappresentabili) * s.Rapporto);
    for (int k = 4; k <= 15; ++k) {
        put(onda(t) + k, t, 15);
        put(onda(u) + k, u, 0);
    }
    // The long edges follow the same wave as the grooves, so the thumb bends with the trough.
    for (int i = t; i <= u; ++i) {
        put(onda(i) + 4, i, 15);
        put(onda(i) + 15, i, 0);
    }
}

// Run when the window is painted. Either way each bar ends up with its old value and text position
// recorded, which the next Varia_Percentuale needs for erasing.
void Disegna_Barre_Percentuali_WinA(Finestra& w)
{
    for (auto& b : w.Punta_Barra_Percentuale) {
        if (b->Sempre_Presente) {
            Cornice_Barra(*b);
            b->Valore_Vecchio_Pixel = int16_t(Disegna_Valore(*b));
        } else {
            // Not on screen yet: the next change of value paints the frame first.
            b->Barra_Presente = false;
            const double span = b->Valore_Finale - b->Valore_Iniziale;
            const double scale = span != 0 ? (b->_X1 - b->_X - 56) / span : 0;
            const int p = nearest(scale * b->Valore_Attuale);
            b->Valore_Vecchio_Pixel = int16_t(
                b->_X + 28 + p - bgi::TextWidth(rtl::Str(quota(*b, b->Valore_Attuale), 3, 1)) / 2);
        }
        b->Valore_Vecchio = b->Valore_Attuale;
    }
}

// Keeps control until Enter or Esc. Each key changes a working copy that is written back at once,
// so the field's text is current during editing; Esc puts the first text back.
void Edita_Lettore(Lettore& l)
{
    // Keys typed before the field was opened must not end up in it.
    keyboard::flush();
    SteMouse::TogliMouse();
    // The text that Esc restores.
    gw.Stringa_Da_Leggere = l.Stringa;
    std::string s = l.Stringa;
    size_t p = s.size();
    const int fg = colore(l.Colore_Testo), bg = colore(l.Colore_Sfondo);
    // The caret stands after the first p characters, so it follows their measured width: if they
    // take 24 pixels it is at _X + 29.
    const auto caret_x = [&] { return l._X + 5 + bgi::TextWidth(s.substr(0, p)); };
    // Set before anything is measured or written, so the widths belong to the font in use.
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    Scrivi_Stringa(l, s, fg);
    bool esc = false;
    for (;;) {
        Lampeggia(l, caret_x());
        const uint8_t c = keyboard::read_char();
        // The place before the change; the caret has to be erased there, not where it will stand
        // afterwards.
        const int cx = caret_x();
        // Erasing works by writing the old text in the background colour, so it must come before
        // the change. Done the other way round, pixels of the old text would remain.
        const auto redraw = [&](auto&& change) {
            Scrivi_Stringa(l, s, bg);
            Cursore(l, cx, bg);
            change();
            Scrivi_Stringa(l, s, fg);
            Cursore(l, caret_x(), fg);
        };
        if (c == 8) {
            if (p > 0) redraw([&] { s.erase(--p, 1); });
        } else if (c == 0) {
            // Special keys arrive as 0 followed by a scan code. The second byte must be read here,
            // or the next round would take it for a character: 75, the left arrow, is also 'K'.
            const uint8_t scan = keyboard::read_char();
            switch (scan) {
                case 75:
                    if (p > 0) redraw([&] { --p; });
                    break;
                case 77:
                    if (p < s.size()) redraw([&] { ++p; });
                    break;
                case 71:
                    redraw([&] { p = 0; });
                    break;
                case 79:
                    redraw([&] { p = s.size(); });
                    break;
                case 83:
                    if (p < s.size()) redraw([&] { s.erase(p, 1); });
                    break;
                default:
                    break;
            }
        } else if (c == 13) {
        } else if (c == 27) {
            esc = true;
        } else {
            const char ch = char(c);
            if (cx + bgi::TextWidth(std::string(1, ch)) < l._X1 - 1 && s.size() < 255)
                redraw([&] { s.insert(p++, 1, ch); });
        }
        if (esc) {
            // Text and caret go while the edited text still gives the caret's place.
            Scrivi_Stringa(l, s, bg);
            Cursore(l, cx, bg);
            // p still counts in the edited text. That does no harm in caret_x, as substr clamps:
            // with p at 5 and "ab" restored, the width is that of "ab".
            s = gw.Stringa_Da_Leggere;
        }
        l.Stringa = gw.Stringa_Letta = s;
        if (esc || c == 13) {
            Cursore(l, caret_x(), bg);
            break;
        }
    }
    gw.Stringa_Da_Leggere.clear();
    Cursore(l, caret_x(), bg);
    // Back to the colour that Disegna_Lettore uses for a field at rest.
    Scrivi_Stringa(l, l.Stringa, 7);
    SteMouse::AttivaMouse();
    // Runs after Esc as well as after Enter, with the mouse already back on screen.
    Esegui_Comando(l.Numero_Procedura, l.Numero_Finestra);
}

void Cambia_Scelta(Scelta& c)
{
    SteMouse::TogliMouse();
    // Uses the old state: a selected box loses its cross, the other gets one. The flag is flipped
    // after that and before the procedure, which sees the new state.
    Croce(c, c.Selezionata ? colore(c.Colore_Sfondo) : colore(c.Colore_Testo));
    c.Selezionata = !c.Selezionata;
    SteMouse::AttivaMouse();
    Esegui_Comando(c.Numero_Procedura, c.Numero_Finestra);
}

// i counts from 1 along the chain. Only options whose state changes are repainted, so choosing the
// selected one again paints nothing but still runs the procedure.
void Seleziona_Opzione(Scelta_Esclusiva& g, int i)
{
    g.Numero_Selezionata = uint8_t(i);
    SteMouse::TogliMouse();
    int k = 1;
    for (auto* o = g.Punta_Prossima_Scelta; o; o = o->Punta_Prossima_Scelta, ++k) {
        if (k == i && !o->Selezionata) {
            o->Selezionata = true;
            Punto(g, *o);
        } else if (k != i && o->Selezionata) {
            o->Selezionata = false;
            const int cx = centro_x(*o), cy = centro_y(*o), r = o->Raggio;
            // There is no way to take away just the dot: the disc is painted over it, and the ring
            // has to follow because the disc covers it.
            Disco(cx, cy, r, o->Colore_Sfondo, o->Colore_Sfondo);
            Bevel_Opzione(cx, cy, r, 0);
        }
    }
    SteMouse::AttivaMouse();
    Esegui_Comando(g.Numero_Procedura, g.Numero_Finestra);
}

// Handles an arrow for as long as the button is held, repeating the step while the pointer is on
// it. Buttons without a bar are ignored.
void Premi_Freccia(Pulsante& p)
{
    if (!p.Punta_Sbarra) return;
    const auto draw = [&](bool pressed) {
        SteMouse::TogliMouse();
        // The drawing routine takes the colour from gw, so it is set just before; a negative
        // height gives the pressed look.
        gw.ColTasto = uint16_t(colore(p.Colore));
        Disegna_Tasto_15(p._X, p._Y, int8_t(pressed ? -p.Altezza : p.Altezza), p.Ident_15x15);
        SteMouse::AttivaMouse();
    };
    const auto inside = [&](int x, int y) { return dentro(x, y, p._X, p._Y, p._X1, p._Y1); };
    draw(true);
    uint16_t x, y;
    int16_t b;
    SteMouse::Leggi_Mouse(x, y, b, 0);
    if (b != 1) {
        // Released before the first reading: one step, as a click.
        Passo(p);
        draw(false);
        return;
    }
    // entered grants one step even at an end of the list. Without it an arrow could not move away
    // from the end, because agli_estremi is true there for both directions.
    bool in = inside(x, y), entered = in;
    if (!in) draw(false);
    while (b == 1) {
        if (in && (entered || !agli_estremi(*p.Punta_Sbarra))) {
            Passo(p);
            entered = false;
            // The pause between repeated steps, 40 short waits that stop as soon as the button is
            // released.
            for (int i = 0; i < 40 && b == 1; ++i) {
                platform::host().delay(1);
                SteMouse::GetMousePos(x, y, b);
            }
        } else {
            SteMouse::Leggi_Mouse(x, y, b);
        }
        const bool now = inside(x, y);
        // Redraws only when the pointer crosses the edge. Coming back counts as a new entry, so it
        // steps at once.
        if (now != in) {
            draw(now);
            if (now) entered = true;
            in = now;
        }
    }
    draw(false);
}

}  // namespace detail

// --- the application's calls ---

std::string* Get_Stringa_Lettore(uint16_t finestra, uint16_t numero)
{
    Lettore* l = Cerca_Lettore(finestra, numero);
    return l ? &l->Stringa : nullptr;
}

// The text is stored in any case, but painted only if the window is active. The field's procedure
// is not run, unlike after editing.
void Modifica_Lettore(uint16_t finestra, uint16_t numero, std::string_view testo)
{
    Lettore* l = Cerca_Lettore(finestra, numero);
    if (!l) return;
    l->Stringa = std::string(testo.substr(0, 255));
    const Finestra* w = Cerca_Finestra(finestra);
    if (!w || !w->Attiva) return;
    SteMouse::TogliMouse();
    // Clears one pixel inside the border, so the border need not be drawn again.
    Bar(l->_X + 1, l->_Y + 1, l->_X1 - 1, l->_Y1 - 1, l->Colore_Sfondo);
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    Scrivi_Stringa(*l, l->Stringa, 7);
    SteMouse::AttivaMouse();
}

// Returns only when the user has finished editing, after the field's procedure has run.
void Attiva_Lettore(uint16_t finestra, uint16_t numero)
{
    if (Lettore* l = Cerca_Lettore(finestra, numero)) Edita_Lettore(*l);
}

uint8_t* Get_Scelta_Esclusiva(uint16_t finestra, uint16_t numero)
{
    Scelta_Esclusiva* g = Cerca_Scelta_Esclusiva(finestra, numero);
    return g ? &g->Numero_Selezionata : nullptr;
}

// Sets the number and the flags together, so they agree for the next painting. It neither repaints
// nor runs the procedure; 0 leaves no option selected.
void Modifica_Scelta_Esclusiva(uint16_t finestra, uint16_t numero, uint8_t n)
{
    Scelta_Esclusiva* g = Cerca_Scelta_Esclusiva(finestra, numero);
    if (!g) return;
    g->Numero_Selezionata = n;
    int k = 1;
    for (auto* o = g->Punta_Prossima_Scelta; o; o = o->Punta_Prossima_Scelta, ++k)
        o->Selezionata = k == n;
}

// -1 keeps the present value, so count and position can be changed separately. A position too far
// on is corrected by Disegna_Sbarra, which for a window not on screen means at its next painting.
void Modifica_Sbarra(uint16_t finestra, uint16_t numero, int16_t count, int16_t first)
{
    Sbarra* s = Cerca_Sbarra(finestra, numero);
    if (!s) return;
    if (count != -1) s->Numero_Elementi = count;
    if (first != -1) s->Attuale_Elemento = first;
    const Finestra* w = Cerca_Finestra(finestra);
    if (!w || !w->Attiva || !w->Presente) return;
    SteMouse::TogliMouse();
    Disegna_Sbarra(*s);
    SteMouse::AttivaMouse();
}

std::string* Get_Text(uint16_t finestra, uint16_t numero)
{
    _Testo* t = Cerca_Testo(finestra, numero);
    return t ? &t->Testo : nullptr;
}

// Paints nothing. The returned pointer is what Varia_Percentuale takes, which saves a lookup at
// each update; it is null if the bar does not exist.
Barra_Percentuale* Limiti_Barra_Percentuale(uint16_t finestra, uint16_t numero, Real start,
                                            Real end)
{
    Barra_Percentuale* b = Cerca_Barra_Percentuale(finestra, numero);
    if (!b) return nullptr;
    b->Valore_Iniziale = start;
    b->Valore_Finale = end;
    // Disegna_Valore replaces this scale with one that leaves out the margins.
    b->Valore_Di_Un_Pixel = end != start ? (b->_X1 - b->_X) / (end - start) : 0;
    return b;
}

// Accepts null, so the result of Limiti_Barra_Percentuale can be passed on unchecked. An unchanged
// value returns before any painting.
void Varia_Percentuale(Barra_Percentuale* b, Real v)
{
    if (!b || v == b->Valore_Vecchio) return;
    // A value outside the limits is not taken over: with 0 to 100, 120 leaves the bar where it
    // was.
    if (b->Valore_Iniziale <= v && v <= b->Valore_Finale) b->Valore_Attuale = v;
    SteMouse::TogliMouse();
    if (!b->Barra_Presente) Cornice_Barra(*b);
    const double old = b->Valore_Vecchio;
    // The bar and the new percentage are drawn after the old percentage is erased.
    Testo(b->Valore_Vecchio_Pixel, b->_Y + 20, percentuale(quota(*b, old)), b->Colore_Sfondo);
    const int x = Disegna_Valore(*b);
    SteMouse::AttivaMouse();
    // Updated only after painting, because erasing needed the old value and place. What is stored
    // is the value shown, not v, so the next call erases the right figure.
    b->Valore_Vecchio = b->Valore_Attuale;
    b->Valore_Vecchio_Pixel = int16_t(x);
}

}  // namespace GraphWin
