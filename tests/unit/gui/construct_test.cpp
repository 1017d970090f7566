/*
 * Checks how coordinates and hot-key letters are worked out and what the construction calls leave
 * behind. The plain tests run on tables of input and result. The fixture's tests build window 7
 * first, since each control names its window by number, and then fetch windows and controls with
 * the Cerca_ lookups to compare their fields. Some builders also return a pointer to the control's
 * value, which the tests read directly.
 */
#include "harness.h"

namespace gui_test {
namespace {

using namespace GraphWin;

TEST(Risolvi_Coordinata, ResolvesAgainstTheWindowEdges)
{
    // A window from x = 100 to x = 500: 400 pixels wide.
    struct Case {
        Real v;
        int want;
    };
    // The sign picks the edge: 37 counts from the left (137), -5 from the right (495), and 0 is
    // the right edge itself. A fraction is a share of the width, to which the whole part is added,
    // so 60.5 is 100 + 200 + 60 = 360 and -8.5 is 300 - 8 = 292.
    for (auto [v, want] : {Case{37, 137},
                           {-5, 495},
                           {0, 500},
                           {0.5, 300},
                           {0.75, 400},
                           {60.5, 360},
                           {-8.5, 292},
                           {1, 101}})
        EXPECT_EQ(Risolvi_Coordinata(v, 100, 500), want) << "v = " << v;
}

TEST(Lettera_Hot_Key, TheLetterAfterTheFirstUnderscoreBeforeANonBlank)
{
    struct Case {
        const char* name;
        char want;
    };
    // The letter comes back in upper case and 0 means none. In "a_ _b" the first underscore stands
    // before a blank and is passed over, so the second gives B.
    for (auto [name, want] : {Case{"Zoom _in", 'I'},
                              {"_IN", 'I'},
                              {"Print_", 0},
                              {"Print", 0},
                              {"a_ _b", 'B'},
                              {"X_low =", 'L'},
                              {"_", 0}})
        EXPECT_EQ(Lettera_Hot_Key(name), want) << name;
}

class Construction : public Toolkit {};

TEST_F(Construction, TheTaskWindowComesFirstAndLookupsOfZeroFindNothing)
{
    Costruisci_Win(7, 10, 10, 200, 200, 50, 50, false, false, true, "w7", 0, "Seven", Centro);
    Costruisci_Tasto(10, 40, 80, 60, Con_Testo, 0, 0, 2, 3, 7, 1, "b1", "_Go", Centro, "Go");
    // One window was built but two are listed: the task window is there as well, and in front.
    ASSERT_EQ(gw.PrimaWin.size(), 2u);
    EXPECT_EQ(gw.PrimaWin.front()->Numero_Finestra, Task_Window);
    EXPECT_EQ(Cerca_Finestra(0), nullptr);
    EXPECT_EQ(Cerca_Finestra(8), nullptr);
    EXPECT_EQ(Cerca_Pulsante(7, 0), nullptr);
    EXPECT_EQ(Cerca_Pulsante(7, 2), nullptr);
    ASSERT_NE(Cerca_Pulsante(7, 1), nullptr);
    EXPECT_EQ(Cerca_Pulsante(7, 1)->Numero_Procedura, "b1");
}

TEST_F(Construction, StringsAreCutToTheirCapacities)
{
    const std::string long_text(300, 'x');
    Costruisci_Win(7, 10, 10, 200, 200, 50, 50, false, false, true, long_text, 0, long_text,
                   Centro);
    Costruisci_Tasto(0, 0, 0, 0, _Pulsante_0, Meno, 0, 1, 3, 7, 1, long_text, long_text, Centro,
                     long_text);
    std::string* field = Costruisci_Lettore(10, 40, 100, 0, 15, false, 7, 1, long_text, long_text,
                                            long_text, Sinistra, long_text);
    const Finestra& w = *Cerca_Finestra(7);
    EXPECT_EQ(w.Numero_Procedura.size(), 20u);
    EXPECT_EQ(w.Nome_Finestra.size(), 40u);
    const Pulsante& p = *Cerca_Pulsante(7, 1);
    EXPECT_EQ(p.Numero_Procedura.size(), 20u);
    EXPECT_EQ(p.Nome_Pulsante.size(), 20u);
    EXPECT_EQ(p.Descrizione.size(), 40u);
    EXPECT_EQ(field->size(), 255u);
}

TEST_F(Construction, OnlyATitleBarCloseButtonMakesAWindowClosable)
{
    Costruisci_Win(7, 10, 10, 200, 200, 50, 50, false, false, true, "", 1, "", Centro);
    // The wrong icon and then the wrong kind come first: the window stays unclosable until the
    // last button has both right, so the order of the three matters.
    Costruisci_Tasto(0, 0, 0, 0, _Pulsante_0, Esp, 0, 1, 3, 7, 1, "e", "", Centro, "");
    EXPECT_FALSE(Cerca_Finestra(7)->Chiudibile);
    Costruisci_Tasto(30, 30, 0, 0, _15x15, Meno, 0, 1, 3, 7, 2, "m", "", Centro, "");
    EXPECT_FALSE(Cerca_Finestra(7)->Chiudibile);
    Costruisci_Tasto(0, 0, 0, 0, _Pulsante_0, Meno, 0, 1, 3, 7, 3, "c", "", Centro, "");
    EXPECT_TRUE(Cerca_Finestra(7)->Chiudibile);
}

TEST_F(Construction, AScrollBarBuildsItsTwoArrowsPointingBack)
{
    Costruisci_Win(7, 10, 10, 300, 300, 50, 50, false, false, true, "", 0, "", Centro);
    Costruisci_Sbarra(-30, 40, 0, -10, Verticale, 30, 1, 0, 10, 7, 7, 9, 7, 1, "A", "B", "Up",
                      "Down");
    Costruisci_Sbarra(20, -40, -30, 0, Orizzontale, 30, 1, 0, 10, 7, 7, 9, 7, 2, "C", "D", "Left",
                      "Right");
    const Sbarra& v = *Cerca_Sbarra(7, 1);
    // A vertical bar's right edge is set from its left one, -30 + 19 = -11; the 0 passed for it is
    // not kept.
    EXPECT_EQ(v.X1, -30 + 19);
    const Sbarra& h = *Cerca_Sbarra(7, 2);
    EXPECT_EQ(h.Y1, -40 + 19);
    struct Case {
        uint16_t number;
        uint8_t kind, icon;
        const char *command, *help;
        const Sbarra* bar;
    };
    // The arrows take numbers from 1000 up, two for each bar, the decrementing one first.
    for (auto c : {Case{1000, _15x15_Decremento, Su, "A", "Up", &v},
                   {1001, _15x15_Incremento, Giu, "B", "Down", &v},
                   {1002, _15x15_Decremento, Sini, "C", "Left", &h},
                   {1003, _15x15_Incremento, Des, "D", "Right", &h}}) {
        const Pulsante* p = Cerca_Pulsante(7, c.number);
        ASSERT_NE(p, nullptr) << c.number;
        EXPECT_EQ(p->Tipo, c.kind) << c.number;
        EXPECT_EQ(p->Ident_15x15, c.icon) << c.number;
        EXPECT_EQ(p->Numero_Procedura, c.command) << c.number;
        EXPECT_EQ(p->Descrizione, c.help) << c.number;
        EXPECT_EQ(p->Punta_Sbarra, c.bar) << c.number;
    }
    EXPECT_EQ(v.Punta_Pulsante_Decrementa, Cerca_Pulsante(7, 1000));
    EXPECT_EQ(v.Punta_Pulsante_Incrementa, Cerca_Pulsante(7, 1001));
    // The second arrow is placed back from the bar's far end, here -10 - 23 = -33, and so still
    // counts from the far window edge.
    EXPECT_EQ(Cerca_Pulsante(7, 1001)->Y, -10 - 23);
    EXPECT_EQ(Cerca_Pulsante(7, 1003)->X, -30 - 19);
}

TEST_F(Construction, RadioOptionsKeepTheOrderTheCallerWritesThem)
{
    Costruisci_Win(7, 10, 10, 300, 300, 50, 50, false, false, true, "", 0, "", Centro);
    // Arguments are evaluated before the call, so "three" is built first and "one" last, yet each
    // option holds the rest of the chain behind it and the list reads in written order.
    uint8_t* selected = Costruisci_Scelta_Esclusiva(
        20, 40, 0, 0, 0, 7, 0, 2, 7, 1, "r", "_Mode",
        Costruisci_P_S_E(
            30, 60, 6, 15, 0, false, "one",
            Costruisci_P_S_E(30, 80, 6, 15, 0, true, "two",
                             Costruisci_P_S_E(30, 100, 6, 15, 0, false, "three", nullptr))));
    // Options count from 1, and "two" is the one passed as selected.
    EXPECT_EQ(*selected, 2);
    std::vector<std::string> names;
    for (auto* o = Cerca_Scelta_Esclusiva(7, 1)->Punta_Prossima_Scelta; o;
         o = o->Punta_Prossima_Scelta)
        names.push_back(o->Nome_Scelta);
    EXPECT_EQ(names, (std::vector<std::string>{"one", "two", "three"}));
    ASSERT_EQ(Cerca_Finestra(7)->Punta_Hot_Key.size(), 1u);
    EXPECT_EQ(Cerca_Finestra(7)->Punta_Hot_Key[0]->Char_Key, 'M');
}

// Hot-key letters of captions that end with an underscore.
TEST(Lettera_Hot_Key, ACaptionEndingWithAnUnderscoreHasNone)
{
    struct Case {
        const char* name;
        char want;
    };
    // A trailing underscore cancels an earlier mark too: A_b gives B but A_b_ gives 0.
    for (auto [name, want] : {Case{"A_b_", 0}, {"_x_", 0}, {"A_b", 'B'}, {"A_b_c", 'B'}})
        EXPECT_EQ(Lettera_Hot_Key(name), want) << name;
}

}  // namespace
}  // namespace gui_test
