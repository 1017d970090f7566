// A function typed into an analysis window's function field: stored in the first empty place,
// taken by the window (its flag set) and shown by the Y function editor (window 3); an empty
// text stores nothing, a wrong one gives the focus back to the window's own field.
#include "cartesian_fixture.h"

namespace {

using Math::plot;

class Digitata : public Cartesiani {};

TEST_F(Digitata, EachWindowTakesItsTypedFunction)
{
    struct Case {
        uint16_t finestra;
        const char* comando;
        uint16_t lettore;
        bool Math::Stringa_Funzione::*bandiera;
    };
    for (const auto& [finestra, command, lettore, bandiera] :
         {Case{7, "7013", 16, &Math::Stringa_Funzione::Integra},
          {16, "160015", 14, &Math::Stringa_Funzione::Deriva},
          {17, "17014", 15, &Math::Stringa_Funzione::Tangente},
          {18, "18014", 15, &Math::Stringa_Funzione::Secante},
          {22, "220015", 15, &Math::Stringa_Funzione::Estremi}}) {
        TearDown();
        SetUp();
        GraphWin::WinA(finestra);
        comando(command, finestra, "x");
        EXPECT_EQ(plot.Funzione[1].F, "x") << finestra;
        EXPECT_TRUE(plot.Funzione[1].*bandiera) << finestra;
        EXPECT_EQ(campo(3, 5), "x") << finestra;
        comando(command, finestra, "");
        EXPECT_TRUE(plot.Funzione[2].F.empty()) << finestra << ": an empty field stores nothing";
        comando(command, finestra, "x^");
        EXPECT_TRUE(plot.Funzione[2].F.empty()) << finestra << ": a syntax error stores nothing";
        EXPECT_TRUE(open(24)) << finestra;
        EXPECT_EQ(plot.N_Finestra_d_att, finestra);
        EXPECT_EQ(plot.N_Lettore_d_att, lettore) << finestra;
    }
}

}  // namespace
