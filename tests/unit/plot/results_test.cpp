/*
 * Checks which computed results are thrown away when a function's text is changed, added or pushed
 * along by a new one. The fixture fills the zeros, extremes and derivative data and ties each
 * group to a function through a flag in Funzione; a test then makes one change and reads back
 * which groups are left. The data must be filled again before each change, because a change may
 * have emptied it.
 */
#include "plot/results.h"

#include "fixture.h"

namespace {

using Math::plot;

class Results : public Plot {
protected:
    // Every window's result present, the zeros window on function 2, the max & min window on 3,
    // the derivative window on 5.
    static void risultati()
    {
        plot.Funzione[2].Zeri = plot.Funzione[3].Estremi = plot.Funzione[5].Deriva = true;
        // Entry 0 of these lists is a placeholder: results count from 1, so N_Z is 2 for three
        // entries and N_E is 1 for two.
        plot.Gli_Zeri = {0, 1, 2};
        plot.N_Z = 2;
        plot.Gli_Zeri_Tan = {0, 1};
        plot.Gli_Zeri_Sec = {0, 1};
        plot.Estre = {{}, {1, 2, true}};
        plot.N_E = 1;
        plot.Deriva.assign(201, 1.0);
        plot.Deri = {3, true};
    }
    struct Presenti {
        bool zeri, estremi, derivata;
        friend bool operator==(const Presenti&, const Presenti&) = default;
    };
    // One leftover field is enough to report a group as present, so a false means that its lists
    // and its count or flag were all cleared.
    static Presenti presenti()
    {
        const bool zeri = plot.N_Z != 0 || !plot.Gli_Zeri.empty() || !plot.Gli_Zeri_Tan.empty() ||
                          !plot.Gli_Zeri_Sec.empty();
        const bool estremi = plot.N_E != 0 || !plot.Estre.empty();
        const bool derivata = !plot.Deriva.empty() || plot.Deri.Ce;
        return {zeri, estremi, derivata};
    }
};

TEST_F(Results, AChangedTextDropsTheResultsOfTheWindowsShowingIt)
{
    struct Case {
        int n;
        Presenti want;
    };
    // Function 1 is shown by no result window, and 0 and 7 lie outside the places 1 to 6, so none
    // of these drops anything.
    for (auto [n, want] : {Case{1, {true, true, true}},
                           {2, {false, true, true}},
                           {3, {true, false, true}},
                           {5, {true, true, false}},
                           {0, {true, true, true}},
                           {7, {true, true, true}}}) {
        risultati();
        Math::Testo_Cambiato(n);
        EXPECT_EQ(presenti(), want) << "function " << n;
    }
    risultati();
    Math::Testi_Cambiati();
    EXPECT_EQ(presenti(), (Presenti{false, false, false}));
}

TEST_F(Results, ANewTextTakesTheFirstEmptyPlaceAndDropsOnlyItsResults)
{
    risultati();
    for (int n : {1, 2, 3, 4}) plot.Funzione[std::size_t(n)].F = "x";
    plot.Funzione[5].F = "";
    const Math::Posto_Nuovo posto = Math::Posto_Per_Nuova();
    EXPECT_EQ(posto.n, 5);
    EXPECT_FALSE(posto.spostate);
    // Place 5 is the one the derivative window shows, so only the derivative goes.
    EXPECT_EQ(presenti(), (Presenti{true, true, false}));
}

TEST_F(Results, ASeventhTextMovesTheOthersDownAndDropsEveryResult)
{
    risultati();
    for (int n = 1; n <= 6; ++n) funzione(n, std::to_string(n));
    // The tree's address is kept to show that the parsed tree itself moves from place 3 to 2 along
    // with its text, rather than being built anew.
    const Parse::TreeRec* albero_3 = plot.Fun[3].get();
    const Math::Posto_Nuovo posto = Math::Posto_Per_Nuova();
    EXPECT_EQ(posto.n, 6);
    EXPECT_TRUE(posto.spostate);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(plot.Funzione[std::size_t(n)].F, std::to_string(n + 1));
    EXPECT_EQ(plot.Fun[2].get(), albero_3);
    EXPECT_TRUE(plot.Funzione[6].F.empty());
    EXPECT_FALSE(plot.Fun[6]);
    // The flags stay with their places while the texts move, so each window now shows another
    // function and its old results no longer fit.
    EXPECT_TRUE(plot.Funzione[2].Zeri && plot.Funzione[3].Estremi && plot.Funzione[5].Deriva);
    EXPECT_EQ(presenti(), (Presenti{false, false, false}));
}

}  // namespace
