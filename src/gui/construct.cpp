// The records and their construction calls, and the lookups by number.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "platform/textscreen/textscreen.h"

namespace GraphWin {

namespace {

// Returns an owned copy, so the record does not depend on the caller's text staying alive. substr
// clamps the length, so "Task Window" cut to 40 keeps its 11 characters.
std::string cut(std::string_view s, size_t n)
{
    return std::string(s.substr(0, n));
}

// Gives a reference rather than a pointer because it does not return when the lookup fails: the
// program ends with status 1. Number 0 fails too, since find rejects it.
Finestra& window_for_control(uint16_t numero)
{
    Finestra* w = Cerca_Finestra(numero);
    if (!w) {
        // A control for a window that was never built is a mistake of the catalogue.
        textscreen::TextMode(textscreen::CO80);
        textscreen::WriteLn("- Error During Control Construction: window " +
                            std::to_string(numero) + " was never built.");
        std::exit(1);
    }
    return *w;
}

// A record is allocated on its own, so its address stays put while the list grows. The
// construction calls depend on this: they return pointers to fields inside records and link
// records to one another.
template <class T>
T& append(Lista<T>& list)
{
    list.push_back(std::make_unique<T>());
    return *list.back();
}

// The object is kept as a bare pointer, so kind must name its real type. Keys taken from captions
// carry a letter and key 0; those of Hot_Key_External_Define carry a blank letter and a key code.
void Definisci_Hot_Key(Finestra& w, uint8_t kind, void* object, char letter, uint16_t key,
                       std::string_view procedura)
{
    Hot_Key& h = append(w.Punta_Hot_Key);
    h.Tipo_Oggetto = kind;
    h.Punta_Oggetto = object;
    h.Char_Key = letter;
    h.Word_Key = key;
    h.Numero_Procedura = cut(procedura, kNomeProcedura);
}

// Callers pass the caption already cut, so a mark beyond the cut gives no hot key. A caption
// without a mark adds no record.
void hot_key_from_caption(Finestra& w, uint8_t kind, void* object, std::string_view nome,
                          std::string_view procedura)
{
    if (char c = Lettera_Hot_Key(nome)) Definisci_Hot_Key(w, kind, object, c, 0, procedura);
}

// Linear search in construction order: of two records with the same number the earlier one is
// found. The member pointer picks the field to compare, so one body serves windows and controls.
template <class T, class Number>
T* find(Lista<T>& list, uint16_t numero, Number T::*field)
{
    // Zero means "no number". A record built with 0 sits in its list but is not reachable by
    // number.
    if (numero == 0) return nullptr;
    for (auto& r : list)
        if ((*r).*field == numero) return r.get();
    return nullptr;
}

// Does not return: it ends the program with status 0, before Costruisci_Win has added a record.
void invalid_window_report(uint16_t numero, std::string_view nome)
{
    textscreen::TextMode(textscreen::CO80);
    const std::string n = std::to_string(numero);
    textscreen::WriteLn("- Error During Window Construction Procedure !!");
    textscreen::WriteLn();
    textscreen::WriteLn("  Window Data");
    textscreen::WriteLn("         -Window Number : " + n);
    textscreen::WriteLn("         -Window Name   : " + std::string(nome));
    textscreen::WriteLn();
    textscreen::WriteLn("  <" + n + "> Is An Invalid Window Creation Number !");
    textscreen::WriteLn("  Window Number Must Be Declared From 0 To 60000.");
    std::exit(0);
}

}  // namespace

// Answers the upper-case letter after the first underscore that is not followed by a space, or 0
// if there is none. "Save _as" gives 'A'; in "a_ _b" the first underscore is passed over and the
// answer is 'B'.
char Lettera_Hot_Key(std::string_view nome)
{
    // A closing underscore switches the mark off for the whole caption: "_File_" gives 0 although
    // "_File" gives 'F'.
    if (!nome.empty() && nome.back() == '_') return 0;
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // caption.
    for (size_t i = 0; i + 1 < nome.size(); ++i)
        if (nome[i] == '_' && nome[i + 1] != ' ')
            return char(std::toupper(static_cast<unsigned char>(nome[i + 1])));
    return 0;
}

// Turns a construction coordinate into a screen one. With near 50 and far 450, 10 gives 60, -10
// gives 440 and 0.5 gives 250, the middle. The window's edges are parameters, so the same stored
// value can be resolved again after they change.
int16_t Risolvi_Coordinata(Real v, int near, int far)
{
    const Real t = std::trunc(v);
    // Whole numbers are pixels: positive ones count from the near edge, zero and negative ones
    // from the far edge. So 0 is the far edge itself, not the near one.
    if (t == v) return int16_t(v > 0 ? near + int(v) : far + int(v));
    const int size = far - near;
    // With a fraction, the whole part is a pixel offset from near and the fraction a share of the
    // size. For 50 to 450, 10.25 gives 50 + 10 + 100 = 160 and -10.5 gives 50 - 10 + 200 = 240;
    // abs makes the share count forward for negative values too.
    return int16_t(near + int(t) + std::abs(int(std::trunc((v - t) * size))));
}

// Must run before the controls of the window are built, since window_for_control ends the program
// for an unknown number. The window is only recorded here; nothing is drawn.
void Costruisci_Win(uint16_t numero, int16_t X, int16_t Y, int16_t X1, int16_t Y1, uint16_t MaxX,
                    uint16_t MaxY, bool Regolabile, bool Esclusiva, bool Spostabile,
                    std::string_view procedura, uint16_t Numero_Tasti, std::string_view nome,
                    Allineamento Allin)
{
    const std::string proc = cut(procedura, kNomeProcedura), title = cut(nome, 40);
    // Checked before append, and only while Controllo_Numero is on: 60000 passes, 60001 ends the
    // program. Init_GraphWin turns the check off for the window it builds itself.
    if (gw.Controllo_Numero && numero > 60000) invalid_window_report(numero, title);
    Finestra& w = append(gw.PrimaWin);
    w.Numero_Finestra = numero;
    w.X = X, w.Y = Y, w.X1 = X1, w.Y1 = Y1;
    w.MaxX = MaxX, w.MaxY = MaxY;
    w.Regolabile = Regolabile, w.Esclusiva = Esclusiva, w.Spostabile = Spostabile;
    w.Numero_Procedura = proc;
    w.Numero_Tasti = Numero_Tasti;
    w.Nome_Finestra = title;
    w.Allin = Allin;
    // Limits are the last valid pixel, hence the - 1: a screen 640 wide would give 639.
    w.LimX1 = int16_t(video::kWidth - 1);
    w.LimY1 = int16_t(video::kHeight - 1);
}

// Besides filling the record, this call exchanges two pointers with Costruisci_Sbarra through gw:
// it takes the bar the button belongs to and leaves the button's own address behind.
void Costruisci_Tasto(Real X, Real Y, Real X1, Real Y1, uint8_t Tipo, uint8_t Ident_15x15,
                      uint8_t Ident_32x32, int8_t Altezza, int8_t Colore, uint16_t finestra,
                      uint16_t numero, std::string_view procedura, std::string_view nome,
                      Allineamento Allin, std::string_view descrizione)
{
    Finestra& w = window_for_control(finestra);
    Pulsante& p = append(w.Punta_Pulsante);
    p.X = X, p.Y = Y, p.X1 = X1, p.Y1 = Y1;
    p.Tipo = Tipo;
    p.Ident_15x15 = Ident_15x15;
    p.Ident_32x32 = Ident_32x32;
    p.Altezza = Altezza;
    p.Colore = Colore;
    p.Numero_Finestra = finestra;
    p.Numero_Pulsante = numero;
    p.Numero_Procedura = cut(procedura, kNomeProcedura);
    p.Nome_Pulsante = cut(nome, 20);
    p.Allin = Allin;
    p.Descrizione = cut(descrizione, 40);
    // A button of this type with the Meno icon is what makes its window closable; there is no
    // separate parameter for it in Costruisci_Win.
    if (Tipo == _Pulsante_0 && Ident_15x15 == Meno) w.Chiudibile = true;
    hot_key_from_caption(w, Tipo, &p, p.Nome_Pulsante, p.Numero_Procedura);
    // Null for an ordinary button. The pending bar is cleared once taken, otherwise the next
    // button built would be tied to the same bar.
    p.Punta_Sbarra = gw.Punta_Sbarra_Per_Costruzione;
    gw.Punta_Sbarra_Per_Costruzione = nullptr;
    gw.Punta_Pulsante_Per_Costruzione_Sbarra = &p;
}

// The returned pointer leads to the live text inside the record, which Edita_Lettore and
// Modifica_Lettore change. It is valid as long as the record; Reset ends it. No lower edge is
// asked for, because Risolvi_Controlli derives it from the top.
std::string* Costruisci_Lettore(Real X, Real Y, Real X1, int8_t Colore_Testo, int8_t Colore_Sfondo,
                                bool Numero, uint16_t finestra, uint16_t numero,
                                std::string_view procedura, std::string_view testo,
                                std::string_view nome, Allineamento Allin,
                                std::string_view descrizione)
{
    Finestra& w = window_for_control(finestra);
    Lettore& l = append(w.Punta_Lettore);
    l.X = X, l.Y = Y, l.X1 = X1;
    l.Colore_Testo = Colore_Testo;
    l.Colore_Sfondo = Colore_Sfondo;
    l.Numero = Numero;
    l.Numero_Finestra = finestra;
    l.Numero_Lettore = numero;
    l.Numero_Procedura = cut(procedura, kNomeProcedura);
    // The same limit of 255 characters that the editor and Modifica_Lettore keep.
    l.Stringa = cut(testo, 255);
    l.Nome_Lettore = cut(nome, 20);
    l.Allin = Allin;
    l.Descrizione = cut(descrizione, 20);
    hot_key_from_caption(w, _Lettore, &l, l.Nome_Lettore, l.Numero_Procedura);
    return &l.Stringa;
}

// Builds the bar and then its two arrow buttons. The result points to the live current element,
// which the arrows move, so the caller can read the position without a lookup.
int16_t* Costruisci_Sbarra(Real X, Real Y, Real X1, Real Y1, uint8_t Tipo, int16_t Numero_Elementi,
                           int16_t Attuale_Elemento, int16_t Pixel_Zona, int16_t Pixel_Elemento,
                           int8_t Colore_Sfondo, int8_t Colore_Bordo, int8_t Colore_Barra,
                           uint16_t finestra, uint16_t numero, std::string_view procedura_dec,
                           std::string_view procedura_inc, std::string_view descrizione_dec,
                           std::string_view descrizione_inc)
{
    Finestra& w = window_for_control(finestra);
    Sbarra& s = append(w.Punta_Sbarra);
    s.Numero_Procedura_Decrementa = cut(procedura_dec, kNomeProcedura);
    s.Numero_Procedura_Incrementa = cut(procedura_inc, kNomeProcedura);
    s.Descrizione_Dec = cut(descrizione_dec, 40);
    s.Descrizione_Inc = cut(descrizione_inc, 40);
    s.Tipo = Tipo;
    s.Colore_Sfondo = Colore_Sfondo, s.Colore_Bordo = Colore_Bordo, s.Colore_Barra = Colore_Barra;
    s.Numero_Elementi = Numero_Elementi;
    s.Attuale_Elemento = Attuale_Elemento;
    s.Pixel_Zona = Pixel_Zona;
    s.Pixel_Elemento = Pixel_Elemento;
    s.Numero_Sbarra = numero;
    s.Numero_Finestra = finestra;
    // Known only once the bar has its size in pixels; Disegna_Sbarra works it out.
    s.Elementi_Rappresentabili = 0;
    s.X = X, s.Y = Y;
    // The thickness is fixed, so X1 is ignored for a vertical bar and Y1 for a horizontal one. An
    // X of -19 gives an X1 of 0, and both then count from the far edge.
    if (Tipo == Verticale)
        s.X1 = X + 19, s.Y1 = Y1;
    else
        s.X1 = X1, s.Y1 = Y + 19;

    const bool vertical = Tipo == Verticale;
    // Builds one arrow and answers its address. Costruisci_Tasto returns nothing, so both
    // directions of the link go through gw.
    const auto arrow = [&](uint8_t kind, uint8_t icon, Real ax, Real ay, uint16_t n,
                           const std::string& proc, const std::string& descr) {
        // Must be set right before each call, because Costruisci_Tasto clears it again.
        gw.Punta_Sbarra_Per_Costruzione = &s;
        Costruisci_Tasto(ax, ay, 0, 0, kind, icon, 15, 1, 3, finestra, n, proc, "", Centro, descr);
        return gw.Punta_Pulsante_Per_Costruzione_Sbarra;
    };
    if (vertical) {
        // The arrow numbers 1000 to 1003 depend on direction and not on the bar, so bars of the
        // same kind in one window share them. Use these pointers to reach the arrows of a given
        // bar.
        s.Punta_Pulsante_Decrementa = arrow(_15x15_Decremento, Su, s.X - 1, s.Y, 1000,
                                            s.Numero_Procedura_Decrementa, s.Descrizione_Dec);
        s.Punta_Pulsante_Incrementa = arrow(_15x15_Incremento, Giu, s.X - 1, s.Y1 - 23, 1001,
                                            s.Numero_Procedura_Incrementa, s.Descrizione_Inc);
    } else {
        s.Punta_Pulsante_Decrementa = arrow(_15x15_Decremento, Sini, s.X, s.Y, 1002,
                                            s.Numero_Procedura_Decrementa, s.Descrizione_Dec);
        s.Punta_Pulsante_Incrementa = arrow(_15x15_Incremento, Des, s.X1 - 19, s.Y, 1003,
                                            s.Numero_Procedura_Incrementa, s.Descrizione_Inc);
    }
    return &s.Attuale_Elemento;
}

// The returned pointer is the live state that Cambia_Scelta flips. Writing through it changes the
// value but does not repaint the box.
bool* Costruisci_Scelta(Real X, Real Y, Real X1, Real Y1, int8_t Colore_Testo, int8_t Colore_Sfondo,
                        bool Selezionata, uint16_t finestra, uint16_t numero,
                        std::string_view procedura, std::string_view nome, Allineamento Allin)
{
    Finestra& w = window_for_control(finestra);
    Scelta& c = append(w.Punta_Scelta);
    c.X = X, c.Y = Y, c.X1 = X1, c.Y1 = Y1;
    c.Colore_Testo = Colore_Testo;
    c.Colore_Sfondo = Colore_Sfondo;
    c.Selezionata = Selezionata;
    c.Numero_Finestra = finestra;
    c.Numero_Scelta = numero;
    c.Numero_Procedura = cut(procedura, kNomeProcedura);
    c.Nome_Scelta = cut(nome, 20);
    c.Allin = Allin;
    hot_key_from_caption(w, _Scelta, &c, c.Nome_Scelta, c.Numero_Procedura);
    return &c.Selezionata;
}

// Options belong to gw and not to a window; a group reaches them through the chain. Since each
// takes its follower, a chain is built backwards: the last with a null follower, then the one
// before it, and the first goes to Costruisci_Scelta_Esclusiva. X and Y are the centre of the
// circle.
Prossima_Scelta* Costruisci_P_S_E(Real X, Real Y, uint8_t Raggio, int8_t Colore_Sfondo,
                                  int8_t Colore_Testo, bool Selezionata, std::string_view nome,
                                  Prossima_Scelta* prossima)
{
    Prossima_Scelta& o = append(gw.Opzioni);
    o.X = X, o.Y = Y;
    o.Raggio = Raggio;
    o.Colore_Sfondo = Colore_Sfondo;
    o.Colore_Testo = Colore_Testo;
    o.Selezionata = Selezionata;
    o.Nome_Scelta = cut(nome, 20);
    o.Punta_Prossima_Scelta = prossima;
    return &o;
}

// Numero_Selezionata counts from 1 along the chain. It is not compared with the Selezionata flags
// of the options, and painting goes by the flags, so the caller must give both the same choice.
uint8_t* Costruisci_Scelta_Esclusiva(Real X, Real Y, int16_t AltX, int16_t AltY,
                                     int16_t Tipo_Cornice, int8_t Colore_Sfondo,
                                     int8_t Colore_Testo, uint8_t Numero_Selezionata,
                                     uint16_t finestra, uint16_t numero, std::string_view procedura,
                                     std::string_view nome, Prossima_Scelta* prima)
{
    Finestra& w = window_for_control(finestra);
    Scelta_Esclusiva& g = append(w.Punta_Scelta_Esclusiva);
    g.X = X, g.Y = Y;
    g.AltX = AltX, g.AltY = AltY;
    g.Tipo_Cornice = Tipo_Cornice;
    g.Colore_Sfondo = Colore_Sfondo;
    g.Colore_Testo = Colore_Testo;
    g.Numero_Selezionata = Numero_Selezionata;
    g.Numero_Finestra = finestra;
    g.Numero_Scelta_Esclusiva = numero;
    g.Numero_Procedura = cut(procedura, kNomeProcedura);
    g.Nome_Scelta_Esclusiva = cut(nome, 20);
    g.Punta_Prossima_Scelta = prima;
    hot_key_from_caption(w, _Scelta_Esclusiva, &g, g.Nome_Scelta_Esclusiva, g.Numero_Procedura);
    return &g.Numero_Selezionata;
}

// Here the control's number comes before the window's, the reverse of the other calls. Both have
// the same type, so swapped arguments still compile.
void Costruisci_Testo(Real X, Real Y, Real X1, Real Y1, uint16_t numero, uint16_t finestra,
                      uint8_t Colore_Testo, uint8_t Colore_Sfondo, int16_t Tipo_Bordo,
                      std::string_view testo)
{
    Finestra& w = window_for_control(finestra);
    _Testo& t = append(w.Punta_Testo);
    t.X = X, t.Y = Y, t.X1 = X1, t.Y1 = Y1;
    t.Numero_Testo = numero;
    t.Colore_Testo = Colore_Testo;
    t.Colore_Sfondo = Colore_Sfondo;
    t.Tipo_Bordo = Tipo_Bordo;
    t.Testo = cut(testo, 255);
}

// The limits are not set here but by Limiti_Barra_Percentuale. Sempre_Presente decides whether the
// bar is painted along with the window or waits for Varia_Percentuale.
void Costruisci_Barra_Percentuale(Real X, Real Y, Real X1, Real Y1, uint8_t Colore_Testo,
                                  uint8_t Colore_Sbarra, uint8_t Colore_Sfondo, int16_t Tipo_Bordo,
                                  bool Sempre_Presente, uint16_t finestra, uint16_t numero,
                                  std::string_view nome)
{
    Finestra& w = window_for_control(finestra);
    Barra_Percentuale& b = append(w.Punta_Barra_Percentuale);
    b.X = X, b.Y = Y, b.X1 = X1, b.Y1 = Y1;
    b.Colore_Testo = Colore_Testo;
    b.Colore_Sbarra = Colore_Sbarra;
    b.Colore_Sfondo = Colore_Sfondo;
    b.Tipo_Bordo = Tipo_Bordo;
    b.Sempre_Presente = Sempre_Presente;
    b.Numero_Finestra = finestra;
    b.Numero_Barra_Percentuale = numero;
    b.Nome_Barra_Percentuale = cut(nome, 20);
}

// For keys that belong to no control: there is no object to point to, and the key code replaces
// the letter.
void Hot_Key_External_Define(uint16_t key, std::string_view procedura, uint16_t finestra)
{
    Definisci_Hot_Key(window_for_control(finestra), _Nessun_Oggetto, nullptr, ' ', key, procedura);
}

// Coordinates are stored as given and do not pass through Risolvi_Coordinata, so negative values
// have no special meaning here. Each call adds a zone, also over an existing one.
void Define_Zone(int16_t X, int16_t Y, int16_t X1, int16_t Y1, uint16_t Contesto, uint16_t finestra)
{
    Zona& z = append(window_for_control(finestra).Punta_Zona);
    z.X = X, z.Y = Y, z.X1 = X1, z.Y1 = Y1;
    z.Contesto = Contesto;
}

// A window has one zone procedure; a later call replaces the earlier one.
void Define_Zone_Procedure(uint16_t finestra, Procedura_Zona_t procedura)
{
    Finestra& w = window_for_control(finestra);
    w.Procedura_Zona = procedura;
    w.Proc_Zone_Exist = true;
}

// Unlike the construction calls, an unknown window is simply ignored. The zone procedure stays
// set, so new zones can be defined without naming it again.
void Destroy_Zone_Tree(uint16_t finestra)
{
    if (Finestra* w = Cerca_Finestra(finestra)) w->Punta_Zona.clear();
}

// One pair for the whole program, so the last call wins. The window number is not looked up, and
// the window may be built later.
void Define_Exit_Procedure(std::string_view procedura, uint16_t finestra)
{
    gw.Global_Exit_Procedure = cut(procedura, kNomeProcedura);
    gw.Exit_Generated_Window = finestra;
}

Finestra* Cerca_Finestra(uint16_t numero)
{
    return find(gw.PrimaWin, numero, &Finestra::Numero_Finestra);
}

// Looks up the window and then the control in the list that the member pointer selects. Null means
// that either of the two was not found.
template <class T, class Number>
T* find_control(uint16_t finestra, uint16_t numero, Lista<T> Finestra::*list, Number T::*field)
{
    Finestra* w = Cerca_Finestra(finestra);
    return w ? find(w->*list, numero, field) : nullptr;
}

// This and the following lookups lend a pointer into the window's list: the caller must not delete
// it or keep it beyond Reset.
Pulsante* Cerca_Pulsante(uint16_t finestra, uint16_t numero)
{
    return find_control(finestra, numero, &Finestra::Punta_Pulsante, &Pulsante::Numero_Pulsante);
}
Lettore* Cerca_Lettore(uint16_t finestra, uint16_t numero)
{
    return find_control(finestra, numero, &Finestra::Punta_Lettore, &Lettore::Numero_Lettore);
}
Sbarra* Cerca_Sbarra(uint16_t finestra, uint16_t numero)
{
    return find_control(finestra, numero, &Finestra::Punta_Sbarra, &Sbarra::Numero_Sbarra);
}
Scelta* Cerca_Scelta(uint16_t finestra, uint16_t numero)
{
    return find_control(finestra, numero, &Finestra::Punta_Scelta, &Scelta::Numero_Scelta);
}
Scelta_Esclusiva* Cerca_Scelta_Esclusiva(uint16_t finestra, uint16_t numero)
{
    return find_control(finestra, numero, &Finestra::Punta_Scelta_Esclusiva,
                        &Scelta_Esclusiva::Numero_Scelta_Esclusiva);
}
_Testo* Cerca_Testo(uint16_t finestra, uint16_t numero)
{
    return find_control(finestra, numero, &Finestra::Punta_Testo, &_Testo::Numero_Testo);
}
Barra_Percentuale* Cerca_Barra_Percentuale(uint16_t finestra, uint16_t numero)
{
    return find_control(finestra, numero, &Finestra::Punta_Barra_Percentuale,
                        &Barra_Percentuale::Numero_Barra_Percentuale);
}

// Adds the built-in window without looking for an earlier one, so it belongs on an empty gw, as
// Reset provides.
void Init_GraphWin()
{
    gw.Controllo_Numero = false;
    Costruisci_Win(Task_Window, 50, 50, 450, 450, 200, 400, false, true, true, "~Task_Procedure~",
                   2, "Task Window", Centro);
    // Turned on only after the built-in window exists, so that the number limit holds for the
    // windows built from here on.
    gw.Controllo_Numero = true;
    gw.Help_Window = 25;
    gw.Zone_Context = 65535;
}

// Dropping the old state destroys its records, so pointers handed out by the construction calls
// are dead afterwards and the windows must be built again. Init_GraphWin has to come second, or
// its window would be wiped as well.
void Reset()
{
    gw = {};
    Init_GraphWin();
}

}  // namespace GraphWin
