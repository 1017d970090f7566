// The printed pages of the graph windows through their print commands, into print files read
// back dot by dot, and the printed 3D surface.
#include "plot/pagine_stampate.h"

#include "../windows/fixture.h"
#include "pagina_support.h"
#include "plot/frame.h"
#include "plot/grafico3d.h"
#include "plot/stampa_3d.h"
#include "plot/stampa_grafici.h"

namespace {

using namespace pagina;
using Math::plot;
using printtest::decode_pcl;
using printtest::Decoded;
using printtest::hooks;
using printtest::read_file;
using printtest::TempDir;
using Stampa::st;

// A print job into a PCL file at 75 dots per inch on Letter: 600 x 787 dots.
class Pagine : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        printtest::install_hooks(dir.path().string() + "/");
        Scelta::Registra_Gestore(30, Stampa::Bingo_Bongo30);
        st.Config_Stampa.Modello = 4;
        st.Config_Stampa.Res = 1;
        st.Config_Stampa.Modalita = 3;
        st.Config_Stampa.File_Stampa = file;
    }

    Decoded printed() const
    {
        Decoded d = decode_pcl(read_file(file));
        EXPECT_EQ(d.error, "");
        return d;
    }

    TempDir dir;
    std::string file = dir / "page.pcl";
};

// Every dot of the caller's page (x, y) as the paper shows it.
bool on_paper(const Page& p, int x, int y, bool landscape, int width)
{
    return landscape ? p.at(y, width - 1 - x) : p.at(x, y);
}

TEST_F(Pagine, Window2PrintsItsFunctionsOverTheWholePageUpright)
{
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        st.Config_Stampa.Orient = landscape ? 2 : 1;
        plot.Funzione[1].Attiva = true;
        funzione(1, "2");
        GraphWin::WinA(2);
        const Math::Real screen_x = plot.UmisX, screen_y = plot.UmisY;
        deliver("25", 2);
        EXPECT_TRUE(hooks.errors.empty());
        EXPECT_FALSE(open(30));
        // The screen's mapping is back for the read-out.
        EXPECT_EQ(plot.UmisX, screen_x);
        EXPECT_EQ(plot.UmisY, screen_y);

        const Page paper = printed().page;
        const int w = landscape ? 787 : 600, h = landscape ? 600 : 787;
        ASSERT_EQ(paper.width, 600);
        const int top = plot.AltezzaTitolo;
        EXPECT_EQ(top, int(Math::Pixel(h * 0.0675)) + 2);
        const int xo = int(Math::Pixel(4 / (8.0 / (w - 1))));
        const int yo = top + int(Math::Pixel(4 / (8.0 / (h - 1 - top))));
        const int row = yo - int(Math::Pixel(2 / (8.0 / (h - 1 - top))));
        for (int y = top; y < h; y += 5) EXPECT_TRUE(on_paper(paper, xo, y, landscape, w)) << y;
        for (int x = 0; x < w; x += 5) {
            EXPECT_TRUE(on_paper(paper, x, yo, landscape, w)) << x;
            EXPECT_TRUE(on_paper(paper, x, row, landscape, w)) << x;
            EXPECT_TRUE(on_paper(paper, x, top, landscape, w)) << x;
            EXPECT_TRUE(on_paper(paper, x, h - 1, landscape, w)) << x;
        }
        GraphWin::Close_Win(2);
    }
}

TEST_F(Pagine, APrintDuringABackgroundJobDoesNothing)
{
    hooks.background_status = 0;
    GraphWin::WinA(2);
    deliver("25", 2);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(hooks.errors.empty());
}

// A surface of TotX x TotY grid points with values the test chooses.
void superficie(uint16_t tot_x, uint16_t tot_y, Math::Real y_di(int J, int I),
                Math::Real z_di(int J, int I))
{
    Math::Superficie_3d s{tot_x, tot_y, 1e4, 1e4, {}, {}};
    for (int J = 0; J < tot_x; ++J)
        for (int I = 0; I < tot_y; ++I) {
            s.ValoriY.push_back(y_di(J, I));
            s.ValoriZ.push_back(z_di(J, I));
        }
    plot.Superficie = std::move(s);
    plot.Yinf = -2, plot.Ysup = 2, plot.Zinf = -2, plot.Zsup = 2;
}

TEST_F(Pagine, TheSurfaceIsItsCellsBackToFrontThenTheFrame)
{
    // A 3 x 3 grid: y = J - 1 across, z = I - 1 up; the corner J = 2, I = 2 is undefined.
    superficie(
        3, 3, [](int J, int) { return Math::Real(J - 1); },
        [](int J, int I) { return J == 2 && I == 2 ? Math::Real(1e4) : Math::Real(I - 1); });
    Foglio f(500, 500);
    EXPECT_EQ(Math::Stampa_Superficie(100, 100, 500, 500, f.d), 3);
    const auto all = drawing(f.d.list());
    const auto cells = of_code(all, GPrint::kPolyOutlined);
    ASSERT_EQ(cells.size(), 3u);
    // 100 dots per unit from the centre (300, 300); corners (J, I), (J + 1, I), (J + 1, I + 1),
    // (J, I + 1), rows in the outer loop.
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(vertices(cells[0]), (V{{200, 400}, {300, 400}, {300, 300}, {200, 300}}));
    EXPECT_EQ(vertices(cells[1]), (V{{300, 400}, {400, 400}, {400, 300}, {300, 300}}));
    EXPECT_EQ(vertices(cells[2]), (V{{200, 300}, {300, 300}, {300, 200}, {200, 200}}));
    EXPECT_EQ(all.back().code, GPrint::kRect);
    EXPECT_EQ(all.back().v, (std::vector<int16_t>{100, 100, 500, 500}));
}

TEST_F(Pagine, ASurfaceCellPrintsWhenOneCornerIsOnThePage)
{
    struct Case {
        const char* what;
        Math::Real far_y, far_z;
        int cells;
    };
    // One cell; its corner J = 1, I = 1 moved.
    for (const auto& c :
         {Case{"inside", 1, 1, 1}, Case{"one corner far off", 50, 50, 1},
          Case{"beyond the validity limit across", 2e4, 1, 0}, Case{"beyond it down", 1, 2e4, 0}}) {
        SCOPED_TRACE(c.what);
        static Math::Real y, z;
        y = c.far_y, z = c.far_z;
        superficie(
            2, 2, [](int J, int I) { return J == 1 && I == 1 ? y : Math::Real(J); },
            [](int J, int I) { return J == 1 && I == 1 ? z : Math::Real(I); });
        Foglio f(500, 500);
        EXPECT_EQ(Math::Stampa_Superficie(100, 100, 500, 500, f.d), c.cells);
    }
    // Every corner off the page: nothing but the frame.
    superficie(
        2, 2, [](int J, int) { return Math::Real(50 + J); },
        [](int, int I) { return Math::Real(I); });
    Foglio f(500, 500);
    EXPECT_EQ(Math::Stampa_Superficie(100, 100, 500, 500, f.d), 0);
}

TEST_F(Pagine, EqualBoundsOfTheBoxPrintTheFrameOnly)
{
    for (const bool z_bounds : {true, false}) {
        superficie(
            3, 3, [](int J, int) { return Math::Real(J - 1); },
            [](int, int I) { return Math::Real(I - 1); });
        if (z_bounds)
            plot.Zinf = plot.Zsup = 1;
        else
            plot.Yinf = plot.Ysup = 0;
        Foglio f(500, 500);
        EXPECT_EQ(Math::Stampa_Superficie(100, 100, 500, 500, f.d), 0);
        const auto all = f.all();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1].code, GPrint::kRect);
    }
}

TEST_F(Pagine, Window13RefusesGridsOfMoreThan3000Points)
{
    // Letter as a custom size: its larger display list holds the cells of 3000 points.
    st.Config_Stampa.Dimensione = 7;
    st.Config_Stampa.Larghezza = 8;
    st.Config_Stampa.Altezza = 10.5;
    struct Case {
        uint16_t tot_x, tot_y;
        bool printed;
    };
    for (const auto& c : {Case{55, 55, false}, Case{50, 60, true}}) {
        SCOPED_TRACE(std::to_string(c.tot_x) + " x " + std::to_string(c.tot_y));
        std::filesystem::remove(file);
        hooks.errors.clear();
        superficie(
            c.tot_x, c.tot_y, [](int J, int) { return Math::Real(J) / 30 - 1; },
            [](int, int I) { return Math::Real(I) / 30 - 1; });
        deliver("5", 13);
        EXPECT_EQ(std::filesystem::exists(file), c.printed);
        EXPECT_EQ(hooks.errors, c.printed
                                    ? std::vector<std::string>{}
                                    : std::vector<std::string>{
                                          "Graph too complex for printing. Decrease grid size"});
    }
}

}  // namespace

namespace {

class Linee : public ::testing::Test {
protected:
    void SetUp() override { plot = {}; }
    static Math::Tree albero(const std::string& testo)
    {
        std::string message;
        Math::Tree t = Parse::ParseExpr(testo, message);
        EXPECT_TRUE(t) << testo << ": " << message;
        return t;
    }
    // The vertical lines across the whole page.
    static std::vector<int> verticali(const Foglio& f)
    {
        std::vector<int> c;
        for (const auto& r : of_code(drawing(f.d.list()), GPrint::kLine))
            if (r.v[0] == r.v[2] && r.v[1] == 0 && r.v[3] == f.d.YHeight - 1) c.push_back(r.v[0]);
        return c;
    }
};

TEST_F(Linee, TheTangentPageHasTheFunctionAndBothLines)
{
    plot.Funzione[2].F = "x*x";
    plot.Fun[2] = albero("x*x");
    plot.Funzione[2].Tangente = true;
    plot.Xt = 1, plot.Yt = 1;
    // The normal, or the tangent, without a tree: a vertical line at Xt.
    for (const bool tangent_steep : {false, true}) {
        SCOPED_TRACE(tangent_steep ? "steep tangent" : "steep normal");
        plot.Funz_Tangente = tangent_steep ? "X=1" : "Y=2*(X-1)+1";
        plot.Fun[7] = tangent_steep ? Math::Tree{} : albero("2*(x-1)+1");
        plot.Funz_Normale = tangent_steep ? "Y=+1" : "X=1";
        plot.Fun[8] = tangent_steep ? albero("1") : Math::Tree{};
        Foglio f(800, 600);
        Math::Pagina_Tangente(f.d);
        // The parabola and one line as curves, the other line vertical through x = 1.
        EXPECT_EQ(tratti(f.d.list()).size(), 2u);
        EXPECT_EQ(verticali(f), std::vector<int>{int(plot.XoS + Math::Pixel(1 / plot.UmisX))});
    }
    // No line in force: the function alone.
    plot.Funz_Tangente.clear();
    plot.Funz_Normale.clear();
    Foglio f(800, 600);
    Math::Pagina_Tangente(f.d);
    EXPECT_EQ(tratti(f.d.list()).size(), 1u);
    EXPECT_TRUE(verticali(f).empty());
}

TEST_F(Linee, ASteepSecantStandsAtItsFirstPoint)
{
    plot.Funzione[1].F = "x";
    plot.Fun[1] = albero("x");
    plot.Funzione[1].Secante = true;
    plot.Xs1 = -2, plot.Xs2 = 3;
    plot.Funz_Secante = "X=-2";
    Foglio f(800, 600);
    Math::Pagina_Secante(f.d);
    EXPECT_EQ(verticali(f), std::vector<int>{int(plot.XoS + Math::Pixel(-2 / plot.UmisX))});
    plot.Funz_Secante = "Y=(X+2)-2";
    plot.Fun[9] = albero("(x+2)-2");
    Foglio g(800, 600);
    Math::Pagina_Secante(g.d);
    EXPECT_TRUE(verticali(g).empty());
    EXPECT_EQ(tratti(g.d.list()).size(), 2u);
}

TEST_F(Linee, TheIntegralsRightHalfWaitsForAComputedIntegral)
{
    plot.Funzione[3].F = "2*x";
    plot.Fun[3] = albero("2*x");
    plot.Funzione[3].Integra = true;
    plot.N_I = 100;
    plot.Per_Integrale = {1, 1, 0, 4, -8, 8};
    // The running sums of 2x from 0 by 0.04: x^2 at each sub-interval's end.
    plot.Area.assign(101, 0);
    for (int i = 1; i <= 100; ++i) plot.Area[std::size_t(i)] = (0.04 * i) * (0.04 * i);
    plot.Min = 0, plot.Max = 16;
    const Math::Dati_per_Grafico prima = plot.Per_Integrale_Calcolato;
    struct Case {
        bool inte;
        double inf_y, sup_y;
        std::size_t curves;
    };
    for (const auto& c : {Case{false, -4, 4, 1}, Case{true, -1, 17, 2}}) {
        SCOPED_TRACE(c.inte ? "computed" : "not computed");
        plot.Inte = c.inte;
        Foglio f(1000, 700);
        Math::Pagina_Integrale(f.d);
        const auto frames = of_code(drawing(f.d.list()), GPrint::kRect);
        ASSERT_EQ(frames.size(), 2u);
        const int top = plot.AltezzaTitolo;
        // The halves end 3 dots each side of the middle column, 500.
        EXPECT_EQ(frames[0].v, (std::vector<int16_t>{0, int16_t(top), 497, 699}));
        EXPECT_EQ(frames[1].v, (std::vector<int16_t>{503, int16_t(top), 999, 699}));
        // The right graph's mapping: the function's x range, the y range of the case.
        EXPECT_DOUBLE_EQ(plot.UmisX, 4.0 / 496);
        EXPECT_DOUBLE_EQ(plot.UmisY, (c.sup_y - c.inf_y) / (699 - top));
        EXPECT_EQ(tratti(f.d.list()).size(), c.curves);
        EXPECT_EQ(plot.Per_Integrale_Calcolato, prima);
    }
    // No function shown: the title alone.
    plot.Funzione[3].Integra = false;
    Foglio f(1000, 700);
    Math::Pagina_Integrale(f.d);
    EXPECT_TRUE(of_code(f.all(), GPrint::kRect).empty());
}

}  // namespace
