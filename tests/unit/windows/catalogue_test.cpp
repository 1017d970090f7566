// The catalogue against its table: every window's title, frame and flags and every control with
// its rectangle as WinA resolves it. The table was generated from the running code and read
// against the program's description; UPDATE_GOLDEN=1 rewrites it deliberately.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fixture.h"

namespace {

using namespace GraphWin;

// Quotes a text for the table. Control characters, bytes from 127 up and the backslash become
// \xNN, so a newline is written \x0A and a backslash \x5C, and no text can break its line. A
// double quote is left as it is, so the output is meant for comparing, not for parsing back.
std::string q(std::string_view text)
{
    std::string out = "\"";
    // Unsigned, because a signed char would make bytes from 128 up negative and %02X would then
    // print them sign-extended to eight digits.
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '\\') {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

std::string rect(int x, int y, int x1, int y1)
{
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x1) + "," +
           std::to_string(y1);
}

// Goes through a stream for its default format of six significant digits: 0.5 prints as 0.5,
// without the trailing zeros std::to_string would add. Differences beyond the sixth digit do not
// show in the table.
std::string rel(Real x, Real y, Real x1, Real y1)
{
    std::ostringstream s;
    s << x << "," << y << "," << x1 << "," << y1;
    return s.str();
}

// Writes one line for the window and an indented line for each control, kind by kind and in list
// order, so moving a control within its list changes the table too. "rel" gives the coordinates as
// stored in the control, "at" the pixel rectangle that WinA resolves, so the window has to be
// opened before this is called.
std::string describe(Finestra& w)
{
    std::ostringstream s;
    s << "window " << w.Numero_Finestra << " " << q(w.Nome_Finestra) << " cmd "
      << q(w.Numero_Procedura) << " frame " << rect(w.X, w.Y, w.X1, w.Y1) << " min " << w.MaxX
      << "x" << w.MaxY << " R" << w.Regolabile << " E" << w.Esclusiva << " S" << w.Spostabile
      << " title-buttons " << w.Numero_Tasti << " align " << int(w.Allin) << " closable "
      << w.Chiudibile << "\n";
    // The int casts, here and below, make small fields print as numbers; a character-sized one
    // would otherwise go out as a raw character.
    for (auto& p : w.Punta_Pulsante)
        s << "  button " << p->Numero_Pulsante << " kind " << int(p->Tipo) << " face15 "
          << int(p->Ident_15x15) << " face32 " << int(p->Ident_32x32) << " depth "
          << int(p->Altezza) << " colour " << int(p->Colore) << " cmd " << q(p->Numero_Procedura)
          << " caption " << q(p->Nome_Pulsante) << " align " << int(p->Allin) << " desc "
          << q(p->Descrizione) << " rel " << rel(p->X, p->Y, p->X1, p->Y1) << " at "
          << rect(p->_X, p->_Y, p->_X1, p->_Y1) << "\n";
    // A field has no relative bottom edge in the table: the fourth "rel" number is a constant 0,
    // while "at" shows the resolved one.
    for (auto& l : w.Punta_Lettore)
        s << "  field " << l->Numero_Lettore << " cmd " << q(l->Numero_Procedura) << " caption "
          << q(l->Nome_Lettore) << " text " << q(l->Stringa) << " numeric " << l->Numero
          << " colours " << int(l->Colore_Testo) << "/" << int(l->Colore_Sfondo) << " align "
          << int(l->Allin) << " desc " << q(l->Descrizione) << " rel " << rel(l->X, l->Y, l->X1, 0)
          << " at " << rect(l->_X, l->_Y, l->_X1, l->_Y1) << "\n";
    for (auto& c : w.Punta_Scelta)
        s << "  check " << c->Numero_Scelta << " cmd " << q(c->Numero_Procedura) << " caption "
          << q(c->Nome_Scelta) << " ticked " << c->Selezionata << " colours "
          << int(c->Colore_Testo) << "/" << int(c->Colore_Sfondo) << " align " << int(c->Allin)
          << " rel " << rel(c->X, c->Y, c->X1, c->Y1) << " at "
          << rect(c->_X, c->_Y, c->_X1, c->_Y1) << "\n";
    // A radio group prints only its top left corner and margins; the rectangles belong to its
    // options.
    for (auto& g : w.Punta_Scelta_Esclusiva) {
        s << "  radio " << g->Numero_Scelta_Esclusiva << " cmd " << q(g->Numero_Procedura)
          << " caption " << q(g->Nome_Scelta_Esclusiva) << " selected "
          << int(g->Numero_Selezionata) << " frame " << g->Tipo_Cornice << " margins " << g->AltX
          << "," << g->AltY << " colours " << int(g->Colore_Testo) << "/" << int(g->Colore_Sfondo)
          << " rel " << g->X << "," << g->Y << " at " << g->_X << "," << g->_Y << "\n";
        // The options form a linked list that starts at the group's own Punta_Prossima_Scelta and
        // ends at null.
        for (auto* o = g->Punta_Prossima_Scelta; o; o = o->Punta_Prossima_Scelta)
            s << "    option " << q(o->Nome_Scelta) << " selected " << o->Selezionata << " radius "
              << int(o->Raggio) << " colours " << int(o->Colore_Testo) << "/"
              << int(o->Colore_Sfondo) << " rel " << o->X << "," << o->Y << " at "
              << rect(o->_X, o->_Y, o->_X1, o->_Y1) << "\n";
    }
    for (auto& b : w.Punta_Sbarra)
        s << "  scrollbar " << b->Numero_Sbarra << " kind " << int(b->Tipo) << " elements "
          << b->Numero_Elementi << " first " << b->Attuale_Elemento << " zone " << b->Pixel_Zona
          << " element " << b->Pixel_Elemento << " colours " << int(b->Colore_Sfondo) << "/"
          << int(b->Colore_Bordo) << "/" << int(b->Colore_Barra) << " cmds "
          << q(b->Numero_Procedura_Decrementa) << " " << q(b->Numero_Procedura_Incrementa)
          << " descs " << q(b->Descrizione_Dec) << " " << q(b->Descrizione_Inc) << " rel "
          << rel(b->X, b->Y, b->X1, b->Y1) << " at " << rect(b->_X, b->_Y, b->_X1, b->_Y1) << "\n";
    for (auto& t : w.Punta_Testo)
        s << "  text " << t->Numero_Testo << " " << q(t->Testo) << " colours "
          << int(t->Colore_Testo) << "/" << int(t->Colore_Sfondo) << " border " << t->Tipo_Bordo
          << " rel " << rel(t->X, t->Y, t->X1, t->Y1) << " at "
          << rect(t->_X, t->_Y, t->_X1, t->_Y1) << "\n";
    for (auto& b : w.Punta_Barra_Percentuale)
        s << "  percent " << b->Numero_Barra_Percentuale << " caption "
          << q(b->Nome_Barra_Percentuale) << " colours " << int(b->Colore_Testo) << "/"
          << int(b->Colore_Sbarra) << "/" << int(b->Colore_Sfondo) << " border " << b->Tipo_Bordo
          << " always " << b->Sempre_Presente << " rel " << rel(b->X, b->Y, b->X1, b->Y1) << " at "
          << rect(b->_X, b->_Y, b->_X1, b->_Y1) << "\n";
    // The key character is wrapped in a one-character string so that q can escape it when it is
    // not printable.
    for (auto& h : w.Punta_Hot_Key) {
        char key[8];
        std::snprintf(key, sizeof key, "%04X", h->Word_Key);
        s << "  hotkey " << q(std::string(1, h->Char_Key)) << " code " << key << " kind "
          << int(h->Tipo_Oggetto) << " cmd " << q(h->Numero_Procedura) << "\n";
    }
    return s.str();
}

// Builds the whole table as text first, then either writes it out or compares it with the stored
// one. A control that is added, moved or recoloured on purpose needs the table rewritten.
TEST_F(Catalogue, MatchesItsTable)
{
    std::string table;
    for (auto& w : gw.PrimaWin) {
        if (w->Numero_Finestra == Task_Window) continue;
        // Opening comes before describing because WinA fills in the pixel rectangles; closing
        // afterwards keeps the windows from piling up on the screen.
        WinA(w->Numero_Finestra);
        table += describe(*w);
        Close_Win(w->Numero_Finestra);
    }
    // Only the presence of the variable counts, so UPDATE_GOLDEN=0 rewrites the table as well. The
    // test is then skipped, not passed, as nothing was compared.
    if (std::getenv("UPDATE_GOLDEN")) {
        // The temporary stream is closed at the end of this statement, so the table is on disk
        // before the skip returns. Binary mode here and in the reading keeps line ends the same on
        // every platform.
        std::ofstream(CATALOGUE_TABLE, std::ios::binary) << table;
        GTEST_SKIP() << "table rewritten";
    }
    std::ifstream in(CATALOGUE_TABLE, std::ios::binary);
    ASSERT_TRUE(in) << "no table at " << CATALOGUE_TABLE;
    std::stringstream want;
    want << in.rdbuf();
    // Compare line by line so that a failure names the line.
    std::istringstream got_lines(table), want_lines(want.str());
    std::string got_line, want_line;
    int line = 0;
    // The stored table leads the loop: a generated table that is too short fails inside it, and
    // one that is too long is caught by the last check after it.
    while (std::getline(want_lines, want_line)) {
        ++line;
        ASSERT_TRUE(std::getline(got_lines, got_line)) << "table ends early at line " << line;
        ASSERT_EQ(got_line, want_line) << "line " << line;
    }
    EXPECT_FALSE(std::getline(got_lines, got_line)) << "extra line: " << got_line;
}

TEST_F(Catalogue, WindowsAreBuiltInTheProgramsOrder)
{
    // Creation order, not numeric order: 34 comes before 33, 96 is last, and 14 and 26 do not
    // occur.
    std::vector<uint16_t> order;
    for (auto& w : gw.PrimaWin) order.push_back(w->Numero_Finestra);
    const std::vector<uint16_t> want{Task_Window, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                     12,          13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                     25,          27, 28, 29, 30, 31, 32, 34, 33, 96};
    EXPECT_EQ(order, want);
}

// Numero_Tasti and Chiudibile are stored beside the button list, so they could drift from it. This
// recounts the buttons of kind _Pulsante_0 and takes one with the Meno face as the close button.
TEST_F(Catalogue, TitleBarButtonsMatchTheirCount)
{
    for (auto& w : gw.PrimaWin) {
        if (w->Numero_Finestra == Task_Window) continue;  // the toolkit's own
        int title_buttons = 0;
        bool close_button = false;
        for (auto& p : w->Punta_Pulsante) {
            if (p->Tipo != _Pulsante_0) continue;
            ++title_buttons;
            close_button |= p->Ident_15x15 == Meno;
        }
        EXPECT_EQ(title_buttons, w->Numero_Tasti) << "window " << w->Numero_Finestra;
        EXPECT_EQ(close_button, w->Chiudibile) << "window " << w->Numero_Finestra;
    }
    // One window known to have no close button, so the loop's comparison is not met by closable
    // windows alone.
    EXPECT_FALSE(Cerca_Finestra(32)->Chiudibile);
}

TEST_F(Catalogue, PrintingOptionCaptionsAreCutToTwentyCharacters)
{
    const auto* paper = Cerca_Scelta_Esclusiva(29, 3);
    ASSERT_NE(paper, nullptr);
    std::vector<std::string> captions;
    for (auto* o = paper->Punta_Prossima_Scelta; o; o = o->Punta_Prossima_Scelta)
        captions.push_back(o->Nome_Scelta);
    // The A4 line shows the cut: two letters, nine spaces, then 8.27"x11. make exactly twenty, and
    // the rest is gone. Letter has nineteen characters and stays whole.
    const std::vector<std::string> want{"Letter     8.5\"x11\"",
                                        "Legal      8.5\"x14\"",
                                        "A4         8.27\"x11.",
                                        "Fanfold    8.5\"x12\"",
                                        "Fanfold    15\"x12\"",
                                        "US Fanfold 14.85\"x11",
                                        "Custom"};
    EXPECT_EQ(captions, want);
    // Exactly twenty characters with the underscore counted, as is the button caption below.
    EXPECT_EQ(Cerca_Scelta_Esclusiva(29, 7)->Nome_Scelta_Esclusiva, "Printin_g resolution");
    const auto& buttons = Cerca_Finestra(13)->Punta_Pulsante;
    // Looked up by its command, so the test does not depend on the button's place in the list.
    const auto redo = std::find_if(buttons.begin(), buttons.end(),
                                   [](const auto& p) { return p->Numero_Procedura == "rifai 3d"; });
    ASSERT_NE(redo, buttons.end());
    EXPECT_EQ((*redo)->Nome_Pulsante, "_New graph/parameter");
}

TEST_F(Catalogue, KeptPointersReachTheirControls)
{
    using Math::plot;
    // Addresses are compared, not values: plot reads the live state of these controls through the
    // pointers, so a pointer to a copy, or to a control since replaced, would miss what the user
    // changes.
    EXPECT_EQ(plot.Radianti, &Cerca_Scelta(5, 18)->Selezionata);
    EXPECT_EQ(plot.AutoIntegra, &Cerca_Scelta(7, 1)->Selezionata);
    EXPECT_EQ(plot.Visuale3d, &Cerca_Scelta(12, 14)->Selezionata);
    EXPECT_EQ(plot.Sc_Esc_Per_zeri, &Cerca_Scelta_Esclusiva(19, 1)->Numero_Selezionata);
    EXPECT_EQ(plot.Pos_Elenco_estremi, &Cerca_Sbarra(28, 1)->Attuale_Elemento);
    EXPECT_EQ(plot.Pos_Elenco_zeri, &Cerca_Sbarra(33, 1)->Attuale_Elemento);
    // The same pointers, now followed, give the states the controls start with.
    EXPECT_FALSE(*plot.Radianti);
    EXPECT_TRUE(*plot.AutoIntegra);
    EXPECT_TRUE(*plot.Visuale3d);
    EXPECT_EQ(*plot.Sc_Esc_Per_zeri, 3);
}

TEST_F(Catalogue, InitialTextsFollowThePlottingState)
{
    struct Case {
        uint16_t window, field;
        const char* want;
    };
    // Naming Case in the first entry gives the list its element type; the bare braces after it are
    // converted to that. The texts 6.2832 and 43.9823 are 2 pi and 14 pi to four decimals.
    for (auto [window, field, want] : {Case{2, 16, "1"},
                                       {2, 17, "1"},
                                       {5, 12, "1"},
                                       {5, 13, "0.02"},
                                       {6, 5, "3"},
                                       {6, 7, "6.2832"},
                                       {7, 15, "100"},
                                       {9, 6, "0"},
                                       {9, 7, "43.9823"},
                                       {9, 9, "20"},
                                       {15, 5, "-2"},
                                       {15, 14, "25"},
                                       {15, 15, "20"},
                                       {19, 18, "----"},
                                       {23, 8, "25"},
                                       {23, 9, "30"},
                                       {27, 3, "0"}})
        EXPECT_EQ(Cerca_Lettore(window, field)->Stringa, want)
            << "window " << window << " field " << field;
}

}  // namespace
