// Input dispatch: which window and control a press or key belongs to, press feedback, the
// one-line help, hot keys, and the delivery of commands.
#include <string>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "gui/internal.h"
#include "gui/stemouse.h"
#include "platform/bgi/bgi.h"
#include "platform/host/host.h"
#include "platform/keyboard/keyboard.h"

namespace GraphWin {

using namespace detail;

namespace {

bool nella_finestra(const Finestra& w, int x, int y)
{
    return dentro(x, y, w.X, w.Y, w.X1, w.Y1);
}

bool nel_pulsante(const Pulsante& p, int x, int y)
{
    return dentro(x, y, p._X, p._Y, p._X1, p._Y1);
}

// Follows the press with Traccia_Pressione, then carries out the window operation that the
// button's face stands for if the release was inside. A command "~" is delivered before that
// operation and not again after it, while an ordinary procedure name is delivered after it, when
// the window has already been expanded, shrunk or closed.
void Premi_Titolo(Finestra& w, Pulsante& p)
{
    const bool inside = Traccia_Pressione(w, p);
    // Copied first: the task window's buttons are rebuilt when it opens again.
    const std::string command = p.Numero_Procedura;
    const uint16_t window = p.Numero_Finestra;
    // The face is copied along with the command and window number, because the switch runs after
    // an internal command that may have replaced the button p refers to.
    const uint8_t face = p.Ident_15x15;
    if (!command.empty() && command.front() == '~') Esegui_Comando(command, window);
    if (inside) {
        switch (face) {
            case Esp:
                Espandi_Finestra(w);
                break;
            case Imp:
                Riduci_Finestra(w);
                break;
            case Meno:
                Close_Win(w.Numero_Finestra);
                break;
            case Int:
                WinA(gw.Help_Window);
                break;
            default:
                break;
        }
    }
    if (command != "~") Esegui_Comando(command, window);
}

// An icon needs two presses: the first marks it Attivo and highlights its caption, the next finds
// it Attivo and runs its command.
void Seleziona_Icona(Finestra& w, Pulsante& p)
{
    if (p.Attivo) {
        Esegui_Comando(p.Numero_Procedura, p.Numero_Finestra);
        return;
    }
    SteMouse::TogliMouse();
    // Clearing the other active icons keeps at most one 32x32 button of the window selected. Only
    // captions are repainted, the pictures stay as they are.
    for (auto& other : w.Punta_Pulsante)
        if (other.get() != &p && other->Tipo == _32x32 && other->Attivo) {
            other->Attivo = false;
            Disegna_Didascalia_32(w, *other, false);
        }
    Disegna_Didascalia_32(w, p, true);
    p.Attivo = true;
    SteMouse::AttivaMouse();
}

// A command may take the activation away or close the window: its further controls are left.
bool in_uso(const Finestra& w)
{
    return w.Attiva && w.Presente;
}

void Premi_Pulsanti(Finestra& w, int x, int y)
{
    // Walk by index: a handler may rebuild the task window's buttons meanwhile.
    for (size_t i = 0; i < w.Punta_Pulsante.size() && in_uso(w); ++i) {
        Pulsante& p = *w.Punta_Pulsante[i];
        // A button missed by the point is skipped, and one that was hit does not end the walk, so
        // overlapping buttons act in list order.
        if (!nel_pulsante(p, x, y)) continue;
        switch (p.Tipo) {
            case _Pulsante_0:
                Premi_Titolo(w, p);
                break;
            case _15x15:
            case Con_Testo:
                // The command goes out only when the button was released over the control; sliding
                // off before the release cancels it.
                if (Traccia_Pressione(w, p)) Esegui_Comando(p.Numero_Procedura, p.Numero_Finestra);
                break;
            case _32x32:
                Seleziona_Icona(w, p);
                break;
            case _15x15_Decremento:
            case _15x15_Incremento:
                Premi_Freccia(p);
                break;
            default:
                break;
        }
        // A rebuilt list (the task window's) ends the walk.
        if (i >= w.Punta_Pulsante.size() || w.Punta_Pulsante[i].get() != &p) break;
    }
}

// Looks for the first zone under the point. The press must also lie within the active window's
// inner area: for a window spanning 100 to 400 across, x must be between 110 and 390.
void Premi_Zone(Finestra& w, int x, int y)
{
    const Finestra* a = gw.Finestra_Attiva;
    if (!a || !dentro(x, y, a->X + 10, a->Y + 40, a->X1 - 10, a->Y1 - 62)) return;
    for (auto& z : w.Punta_Zona)
        if (dentro(x, y, z->X, z->Y, z->X1, z->Y1)) {
            // The callback takes no arguments, so the context has to be stored before the call for
            // it to know which zone was pressed.
            gw.Zone_Context = z->Contesto;
            // The handler may free this very list (the help links do): the walk ends here.
            if (w.Proc_Zone_Exist && w.Procedura_Zona) w.Procedura_Zona();
            return;
        }
}

// The order of the tests decides what a press means: dragging the title, raising the window,
// resizing by the corner, and finally the controls. The first three end the handling, so one press
// does not both raise a window and work a control in it.
void Premi_In_Finestra(int x, int y, Finestra& w)
{
    if (nel_pozzo_titolo(w, x, y) && w.Attiva && w.Presente && w.Spostabile) {
        Sposta_Finestra(w, x, y);
        return;
    }
    // While an exclusive window is counted in Ce_esclusiva, an inactive window is not raised; the
    // press then falls through to the in_uso test below and has no effect.
    if (nella_finestra(w, x, y) && !w.Attiva && w.Presente && gw.Ce_esclusiva == 0) {
        WinA(w.Numero_Finestra);
        return;
    }
    // This is the same 4-pixel corner that Maniglia paints, so the two must be changed together.
    if (dentro(x, y, w.X1 - 4, w.Y1 - 4, w.X1, w.Y1) && w.Attiva && w.Presente && w.Regolabile) {
        Ridimensiona_Finestra(w, x, y);
        return;
    }
    if (!in_uso(w)) return;
    // Every control under the point acts, while the window stays active and present. Walks by
    // index, as a command may add controls to the window.
    Premi_Pulsanti(w, x, y);
    for (size_t i = 0; i < w.Punta_Scelta.size() && in_uso(w); ++i) {
        Scelta& c = *w.Punta_Scelta[i];
        if (dentro(x, y, c._X, c._Y, c._X1, c._Y1)) Cambia_Scelta(c);
    }
    for (size_t i = 0; i < w.Punta_Scelta_Esclusiva.size() && in_uso(w); ++i) {
        Scelta_Esclusiva& g = *w.Punta_Scelta_Esclusiva[i];
        // Seleziona_Opzione takes the option's place counting from 1, so k advances with the
        // linked list.
        int k = 1;
        for (auto* o = g.Punta_Prossima_Scelta; o && in_uso(w); o = o->Punta_Prossima_Scelta, ++k)
            if (dentro(x, y, o->_X, o->_Y, o->_X1, o->_Y1)) Seleziona_Opzione(g, k);
    }
    for (size_t i = 0; i < w.Punta_Lettore.size() && in_uso(w); ++i) {
        Lettore& l = *w.Punta_Lettore[i];
        if (dentro(x, y, l._X, l._Y, l._X1, l._Y1)) Edita_Lettore(l);
    }
    if (in_uso(w)) Premi_Zone(w, x, y);
}

// Shows a box near the point and holds there until the right button is no longer reported, then
// puts the covered pixels back. Nothing else is dispatched meanwhile.
void Piccolo_Help(int x, int y, std::string_view text)
{
    const int w = bgi::TextWidth(text), h = bgi::TextHeight(text);
    // With x 100, y 50 and a text 80 wide and 8 high, the box goes from 90,70 to 180,88.
    int left = x - 10, right = x + w, top = y + 20, bottom = y + h + 30;
    if (left < 0) left = 2, right = w + 12;
    // At x 600 the same text would end at 680, so the box is moved to run from 549 to 639.
    if (right > 639) right = 639, left = 639 - w - 10;
    // Near the bottom the box is pushed up: y 460 with height 8 gives 498, so it takes 461 to 479
    // instead.
    if (bottom > 479) top = 479 - h - 10, bottom = 479;
    SteMouse::TogliMouse();
    // Saved after the corrections above, so that the block matches the box really drawn and
    // PutImage can return it to the same corner.
    const std::vector<uint8_t> saved = bgi::GetImage(left, top, right, bottom);
    // TastoSuGiu takes its colours from gw, so the shared values are lent to the help box and put
    // back straight after.
    const uint16_t col_tasto = gw.ColTasto, col_testo = gw.ColTesto;
    gw.ColTasto = 14, gw.ColTesto = 0;
    gw.TestoTasto = std::string(text);
    TastoSuGiu(left, top, right, bottom, 1, Centro);
    gw.ColTasto = col_tasto, gw.ColTesto = col_testo;
    bgi::SetColor(0);
    bgi::Rectangle(left + 1, top, right - 1, bottom);
    SteMouse::AttivaMouse();
    gw.Piccolo_Help_Trovato = true;
    uint16_t mx, my;
    // Starting at 2 stands for the right button that opened the help; the loop ends at the first
    // reading of another value.
    int16_t b = 2;
    do SteMouse::Leggi_Mouse(mx, my, b);
    while (b == 2);
    SteMouse::TogliMouse();
    bgi::PutImage(left, top, saved, bgi::CopyPut);
    SteMouse::AttivaMouse();
    gw.Piccolo_Help_Trovato = false;
}

// Searches the active window's hot keys and stops at the first match. Entries tied to a control
// compare the Alt letter, entries without an object compare the whole key code.
void Cerca_Hot_Key(uint16_t key, char letter)
{
    Finestra* w = gw.Finestra_Attiva;
    if (!w || !w->Attiva) return;
    const uint16_t window = w->Numero_Finestra;
    for (auto& h : w->Punta_Hot_Key) {
        // Lettera_Alt answers capitals, so the stored character is raised to match. The blank it
        // answers for other keys is ruled out first, or an entry holding a blank would match them.
        const bool letter_matches =
            letter != ' ' && letter == char(std::toupper(static_cast<unsigned char>(h->Char_Key)));
        switch (h->Tipo_Oggetto) {
            case _Pulsante_2:
            case _Pulsante_3:
                if (!letter_matches) continue;
                Esegui_Comando(h->Numero_Procedura, window);
                return;
            case _Lettore:
                if (!letter_matches) continue;
                // Punta_Oggetto carries no type of its own: Tipo_Oggetto must agree with the
                // object it points to, here and in the casts below.
                Edita_Lettore(*static_cast<Lettore*>(h->Punta_Oggetto));
                return;
            case _Scelta:
                if (!letter_matches) continue;
                Cambia_Scelta(*static_cast<Scelta*>(h->Punta_Oggetto));
                return;
            case _Scelta_Esclusiva: {
                if (!letter_matches) continue;
                auto& g = *static_cast<Scelta_Esclusiva*>(h->Punta_Oggetto);
                int count = 0;
                for (auto* o = g.Punta_Prossima_Scelta; o; o = o->Punta_Prossima_Scelta) ++count;
                // Moves to the next option and wraps round: with three options, 1 gives 2, 2 gives
                // 3, and 3 % 3 + 1 gives 1. A group with nothing selected is left alone.
                if (g.Numero_Selezionata >= 1 && count > 0)
                    Seleziona_Opzione(g, g.Numero_Selezionata % count + 1);
                return;
            }
            case _Nessun_Oggetto:
                if (h->Word_Key != key) continue;
                Esegui_Comando(h->Numero_Procedura, window);
                return;
            default:
                continue;
        }
    }
}

// The letter or digit of an Alt combination, or a blank.
char Lettera_Alt(uint16_t key)
{
    static constexpr char kLetters[] =
        "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
    // The length is passed explicitly because the table begins with zero characters, where a plain
    // C string would end at once; the -1 drops the terminator.
    static constexpr std::string_view kScanLetters{kLetters, sizeof kLetters - 1};
    // A zero low byte means the key has no character and its scan code is in the high byte: 0x1000
    // gives scan 0x10, the entry holding Q.
    if ((key & 0xFF) == 0) {
        const uint8_t scan = uint8_t(key >> 8);
        if (scan < kScanLetters.size() && kScanLetters[scan] != '\0') return kScanLetters[scan];
        // The digit row is computed: 0x78 gives '1' and 0x80 gives '9', while 0 follows the 9 and
        // needs its own test.
        if (scan >= 0x78 && scan <= 0x80) return char('1' + scan - 0x78);
        if (scan == 0x81) return '0';
    }
    return ' ';
}

}  // namespace

namespace detail {

// Draws the button pressed, follows the mouse while it is held, and leaves the button raised. The
// answer tells whether the release was inside, which callers use to let the user back out.
bool Traccia_Pressione(const Finestra& w, Pulsante& p)
{
    const auto draw = [&](bool pressed) {
        SteMouse::TogliMouse();
        gw.ColTasto = uint16_t(colore(p.Colore));
        const int8_t depth = int8_t(pressed ? -p.Altezza : p.Altezza);
        if (p.Tipo == Con_Testo) {
            // TastoSuGiu clears TestoTasto when it finishes, so the caption is set again for each
            // drawing.
            gw.TestoTasto = p.Nome_Pulsante;
            TastoSuGiu(p._X, p._Y, p._X1, p._Y1, depth, p.Allin);
        } else {
            Disegna_Tasto_15(p._X, p._Y, depth, p.Ident_15x15);
        }
        SteMouse::AttivaMouse();
    };
    draw(true);
    uint16_t x, y;
    int16_t b;
    SteMouse::Leggi_Mouse(x, y, b, 0);
    bool inside = true;
    // If the button is already up at this first reading, the loop is skipped and the press counts
    // as inside.
    if (b == 1) {
        inside = nel_pulsante(p, x, y);
        if (!inside) draw(false);
        while (b != 0) {
            SteMouse::Leggi_Mouse(x, y, b);
            const bool now = nel_pulsante(p, x, y);
            // Redrawn only when the pointer crosses the edge, which avoids flicker while it moves
            // within or outside the button.
            if (now != inside) draw(now);
            inside = now;
        }
    }
    draw(false);
    return inside;
}

}  // namespace detail

// Delivers a command: an empty one is ignored, one with '~' at either end goes to Comando_Interno,
// and the rest reach the program's callback under a name cut to kNomeProcedura characters.
void Esegui_Comando(std::string_view command, uint16_t window)
{
    if (command.empty()) return;
    if (command.front() == '~' || command.back() == '~') {
        Comando_Interno(command);
        return;
    }
    // An own copy, since command may be a view into a button that the callback rebuilds or frees.
    const std::string name(command.substr(0, kNomeProcedura));
    SteMouse::TogliMouse();
    platform::host().log_command(name, window);
    if (gw.Procedura_richiamata) gw.Procedura_richiamata(name, window);
    SteMouse::AttivaMouse();
    // The callback may have changed the text style, and the labels drawn afterwards expect the
    // default font.
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
}

// Routes a mouse press. The left button goes to the active window if it is hit, otherwise to the
// topmost window under the point; the right button serves the active window alone, for the task
// window or a button's help.
void Control(uint16_t x, uint16_t y, int16_t button)
{
    gw.XMouse = x, gw.YMouse = y, gw.TastoMouse = button;
    Finestra* a = gw.Finestra_Attiva;
    if (button == 1) {
        if (a && a->Attiva && nella_finestra(*a, x, y)) {
            Premi_In_Finestra(x, y, *a);
            return;
        }
        // Levels are walked from the top down, so where windows overlap the one in front receives
        // the press.
        for (int level = gw.Numero_Livello; level >= 1; --level)
            for (auto& r : gw.PrimaWin)
                if (r->Presente && r->Livello == level && nella_finestra(*r, x, y)) {
                    Premi_In_Finestra(x, y, *r);
                    return;
                }
        return;
    }
    if (button != 2 || !a) return;
    if (nel_pozzo_titolo(*a, x, y) && a->Attiva && a->Presente) {
        Apri_Task_Window();
        return;
    }
    for (auto& p : a->Punta_Pulsante)
        if (nel_pulsante(*p, x, y)) {
            Piccolo_Help(x, y, p->Descrizione);
            return;
        }
}

// Reads one key and acts on it. The fixed combinations are matched first, so a window's hot key
// with the same code is not reached.
void Controlla_Tasti()
{
    namespace K = keyboard::Special_Keys;
    const uint16_t key = keyboard::read_key();
    Finestra* a = gw.Finestra_Attiva;
    switch (key) {
        case K::CtrlX:
            if (!gw.Global_Exit_Procedure.empty())
                Esegui_Comando(gw.Global_Exit_Procedure, gw.Exit_Generated_Window);
            return;
        case K::AltF1:
            Close_Win(Task_Window);
            WinA(gw.Help_Window);
            return;
        case K::AltF2:
            Apri_Task_Window();
            return;
        case K::AltF4:
            if (a && a->Chiudibile) Close_Win(a->Numero_Finestra);
            return;
        case K::AltF5:
            if (a) Sposta_Con_Tasti(*a);
            return;
        case K::AltF6:
            if (a) Espandi_Finestra(*a);
            return;
        case K::AltF7:
            if (a) Riduci_Finestra(*a);
            return;
        default:
            Cerca_Hot_Key(key, Lettera_Alt(key));
    }
}

}  // namespace GraphWin
