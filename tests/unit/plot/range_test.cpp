/*
 * Checks how a range's grid step is widened until its lines stand far enough apart, how an edited
 * range goes back to the window it was opened from, and how x turns into the angle character in a
 * text. The range functions work through the shared plot state: a case resets it, sets the pixel
 * sizes or the edited copy with the calling window's number, makes the call and then looks at the
 * records. No fixture clears plot here, so the cases must do it themselves.
 */
#include "plot/range.h"

#include <cmath>
#include <limits>

#include "fixture.h"
#include "plot/variable_text.h"

namespace {

using Math::Dati_per_Grafico;
using Math::plot;
using Math::Real;

constexpr Real inf = std::numeric_limits<Real>::infinity();

TEST(Adegua_Scale, WidensCrowdedStepsByATenthUntilSixteenPixels)
{
    struct Case {
        Real scala, umis;
        Real want;  // the step afterwards
    };
    for (auto [scala, umis, want] : {Case{1, 0.1, 1.61051},  // 10, 11, 12.1, 13.3, 14.6, 16.1 px
                                     {1, 0.02, 1},           // 50 pixels already
                                     {1, 1 / 15.5, 1},       // 15.5 rounds to 16
                                     {2, 2 / 15.49, 2.2}}) {
        // The step is judged in whole pixels, after rounding: 2 / (2 / 15.49) is 15.49, which
        // counts as 15, so one widening follows and 2.2 gives 17.04.
        plot = {};
        Dati_per_Grafico r{scala, scala, -4, 4, -4, 4};
        plot.UmisX = plot.UmisY = umis;
        Math::Adegua_Scale(r, 0, 0, 0);
        EXPECT_NEAR(r.ScalaX, want, 1e-12) << scala << " at " << umis;
        EXPECT_EQ(r.ScalaY, r.ScalaX);
    }
}

// A step of 5e-324 times 1.1 rounds back to itself, and zero stays zero, so a loop that waited
// only for sixteen pixels would never end on them.
TEST(Adegua_Scale, EndsOnRangesAndStepsItCannotWiden)
{
    constexpr Real nan = std::numeric_limits<Real>::quiet_NaN();
    struct Case {
        Real scala, umis;
        bool unchanged;
    };
    for (auto [scala, umis, unchanged] : {
             Case{1, -0.02, true},  // an inverted range
             {1, 0, true},          // equal bounds
             {1, nan, true},
             {1, inf, true},
             {0, 0.1, true},
             {-1, 0.1, true},
             {5e-324, 0.1, true},    // a tenth of it is nothing
             {1e300, 1e-300, true},  // far more than 16 pixels, beyond any integer
             {1e-320, 0.1, false},   // widened from the smallest reals
             {1, 1e300, false},      // 0 to 10^30 and beyond
             {1, 1e308, false},      // the widening would overflow: it stops before
         }) {
        plot = {};
        Dati_per_Grafico r{scala, 1, -4, 4, -4, 4};
        // At 0.02 the y step of 1 already covers 50 pixels, so ScalaY must come out as 1 whatever
        // happens to the x step.
        plot.UmisX = umis, plot.UmisY = 0.02;
        EXPECT_TRUE(finisce_subito([&] { Math::Adegua_Scale(r, 0, 0, 0); }))
            << scala << " at " << umis;
        if (unchanged) {
            EXPECT_EQ(r.ScalaX, scala) << scala << " at " << umis;
        } else {
            EXPECT_TRUE(std::isfinite(r.ScalaX) && r.ScalaX > scala) << scala << " at " << umis;
        }
        // With umis at 1e308 sixteen pixels would need a step of 1.6e309, past the largest double,
        // so that case is held only to growing and staying finite.
        if (!unchanged && umis < 1e307) {
            EXPECT_GE(std::round(r.ScalaX / umis), 16) << scala;
        }
        EXPECT_EQ(r.ScalaY, 1);
    }
}

TEST(Modifica_Dati_Per_Grafico, CopiesIntoTheServedWindowsRecordOnly)
{
    struct Case {
        int16_t finestra;
        Dati_per_Grafico Math::State::*record;  // nullptr: nothing is copied
    };
    const Case cases[] = {
        {2, &Math::State::Per_Grafico},
        {7, &Math::State::Per_Integrale},
        {16, &Math::State::Per_Derivata},
        {17, &Math::State::Per_Tangente},
        {18, &Math::State::Per_Secante},
        {19, &Math::State::Per_Zeri},
        {22, &Math::State::Per_Estremi},
        {216, &Math::State::Per_Deri},
        {0, nullptr},
        {-2, nullptr},
        {4, nullptr},
        {5, nullptr},
        {215, nullptr},
    };
    const Dati_per_Grafico copia{2, 3, -1, 1, -2, 2};
    for (const auto& [finestra, record] : cases) {
        plot = {};
        plot.Per_Generale = copia;
        plot.Finestra_Chiamante = finestra;
        Math::Modifica_Dati_Per_Grafico();
        // All ten records are compared, so a copy that lands in the wrong window, or in two of
        // them, shows up.
        for (auto r :
             {&Math::State::Per_Grafico, &Math::State::Per_Integrale, &Math::State::Per_Derivata,
              &Math::State::Per_Tangente, &Math::State::Per_Secante, &Math::State::Per_Zeri,
              &Math::State::Per_Estremi, &Math::State::Per_Deri,
              &Math::State::Per_Integrale_Calcolato, &Math::State::Per_Parametriche})
            EXPECT_EQ(plot.*r, r == record ? copia : Math::Per_Iniziale) << "window " << finestra;
        EXPECT_EQ(Math::Per_Finestra(finestra), record ? &(plot.*record) : nullptr);
    }
}

// The table depends on the x bounds alone: a new y range or grid step, as in the first two cases,
// keeps it. The reset in each case puts the bounds back to -4 and 4 before the comparison.
TEST(Modifica_Dati_Per_Grafico, ANewXRangeOfTheDerivativeGraphDropsItsTable)
{
    struct Case {
        Dati_per_Grafico copia;
        bool kept;
    };
    for (auto [copia, kept] : {Case{{1, 1, -4, 4, -1, 1}, true},
                               {{2, 2, -4, 4, -4, 4}, true},
                               {{1, 1, -3, 4, -4, 4}, false},
                               {{1, 1, -4, 5, -4, 4}, false}}) {
        plot = {};
        plot.Deriva.assign(201, 1.0);
        plot.Per_Generale = copia;
        plot.Finestra_Chiamante = 216;
        Math::Modifica_Dati_Per_Grafico();
        EXPECT_EQ(plot.Deriva.empty(), !kept) << copia.EstremoInfX << ".." << copia.EstremoSupX;
        EXPECT_EQ(plot.Per_Deri, copia);
    }
    // Another window's copy leaves the table alone.
    plot.Deriva.assign(201, 1.0);
    plot.Finestra_Chiamante = 16;
    // The x range 0 to 1 also differs from the -4 to 5 left in Per_Deri, so it is the window
    // number that spares the table.
    plot.Per_Generale = {1, 1, 0, 1, 0, 1};
    Math::Modifica_Dati_Per_Grafico();
    EXPECT_FALSE(plot.Deriva.empty());
}

TEST(Trasforma_stringa_in_polare, EveryXBecomesTheAngle)
{
    // The replacement goes character by character and knows nothing of function names, hence the
    // changed letter inside exp. In these literals a hex escape swallows every hex digit after it,
    // so an angle followed by a letter from a to f would need a split string.
    struct Case {
        const char* text;
        const char* want;
    };
    for (auto [text, want] :
         {Case{"sin(x)*X", "sin(\xE9)*\xE9"}, {"exp(x)", "e\xE9p(\xE9)"}, {"y+2", "y+2"}, {"", ""}})
        EXPECT_EQ(Math::Trasforma_stringa_in_polare(text), want) << text;
}

}  // namespace
