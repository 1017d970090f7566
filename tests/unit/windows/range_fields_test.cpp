// The fields of the polar range window (6) and the parametric range window (9).
#include "cartesian_fixture.h"

namespace {

using Math::plot;
using Math::Real;

using Intervalli = Cartesiani;

// Sends a row's command and text to window 6 or 9, then checks the stored value, the message and
// the window and field it names. A distance, increment or scale that is refused leaves the default
// in place, while a start or end bound on the wrong side is stored and reported as well.
TEST_F(Intervalli, TheFieldsStoreTheirValuesAndRefuseWhatCannotBeDrawn)
{
    struct Case {
        uint16_t window;
        const char* command;
        const char* text;
        // A pointer to member lets one loop reset, write and compare whichever field of the state
        // the row is about.
        Real Math::State::*value;
        Real want;
        const char* message;  // nullptr: none
        uint16_t field;
    };
    using S = Math::State;
    const Math::State inizio;
    // A negative increment is kept as its magnitude, -0.25 becoming 0.25, and a text that is no
    // number, "abc", ends as a zero increment.
    for (auto [window, command, text, value, want, message, field] :
         {Case{6, "6004", "5", &S::Visuale, 5, nullptr, 0},
          {6, "6004", "0", &S::Visuale, 3, "Value too low", 5},
          {6, "6004", "-1", &S::Visuale, 3, "Value too low", 5},
          {6, "6005", "1", &S::Teta0, 1, nullptr, 0},
          {6, "6005", "7", &S::Teta0, 7, "Value too high", 6},  // stored all the same
          {6, "6006", "-1", &S::Teta1, -1, "Value too low", 7},
          {6, "6006", "3", &S::Teta1, 3, nullptr, 0},
          {6, "6007", "0.5", &S::Incr, 0.5, nullptr, 0},
          {6, "6007", "-0.25", &S::Incr, 0.25, nullptr, 0},
          {6, "6007", "0", &S::Incr, 0.02, "Increment cannot be zero", 8},
          {6, "6008", "2", &S::Scala, 2, nullptr, 0},
          {6, "6008", "0", &S::Scala, 1, "Scale cannot be <=0", 9},
          {6, "6008", "-3", &S::Scala, 1, "Scale cannot be <=0", 9},
          {9, "9004", "30", &S::Visuale_p, 30, nullptr, 0},
          {9, "9004", "0", &S::Visuale_p, 60, "Value too low", 5},
          {9, "9004", "-5", &S::Visuale_p, 60, "Value too low", 5},
          {9, "9005", "1", &S::T0, 1, nullptr, 0},
          {9, "9005", "50", &S::T0, 50, "Value too high", 6},
          {9, "9006", "-1", &S::T1, -1, "Value too low", 7},
          {9, "9007", "0.5", &S::Incr_p, 0.5, nullptr, 0},
          {9, "9007", "-0.25", &S::Incr_p, 0.25, nullptr, 0},
          {9, "9007", "abc", &S::Incr_p, 0.02, "Increment cannot be zero", 8},
          {9, "9008", "5", &S::Scala_p, 5, nullptr, 0},
          {9, "9008", "0", &S::Scala_p, 20, "Scale cannot be <=0", 9},
          {9, "9008", "-1", &S::Scala_p, 20, "Scale cannot be <=0", 9}}) {
        // Back to the default first, so that a refused text can be told from one that was stored.
        plot.*value = inizio.*value;
        // The bounds go back together: the 7 stored in Teta0 must not be there when a later row
        // stores 3 in Teta1 and expects no message.
        plot.Teta0 = inizio.Teta0, plot.Teta1 = inizio.Teta1, plot.T0 = inizio.T0,
        plot.T1 = inizio.T1;
        plot.Errore.clear();
        plot.N_Finestra_d_att = plot.N_Lettore_d_att = 0;
        // The message of the row before may still be open and would count for this one.
        GraphWin::Close_Win(24);
        comando(command, window, text);
        EXPECT_EQ(plot.*value, want) << command << " " << text;
        EXPECT_EQ(open(24), message != nullptr) << command << " " << text;
        // A row without a message has no window or field to compare.
        if (!message) continue;
        EXPECT_EQ(plot.Errore, message) << command << " " << text;
        EXPECT_EQ(plot.N_Finestra_d_att, window) << command << " " << text;
        EXPECT_EQ(plot.N_Lettore_d_att, field) << command << " " << text;
    }
}

}  // namespace
