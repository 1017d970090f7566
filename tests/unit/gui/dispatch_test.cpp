/*
 * Drives the toolkit with scripted mouse and keyboard input, then checks which commands reach the
 * callback and how the windows are left. The fixtures build window 2 with its controls, activate
 * it and empty the command log, so a test sees what its own input caused. Moves, releases and keys
 * are queued with the "then" helpers before press or Controlla_Tasti, because a held button or an
 * edited field takes its further input inside that one call. The last fixture swaps the recorder
 * for a routine that raises or closes windows in mid-dispatch, to show where the walk over
 * overlapping controls stops.
 */
#include "harness.h"

namespace gui_test {
namespace {

using namespace GraphWin;
namespace K = keyboard::Special_Keys;

class Dispatch : public Toolkit {
protected:
    void SetUp() override
    {
        Toolkit::SetUp();
        // Window 2 from (100, 100) to (400, 300): a close button, a text button, two icons.
        Costruisci_Win(2, 100, 100, 400, 300, 100, 80, true, false, true, "w2", 1, "Two", Centro);
        // The zero coordinates do not place this button: it sits in the title bar, with its left
        // edge at X1 - 26 = 374 and its top at Y + 4 = 104.
        Costruisci_Tasto(0, 0, 0, 0, _Pulsante_0, Meno, 0, 1, 3, 2, 1, "close", "", Centro,
                         "Close window");
        // Coordinates are relative to the window's corner, so 20, 40 becomes 120, 140 on the
        // screen. The underscore marks G as the Alt letter, which the hot key test relies on.
        Costruisci_Tasto(20, 40, 120, 60, Con_Testo, 0, 0, 2, 3, 2, 2, "go", "_Go", Centro,
                         "Runs it");
        Costruisci_Tasto(20, 80, 0, 0, _32x32, 0, Gr2D, 1, 3, 2, 3, "icon a", "_Alpha", Centro, "");
        Costruisci_Tasto(120, 80, 0, 0, _32x32, 0, Gr3D, 1, 3, 2, 4, "icon b", "_Beta", Centro, "");
        WinA(2);
        // WinA has just delivered "w2"; without this, the tests that expect an empty log would
        // fail.
        commands.clear();
    }
    // The text button covers (120, 140) to (220, 160); the close button (374, 104) to (393, 123).
};

TEST_F(Dispatch, ATextButtonRunsOnlyWhenReleasedOnIt)
{
    struct Case {
        const char* name;
        // Pointer positions visited while the button is held, before the release; the last one
        // decides whether the button runs.
        std::vector<std::pair<int, int>> moves;
        int runs;
    };
    // The point (300, 250) is inside window 2 but off the button, so only the button's own
    // rectangle can account for the 0.
    for (const auto& c : {Case{"released on it", {}, 1}, Case{"dragged off", {{300, 250}}, 0},
                          Case{"dragged off and back", {{300, 250}, {150, 150}}, 1}}) {
        commands.clear();
        for (auto [x, y] : c.moves) then_move(x, y);
        then_release();
        press(150, 150);
        EXPECT_EQ(count("go"), c.runs) << c.name;
        // The total must match as well, so a drag across the window may not set off some other
        // command.
        EXPECT_EQ(commands.size(), size_t(c.runs)) << c.name;
    }
}

// The button has two effects, closing the window and issuing "close". A release at (300, 250)
// cancels the first but not the second, so a command routine can receive "close" for a window that
// is still present.
TEST_F(Dispatch, ATitleBarButtonReleasedOutsideSkipsItsActionButDeliversItsCommand)
{
    then_move(300, 250);
    then_release();
    press(380, 110);
    EXPECT_TRUE(Cerca_Finestra(2)->Presente);
    EXPECT_EQ(count("close"), 1);
    // Makes the count of 1 below belong to the click alone.
    commands.clear();
    click(380, 110);
    EXPECT_FALSE(Cerca_Finestra(2)->Presente);
    EXPECT_EQ(count("close"), 1);
}

TEST_F(Dispatch, TheFirstClickOnAnIconSelectsItTheSecondRunsIt)
{
    // References to the buttons' own records, so the checks after each press read their current
    // Attivo.
    const Pulsante& a = *Cerca_Pulsante(2, 3);
    const Pulsante& b = *Cerca_Pulsante(2, 4);
    press(130, 190);
    EXPECT_TRUE(a.Attivo);
    EXPECT_TRUE(commands.empty());
    // Left edge of the caption centred under the icon. One pixel further left no letter is drawn,
    // so that pixel shows the bar's colour, or the window's 7 when the icon is not selected.
    const int cx = a._X + (a._X1 - a._X) / 2 - Larghezza_Etichetta(a.Nome_Pulsante) / 2;
    EXPECT_EQ(pixel(cx - 1, a._Y1 + 1), 3);  // the caption's cyan bar
    press(230, 190);                         // another icon takes the highlight
    EXPECT_FALSE(a.Attivo);
    EXPECT_TRUE(b.Attivo);
    EXPECT_EQ(pixel(cx - 1, a._Y1 + 1), 7);
    EXPECT_TRUE(commands.empty());
    // The same icon a second time: it is already selected, so now its command is issued.
    press(230, 190);
    EXPECT_EQ(count("icon b"), 1);
    EXPECT_EQ(commands.back().second, 2);
}

TEST_F(Dispatch, TheOneLineHelpStaysWhileTheRightButtonIsHeld)
{
    bool shown = false;
    then_idle(3);
    // Sampled while the button is still down, between the idle steps and the release. The point is
    // (143, 173), below and to the left of the pointer's hot spot at (150, 150).
    then([&] { shown = pixel(150 - 10 + 3, 150 + 20 + 3) == 14; });
    then_release(1);
    // Read before the press, to prove afterwards that the help text gave back the pixels it
    // covered.
    const int before = pixel(143, 173);
    press(150, 150, 2);
    EXPECT_TRUE(shown);
    EXPECT_EQ(pixel(143, 173), before);  // put back afterwards
    EXPECT_TRUE(commands.empty());
}

TEST_F(Dispatch, TheOneLineHelpIsKeptInsideTheScreen)
{
    Costruisci_Win(3, 400, 300, 639, 479, 100, 80, false, false, true, "w3", 0, "Three", Centro);
    // Negative coordinates count from the window's right and bottom edges: -60, -30 gives 579, 449
    // and -2, -2 gives 637, 477, so the press at (620, 470) hits the button.
    Costruisci_Tasto(-60, -30, -2, -2, Con_Testo, 0, 0, 2, 3, 3, 1, "far", "Far", Centro,
                     "A description of some length");
    WinA(3);
    bool inside = false;
    // Twenty pixels below the pointer would be row 490, past the last row 479. Finding 14 at (635,
    // 475) shows the text was shifted back into the corner.
    then([&] { inside = pixel(639, 479) == 0 && pixel(635, 475) == 14; });
    then_release(1);
    press(620, 470, 2);
    EXPECT_TRUE(inside);
}

TEST_F(Dispatch, HotKeysFireOnlyOnTheActiveWindow)
{
    Costruisci_Win(17, 10, 10, 90, 90, 0, 0, false, false, true, "w17", 0, "Seventeen", Centro);
    // The key belongs to window 17, which is built but not yet active, so the first F1 must
    // deliver nothing.
    Hot_Key_External_Define(K::F1, "f1 of 17", 17);
    key(K::F1);
    Controlla_Tasti();
    EXPECT_EQ(count("f1 of 17"), 0);
    key(K::AltG);
    Controlla_Tasti();
    EXPECT_EQ(count("go"), 1);
    EXPECT_EQ(commands.back().second, 2);
    WinA(17);
    key(K::F1);
    Controlla_Tasti();
    EXPECT_EQ(count("f1 of 17"), 1);
    EXPECT_EQ(commands.back().second, 17);
}

TEST_F(Dispatch, AltLetterEditsTheFieldThatMarksThatLetter)
{
    // The mark stands before the l of "X_low =", so Alt+L selects the field although the caption
    // begins with X.
    Costruisci_Lettore(200, 240, 280, 0, 15, true, 2, 1, "low", "3", "X_low =", Sinistra, "");
    WinA(2);
    commands.clear();
    key(K::AltI);
    Controlla_Tasti();
    EXPECT_TRUE(commands.empty());
    key(K::AltL);
    // Return has to be queued first: the editor runs inside Controlla_Tasti and needs it to finish
    // and deliver "low".
    then_key(K::Return);
    Controlla_Tasti();
    EXPECT_EQ(count("low"), 1);
}

TEST_F(Dispatch, CtrlXIssuesTheExitCommandAndAltF4ClosesOnlyClosableWindows)
{
    // Ctrl+X has no effect until an exit command is defined.
    key(K::CtrlX);
    Controlla_Tasti();
    EXPECT_TRUE(commands.empty());
    Define_Exit_Procedure("Esci", 1);
    key(K::CtrlX);
    Controlla_Tasti();
    // The window number is the 1 given to Define_Exit_Procedure, not that of the active window 2.
    EXPECT_EQ(commands.back(), (std::pair<std::string, uint16_t>{"Esci", 1}));
    // Unlike window 2, this one has no close button and is not resizable; Alt+F4 leaves it open.
    Costruisci_Win(3, 10, 10, 90, 90, 0, 0, false, false, true, "w3", 0, "Three", Centro);
    WinA(3);
    key(K::AltF4);
    Controlla_Tasti();
    EXPECT_TRUE(Cerca_Finestra(3)->Presente);
    Close_Win(3);
    key(K::AltF4);
    Controlla_Tasti();
    EXPECT_FALSE(Cerca_Finestra(2)->Presente);
}

TEST_F(Dispatch, AltF1ClosesTheTaskWindowAndOpensTheHelpWindow)
{
    key(K::AltF1);
    Controlla_Tasti();  // no help window yet: nothing
    EXPECT_EQ(gw.Finestra_Attiva, Cerca_Finestra(2));
    Costruisci_Win(25, 20, 20, 300, 200, 0, 0, true, false, true, "Help", 0, "Help", Centro);
    Apri_Task_Window();
    // Confirms that the task window was open, so its absence after Alt+F1 means the key closed it.
    EXPECT_TRUE(Cerca_Finestra(Task_Window)->Presente);
    key(K::AltF1);
    Controlla_Tasti();
    EXPECT_FALSE(Cerca_Finestra(Task_Window)->Presente);
    EXPECT_EQ(gw.Finestra_Attiva, Cerca_Finestra(25));
    EXPECT_EQ(commands.back().first, "Help");
}

TEST_F(Dispatch, AltF6AndAltF7ExpandAndShrinkTheActiveWindow)
{
    key(K::AltF6);
    Controlla_Tasti();
    // A reference, so the checks after Alt+F7 see the restored corners and not a copy of the
    // expanded ones.
    const Finestra& w = *Cerca_Finestra(2);
    EXPECT_TRUE(w.Esploso);
    EXPECT_EQ(w.X1, 639);
    key(K::AltF7);
    Controlla_Tasti();
    EXPECT_FALSE(w.Esploso);
    EXPECT_EQ(w.X1, 400);
    EXPECT_EQ(w.Y1, 300);
}

TEST_F(Dispatch, CommandsAreCutInternalOnesStayAndTheTextStyleIsReset)
{
    // The routine leaves a small vertical font behind on purpose; Esegui_Comando must put back the
    // default horizontal one after it returns.
    gw.Procedura_richiamata = [](std::string_view name, uint16_t w) {
        record(name, w);
        Graph2::SetTextStyle(bgi::SmallFont, bgi::VertDir, 4);
    };
    Esegui_Comando("a command name longer than twenty", 9);
    ASSERT_EQ(commands.size(), 1u);
    // The first twenty characters: routines that compare names must expect longer ones cut like
    // this.
    EXPECT_EQ(commands[0].first, "a command name longe");
    EXPECT_EQ(bgi::GetTextSettings().font, bgi::DefaultFont);
    EXPECT_EQ(bgi::GetTextSettings().direction, bgi::HorizDir);
    EXPECT_TRUE(Graph2::g2.Font_Default);
    Esegui_Comando("~Task_Window_Close~", 9);
    Esegui_Comando("", 9);
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(Dispatch, AZoneHandlerThatFreesTheZonesEndsTheWalk)
{
    // Static because the handler captures nothing, and reset here because a static keeps its value
    // if the test is run again in one process.
    static int calls = 0;
    calls = 0;
    // Both zones cover (160, 160). The handler for zone 7 frees the list being walked, so zone 8
    // must not be reached and the context stays 7.
    Define_Zone(150, 150, 250, 200, 7, 2);
    Define_Zone(150, 150, 250, 200, 8, 2);
    Define_Zone_Procedure(2, [] {
        ++calls;
        Destroy_Zone_Tree(2);
    });
    then_release();
    press(160, 160);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gw.Zone_Context, 7);
    EXPECT_TRUE(Cerca_Finestra(2)->Punta_Zona.empty());
}

TEST_F(Dispatch, ASelectedIconKeepsItsBarUnderAnotherWindow)
{
    press(130, 190);  // selects "Alpha"
    const Pulsante& a = *Cerca_Pulsante(2, 3);
    const int cx = a._X + (a._X1 - a._X) / 2 - Larghezza_Etichetta(a.Nome_Pulsante) / 2;
    // Window 3 ends at row 90, above window 2, so the sampled pixel is not covered and shows how
    // the lower window itself was redrawn.
    Costruisci_Win(3, 300, 10, 600, 90, 0, 0, false, false, true, "w3", 0, "Three", Centro);
    WinA(3);
    Ridisegna_Livelli(0);
    EXPECT_EQ(pixel(cx - 1, a._Y1 + 1), 3);
}

// What the command routine does when a given command arrives.
struct Reaction {
    std::string_view on;  // the command it reacts to
    void (*act)() = nullptr;
};
// Global because record_and_react is a plain function with no other way to learn the current case.
inline Reaction reaction;

void record_and_react(std::string_view name, uint16_t window)
{
    // Recording comes first, so a command caused by the reaction lands after its trigger: "go",
    // then "w3".
    record(name, window);
    if (reaction.act && name == reaction.on) reaction.act();
}

// Set-up is in build() and not in SetUp(), so that the test can start afresh for each case.
class DispatchAtAPoint : public Toolkit {
protected:
    // Window 2 from (100, 100) to (400, 300): two text buttons, a check box and a text field,
    // all under the point (135, 150); window 3 built but not shown.
    void build()
    {
        Toolkit::SetUp();
        // A case that stops early may leave its idle steps or Return unused; they must not leak
        // into the next one.
        host.events.clear();
        gw.Procedura_richiamata = record_and_react;
        Costruisci_Win(2, 100, 100, 400, 300, 100, 80, true, false, true, "w2", 1, "Two", Centro);
        Costruisci_Tasto(20, 40, 120, 60, Con_Testo, 0, 0, 2, 3, 2, 1, "go", "Go", Centro, "");
        Costruisci_Tasto(25, 42, 125, 62, Con_Testo, 0, 0, 2, 3, 2, 2, "go2", "Go2", Centro, "");
        Costruisci_Scelta(30, 45, 45, 58, 0, 15, false, 2, 1, "tick", "Tick", Destra);
        Costruisci_Lettore(20, 42, 120, 0, 15, false, 2, 1, "field", "", "", Sinistra, "");
        Costruisci_Win(3, 420, 10, 600, 90, 0, 0, false, false, true, "w3", 0, "Three", Centro);
        WinA(2);
        commands.clear();
    }
};

TEST_F(DispatchAtAPoint, EveryControlUnderThePointActsWhileItsWindowStaysActive)
{
    struct Case {
        const char* name;
        Reaction reaction;
        std::vector<std::string> delivered;
    };
    // Neither lambda captures, so both convert to the plain function pointer in Reaction.
    const auto raise3 = [] { WinA(3); };
    const auto close2 = [] { Close_Win(2); };
    for (const auto& c : {
             // Controls act in the order buttons, check box, field. Once window 2 is no longer
             // active the rest are skipped: raising window 3 from "go" drops "go2", "tick" and
             // "field". Closing window 2 adds no "w3", since window 3 was not open.
             Case{"nothing changes", {}, {"go", "go2", "tick", "field"}},
             Case{"the first button raises another window", {"go", raise3}, {"go", "w3"}},
             Case{"the check box raises another window",
                  {"tick", raise3},
                  {"go", "go2", "tick", "w3"}},
             Case{"the check box closes the window", {"tick", close2}, {"go", "go2", "tick"}},
         }) {
        build();
        reaction = c.reaction;
        then_release();
        then_idle(2);         // the second button's first reading, the editor's first blink
        then_key(K::Return);  // for the field, when it is edited
        press(135, 150);
        // Disarmed before the next build(), whose own commands should only be recorded.
        reaction = {};
        std::vector<std::string> got;
        for (auto& [name, window] : commands) got.push_back(name);
        EXPECT_EQ(got, c.delivered) << c.name;
    }
}

}  // namespace
}  // namespace gui_test
