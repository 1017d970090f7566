/*
 * Lays out the program's windows with their title-bar buttons, push buttons, input fields, option
 * groups, static texts and hot keys. Each finestra_N function first builds the window, then adds
 * controls that name it by number and carry the command string they send; the small helpers above
 * them fill in the arguments that seldom change. Many fields take their first text from plot, so
 * plot must hold its values before the windows are built. Some controls are kept in plot in turn,
 * for use after building. Crea_Catalogo runs all the builders in a fixed order, and the other
 * Crea_ functions build one part each.
 */
#include "windows/catalogue.h"

#include <array>
#include <string>

#include "gui/graphwin.h"
#include "platform/keyboard/keyboard.h"
#include "plot/state.h"

namespace Finestre {

namespace {

using namespace GraphWin;
namespace K = keyboard::Special_Keys;
using Math::plot;
using Math::RealtoString;
using std::string_view;

// Control records keep colours as signed bytes; the catalogue's colours above 15 count by their
// low four bits.
int8_t colore(int c)
{
    // Keeps the result within 0 to 15, which fits a signed byte: 134 gives 6, 135 gives 7 and 136
    // gives 8. Cast directly, 136 would become -120.
    return int8_t(c & 0x0F);
}

// Each builder calls this before adding controls to window n. In every window here tasti equals
// the number of title-bar buttons built afterwards, so adding or removing one means changing both.
// No window is both regolabile and esclusiva: the fixed dialogs 10, 20, 24, 29 to 32 and 34 are
// esclusiva, and those that can be resized are not.
void finestra(uint16_t n, int16_t x, int16_t y, int16_t x1, int16_t y1, uint16_t min_x,
              uint16_t min_y, bool regolabile, bool esclusiva, bool spostabile, string_view comando,
              uint16_t tasti, string_view titolo, Allineamento allin = Centro)
{
    Costruisci_Win(n, x, y, x1, y1, min_x, min_y, regolabile, esclusiva, spostabile, comando, tasti,
                   titolo, allin);
}

// Gives the description that barra attaches to a button, so it depends on the face and not on the
// button's number. Window 25 is the help window itself, hence its own wording. An unlisted face
// gets an empty text.
string_view descrizione_barra(uint8_t faccia, uint16_t finestra)
{
    switch (faccia) {
        case Meno:
            return "Close window";
        case Esp:
            return "Expand window";
        case Imp:
            return "Shrink window";
        case Int:
            return finestra == 25 ? "HelpOnHelp" : "Help";
        case Pro:
            return "Print graph";
        default:
            return "";
    }
}

// A title-bar button: its place comes from the title bar, not from coordinates.
void barra(uint16_t finestra, uint16_t n, uint8_t faccia, string_view comando)
{
    // The 1 and 3 before the window number are the height and colour that testo takes as altezza
    // and colore_tasto; title-bar buttons do not vary them.
    Costruisci_Tasto(0, 0, 0, 0, _Pulsante_0, faccia, 0, 1, 3, finestra, n, comando, "", Centro,
                     descrizione_barra(faccia, finestra));
}

// The usual title bars: close, expand, shrink, help and (with five buttons) print, numbered
// 1..5 and sending the given commands.
void barra_completa(uint16_t finestra, std::initializer_list<string_view> comandi)
{
    // The place in the list fixes both number and face, so four commands give buttons 1 to 4 and
    // no print button. At most five commands may be given, as the index into facce is not tested.
    // Windows 29, 30, 31 and 34 call barra themselves with 1 and 4, so close and help keep the
    // numbers they have here.
    static constexpr std::array<uint8_t, 5> facce{Meno, Esp, Imp, Int, Pro};
    uint16_t n = 0;
    for (string_view comando : comandi) {
        barra(finestra, n + 1, facce[n], comando);
        ++n;
    }
}

// A push button with a caption, and the one kind whose two corners are both given by the caller.
// The defaults suit most windows; windows 20 and 25 pass a height of 1, and the calculator passes
// height 1 and colour 10.
void testo(uint16_t finestra, uint16_t n, Real x, Real y, Real x1, Real y1, string_view comando,
           string_view nome, string_view descrizione, int8_t altezza = 2, int8_t colore_tasto = 3)
{
    Costruisci_Tasto(x, y, x1, y1, Con_Testo, 0, 0, altezza, colore_tasto, finestra, n, comando,
                     nome, Centro, descrizione);
}

// The picture is chosen by faccia. The far corner is passed as 0, 0 because the style _15x15
// already names the size.
void tasto15(uint16_t finestra, uint16_t n, uint8_t faccia, Real x, Real y, string_view comando,
             string_view descrizione)
{
    Costruisci_Tasto(x, y, 0, 0, _15x15, faccia, 0, 1, 3, finestra, n, comando, "", Centro,
                     descrizione);
}

// Here the picture goes in the icon argument and the face is 0, the reverse of tasto15. Unlike
// tasto15 it also takes a caption.
void tasto32(uint16_t finestra, uint16_t n, uint8_t icona, Real x, Real y, string_view comando,
             string_view nome, string_view descrizione)
{
    Costruisci_Tasto(x, y, 0, 0, _32x32, 0, icona, 1, 3, finestra, n, comando, nome, Centro,
                     descrizione);
}

// Collects what differs from one input field to the next, so that lettore can leave it out for a
// plain text field. iniziale owns its text because it often comes from RealtoString, while
// descrizione is only a view and must not outlive the string behind it.
struct Campo {
    bool numero = false;
    std::string iniziale;
    Allineamento allin = Sinistra;
    string_view descrizione;
};

// Takes a left edge, a top and a right edge, but no bottom: the two arguments after x1 are 0 and
// 15 for every field. Without a Campo the field is for text, left aligned and empty at first.
void lettore(uint16_t finestra, uint16_t n, Real x, Real y, Real x1, string_view comando,
             string_view nome, const Campo& campo = {})
{
    Costruisci_Lettore(x, y, x1, 0, 15, campo.numero, finestra, n, comando, campo.iniziale, nome,
                       campo.allin, campo.descrizione);
}

// Marks the field as numeric and leaves it without a description. Called with no argument, as in
// window 4, it gives a field with no first value.
Campo numerico(std::string iniziale = {})
{
    return Campo{true, std::move(iniziale), Sinistra, {}};
}

// Puts the window first, as the other helpers do; the library call takes the key, the command and
// then the window.
void tasto_caldo(uint16_t finestra, uint16_t tasto, string_view comando)
{
    Hot_Key_External_Define(tasto, comando, finestra);
}

void tasti_caldi_funzioni(uint16_t finestra, std::initializer_list<string_view> comandi)
{
    // The first command goes to F1, the second to F2 and so on. More than six would run past the
    // array, since the index is not tested; fewer would leave the last keys without a command.
    static constexpr std::array<uint16_t, 6> tasti{K::F1, K::F2, K::F3, K::F4, K::F5, K::F6};
    std::size_t i = 0;
    for (string_view comando : comandi) tasto_caldo(finestra, tasti[i++], comando);
}

// The six function selectors F1..F6 (numbers 5..10) from row y0, with their hot keys F1..F6
// defined right after; `prima_456` builds the right column F4..F6 first.
void selettori(uint16_t finestra, int y0, bool prima_456, string_view suffisso)
{
    // k is the function and n the control number. Functions 1 to 3 fill the left column, 4 to 6
    // the right one. With y0 29, function 5 has riga (5 - 1) % 3 = 1 and stands at x -29 to -5, y
    // 49 to 69, sending "f5" and the suffix.
    auto uno = [&](int k, uint16_t n) {
        const bool destra = k > 3;
        const int riga = (k - 1) % 3;
        const std::string cifra = std::to_string(k);
        testo(finestra, n, destra ? -29 : -53, y0 + 20 * riga, destra ? -5 : -29,
              y0 + 20 * (riga + 1), "f" + cifra + std::string(suffisso), "F" + cifra,
              "Select function " + cifra);
    };
    // Changes the numbers, not the places or commands. Normally F1 to F6 are controls 5 to 10;
    // with prima_456, as in windows 7 and 16, F4 to F6 are 5 to 7 and F1 to F3 are 8 to 10. Code
    // that finds a selector by its number must know which order its window used.
    const std::array<int, 6> ordine =
        prima_456 ? std::array<int, 6>{4, 5, 6, 1, 2, 3} : std::array<int, 6>{1, 2, 3, 4, 5, 6};
    for (uint16_t i = 0; i < 6; ++i) uno(ordine[i], uint16_t(5 + i));
    // The initializer list below holds views only, so the strings need an owner that lives through
    // the call. The keys go by function, F1 first, whatever order the buttons were built in.
    std::array<std::string, 6> comandi;
    for (int k = 1; k <= 6; ++k) comandi[k - 1] = "f" + std::to_string(k) + std::string(suffisso);
    tasti_caldi_funzioni(finestra,
                         {comandi[0], comandi[1], comandi[2], comandi[3], comandi[4], comandi[5]});
}

// A radio option as window 29 and its kin build them: radius 6, disc 7, caption 0.
Prossima_Scelta* opzione(Real x, Real y, bool selezionata, string_view nome,
                         Prossima_Scelta* prossima)
{
    return Costruisci_P_S_E(x, y, 6, 7, 0, selezionata, nome, prossima);
}

// nome owns its text because carta answers a temporary string for the paper sizes.
struct Opzione {
    Real x, y;
    std::string nome;
};

// Builds the options innermost first, so that they stand in the group in the order given.
Prossima_Scelta* opzioni(std::initializer_list<Opzione> elenco, std::size_t selezionata)
{
    // The null pointer ends the chain. Going backwards, each new option is linked in front of
    // those already built, and the last one built is the first of the group and the answer. An
    // empty list answers null.
    Prossima_Scelta* prossima = nullptr;
    // Counts down from the size to 1, so selezionata counts from 1 as well. For three options and
    // selezionata 3, the first one built is the selected one. A 0 or a number above the size
    // selects none.
    std::size_t i = elenco.size();
    for (auto it = std::rbegin(elenco); it != std::rend(elenco); ++it, --i)
        prossima = opzione(it->x, it->y, i == selezionata, it->nome, prossima);
    return prossima;
}

// selezionata must be the same number as the one given to opzioni for this group: one goes to the
// group, the other marks the option itself. The answer is dropped by most callers; window 19 keeps
// it in plot.
uint8_t* gruppo(uint16_t finestra, uint16_t n, Real x, Real y, int16_t cornice, uint8_t selezionata,
                string_view comando, string_view nome, Prossima_Scelta* prima)
{
    return Costruisci_Scelta_Esclusiva(x, y, 0, 0, cornice, 7, 0, selezionata, finestra, n, comando,
                                       nome, prima);
}

// The library call takes n before finestra, the other way round from the helpers here, so the two
// are swapped on the way. Static texts are numbered from 1 in each window, even where title-bar
// buttons use the same numbers.
void testo_statico(uint16_t finestra, uint16_t n, Real x, Real y, Real x1, Real y1,
                   uint8_t colore_testo, uint8_t colore_sfondo, string_view testo_)
{
    Costruisci_Testo(x, y, x1, y1, n, finestra, colore_testo, colore_sfondo, Niente, testo_);
}

// Window 3 and window 11 lay out their six function fields alike.
void editor_funzioni(uint16_t finestra, int primo_comando)
{
    // Field k gets control number 4 + k, after the four title-bar buttons, and stands 40 below the
    // one before. For window 3 with primo_comando 3001, field 2 is control 6 at y 85 and sends
    // "3002".
    for (int k = 1; k <= 6; ++k) {
        const std::string cifra = std::to_string(k);
        // The description is a view into a temporary string that lives only to the end of this
        // statement, so the Campo must not be kept in a variable for later use.
        lettore(finestra, uint16_t(4 + k), 50, 5 + 40 * k, -30,
                std::to_string(primo_comando + k - 1), "F_" + cifra + " = ",
                Campo{false, {}, Sinistra, "Select function " + cifra});
    }
}

// Windows 17, 18 and 22 put their four arrows at the same places, after the selectors.
void frecce(uint16_t finestra, string_view suffisso, int y_laterali, int y_giu)
{
    // The commands are a direction, a space and the suffix, so "t" gives "su t", "giu t", "sin t"
    // and "des t". Each arrow key sends the same command as its button. Only the middle and lower
    // rows can be moved by the caller; the Up button is fixed at 92, below selectors that start at
    // 29 and end at 89.
    const std::string s(suffisso);
    tasto15(finestra, 11, Su, -40, 92, "su " + s, "Up");
    tasto15(finestra, 12, Sini, -50, y_laterali, "sin " + s, "Left");
    tasto15(finestra, 13, Des, -29, y_laterali, "des " + s, "Right");
    tasto15(finestra, 14, Giu, -40, y_giu, "giu " + s, "Down");
    tasto_caldo(finestra, K::Up, "su " + s);
    tasto_caldo(finestra, K::Down, "giu " + s);
    tasto_caldo(finestra, K::Left, "sin " + s);
    tasto_caldo(finestra, K::Right, "des " + s);
}

// ---- windows 1 to 9 ----

void finestra_1()
{
    // This window has no close button, so barra_completa does not fit: its first face would be
    // Meno. The buttons are given by hand as expand, shrink and help, and the icons follow from
    // number 4.
    finestra(1, 88, 115, 552, 370, 450, 210, false, false, true, "", 3, "Main");
    barra(1, 1, Esp, "11");
    barra(1, 2, Imp, "12");
    barra(1, 3, Int, "103");
    struct Icona {
        uint16_t n;
        uint8_t icona;
        string_view comando, nome;
        Real x, y;
        string_view descrizione;
    };
    // The icons stand in a grid 74 apart across and 55 down, from 25, 35: column 3 of row 2,
    // counted from 0, is at 247, 145. The table's order is the order of building, which is why 23
    // and 24 come before 21. Commands do not follow the control numbers: icon 8 sends "30" and
    // icon 24 sends "34".
    static constexpr Icona icone[] = {
        {4, MsDoss, "13", "_DosShell", 25, 35, "Shells to Dos"},
        {5, Edit, "14", "Edit _Y=", 99, 35, "Edits Y functions"},
        {6, Edit, "15", "Edit _X=", 173, 35, "Edits X functions"},
        {7, Gr2D, "16", "Y=_F(x)", 247, 35, "Draw function graphs"},
        {8, Deriv, "30", "Deri_vate", 321, 35, "Numerical derivation"},
        {9, Tan, "18", "_Tangent", 395, 35, "Tangent in a point"},
        {10, Sec, "19", "_Secant", 25, 90, "Secant in a point"},
        {11, Mas_Min, "110", "_Min & Max", 99, 90, "Finds maximums and minimums"},
        {12, Zeri, "111", "Z_eroes", 173, 90, "Find zeroes"},
        {13, integr, "112", "_Integration", 247, 90, "Numerical definite integration"},
        {14, GrPolar, "114", "_Polar", 321, 90, "Polar graphs"},
        {15, Param, "113", "P_arametric", 395, 90, "Parametric curves"},
        {16, Rota, "116", "_Rotation", 25, 145, "Rotation solids"},
        {17, Gr3D, "115", "_Z=F(x,y)", 99, 145, "3D functions graph"},
        {18, ICN_Calc, "119", "_Calc", 173, 145, "Calculator"},
        {19, ICN_About, "118", "A_bout", 247, 145, "About Kalvera"},
        {20, S_Disk, "117", "Fi_le", 321, 145, "File handling"},
        {23, ICN_PrinSet, "17", "Pri_nter", 25, 200, "Printer setup"},
        {24, ICN_VidSet, "34", "Vide_o", 99, 200, "Video setup"},
        {21, Esci, "Esci", "Exit", 395, 200, "Exit from Kalvera"},
    };
    for (const auto& i : icone)
        tasto32(1, i.n, i.icona, i.x, i.y, i.comando, i.nome, i.descrizione);
}

void finestra_2()
{
    finestra(2, 100, 100, 550, 385, 363, 285, true, false, true, "grafico 2d", 5, "Y=(F(x)) Graph");
    barra_completa(2, {"21", "22", "23", "24", "25"});
    selettori(2, 29, false, "");
    // frecce would add a space and a suffix to the commands; this window sends the bare words
    // "su", "sin", "des" and "giu".
    tasto15(2, 11, Su, -40, 92, "su", "Up");
    tasto15(2, 12, Sini, -50, 114, "sin", "Left");
    tasto15(2, 13, Des, -29, 114, "des", "Right");
    tasto15(2, 14, Giu, -40, 136, "giu", "Down");
    tasto_caldo(2, K::Up, "su");
    tasto_caldo(2, K::Down, "giu");
    tasto_caldo(2, K::Right, "des");
    tasto_caldo(2, K::Left, "sin");
    lettore(2, 15, 37, -42, -5, "2014", "Y =");
    // The text is made from ScalaX at this moment, and nothing here ties the field to the variable
    // afterwards. A later change of the scale has to be written to the field separately.
    lettore(2, 16, 60, -22, 180, "2015", "Scale_x",
            numerico(RealtoString(plot.Per_Grafico.ScalaX, 2)));
    lettore(2, 17, 240, -22, 360, "2016", "Scale_y",
            numerico(RealtoString(plot.Per_Grafico.ScalaY, 2)));
    testo(2, 18, -53, -126, -5, -106, "zoom in", "_IN", "Zoom In");
    testo(2, 19, -53, -105, -5, -85, "zoom out", "_OUT", "Zoom Out");
    testo(2, 20, -53, -84, -5, -64, "pulisci schermo", "_CLS", "Clear graphs");
    // Windows 7, 16, 17, 18, 19 and 22 send the same "int", so a change to this command has to be
    // made in all seven.
    testo(2, 21, -53, -63, -5, -43, "int", "_RAN", "Sets range");
}

void finestra_3()
{
    finestra(3, 80, 100, 560, 380, 265, 280, true, false, true, "", 4, "Y Function Editor");
    barra_completa(3, {"31", "32", "33", "34"});
    editor_funzioni(3, 3001);
}

void finestra_4()
{
    finestra(4, 130, 130, 510, 350, 200, 215, true, false, true, "Intervallo", 4, "Graph range",
             Destra);
    barra_completa(4, {"41", "42", "43", "44"});
    // The fields start without a value, unlike those of windows 6 and 9, which show plot's values
    // from the start. The commands run from 4004 to 4009 while the controls run from 5 to 10, so
    // each command ends one below its control number.
    lettore(4, 5, 50, 40, -5, "4004", "_X0 = ", numerico());
    lettore(4, 6, 50, 70, -5, "4005", "X_1 = ", numerico());
    lettore(4, 7, 50, 100, -5, "4006", "Y_0 = ", numerico());
    lettore(4, 8, 50, 130, -5, "4007", "_Y1 = ", numerico());
    lettore(4, 9, 75, 160, -5, "4008", "_Scalax =", numerico());
    lettore(4, 10, 75, 190, -5, "4009", "S_calay =", numerico());
}

void finestra_5()
{
    finestra(5, 100, 100, 550, 380, 363, 250, true, false, true, "grafico polare", 5,
             "Polar graph");
    barra_completa(5, {"51", "52", "53", "54", "55"});
    // The selectors start at 54 instead of 29, which leaves room above them for the box built at
    // the end, at y 31 to 41.
    selettori(5, 54, false, "_p");
    lettore(5, 11, 37, -42, -5, "5010", "\xEB =");
    lettore(5, 12, 55, -22, 180, "5011", "_Scale", numerico(RealtoString(plot.Scala, 2)));
    lettore(5, 13, 250, -22, 360, "5012", "_Accur.", numerico(RealtoString(plot.Incr, 4)));
    testo(5, 14, -53, -126, -5, -106, "in pol", "_IN", "Zoom In");
    testo(5, 15, -53, -105, -5, -85, "out pol", "_OUT", "Zoom Out");
    testo(5, 16, -53, -84, -5, -64, "pulisci polare", "_CLS", "Clear graphs");
    testo(5, 17, -53, -63, -5, -43, "angolo", "_RAN", "Sets range");
    // What the library answers for the box is kept in plot, so the choice can be found again
    // without the window and control numbers. Building the window a second time would replace it.
    plot.Radianti = Costruisci_Scelta(-20, 31, -38, 41, colore(134), 15, false, 5, 18, "Radianti",
                                      "RA_D", Centro);
}

void finestra_6()
{
    finestra(6, 130, 140, 510, 340, 200, 190, true, false, true, "", 4, "Polar range", Destra);
    barra_completa(6, {"61", "62", "63", "64"});
    lettore(6, 5, 90, 40, -5, "6004", "_Visual = ", numerico(RealtoString(plot.Visuale, 4)));
    lettore(6, 6, 75, 70, -5, "6005", "Teta_0 = ", numerico(RealtoString(plot.Teta0, 4)));
    lettore(6, 7, 75, 100, -5, "6006", "Teta_1 = ", numerico(RealtoString(plot.Teta1, 4)));
    // Incr and Scala are also shown in window 5, by fields 12 and 13 with the commands 5011 and
    // 5012. The two windows send different commands for the same values, and nothing built here
    // links the fields.
    lettore(6, 8, 98, 130, -5, "6007", "_Accur. = ", numerico(RealtoString(plot.Incr, 4)));
    lettore(6, 9, 68, 160, -5, "6008", "_Scale =", numerico(RealtoString(plot.Scala, 2)));
}

void finestra_7()
{
    finestra(7, 100, 100, 550, 380, 370, 250, true, false, true, "integra", 5, "Integration");
    barra_completa(7, {"71", "72", "73", "74", "75"});
    // The right column is built first, so F4 is control 5 and F1 is control 8. The three rows of
    // 20 from y 29 end at 89, and the arrows below start at 93.
    selettori(7, 29, true, "_i");
    tasto15(7, 11, Sini, -50, 93, "sin int", "Left");
    tasto15(7, 12, Des, -29, 93, "des int", "Right");
    tasto_caldo(7, K::Right, "des int");
    tasto_caldo(7, K::Left, "sin int");
    testo(7, 13, -53, -64, -5, -44, "calcola", "_Comp", "Does calculation");
    testo(7, 14, -53, -43, -5, -23, "int", "_RAN", "Sets range");
    lettore(7, 15, -52, -85, -5, "7012", "_N ", Campo{true, RealtoString(plot.N_I, 0), Centro, {}});
    lettore(7, 16, 35, -22, -5, "7013", "Y =");
    // Kept in plot like window 5's Radianti. The colour 136 goes through colore and arrives as 8.
    plot.AutoIntegra =
        Costruisci_Scelta(-20, 120, -38, 130, colore(136), 15, true, 7, 1, "", "_Auto", Centro);
}

void finestra_8()
{
    finestra(8, 100, 100, 550, 380, 363, 265, true, false, true, "parametriche", 4,
             "Parametric graph");
    barra_completa(8, {"81", "82", "83", "84"});
    lettore(8, 5, 35, -22, -53, "8004", "_Y =");
    lettore(8, 6, 35, -41, -53, "8005", "_X =");
    testo(8, 7, -53, -98, -5, -80, "c_g", "_Draw", "Draw the graph");
    testo(8, 8, -53, -79, -5, -61, "in param", "_IN", "Zoom In");
    testo(8, 9, -53, -60, -5, -42, "out param", "_OUT", "Zoom Out");
    testo(8, 10, -53, -41, -5, -23, "Clear graph", "_CLS", "Clears the graph");
    testo(8, 11, -53, -22, -5, -4, "Parameters", "I_NT", "Sets graph parameters");
    // Four groups of three: X selectors on the right, Y selectors on the left.
    auto gruppo_tre = [](uint16_t primo, int primo_k, char componente, int y0) {
        // Builds three selectors for one component, X in the right column and Y in the left. For
        // the call with 18, 4, 'x' and 109, i = 1 gives control 19 at y 129 to 149, captioned F5
        // and sending "f5_x".
        const bool x = componente == 'x';
        for (int i = 0; i < 3; ++i) {
            const std::string cifra = std::to_string(primo_k + i);
            testo(8, uint16_t(primo + i), x ? -29 : -53, y0 + 20 * i, x ? -5 : -29,
                  y0 + 20 * i + 20, "f" + cifra + "_" + componente, "F" + cifra,
                  std::string("Select ") + (x ? "X" : "Y") + " function " + cifra);
        }
    };
    // Each group takes three numbers, so together they fill 12 to 23 without a gap. The second
    // pair starts at 109 because three rows of 20 from 49 end there.
    gruppo_tre(12, 1, 'x', 49);
    gruppo_tre(15, 1, 'y', 49);
    gruppo_tre(18, 4, 'x', 109);
    gruppo_tre(21, 4, 'y', 109);
    // The plain function keys pick the Y component and, in the loop below, the same keys with Ctrl
    // pick the X component. The commands must match those the buttons send.
    tasti_caldi_funzioni(8, {"f1_y", "f2_y", "f3_y", "f4_y", "f5_y", "f6_y"});
    static constexpr std::array<uint16_t, 6> ctrl{K::CtrlF1, K::CtrlF2, K::CtrlF3,
                                                  K::CtrlF4, K::CtrlF5, K::CtrlF6};
    for (int k = 1; k <= 6; ++k) tasto_caldo(8, ctrl[k - 1], "f" + std::to_string(k) + "_x");
}

void finestra_9()
{
    finestra(9, 130, 140, 510, 340, 200, 190, true, false, true, "", 4, "Parametric range", Destra);
    barra_completa(9, {"91", "92", "93", "94"});
    // Laid out like window 6, but the values are a set of their own: Visuale_p, Incr_p and Scala_p
    // are separate from the polar Visuale, Incr and Scala.
    lettore(9, 5, 90, 40, -5, "9004", "_Visual = ", numerico(RealtoString(plot.Visuale_p, 4)));
    lettore(9, 6, 55, 70, -5, "9005", "_T0 = ", numerico(RealtoString(plot.T0, 4)));
    lettore(9, 7, 55, 100, -5, "9006", "T_1 = ", numerico(RealtoString(plot.T1, 4)));
    lettore(9, 8, 98, 130, -5, "9007", "_Accur. = ", numerico(RealtoString(plot.Incr_p, 4)));
    lettore(9, 9, 68, 160, -5, "9008", "_Scale =", numerico(RealtoString(plot.Scala_p, 2)));
}

// ---- windows 10 to 18 ----

void finestra_10()
{
    finestra(10, 150, 190, 490, 310, 270, 100, false, true, true, "sicuro di uscire", 2,
             "Exit from Kalvera");
    barra(10, 1, Meno, "101");
    barra(10, 2, Int, "102");
    // The commands "si" and "no" belong to this window; the confirmation in window 32 uses
    // "confsi" and "confno", so the two questions cannot be mixed up.
    testo(10, 3, 50, -35, 110, -15, "si", "_Yes", "Exit from Kalvera");
    testo(10, 4, -110, -35, -50, -15, "no", "_No", "Stay in Kalvera");
    tasto32(10, 5, ICN_M, 25, 35, "", " ", "Exiting Kalvera");
    testo_statico(10, 1, 70, 50, -10, 65, 15, 7, "This is the end of your work");
}

void finestra_11()
{
    finestra(11, 80, 100, 560, 380, 265, 280, true, false, true, "", 4, "X Function Editor");
    // These are the same title-bar commands as window 3's, so 31 to 34 do not tell which of the
    // two editors sent them. The fields do differ: 3001 to 3006 there and 11001 to 11006 here.
    barra_completa(11, {"31", "32", "33", "34"});
    editor_funzioni(11, 11001);
}

void finestra_12()
{
    finestra(12, 60, 60, 580, 420, 265, 230, true, false, true, "scelta angoli", 4, "3D Graph");
    // Window 13 sends these same four commands from its title bar, so the window has to be known
    // as well as the command.
    barra_completa(12, {"1", "2", "3", "4"});
    // Six buttons in two columns and three rows, 21 apart, make three pairs: up and down turn
    // about Y, left and right about Z, and Dal and Dbas about X. The first two pairs have the
    // arrow keys; the third has Home and End, which send "dalto" and "dbasso".
    tasto15(12, 5, Su, -30, 32, "su3", "Y-rotation");
    tasto15(12, 6, Sini, -51, 53, "sin3", "Z-rotation");
    tasto15(12, 7, Des, -30, 53, "des3", "Z-rotation");
    tasto15(12, 8, Giu, -30, 74, "giu3", "Y-rotation");
    tasto15(12, 9, Dal, -51, 32, "dalto", "X-rotation");
    tasto15(12, 10, Dbas, -51, 74, "dbasso", "X-rotation");
    tasto_caldo(12, K::Up, "su3");
    tasto_caldo(12, K::Down, "giu3");
    tasto_caldo(12, K::Right, "des3");
    tasto_caldo(12, K::Left, "sin3");
    tasto_caldo(12, K::Home, "dalto");
    tasto_caldo(12, K::EndL, "dbasso");
    lettore(12, 11, 37, -22, -5, "12015", "_Z =");
    testo(12, 12, -54, -73, -5, -48, "int 3d", "_RAN", "Set graph range");
    testo(12, 13, -54, -47, -5, -22, "fai 3d", "_Draw", "Draw the graph");
    // The box sends the command that draws or erases the base rectangle at once.
    plot.Visuale3d = Costruisci_Scelta(-20, 105, -38, 120, colore(135), 15, true, 12, 14,
                                       "visuale3d", "Vis", Centro);
    Costruisci_Barra_Percentuale(30, 120, -30, 200, 0, 14, 9, 0, false, 12, 1, "CALCOLA");
}

void finestra_13()
{
    finestra(13, 60, 60, 580, 420, 265, 240, true, false, true, "grafico 3d", 5, "3D Graph");
    barra_completa(13, {"1", "2", "3", "4", "5"});
    // The three buttons share their edges: the first ends at 0.5 where the second starts, and the
    // second ends at 0.75 where the third starts. Moving an edge means changing it in both
    // neighbours.
    testo(13, 5, 5, -25, 0.5, -5, "rifai 3d", "_New graph/parameters",
          "Change function and/or parameters");
    testo(13, 6, 0.5, -25, 0.75, -5, "Zoom out", "Zoom _out", "Graph zoom");
    testo(13, 7, 0.75, -25, -5, -5, "Zoom in", "Zoom _in", "Graph zoom");
}

void finestra_15()
{
    finestra(15, 140, 110, 500, 365, 200, 250, true, false, true, "intervallo 3d", 4,
             "3D Graph range", Destra);
    barra_completa(15, {"15100", "15200", "15300", "15400"});
    // Each field shows its value from plot with the same precision of 4, so only the place, the
    // names and the variable are given below. Low and high values stand on one line, the low field
    // ending at 0.5 and the high one starting at 60.5.
    auto campo = [](uint16_t n, string_view comando, string_view nome, Real x, Real y, Real x1,
                    Math::Real valore) {
        lettore(15, n, x, y, x1, comando, nome, numerico(RealtoString(valore, 4)));
    };
    // The commands belong to the 14000 series although the window is 15, and they do not rise with
    // the control numbers: field 9 sends "14008" and field 14 sends "14010". Both numbers have to
    // be looked up here when a handler is changed.
    campo(5, "14011", "X_low =", 60, 40, 0.5, plot.XinfR);
    campo(6, "14012", "X_high =", 60.5, 40, -5, plot.XsupR);
    campo(7, "14013", "_Ylow =", 60, 70, 0.5, plot.YinfR);
    campo(8, "14014", "Yh_igh =", 60.5, 70, -5, plot.YsupR);
    campo(9, "14008", "_Zlow =", 60, 100, 0.5, plot.Zinf);
    campo(10, "14009", "Zhi_gh =", 60.5, 100, -5, plot.Zsup);
    campo(11, "14015", "_Alfa =", 60, 130, -5, plot.Alfa);
    campo(12, "14016", "_Beta =", 60, 160, -5, plot.Beta);
    campo(13, "14017", "Ga_mma =", 65, 190, -5, plot.Gamma);
    // The grid reads as one line, TotY first and TotX after the "x".
    campo(14, "14010", "G_rid =", 60, 220, -8.5, plot.TotY);
    campo(15, "14018", "_x", 8.5, 220, -60, plot.TotX);
}

void finestra_16()
{
    finestra(16, 100, 100, 550, 380, 370, 260, true, false, true, "deriva", 5, "Derivate");
    barra_completa(16, {"161", "162", "163", "164", "165"});
    selettori(16, 29, true, "_d");
    tasto15(16, 11, Sini, -50, 113, "sin der", "Left");
    tasto15(16, 12, Des, -29, 113, "des der", "Right");
    tasto_caldo(16, K::Left, "sin der");
    tasto_caldo(16, K::Right, "des der");
    testo(16, 13, -53, -63, -5, -43, "int", "_RAN", "Set original function range");
    lettore(16, 14, 35, -41, -5, "160015", "_Y =");
    lettore(16, 15, 35, -22, 160, "160016", "_X =", numerico());
    // The vertical arrows are 16 and 17 because 13 and 14 are the range button and the Y field.
    // frecce, which gives out 11 to 14, therefore does not fit this window.
    tasto15(16, 16, Su, -40, 92, "su der", "Up");
    tasto15(16, 17, Giu, -40, 134, "giu der", "Down");
    tasto_caldo(16, K::Up, "su der");
    tasto_caldo(16, K::Down, "giu der");
    // Two ranges are set from this window: "int" is the function's own range, shared with the
    // other graph windows, and "int der" is that of the derivative.
    testo(16, 18, -53, -84, -5, -64, "Grafico derivata", "_Draw", "Derivate function graph");
    testo(16, 19, -53, -105, -5, -85, "int der", "R_AND", "Set derivate function range");
}

void finestra_17()
{
    finestra(17, 100, 100, 550, 385, 363, 285, true, false, true, "tangente", 5,
             "Tangent and Normal");
    barra(17, 1, Meno, "171");
    barra(17, 2, Esp, "172");
    barra(17, 3, Imp, "173");
    barra(17, 4, Int, "174");
    barra(17, 4, Pro, "175");
    selettori(17, 29, false, "_t");
    // Builds controls 11 to 14, right after the selectors' 5 to 10, with the commands "su t", "sin
    // t", "des t" and "giu t".
    frecce(17, "t", 113, 134);
    lettore(17, 15, 37, -55, -5, "17014", "_Y =");
    lettore(17, 16, 35, -30, 150, "17019", "_X =", numerico());
    testo(17, 17, -53, -118, -5, -98, "zoom in t", "_IN", "Zoom In");
    testo(17, 18, -53, -97, -5, -77, "zoom out t", "_OUT", "Zoom Out");
    testo(17, 19, -53, -76, -5, -56, "int", "_RAN", "Set range");
}

void finestra_18()
{
    finestra(18, 100, 100, 550, 385, 363, 285, true, false, true, "secante", 5, "Secant");
    barra_completa(18, {"181", "182", "183", "184", "185"});
    // The suffix starts with a space, so the commands are "f1 s" to "f6 s", where windows 17 and
    // 22 use an underscore as in "f1_t". A handler must match the text exactly.
    selettori(18, 29, false, " s");
    frecce(18, "s", 113, 134);
    lettore(18, 15, 37, -55, -54, "18014", "_Y =");
    lettore(18, 16, 37, -36, 150, "18019", "_X0=", numerico());
    lettore(18, 17, 200, -36, 323, "18020", "X_1=", numerico());
    testo(18, 17, -53, -116, -5, -96, "zoom in s", "_IN", "Zoom In");
    testo(18, 18, -53, -96, -5, -76, "zoom out s", "_OUT", "Zoom Out");
    testo(18, 19, -53, -76, -5, -56, "int", "_RAN", "Set range");
    testo(18, 19, -53, -56, -5, -36, "traccia sec", "_Draw", "Draw the secant");
}

// ---- the program's own windows 19 to 25 ----

void finestra_19()
{
    finestra(19, 100, 90, 550, 420, 350, 300, true, false, true, "zeri", 5, "Zeroes");
    barra_completa(19, {"191", "192", "193", "194", "195"});
    selettori(19, 29, false, "_z");
    tasto15(19, 11, Sini, -50, 114, "sin zer", "Left");
    tasto15(19, 12, Des, -29, 114, "des zer", "Right");
    tasto15(19, 13, Su, -40, 92, "su zer", "Up");
    tasto15(19, 14, Giu, -40, 136, "giu zer", "Down");
    tasto_caldo(19, K::Up, "su zer");
    tasto_caldo(19, K::Down, "giu zer");
    tasto_caldo(19, K::Left, "sin zer");
    tasto_caldo(19, K::Right, "des zer");
    lettore(19, 15, 37, -25, -8, "18014", "_Y =");
    testo(19, 16, -53, -68, -5, -48, "trova", "_Find", "Find zeroes");
    testo(19, 17, -53, -47, -5, -27, "int", "_Ran", "Sets range");
    // The field is numeric but starts with dashes in place of a number, so its text cannot be
    // taken for a value until something else is written to it.
    lettore(19, 18, -53, -86, -6, "19018", "N\xF8 App", Campo{true, "----", Centro, {}});
    // The 3 appears twice and must agree: the group starts on its third option, and opzioni marks
    // that one, "Full". The group's answer is kept in plot.
    plot.Sc_Esc_Per_zeri =
        gruppo(19, 1, -52, -160, 12345, 3, "metodi", "_Method",
               opzioni({{-47, -140, "Tan"}, {-47, -125, "Sec"}, {-47, -110, "Full"}}, 3));
}

void finestra_20()
{
    finestra(20, 60, 10, 580, 470, 340, 440, false, true, true, "CARICA_SALVA", 2,
             "- Load & Save -");
    barra(20, 1, Meno, "");
    barra(20, 2, Int, "");
    for (int k = 1; k <= 20; ++k) {
        // Pads to two digits so that captions and commands have one length. For k = 7 the button
        // is control 9 at y 133 to 147, captioned "07" and sending "CS07"; the description keeps
        // the plain 7. The last one is control 22, which is why the buttons below start at 23.
        const std::string due = (k < 10 ? "0" : "") + std::to_string(k);
        testo(20, uint16_t(2 + k), 16, 37 + 16 * (k - 1), 42, 51 + 16 * (k - 1), "CS" + due, due,
              "Load file " + std::to_string(k), 1);
    }
    testo(20, 23, 50, -27, 110, -10, "carica", "Load", "Load the selected file", 1);
    testo(20, 24, -110, -27, -50, -10, "salva", "Save", "Save the selected file", 1);
    testo(20, 25, 140, -27, -140, -10, "annulla", "Cancel", "Close the window", 1);
    lettore(20, 26, 94, 396, -40, "200026", "");
}

void finestra_21()
{
    finestra(21, 145, 50, 515, 435, 363, 285, true, false, true, "rotaz", 4, "Solid rotation");
    barra_completa(21, {"211", "212", "213", "214"});
    lettore(21, 5, 37, -75, -5, "210005", "_Y =");
    testo(21, 6, 5, -56, -5, -39, "traccia rotaz", "_Draw", "Draw the graph");
    testo(21, 7, 5, -37, -5, -20, "int rotaz", "_Range", "Set the drawing range");
}

void finestra_22()
{
    finestra(22, 100, 100, 550, 385, 363, 285, true, false, true, "estremi", 5, "Max & Min");
    barra_completa(22, {"221", "222", "223", "224", "225"});
    selettori(22, 29, false, "_e");
    // Uses lower rows than windows 17 and 18: 114 for the side arrows and 136 for Down, against
    // their 113 and 134. The commands end in "est".
    frecce(22, "est", 114, 136);
    lettore(22, 15, 37, -22, -5, "220015", "_Y =");
    testo(22, 16, -53, -65, -5, -45, "trova est", "_Find", "Find max and min values");
    testo(22, 17, -53, -44, -5, -24, "int", "_RAN", "Set ranges");
}

void finestra_23()
{
    finestra(23, 130, 150, 510, 330, 200, 190, true, false, true, "", 4, "Rotation ranges", Destra);
    barra_completa(23, {"231", "232", "233", "234"});
    // The captions and the variables use different letters: X_inf and X_sup show Yinf_r and
    // Ysup_r, and _Y shows Zsup_r. Go by the variable when connecting these fields.
    lettore(23, 5, 70, 40, -5, "2305", "X_inf = ", numerico(RealtoString(plot.Yinf_r, 4)));
    lettore(23, 6, 70, 70, -5, "2306", "X_sup = ", numerico(RealtoString(plot.Ysup_r, 4)));
    lettore(23, 7, 55, 100, -5, "2307", "_Y = ", numerico(RealtoString(plot.Zsup_r, 4)));
    // This first figure of the grid is the fixed text 25, while its neighbour on the same line is
    // read from Griglia_angolo_r.
    lettore(23, 8, 90, 130, -8.5, "2308", " _Grid = ", numerico("25"));
    lettore(23, 9, 8.5, 130, -90, "2309", "_X", numerico(RealtoString(plot.Griglia_angolo_r, 0)));
}

void finestra_24()
{
    finestra(24, 170, 180, 470, 300, 270, 100, false, true, true, "errore", 2, "ERROR");
    barra(24, 1, Meno, "241");
    barra(24, 2, Int, "242");
    testo(24, 3, 120, -35, 180, -15, "ok", "_OK", "Acknowledge message");
    tasto32(24, 4, ICN_Esc, 20, 35, "", "", "Error");
    // Return sends the same command as the button, so the message can be closed from the keyboard.
    tasto_caldo(24, K::Return, "ok");
}

void finestra_25(string_view titolo)
{
    // The title is handed down from Crea_Catalogo by way of Crea_Finestre_Programma. The number 25
    // is also tested in descrizione_barra, so the two must change together.
    finestra(25, 55, 50, 580, 400, 322, 200, true, false, true, "Help", 2, titolo);
    barra(25, 1, Meno, "251");
    barra(25, 2, Int, "252");
    tasto15(25, 3, Su, 10, -56, "Help_Up", "Up");
    tasto15(25, 4, Giu, 34, -56, "Help_Down", "Down");
    testo(25, 5, 58, -56, 150, -35, "Help_Prec", "Previous", "Previous Help", 1);
    testo(25, 6, 154, -56, 210, -35, "Help_Succ", "Next", "Next Help", 1);
    testo(25, 7, 214, -56, 314, -35, "Help_Main", "Index", "Back to Main Index", 1);
    testo(25, 8, 10, -30, -10, -10, "Help_Ok", "OK", "Close help", 1);
}

// Windows 28 and 33: a list with its scroll bar; answers the bar's position.
int16_t* elenco(uint16_t n, string_view comando, string_view titolo, int primo_comando)
{
    finestra(n, 175, 75, 475, 405, 250, 282, true, false, true, comando, 5, titolo, Destra);
    // The five title-bar commands follow on from primo_comando: 281 to 285 for window 28, 331 to
    // 335 for window 33. The strings made here live until the call ends, as the views in the list
    // need.
    barra_completa(n, {std::to_string(primo_comando), std::to_string(primo_comando + 1),
                       std::to_string(primo_comando + 2), std::to_string(primo_comando + 3),
                       std::to_string(primo_comando + 4)});
    // Both lists send the same "Inc Elenco" and "Dec Elenco", so the window has to be known to
    // tell which one is to move. The pointer answered is the only hold on the position, and the
    // callers keep it in plot.
    int16_t* posizione = Costruisci_Sbarra(-30, 35, -11, -28, Verticale, 1, 1, 210, 20, 7, 0, 7, n,
                                           1, "Inc Elenco", "Dec Elenco", "Up", "Down");
    testo(n, 6, 5, -25, -5, -5, "fatto", "_Ok", "Close window");
    return posizione;
}

// ---- printing windows ----

std::string carta(string_view nome, string_view larghezza, string_view altezza)
{
    // Pads the name to 11 characters so that the sizes start in one column where characters are
    // equally wide: "A4" gets nine spaces. A name longer than 11 would be cut; the longest in use,
    // "US Fanfold", has 10.
    std::string s(nome);
    s.resize(11, ' ');
    return s + std::string(larghezza) + "\"x" + std::string(altezza) + "\"";
}

void finestra_29()
{
    finestra(29, 50, 70, 600, 395, 250, 282, false, true, true, "optprint", 2, "Printing options",
             Destra);
    barra(29, 1, Meno, "291");
    barra(29, 4, Int, "294");
    gruppo(29, 1, -525, 40, _Interno, 1, "modello", "_Printer type",
           opzioni({{-525, 60, "IBM Proprinter"},
                    {-525, 75, "Epson LQ-9"},
                    {-525, 90, "Epson LQ-24"},
                    {-525, 105, "Laserjet"}},
                   1));
    // The second option, CR+LF, is the one selected at first; the other groups of this window
    // start on their first option.
    gruppo(29, 2, -520, 135, _Interno, 2, "linefeed", "_New line",
           opzioni({{-525, 155, "CR only"}, {-525, 170, "CR+LF"}}, 2));
    // Options count by their place in the list, from 1 for Letter to 7 for Custom. A format
    // inserted in the middle would shift the numbers of those after it.
    gruppo(29, 3, -345, 40, _Interno, 1, "dimensione", "Graph _dimension",
           opzioni({{-360, 60, carta("Letter", "8.5", "11")},
                    {-360, 75, carta("Legal", "8.5", "14")},
                    {-360, 90, carta("A4", "8.27", "11.7")},
                    {-360, 105, carta("Fanfold", "8.5", "12")},
                    {-360, 120, carta("Fanfold", "15", "12")},
                    {-360, 135, carta("US Fanfold", "14.85", "11")},
                    {-360, 150, "Custom"}},
                   1));
    gruppo(29, 4, -160, 120, _Interno, 1, "orient", "Ori_entation",
           opzioni({{-160, 140, "Portrait"}, {-160, 155, "Landscape"}}, 1));
    gruppo(29, 5, -160, 40, _Interno, 1, "modalita", "P_rinting type",
           opzioni({{-160, 60, "Direct to printer"}, {-160, 75, "Background"}, {-160, 90, "File"}},
                   1));
    gruppo(29, 6, -520, 195, _Interno, 1, "porta", "P_ort",
           opzioni({{-524, 215, "LPT1"}, {-524, 230, "LPT2"}, {-524, 245, "LPT3"}}, 1));
    gruppo(29, 7, -360, 180, _Interno, 1, "res", "Printin_g resolution",
           opzioni({{-360, 200, "Low"}, {-360, 215, "Medium"}, {-360, 230, "High"}}, 1));
    lettore(29, 10, -410, 250, -350, "2910", "_Width: ", Campo{false, {}, Sinistra, "Draw width"});
    lettore(29, 11, -250, 250, -190, "2911",
            "_Height: ", Campo{false, {}, Sinistra, "Draw height"});
    lettore(29, 12, -410, 280, -90, "2912", "_File: ", Campo{false, {}, Sinistra, "Printing file"});
    testo(29, 13, -160, 180, -40, 200, "salvaconfig", "_Save", "Saves setup");
    testo(29, 14, -160, 220, -40, 240, "teststampa", "Pr_inting test", "Print a simple test");
}

void barra_stampa(uint16_t finestra)
{
    // The two printing windows, 30 and 31, have the same size and share this progress bar at the
    // same place, as number 1 in each.
    Costruisci_Barra_Percentuale(20, 30, -20, 100, 0, 7, 7, Niente, true, finestra, 1, "");
}

void finestra_30()
{
    finestra(30, 180, 150, 460, 320, 250, 282, false, true, false, "foreprint", 2, "Printing");
    barra(30, 1, Meno, "3001");
    barra(30, 4, Int, "3004");
    barra_stampa(30);
    // The literal is split before "ESC" because a hex escape takes in all the hex digits that
    // follow: joined, the E would become part of the escape. The "s" after the first one is no hex
    // digit and needs no split.
    testo_statico(30, 1, 14, -50, -5, -10, 4, 7,
                  "Press \xFEs\xFE"
                  "ESC\xFEs\xFE to stop printing");
}

void finestra_31()
{
    finestra(31, 180, 150, 460, 320, 250, 282, false, true, false, "backprint", 2,
             "Background printing");
    barra(31, 1, Meno, "3101");
    barra(31, 4, Int, "3104");
    testo(31, 10, 20, -45, -20, -25, "stopback", "Stop printing", "Stops the printer");
    barra_stampa(31);
}

void finestra_32()
{
    finestra(32, 170, 180, 470, 300, 270, 100, false, true, false, "conferma", 1, "Confirmation");
    // The title bar has help alone, numbered 4 as in the other printing windows; the answer is
    // given by the two buttons below.
    barra(32, 4, Int, "3204");
    testo(32, 10, 60, -45, 120, -25, "confsi", "_Yes", "Accept");
    testo(32, 11, -120, -45, -60, -25, "confno", "_No", "Refuse");
    tasto32(32, 12, ICN_Int, 20, 35, "", "", "Confirm");
}

void finestra_34()
{
    finestra(34, 120, 110, 480, 380, 270, 100, false, true, false, "confvideo", 2, "Video Setup");
    barra(34, 1, Meno, "3401");
    barra(34, 4, Int, "3404");
    // The first option, "Curves", is selected in both numbers, the group's and the one given to
    // opzioni.
    gruppo(
        34, 1, 40, 50, _Interno, 1, "salvatipo", "_Screen Saver",
        opzioni({{30, 70, "Curves"}, {30, 85, "Slime"}, {30, 100, "Icons"}, {30, 115, "Fade"}}, 1));
    lettore(34, 1, 220, 60, 290, "salvatime",
            "_Delay: ", Campo{true, {}, Sinistra, "Screen saver delay"});
    lettore(34, 2, 150, 140, 200, "textd",
            "_Cursor speed: ", Campo{true, {}, Sinistra, "Cursor blink delay"});
    lettore(34, 3, 150, 170, 200, "expd",
            "_Explosion speed: ", Campo{true, {}, Sinistra, "Window explosion delay"});
    lettore(34, 4, 150, 200, 200, "titled",
            "T_itle bar delay: ", Campo{true, {}, Sinistra, "Title bar opening delay"});
    // These texts stand beside the fields and carry their units: minutes for the screen saver
    // delay, milliseconds for the other three. Each unit is placed 5 below the top of its field,
    // for example 145 beside the field at 140, so a field that moves must take its text with it.
    testo_statico(34, 1, 180, 86, 280, 120, 0, 7, "(0 = Off)");
    testo_statico(34, 2, 300, 65, 340, 80, 0, 7, "min");
    testo_statico(34, 3, 210, 145, 250, 180, 0, 7, "ms");
    testo_statico(34, 4, 210, 175, 250, 190, 0, 7, "ms");
    testo_statico(34, 5, 210, 205, 250, 220, 0, 7, "ms");
    testo(34, 1, 70, 230, 190, 250, "salvacfgvideo", "S_ave", "Saves setup");
    testo(34, 2, 200, 230, 320, 250, "testss", "_Test", "Tests the screensaver");
}

// ---- the calculator ----

struct Tasto_Calcolatrice {
    // The control number is also the end of the command, "27" and the number, and the key into the
    // description table. Keys start at 4, which sends "274", because 271 to 273 belong to the
    // title bar and the display.
    uint16_t n;
    string_view nome;
    int colonna, riga;  // from 1: columns left to right, rows from the bottom
    int x1 = 0;         // the two double-width keys end here
};

// Cells of the keypad; the construction order is given separately.
constexpr Tasto_Calcolatrice kTastiera[] = {
    {4, "0", 1, 1},      {5, ".", 2, 1},       {6, "\xE3", 3, 1},      {20, "=", 4, 1},
    {24, "sin", 5, 1},   {25, "cos", 6, 1},    {26, "tan", 7, 1},      {39, "sec", 8, 1},
    {40, "ctn", 9, 1},   {41, "csc", 10, 1},   {7, "1", 1, 2},         {8, "2", 2, 2},
    {9, "3", 3, 2},      {36, "\xF6", 4, 2},   {27, "\xFB", 5, 2},     {28, "\xFC\xFB", 6, 2},
    {29, "y\xFC", 7, 2}, {45, "e\xFC", 8, 2},  {46, "ln", 9, 2},       {53, "rnd", 10, 2},
    {10, "4", 1, 3},     {11, "5", 2, 3},      {12, "6", 3, 3},        {23, "*", 4, 3},
    {30, "1/x", 5, 3},   {31, "x\xFD", 6, 3},  {32, "x^3", 7, 3},      {60, "10\xFC", 8, 3},
    {61, "log", 9, 3},   {37, "x!", 10, 3},    {13, "7", 1, 4},        {14, "8", 2, 4},
    {15, "9", 3, 4},     {22, "-", 4, 4},      {33, "asin", 5, 4},     {34, "acos", 6, 4},
    {35, "atan", 7, 4},  {42, "asec", 8, 4},   {43, "actn", 9, 4},     {44, "acsc", 10, 4},
    {16, "(", 1, 5},     {17, ")", 2, 5},      {18, "\xB3\xB3", 3, 5}, {21, "+", 4, 5},
    {47, "sinh", 5, 5},  {48, "cosh", 6, 5},   {49, "tanh", 7, 5},     {50, "sech", 8, 5},
    {51, "csch", 9, 5},  {52, "ctnh", 10, 5},  {19, "Clr", 1, 6, 46},  {38, "Rst", 3, 6, 88},
    {54, "asinh", 5, 6}, {55, "acosh", 6, 6},  {56, "atanh", 7, 6},    {57, "asech", 8, 6},
    {58, "acsch", 9, 6}, {59, "actnh", 10, 6},
};

// Must name each key of kTastiera once: a key left out here is not built, and one named twice is
// built twice. The two tables now hold the same 58 numbers, 4 to 61.
constexpr uint16_t kOrdineCalcolatrice[] = {
    4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
    36, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 37, 38, 45, 46, 60, 61, 53,
    39, 40, 41, 42, 43, 44, 47, 48, 49, 50, 51, 52, 54, 55, 56, 57, 58, 59,
};

// Searches the table from the top, so its order does not matter. A number that is not in it gets
// an empty description and no error, so a new key needs a row here as well.
string_view descrizione_calcolatrice(uint16_t n)
{
    static constexpr std::pair<uint16_t, string_view> kDescrizioni[] = {
        {4, "Writes 0"},
        {5, "Writes a comma"},
        {6, "Writes PI"},
        {7, "Writes 1"},
        {8, "Writes 2"},
        {9, "Writes 3"},
        {10, "Writes 4"},
        {11, "Writes 5"},
        {12, "Writes 6"},
        {13, "Writes 7"},
        {14, "Writes 8"},
        {15, "Writes 9"},
        {16, "Open bracket"},
        {17, "Closed bracket"},
        {18, "Absolute value"},
        {19, "Clears the display"},
        {20, "Executes the calculation"},
        {21, "Addition"},
        {22, "Subtraction"},
        {23, "Multiplication"},
        {36, "Division"},
        {24, "Sine"},
        {25, "Cosine"},
        {26, "Tangent"},
        {27, "Square root"},
        {28, "N-Radix"},
        {29, "Power"},
        {30, "Reciprocal"},
        {31, "Square"},
        {32, "Cube"},
        {33, "ArcSine"},
        {34, "ArcCosine"},
        {35, "ArcTangent"},
        {37, "Factorial"},
        {38, "Resets the calculator"},
        {45, "Power of E"},
        {46, "Natural logarithm"},
        {60, "Power of 10"},
        {61, "Decimal logarithm"},
        {53, "Random number"},
        {39, "Secant"},
        {40, "CoTangent"},
        {41, "CoSecant"},
        {42, "ArcSecant"},
        {43, "ArcCoTangent"},
        {44, "ArcCoSecant"},
        {47, "Hyperbolic Sine"},
        {48, "Hyperbolic Cosine"},
        {49, "Hyperbolic Tangent"},
        {50, "Hyperbolic Secant"},
        {51, "Hyperbolic CoSecant"},
        {52, "Hyperbolic CoTangent"},
        {54, "Hyperbolic ArcSin"},
        {55, "Hyperbolic ArcCosin"},
        {56, "Hyperbolic ArcTangent"},
        {57, "Hyperbolic ArcSecant"},
        {58, "Hyperbolic ArcCoSecant"},
        {59, "Hyperbolic ArcCoTangent"},
    };
    for (const auto& [numero, testo_] : kDescrizioni)
        if (numero == n) return testo_;
    return "";
}

}  // namespace

void Crea_Finestre_1()
{
    finestra_1();
    finestra_2();
    finestra_3();
    finestra_4();
    finestra_5();
    finestra_6();
    finestra_7();
    finestra_8();
    finestra_9();
}

void Crea_Finestre_2()
{
    // The numbers skip 14, so a loop over this range must allow for the gap.
    finestra_10();
    finestra_11();
    finestra_12();
    finestra_13();
    finestra_15();
    finestra_16();
    finestra_17();
    finestra_18();
}

void Crea_Finestre_Programma(string_view titolo_aiuto)
{
    finestra_19();
    finestra_20();
    finestra_21();
    finestra_22();
    finestra_23();
    finestra_24();
    finestra_25(titolo_aiuto);
}

void Crea_Finestra_Calcolatrice()
{
    finestra(27, 55, 125, 436, 325, 270, 100, false, false, true, "Calcolatrice", 2, "Calculator");
    barra(27, 1, Meno, "271");
    barra(27, 2, Int, "272");
    // The display is a text field and not a numeric one, and starts with "0". It is control 3, the
    // last number before the keys.
    lettore(27, 3, 7, 40, -78, "273", "", Campo{false, "0", Sinistra, {}});
    // Left and right edges of the ten columns, one unit apart. The first four, for digits and
    // operators, are 20 wide; the other six are 47 wide for the longer function names.
    static constexpr std::array<std::pair<int, int>, 10> colonne{{{5, 25},
                                                                  {26, 46},
                                                                  {47, 67},
                                                                  {68, 88},
                                                                  {89, 136},
                                                                  {137, 184},
                                                                  {185, 232},
                                                                  {233, 280},
                                                                  {281, 328},
                                                                  {329, 376}}};
    // The outer loop sets the order of building and the inner one finds the cell for that number.
    // With 58 keys the repeated search costs little.
    for (uint16_t n : kOrdineCalcolatrice) {
        for (const auto& t : kTastiera) {
            if (t.n != n) continue;
            const auto [x, x1] = colonne[t.colonna - 1];
            // Rows count upwards from the bottom, 21 apart with keys 20 high. The key "8", in
            // column 2 and row 4, has its lower edge at -5 - 63 = -68 and its upper one at -88,
            // and runs from x 26 to 46.
            const int y1 = -5 - 21 * (t.riga - 1);
            // An x1 in the table replaces the column's right edge: "Clr" starts in column 1 and
            // ends at 46, covering columns 1 and 2, and "Rst" covers 3 and 4 up to 88.
            testo(27, n, x, y1 - 20, t.x1 ? t.x1 : x1, y1, "27" + std::to_string(n), t.nome,
                  descrizione_calcolatrice(n), 1, 10);
        }
    }
}

void Crea_Finestra_Elenco_Estremi()
{
    // Until this has run plot holds no position for the maxima and minima list, so code that
    // scrolls the list must come after it. Crea_Finestra_Elenco_Zeri does the same for window 33.
    plot.Pos_Elenco_estremi = elenco(28, "elenco e.", "Max & Min List", 281);
}

void Crea_Finestre_Stampa()
{
    // The video setup, window 34, is built here together with the printing windows. Window 33 is
    // not among them, as it comes from Crea_Finestra_Elenco_Zeri.
    finestra_29();
    finestra_30();
    finestra_31();
    finestra_32();
    finestra_34();
}

void Crea_Finestra_Elenco_Zeri()
{
    plot.Pos_Elenco_zeri = elenco(33, "elenco z.", "Zeroes list", 331);
}

void Crea_Finestra_About()
{
    finestra(Finestra_About, 170, 130, 470, 345, 300, 215, false, false, true, "about", 1,
             "About Kalvera");
    barra(Finestra_About, 1, Meno, "961");
    tasto32(Finestra_About, 2, ICN_About, 20, 35, "", "", "Kalvera");
    testo_statico(Finestra_About, 1, 70, 40, -15, 60, 0, 7, "\xFEG\xFEKALVERA");
    // KALVERA_VERSION must be a macro that gives a string literal, since the two texts are joined
    // at compile time.
    testo_statico(Finestra_About, 2, 70, 62, -15, 80, 0, 7, "Version " KALVERA_VERSION);
    testo_statico(Finestra_About, 3, 20, 95, -15, -60, 0, 7,
                  "Studies functions of one variable: graphs, zeroes, maxima and minima, "
                  "derivatives, integrals and solids of rotation.");
    testo(Finestra_About, 3, -30.5, -45, 30.5, -20, "about ok", "_OK", "Close this window");
}

void Crea_Catalogo(string_view titolo_aiuto)
{
    // The order is not that of the window numbers: 27 comes after 25, and 33 after 34. When this
    // returns, the boxes, the zero-finding group and both list positions are set in plot.
    Crea_Finestre_1();
    Crea_Finestre_2();
    Crea_Finestre_Programma(titolo_aiuto);
    Crea_Finestra_Calcolatrice();
    Crea_Finestra_Elenco_Estremi();
    Crea_Finestre_Stampa();
    Crea_Finestra_Elenco_Zeri();
    Crea_Finestra_About();
}

}  // namespace Finestre
