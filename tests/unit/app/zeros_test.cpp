// The zeros window (19) and its list (33) through the program's command routine, on the whole
// catalogue. Window 19 at 100, 90 .. 550, 420 draws its graph in 105, 120 .. 496, 394, whose
// inside 106, 121 .. 495, 393 puts x = 0 at column 301 and y = 0 at row 257 for -4..4.
#include "app/zeros.h"

#include <cmath>

#include "../ends_in_good_time.h"
#include "../windows/fixture.h"
#include "app/kalvera.h"
#include "plot/cartesian.h"
#include "program_route.h"

namespace {

using Math::plot;
using Math::Real;
using Parse::BigValue;

class Zeri : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        GraphWin::gw.Procedura_richiamata = deliver_to_program;
        GraphWin::WinA(19);
    }

    static void comando(std::string_view command, std::string_view letta = "", uint16_t window = 19)
    {
        GraphWin::gw.Stringa_Letta = letta;
        Kalvera::Bingo_Bongo2(command, window);
    }
    // Function 1 typed into the window and shown there, over a range of its own.
    static void mostra(std::string_view testo, Real a = -4, Real b = 4)
    {
        plot.Per_Zeri.EstremoInfX = a;
        plot.Per_Zeri.EstremoSupX = b;
        for (auto& f : plot.Funzione) f = {};
        comando("18014", testo);
        ASSERT_TRUE(plot.Funzione[1].Zeri) << testo;
    }
    static void metodo(uint8_t m)
    {
        GraphWin::Modifica_Scelta_Esclusiva(19, 1, m);
        *plot.Sc_Esc_Per_zeri = m;
        comando("metodi");
    }
    static std::string campo(uint16_t window, uint16_t field)
    {
        const std::string* s = GraphWin::Get_Stringa_Lettore(window, field);
        return s ? *s : "(no field)";
    }
    static int16_t voci_elenco() { return GraphWin::Cerca_Sbarra(33, 1)->Numero_Elementi; }
    // The error window is closed so that the next report opens it again (acknowledged, it
    // would start editing the field it names).
    static std::string errore()
    {
        const std::string e = open(24) ? plot.Errore : std::string("(none)");
        GraphWin::Close_Win(24);
        plot.Errore.clear();
        return e;
    }
    static std::vector<Real> zeri()
    {
        return {plot.Gli_Zeri.begin() + 1, plot.Gli_Zeri.begin() + 1 + plot.N_Z};
    }
    static int conta(int colour, int left, int top, int right, int bottom)
    {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) n += bgi::GetPixel(x, y) == colour;
        return n;
    }
};

TEST_F(Zeri, TheFullSearchFindsEachZeroWithinAHundredMillionthOfTheRange)
{
    mostra("x*x-1");
    comando("trova");
    ASSERT_EQ(plot.N_Z, 2);
    EXPECT_NEAR(plot.Gli_Zeri[1], -1, 8e-8);
    EXPECT_NEAR(plot.Gli_Zeri[2], 1, 8e-8);
    EXPECT_TRUE(open(33));
    EXPECT_EQ(voci_elenco(), 2);
    EXPECT_EQ(*plot.Pos_Elenco_zeri, 1);
    // The marks, discs of radius 2 in the next function's colour, at columns 301 -+ 48.6, drawn
    // again with the graph once the list no longer covers it.
    comando("fatto", "", 33);
    for (int c : {252, 350}) EXPECT_EQ(bgi::GetPixel(c, 257), plot.Andamento[2]) << c;
}

TEST_F(Zeri, WhatTheFullSearchDoesNotTakeForAZero)
{
    struct Case {
        const char* testo;
        Real a, b;
        int zeri;
    };
    for (auto [testo, a, b, want] : {
             Case{"x*x+1", -4, 4, 0},
             {"100*x", -4, 4, 0},   // the sign changes with a jump of 8 between samples
             {"tan(x)", -4, 4, 3},  // and so does tan(x) at its poles
             {"ln(x)", -4, 4, 1},   // undefined values give none
             {"sqrt(x)-1", -4, 4, 1},
             {"x-4", 0, 4, 0},  // zeros exactly at a bound
             {"4-x", 0, 4, 0},
             {"x*x-4", -2, 2, 0},
         }) {
        mostra(testo, a, b);
        comando("trova");
        EXPECT_EQ(plot.N_Z, want) << testo << " on " << a << ".." << b;
        EXPECT_EQ(plot.Gli_Zeri.empty(), want == 0) << testo;
        EXPECT_EQ(open(33), want != 0) << testo;
        GraphWin::Close_Win(33);
    }
}

TEST_F(Zeri, FindTwiceListsTheSameZerosWithoutSearchingAgain)
{
    mostra("x*x-1");
    comando("trova");
    const std::vector<Real> prima = zeri();
    comando("fatto", "", 33);
    EXPECT_FALSE(open(33));
    std::string messaggio;
    plot.Fun[1] = Parse::ParseExpr("x", messaggio);  // a search now would find one zero
    comando("trova");
    EXPECT_EQ(zeri(), prima);
    EXPECT_TRUE(open(33));
    comando("f1_z");  // choosing the function again drops them
    EXPECT_EQ(plot.N_Z, 0);
    comando("trova");
    EXPECT_EQ(plot.N_Z, 2);
}

TEST_F(Zeri, ScansEndWhereTheStepNoLongerMovesXAndTheTableStopsAt500)
{
    for (auto [a, b] : {std::pair<Real, Real>{2, 2}, {1e10, 1e10 + 8}, {-1e30, 1e30}}) {
        mostra("sin(x)", a, b);
        EXPECT_TRUE(finisce_subito([] { comando("trova"); })) << a << ".." << b;
        GraphWin::Close_Win(33);
    }
    // Its samples jump by more than 1 at every level above the sixth: no zero is taken.
    mostra("sin(1000*x)");
    comando("trova");
    EXPECT_LE(plot.N_Z, Kalvera::kMassimoZeri);
    // Small enough never to jump, it has 2546 zeros; the search stops at the 500th.
    mostra("sin(1000*x)/1000");
    comando("trova");
    EXPECT_EQ(plot.N_Z, Kalvera::kMassimoZeri);
    EXPECT_EQ(voci_elenco(), Kalvera::kMassimoZeri);
    const std::vector<Real> z = zeri();
    EXPECT_TRUE(std::is_sorted(z.begin(), z.end()));
}

TEST_F(Zeri, TheTangentMethodConvergesAndListsItsApproximations)
{
    mostra("x*x-2", 0, 4);
    metodo(1);
    EXPECT_EQ(campo(19, 18), "20");
    comando("trova");
    ASSERT_EQ(plot.Gli_Zeri_Tan.size(), 21u);
    EXPECT_NEAR(plot.Gli_Zeri_Tan[20], std::sqrt(2.0), 1e-8);
    EXPECT_TRUE(open(33));
    EXPECT_EQ(voci_elenco(), 20);
    // The result's disc, radius 3, where the list does not cover it: over 1..40 at column
    // 106 + 0.414 / UmisX.
    mostra("x*x-2", 1, 40);
    comando("trova");
    EXPECT_NEAR(plot.Gli_Zeri_Tan[20], std::sqrt(2.0), 1e-8);
    const int c = 106 + int(std::lround((std::sqrt(2.0) - 1) / plot.UmisX));
    EXPECT_EQ(bgi::GetPixel(c + 3, 257), plot.Andamento[2]) << c;
    EXPECT_EQ(bgi::GetPixel(c, 254), plot.Andamento[2]) << c;
}

TEST_F(Zeri, TheSecantMethodConverges)
{
    mostra("x*x-2", 0, 4);
    metodo(2);
    comando("trova");
    ASSERT_EQ(plot.Gli_Zeri_Sec.size(), 21u);
    EXPECT_NEAR(plot.Gli_Zeri_Sec[20], std::sqrt(2.0), 2e-6);  // one end stays at 4
    EXPECT_EQ(voci_elenco(), 20);
}

TEST_F(Zeri, TheIterativeMethodsReportWhyTheyCannotRun)
{
    struct Case {
        uint8_t metodo;
        const char* testo;
        Real a, b;
        const char* messaggio;
    };
    for (auto [m, testo, a, b, messaggio] : {
             Case{1, "x*x+1", -4, 4, "No solution or too much solutions"},
             {2, "x*x+1", -4, 4, "There is a minimum or a maximum in the range"},
             {1, "ln(x)", 0, 4, "There are points out of domain in the range"},
             {2, "sqrt(x-1)", 0, 4, "There are points out of domain in the range"},
             {1, "cos(x)", -2, 0, "There is a minimum or a maximum in the range"},
             {2, "abs(x)-1", -1, 1, "Invalid range"},
         }) {
        mostra(testo, a, b);
        metodo(m);
        comando("trova");
        EXPECT_EQ(errore(), messaggio) << testo;
        EXPECT_EQ(plot.N_Finestra_d_att, 0) << testo;
        EXPECT_TRUE(plot.Gli_Zeri_Tan.empty() && plot.Gli_Zeri_Sec.empty()) << testo;
        EXPECT_FALSE(open(33)) << testo;
    }
}

TEST_F(Zeri, ApproximationsFarAwayStayWithinBigValue)
{
    // The two end values are so small that their difference divides 4 into infinity.
    std::string testo = "(x-1)*10^(-11)";
    for (int i = 0; i < 10; ++i) testo += "*10^(-30)";
    mostra(testo, 0, 4);
    metodo(2);
    comando("trova");
    errore();
    for (Real v : plot.Gli_Zeri_Sec) EXPECT_LE(std::fabs(v), BigValue);
}

TEST_F(Zeri, TheNumberOfApproximationsIsCutTruncatedAndAtLeastOne)
{
    mostra("x*x-2", 0, 4);
    metodo(2);
    struct Case {
        const char* letta;
        int16_t want;
        const char* campo;
        const char* messaggio;
    };
    for (auto [letta, want, mostrato, messaggio] : {
             Case{"2.7", 2, "2", "(none)"},
             {"5000", 1000, "1000", "(none)"},
             {"7", 7, "7", "(none)"},
             {"0.5", 7, "0.5", "Approximation number cannot be <=0"},
             {"0", 7, "0", "Approximation number cannot be <=0"},
             {"-3", 7, "-3", "Approximation number cannot be <=0"},
             {"abc", 7, "abc", "Approximation number cannot be <=0"},
         }) {
        GraphWin::Modifica_Lettore(19, 18, letta);
        comando("19018", letta);
        EXPECT_EQ(plot.N_App_Sec, want) << letta;
        EXPECT_EQ(campo(19, 18), mostrato) << letta;
        const bool rifiutato = std::string(messaggio) != "(none)";
        EXPECT_EQ(errore(), messaggio) << letta;
        if (rifiutato) {
            EXPECT_EQ(plot.N_Lettore_d_att, 18) << letta;
        }
    }
    comando("trova");
    EXPECT_EQ(plot.Gli_Zeri_Sec.size(), 8u);
    comando("19018", "9");  // a new number drops the table and closes the list
    EXPECT_TRUE(plot.Gli_Zeri_Sec.empty());
    EXPECT_FALSE(open(33));
    EXPECT_EQ(plot.N_App_Sec, 9);
    EXPECT_EQ(plot.N_App_Tan, 20);
}

TEST_F(Zeri, TheFullSearchTakesNoNumberOfApproximations)
{
    mostra("x*x-1");
    EXPECT_EQ(campo(19, 18), "----");
    comando("19018", "---");
    EXPECT_EQ(errore(), "(none)");
    comando("19018", "12");
    EXPECT_EQ(errore(), "This method doesn't uses approximation values");
    EXPECT_EQ(campo(19, 18), "-----");
    EXPECT_EQ(plot.N_App_Tan, 20);
}

TEST_F(Zeri, ChoosingFullWithATangentListOpenDrawsNoRowsItLacks)
{
    mostra("x*x-2", 0, 4);
    metodo(1);
    comando("trova");
    ASSERT_TRUE(open(33));
    metodo(3);
    EXPECT_TRUE(open(33));
    EXPECT_EQ(campo(19, 18), "----");
    GraphWin::WinA(33);  // drawn again: the full search has no table
    int16_t x = 0, y = 0, x1 = 0, y1 = 0;
    GraphWin::Get_Win_Coord(x, y, x1, y1, 33);
    const int CX = x + 10, CY = y + 36, CX1 = x1 - 40, CY1 = y1 - 32;
    EXPECT_EQ(conta(bgi::White, CX + 10, CY + 31, CX + 59, CY1 - 5), 50 * (CY1 - 5 - CY - 31 + 1));
    EXPECT_EQ(conta(bgi::White, CX + 61, CY + 31, CX1 - 10, CY1 - 5),
              (CX1 - 10 - CX - 61 + 1) * (CY1 - 5 - CY - 31 + 1));
    comando("Inc Elenco", "", 33);
    metodo(1);  // back to the tangent: its table is still there
    EXPECT_FALSE(open(33));
    comando("trova");
    EXPECT_TRUE(open(33));
    // Its rows are written: the first row's number and value.
    EXPECT_GT(conta(bgi::Black, CX + 20, CY + 35, CX + 40, CY + 43), 0);
    EXPECT_GT(conta(bgi::Black, CX + 75, CY + 35, CX + 150, CY + 43), 0);
}

TEST_F(Zeri, TheListOpenedAloneDrawsNoRows)
{
    GraphWin::WinA(33);
    EXPECT_TRUE(open(33));
    comando("Dec Elenco", "", 33);
    comando("fatto", "", 33);
    EXPECT_FALSE(open(33));
}

TEST_F(Zeri, ANewFunctionTakesTheFirstEmptyPlaceAndMovesTheOthersWhenFull)
{
    for (int n = 1; n <= 6; ++n) plot.Funzione[std::size_t(n)].F = std::to_string(n);
    plot.Funzione[4].Estremi = true;
    plot.N_E = 1;
    plot.Estre = {{}, {0, 4, false}};
    comando("18014", "x*x-1");
    EXPECT_EQ(plot.Funzione[6].F, "x*x-1");
    EXPECT_TRUE(plot.Funzione[6].Zeri);
    EXPECT_EQ(plot.Funzione[1].F, "2");
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(campo(3, uint16_t(n + 4)), plot.Funzione[std::size_t(n)].F) << n;
    EXPECT_EQ(plot.N_E, 0);  // the max & min window's text moved under its flag
    comando("18014", "sin(");
    EXPECT_EQ(errore(), ") required");
    EXPECT_EQ(plot.N_Lettore_d_att, 15);
}

TEST_F(Zeri, PanningKeepsTheZerosAndTheRangeWindowServesThisGraph)
{
    mostra("x*x-1");
    comando("trova");
    comando("des zer");
    EXPECT_EQ(plot.Per_Zeri.EstremoInfX, -3);
    EXPECT_EQ(plot.N_Z, 2);
    EXPECT_EQ(campo(4, 5), "-3");
    comando("su zer");
    EXPECT_EQ(plot.Per_Zeri.EstremoSupY, 5);
    comando("int");
    EXPECT_TRUE(open(4));
    EXPECT_EQ(GraphWin::Cerca_Finestra(4)->Nome_Finestra, "Zeroes range");
    EXPECT_EQ(plot.Finestra_Chiamante, 19);
    comando("191");
    EXPECT_FALSE(open(4) || open(33));
    EXPECT_EQ(plot.N_Z, 0);
    EXPECT_TRUE(plot.Gli_Zeri.empty());
}

}  // namespace
