/*
 * Tests the typed range fields of window 4 and the units per pixel worked out for the window it
 * serves. A command stores its value in plot.Per_Generale, which is then copied to
 * plot.Per_Grafico; bounds are stored even with an error, steps only when positive.
 * plot.Finestra_Chiamante names the served window, and with it the area that widening a step
 * relies on. The last test draws the zeros graph and its marks. The tests share the global plot,
 * so table rows put back the state they depend on.
 */
#include <cmath>
#include <optional>

#include "cartesian_fixture.h"
#include "plot/range.h"
#include "windows/graph_range.h"

namespace {

using Math::plot;
using Math::Real;

// Makes window 2 the served one and starts the working range from the initial values, which the
// commands of window 4 need before they can store or widen anything.
class Intervallo : public Cartesiani {
protected:
    void SetUp() override
    {
        Cartesiani::SetUp();
        plot.Finestra_Chiamante = 2;
        plot.Per_Generale = Math::Per_Iniziale;
    }
};

TEST_F(Intervallo, ATypedBoundStaysStoredEvenWhenItPassesTheOther)
{
    struct Case {
        const char* command;
        const char* text;
        // A pointer to member lets each row name the bound it changes, so one loop checks all
        // four.
        Real Math::Dati_per_Grafico::*bound;
        Real want;
        const char* message;  // nullptr: none
        uint16_t field;
    };
    using D = Math::Dati_per_Grafico;
    for (auto [command, text, bound, want, message, field] :
         {Case{"4004", "5", &D::EstremoInfX, 5, "Value too high", 5},
          {"4005", "-5", &D::EstremoSupX, -5, "Value too low", 6},
          {"4006", "4.5", &D::EstremoInfY, 4.5, "Value too high", 7},
          {"4007", "-4.5", &D::EstremoSupY, -4.5, "Value too low", 8},
          {"4004", "4", &D::EstremoInfX, 4, nullptr, 0},  // equal bounds pass
          {"4005", "abc", &D::EstremoSupX, 0, nullptr, 0},
          {"4007", "1e3", &D::EstremoSupY, 1000, nullptr, 0}}) {
        // The row before may have left its error open, and the check on window 24 below would then
        // see that one.
        GraphWin::Close_Win(24);
        plot.Per_Generale = plot.Per_Grafico = Math::Per_Iniziale;
        plot.Errore.clear();
        comando(command, 4, text);
        EXPECT_EQ(plot.Per_Generale.*bound, want) << command << " " << text;
        // The copy has to follow even when the bound has passed the other and a message is shown.
        EXPECT_EQ(plot.Per_Grafico, plot.Per_Generale) << command << " " << text;
        EXPECT_EQ(open(24), message != nullptr) << command << " " << text;
        if (!message) continue;
        EXPECT_EQ(plot.Errore, message);
        EXPECT_EQ(plot.N_Finestra_d_att, 4);
        EXPECT_EQ(plot.N_Lettore_d_att, field);
    }
}

TEST_F(Intervallo, AStepMustBePositive)
{
    // The first row fixes the tuple's type, from which the braces of the others are converted.
    for (auto [command, text, field] :
         {std::tuple{"4008", "0", 9}, {"4009", "-1", 10}, {"4008", "x", 9}}) {
        GraphWin::Close_Win(24);
        // Emptied on purpose: only a copy back from Per_Generale can make it equal to the initial
        // range again.
        plot.Per_Grafico = {};
        comando(command, 4, text);
        EXPECT_EQ(plot.Errore, "Scale cannot be <=0");
        EXPECT_EQ(plot.N_Lettore_d_att, field);
        EXPECT_EQ(plot.Per_Generale, Math::Per_Iniziale) << command << " " << text;
        EXPECT_EQ(plot.Per_Grafico, Math::Per_Iniziale) << "copied back in every case";
    }
}

TEST_F(Intervallo, AStepIsWidenedWithTheServedWindowsUnitsAndShownThere)
{
    // At 8 / 391 units a pixel 0.01 is half a pixel. The two checks below accept 15.5 to 17.05
    // pixels, a step of about 0.317 to 0.349.
    comando("4008", 4, "0.01");
    // Window 2's area is 391 pixels wide: the step grows until its lines are 16 apart.
    EXPECT_DOUBLE_EQ(plot.UmisX, 8.0 / 391);
    const Real scala = plot.Per_Generale.ScalaX;
    EXPECT_GE(std::round(scala / plot.UmisX), 16);
    EXPECT_LT(std::round(scala / 1.1 / plot.UmisX), 16);
    EXPECT_EQ(plot.Per_Grafico.ScalaX, scala);
    EXPECT_EQ(campo(4, 9), Math::RealtoString(scala, 4));
    EXPECT_EQ(campo(2, 16), Math::RealtoString(scala, 4));
    EXPECT_FALSE(open(24));

    // The step in force: nothing recomputed.
    plot.UmisX = 123;
    // The initial step is already 1. The impossible 123 in UmisX would be overwritten by any
    // recomputation.
    comando("4009", 4, "1");
    EXPECT_EQ(plot.UmisX, 123);
}

TEST_F(Intervallo, UnitsAreRecomputedForTheAreaOfTheServedWindow)
{
    // Spans of 10 and 20 make the expected units easy to read: for window 2 they are 10 / 391 and
    // 20 / 212.
    plot.Per_Generale = {1, 1, 0, 10, 0, 20};
    struct Case {
        int16_t finestra;
        std::optional<Math::Rettangolo> area;
    };
    for (const auto& [finestra, area] : {Case{2, Math::Rettangolo{105, 130, 496, 342}},
                                         {19, Math::Rettangolo{105, 120, 496, 394}},
                                         {16, Math::Rettangolo{105, 145, 550, 337}},
                                         {216, Math::Rettangolo{308, 145, 495, 337}},
                                         {22, Math::Rettangolo{105, 130, 495, 362}},
                                         {-2, std::nullopt},
                                         {5, std::nullopt}}) {
        plot.Finestra_Chiamante = finestra;
        // Units are never negative, so a -1 that survives shows that a window without an area left
        // them alone.
        plot.UmisX = plot.UmisY = -1;
        EXPECT_EQ(Scelta::Area_Servita(finestra), area) << "window " << finestra;
        Scelta::Ricalcola_Unita();
        EXPECT_DOUBLE_EQ(plot.UmisX, area ? 10.0 / (area->X1 - area->X) : -1) << finestra;
        EXPECT_DOUBLE_EQ(plot.UmisY, area ? 20.0 / (area->Y1 - area->Y) : -1) << finestra;
    }
}

TEST_F(Intervallo, TheZerosGraphDrawsItsFunctionAndTheMarksOfItsMethod)
{
    funzione(2, "x*x-1", false);
    // A leftover list, with slot 0 unused, and a flag on function 4: choosing function 2 must
    // clear both.
    plot.Gli_Zeri = {0, 5};
    plot.N_Z = 1;
    plot.Funzione[4].Zeri = true;
    Math::Costruisci_Grafico_zer(2);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(plot.Funzione[n].Zeri, n == 2);
    EXPECT_TRUE(plot.Gli_Zeri.empty());
    EXPECT_EQ(plot.N_Z, 0);
    EXPECT_EQ((Math::Rettangolo{plot.CX, plot.CY, plot.CX1, plot.CY1}),
              (Math::Rettangolo{105, 120, 496, 394}));
    // The middle row of 120 .. 394. With 274 pixels for 8 units, -1 lies 34 rows lower, at 291.
    EXPECT_EQ(plot.Yo, 257);
    EXPECT_TRUE(tocca(plot.Andamento[2], 301, 291));  // -1 at x = 0

    // All zeros found: x = -1 and x = 1, in the next function's colour.
    plot.Gli_Zeri = {0, -1, 1};
    plot.N_Z = 2;
    *plot.Sc_Esc_Per_zeri = 3;
    // Method 3 marks each zero in the list.
    Math::Cambia_per_Zeri();
    // One unit is 391 / 8 = 48.9 pixels, hence 49 columns from the y axis. Row 256 is just above
    // the x axis, whose own colour would otherwise decide the pixel.
    EXPECT_EQ(bgi::GetPixel(301 - 49, 256), plot.Andamento[3]);
    EXPECT_EQ(bgi::GetPixel(301 + 49, 256), plot.Andamento[3]);
    EXPECT_EQ(campo(4, 5), "-4");
    EXPECT_EQ(campo(4, 6), "4");
}

}  // namespace
