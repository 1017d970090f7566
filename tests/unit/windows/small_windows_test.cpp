/*
 * Checks how the error window 24, the X function editor 11 and the confirmation window 32 hand
 * control to each other. A rejected text leaves its message, window and field in `plot`, and
 * acknowledging the message uses them to edit that field again. A question waits in a loop of its
 * own while the periodic functions go on running, so the tests queue clicks and keys before they
 * ask it.
 */
#include "fixture.h"

namespace {

using Math::plot;
using Scelta::sc;
namespace K = keyboard::Special_Keys;

class SmallWindows : public Catalogue {
protected:
    // The text editor drops keys typed before it starts; these come at its first caret blink.
    static void type_while_editing(std::string_view text)
    {
        // Static because the callback captures nothing and runs after this function has returned.
        static std::string pending;
        pending = text;
        GraphWin::gw.Attivita_Tastiera = [](std::string_view) {
            if (pending.empty()) return;
            for (unsigned char c : pending) keyboard::host_key(uint16_t(c));
            // Return ends the edit; without it the editor would go on waiting for keys.
            keyboard::host_key(K::Return);
            // Emptied so that later calls of the same callback do not type the text again.
            pending.clear();
        };
    }
};

TEST_F(SmallWindows, ARejectedTextOpensTheErrorWindowWithItsField)
{
    EXPECT_TRUE(Scelta::Riconosci_Stringa("sin(x)", 2, 15));
    EXPECT_FALSE(open(24));
    EXPECT_FALSE(Scelta::Riconosci_Stringa("sin(", 2, 15));
    EXPECT_TRUE(open(24));
    EXPECT_FALSE(plot.Errore.empty());
    EXPECT_EQ(plot.N_Finestra_d_att, 2);
    EXPECT_EQ(plot.N_Lettore_d_att, 15);
}

TEST_F(SmallWindows, AcknowledgingGivesTheFocusBackToTheField)
{
    GraphWin::WinA(11);
    GraphWin::Modifica_Lettore(11, 5, "sin(");
    ASSERT_FALSE(Scelta::Riconosci_Stringa("sin(", 11, 5));
    // The re-activated field is edited: the user completes the text and presses Return.
    type_while_editing("x)");
    // Earlier commands are dropped, so that the last one recorded comes from the corrected field.
    program.commands.clear();
    // The edit of the field takes place inside this call, so its result can be checked right
    // after.
    Scelta::Bingo_Bongo_Generale("ok", 24);
    EXPECT_FALSE(open(24));
    EXPECT_TRUE(plot.Errore.empty());
    // The typed keys were added to the text already there: "sin(" and "x)".
    EXPECT_EQ(GraphWin::Cerca_Lettore(11, 5)->Stringa, "sin(x)");
    EXPECT_EQ(plot.Funz_para[1].F, "sin(x)");
    ASSERT_FALSE(program.commands.empty());
    EXPECT_EQ(program.commands.back(), (std::pair<std::string, uint16_t>{"11001", 11}));
}

TEST_F(SmallWindows, ASecondRejectedTextKeepsItsMessage)
{
    GraphWin::WinA(11);
    GraphWin::Modifica_Lettore(11, 5, "sin(");
    ASSERT_FALSE(Scelta::Riconosci_Stringa("sin(", 11, 5));
    // The correction is rejected too: its own message must survive the first acknowledgement.
    type_while_editing("*");
    // The correction is rejected during this call and opens window 24 once more. Clearing the
    // message after the edit, and not before it, would wipe out the new one.
    Scelta::Bingo_Bongo_Generale("ok", 24);
    EXPECT_TRUE(open(24));
    EXPECT_EQ(plot.Errore, Parse::validation_message("sin(*"));
    EXPECT_FALSE(plot.Errore.empty());
    EXPECT_EQ(plot.N_Finestra_d_att, 11);
    EXPECT_EQ(plot.N_Lettore_d_att, 5);
}

TEST_F(SmallWindows, AcknowledgingWithoutAFieldActivatesNothing)
{
    Scelta::Segnala_Errore("Cannot exit while background printing is active");
    ASSERT_TRUE(open(24));
    // A waiting key as a probe: a field that became active would take it.
    type("x");
    Scelta::Bingo_Bongo_Generale("ok", 24);
    EXPECT_FALSE(open(24));
    EXPECT_TRUE(plot.Errore.empty());
    EXPECT_TRUE(keyboard::key_pressed()) << "no field took the waiting key";
}

TEST_F(SmallWindows, TheErrorWindowWritesItsMessageWordWrapped)
{
    Scelta::Segnala_Errore("Cannot shell to Dos while background printing is active");
    int16_t x = 0, y = 0, x1 = 0, y1 = 0;
    GraphWin::Get_Win_Coord(x, y, x1, y1, 24);
    // 240 pixels hold 30 characters of 8: two lines, the second one 12 pixels lower.
    auto ink = [](int left, int top, int right, int bottom) {
        // Counts the pixels of colour 0 in a rectangle, both edges included.
        int n = 0;
        for (int py = top; py <= bottom; ++py)
            for (int px = left; px <= right; ++px) n += bgi::GetPixel(px, py) == 0;
        return n;
    };
    // "Cannot shell to Dos while" has 25 characters and the next word would make 36, so the line
    // breaks there; the remaining 29 fit on the second line.
    EXPECT_GT(ink(x + 60, y + 40, x1 - 1, y + 47), 0);
    EXPECT_GT(ink(x + 60, y + 52, x1 - 1, y + 59), 0);
    // Where a third line would stand there must be nothing.
    EXPECT_EQ(ink(x + 60, y + 64, x1 - 1, y + 71), 0);
}

TEST_F(SmallWindows, XFunctionEditorStoresAcceptedTextsAndUnpairsThem)
{
    // Both members start with recognisable values, so a text stored without being unpaired, or the
    // reverse, shows up.
    for (int n = 1; n <= 6; ++n) plot.Funz_para[n] = {"old", int16_t(n)};
    struct Case {
        int n;
        const char* text;
        bool stored;
    };
    // The rejected text comes last because the checks after the loop read the window and field it
    // leaves: function 4 has field 8.
    for (auto [n, text, stored] :
         {Case{1, "cos(x)", true}, {3, "", false}, {6, "x*2", true}, {4, "sin(", false}}) {
        GraphWin::gw.Stringa_Letta = text;
        Scelta::Bingo_Bongo_Generale("1100" + std::to_string(n), 11);
        EXPECT_EQ(plot.Funz_para[n].F, stored ? text : "old") << "X function " << n;
        EXPECT_EQ(plot.Funz_para[n].Associata, stored ? 0 : n) << "X function " << n;
    }
    // The rejected text names its field: n + 4.
    EXPECT_EQ(plot.N_Finestra_d_att, 11);
    EXPECT_EQ(plot.N_Lettore_d_att, 8);
    // Window 3's commands from window 11 are not the X editor's.
    GraphWin::gw.Stringa_Letta = "x";
    Scelta::Bingo_Bongo_Generale("3001", 11);
    EXPECT_EQ(plot.Funz_para[1].F, "cos(x)");
}

TEST_F(SmallWindows, ConfirmationAnswersByClick)
{
    int16_t x = 0, y = 0, x1 = 0, y1 = 0;
    // Read before the window opens, as the clicks must be queued before the question starts to
    // wait.
    GraphWin::Get_Win_Coord(x, y, x1, y1, 32);
    // "_No" spans X1-120..X1-60 and "_Yes" X+60..X+120, both Y1-45..Y1-25.
    struct Case {
        int px, py;
        int16_t want;
    };
    // Both points are the middle of their button: 90 lies between 60 and 120, and 35 between 25
    // and 45.
    for (auto [px, py, want] : {Case{x1 - 90, y1 - 35, 0}, {x + 90, y1 - 35, 1}}) {
        static int periodic_calls = 0;
        periodic_calls = 0;
        GraphWin::AddWinFunction([](std::string_view) { ++periodic_calls; }, "count");
        host.actions.push_back([] {});  // the question stands a moment first
        click(px, py);
        keyboard::host_key('k');
        EXPECT_EQ(Scelta::Chiedi_Conferma("Print a test page?"), want) << px;
        EXPECT_FALSE(open(32));
        EXPECT_EQ(sc.Domanda, "Print a test page?");
        EXPECT_GE(periodic_calls, 2) << "the periodic functions ran while waiting";
        EXPECT_TRUE(keyboard::key_pressed()) << "a key typed meanwhile stays waiting";
        keyboard::flush();
        // Removes the counting function, so that the next case does not run it twice per pass.
        GraphWin::gw.RadiceWin.clear();
    }
}

TEST_F(SmallWindows, AQuestionFromAPeriodicFunctionIsNotAskedAgainWhileItWaits)
{
    int16_t x = 0, y = 0, x1 = 0, y1 = 0;
    GraphWin::Get_Win_Coord(x, y, x1, y1, 32);
    static int asked = 0;
    static std::vector<int16_t> answers;
    asked = 0;
    answers.clear();
    // As the background printing's refresh asks its retry question.
    GraphWin::AddWinFunction(
        [](std::string_view) {
            if (++asked > 3) return;  // a bound for the test: unheld, this nests without end
            // The function asks from inside a pass, and waiting for the answer runs further
            // passes; it has to be held back during that time, or it would ask again.
            answers.push_back(Scelta::Chiedi_Conferma("Error using peripheral. Retry?"));
        },
        "update");
    host.actions.push_back([] {});
    click(x + 90, y1 - 35);        // Yes
    // One pass is enough: it returns after the queued click has answered the question.
    GraphWin::CallWinFunctions();  // the main loop's pass
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(answers, std::vector<int16_t>{1});
    EXPECT_FALSE(open(32));
}

TEST_F(SmallWindows, AQuestionAskedWhileAnotherWaitsIsAnsweredFirst)
{
    int16_t x = 0, y = 0, x1 = 0, y1 = 0;
    GraphWin::Get_Win_Coord(x, y, x1, y1, 32);
    static int asked = 0;
    static int16_t inner = -1;
    static bool still_open = false;
    static std::string shown;
    static std::pair<std::string, uint16_t> drawn;
    asked = 0, inner = -1, still_open = false, shown.clear(), drawn = {};
    GraphWin::AddWinFunction(
        [](std::string_view) {
            // Asks on the first pass only, the one made while the outer question is waiting.
            if (asked++ == 0) inner = Scelta::Chiedi_Conferma("Error using peripheral. Retry?");
        },
        "update");
    host.actions.push_back([] {});
    click(x + 90, y1 - 35);  // Yes: the retry question, asked meanwhile
    // Runs between the two answers, when the inner question is closed and the outer one waits
    // again.
    host.actions.push_back([] {
        still_open = open(32);
        // Both questions use the same sc.Domanda, so the outer text has to be put back after the
        // inner answer.
        shown = sc.Domanda;
        if (!program.commands.empty()) drawn = program.commands.back();
    });
    click(x1 - 90, y1 - 35);  // No: the question that was waiting
    // The outer call gets its own No, while the Yes clicked first went to the inner question.
    EXPECT_EQ(Scelta::Chiedi_Conferma("Stop background printing?"), 0);
    EXPECT_EQ(inner, 1);
    EXPECT_TRUE(still_open) << "the waiting question came back";
    EXPECT_EQ(shown, "Stop background printing?");
    EXPECT_EQ(drawn, (std::pair<std::string, uint16_t>{"conferma", 32})) << "and was drawn again";
    EXPECT_FALSE(open(32));
}

TEST_F(SmallWindows, OpeningTheConfirmationWindowGoesThroughTheQuestion)
{
    int16_t x = 0, y = 0, x1 = 0, y1 = 0;
    GraphWin::Get_Win_Coord(x, y, x1, y1, 32);
    // Leaves a periodic function behind instead of opening the window, so the call returns at once
    // without an answer.
    Scelta::Apri_Finestra(32);
    EXPECT_FALSE(open(32)) << "asked from the next pass of the periodic functions";
    click(x + 90, y1 - 35);
    GraphWin::CallWinFunctions();
    EXPECT_FALSE(open(32));
    // The function has removed itself; left in the list, it would ask again at the next pass.
    EXPECT_TRUE(GraphWin::gw.RadiceWin.empty());
    EXPECT_EQ(sc.Risposta, 1);
    // Other windows still open directly, within the call.
    Scelta::Apri_Finestra(3);
    EXPECT_TRUE(open(3));
}

}  // namespace
