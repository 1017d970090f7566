// The printed frame and curves, read back from the display list and from the rasterised page.
#include "plot/stampa_grafici.h"

#include <cmath>
#include <set>

#include "fixture.h"
#include "pagina_support.h"
#include "plot/frame.h"

namespace {

using namespace pagina;
using Math::Dati_per_Grafico;
using Math::plot;

class Stampa : public ::testing::Test {
protected:
    // The drawing calls leave the origin, the dot sizes and the title height in plot, so a test
    // must not inherit them from the one before.
    void SetUp() override { plot = {}; }

    // The arguments come as x bounds, y bounds, then steps, while the record starts with the
    // steps.
    static Dati_per_Grafico range(double x0, double x1, double y0, double y1, double sx = 1,
                                  double sy = 1)
    {
        return {sx, sy, x0, x1, y0, y1};
    }
    // The grid lines drawn: the columns of the vertical ones and the rows of the horizontal ones.
    static std::vector<int> verticali(const std::vector<Record>& all, int Y, int Y1)
    {
        // A grid line stops one dot short of the frame's lower edge, at Y1 - 1, while the y axis
        // reaches Y1, so the end row tells them apart. The columns come back in drawing order,
        // which the tests compare too.
        std::vector<int> c;
        for (const auto& r : of_code(all, GPrint::kLine))
            if (r.v[0] == r.v[2] && r.v[1] == Y && r.v[3] == Y1 - 1) c.push_back(r.v[0]);
        return c;
    }
    // Grid rows run from X + 1 to X1 - 1, which keeps out the x axis, drawn from X to X1.
    static std::vector<int> orizzontali(const std::vector<Record>& all, int X, int X1)
    {
        std::vector<int> c;
        for (const auto& r : of_code(all, GPrint::kLine))
            if (r.v[1] == r.v[3] && r.v[0] == X + 1 && r.v[2] == X1 - 1) c.push_back(r.v[1]);
        return c;
    }
};

TEST_F(Stampa, TheTitleBandAndTheLabelScalesFollowThePageSize)
{
    struct Case {
        int w, h;
        int16_t res;
        int16_t altezza;
        double etichetta_x, etichetta_y;
    };
    // 3300 x 0.0675 = 222.75; 200 x 0.0675 is 13.5 in the 6-byte real, whose 0.0675 lies a
    // little below: the product rounds back up.
    for (const auto& c : {Case{2400, 3300, 300, 225, 2, 2}, Case{300, 200, 100, 16, 1.2, 0.8}}) {
        // The products round to 223 and 14, and the expected heights of 225 and 16 are both 2
        // more.
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Foglio f(c.w, c.h, c.res, c.res);
        ASSERT_EQ(f.d.XWidth, c.w);
        ASSERT_EQ(f.d.YHeight, c.h);
        Math::Stampa_Titolo("Graph print", f.d);
        EXPECT_EQ(plot.AltezzaTitolo, c.altezza);
        const auto all = f.all();
        ASSERT_FALSE(all.empty());
        // The title ends by setting the clip from its own lower edge to the page's last dot, so
        // whatever is printed afterwards cannot run into the band.
        EXPECT_EQ(all.back().code, GPrint::kClip);
        EXPECT_EQ(all.back().v,
                  (std::vector<int16_t>{0, c.altezza, int16_t(c.w - 1), int16_t(c.h - 1)}));
        // Centred on the page; its capitals and descenders fill the band unless the scale's
        // floor makes the title larger.
        int lo = c.w, hi = 0, bottom = -c.h;
        // The title is drawn as strokes, so its extent is measured from the polyline vertices. The
        // starting values are chosen so that the first vertex replaces them.
        for (const auto& r : of_code(all, GPrint::kPolyline))
            for (auto [x, y] : vertices(r)) {
                lo = std::min(lo, x), hi = std::max(hi, x);
                bottom = std::max(bottom, y);
            }
        EXPECT_NEAR((lo + hi) / 2.0, c.w / 2.0, c.w / 100.0);
        if (c.w > 1000) {
            EXPECT_LE(bottom, c.altezza);
        }
        // The scales are left at half the title's, never below 0.6 for the title itself.
        EXPECT_GE(f.d.CScaleX, 0.3);
        EXPECT_GE(f.d.CScaleY, 0.3);
        // The frame has to come after the title: its top is the AltezzaTitolo that the title has
        // just stored, and it replaces the scales left by the title with those for the labels.
        Math::Stampa_Sfondo1(0, plot.AltezzaTitolo, c.w - 1, c.h - 1, range(-4, 4, -4, 4), f.d);
        EXPECT_DOUBLE_EQ(f.d.CScaleX, c.etichetta_x);
        EXPECT_DOUBLE_EQ(f.d.CScaleY, c.etichetta_y);
    }
}

TEST_F(Stampa, TheFrameOfMinusFourToFourOnFourHundredDots)
{
    Foglio f(1000, 1000);
    // Eight units over 400 dots make 0.02 units a dot, or 50 dots a unit, and put the origin at
    // 100 + 4 / 0.02 = 300 both ways.
    Math::Stampa_Sfondo1(100, 100, 500, 500, range(-4, 4, -4, 4), f.d);
    EXPECT_DOUBLE_EQ(plot.UmisX, 0.02);
    EXPECT_EQ(plot.XoS, 300);
    EXPECT_EQ(plot.YoS, 300);
    const auto all = drawing(f.d.list());
    // The records below are read by index, so the test must stop here if the list is too short.
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(all[0].v, std::vector<int16_t>{int16_t(0xFFFF)});
    EXPECT_EQ(all[1].code, GPrint::kRect);
    EXPECT_EQ(all[1].v, (std::vector<int16_t>{100, 100, 500, 500}));
    EXPECT_EQ(all[2].v, (std::vector<int16_t>{300, 100, 300, 500}));  // the axes, solid
    EXPECT_EQ(all[3].v, (std::vector<int16_t>{100, 300, 500, 300}));
    // The style changes from solid to dashed only after the frame and both axes, otherwise those
    // would be dashed as well.
    EXPECT_EQ(all[4].code, GPrint::kLineStyle);
    EXPECT_EQ(all[4].v, std::vector<int16_t>{int16_t(0xF0F0)});
    // Left of the origin, then right; the lines on the edges are not drawn.
    EXPECT_EQ(verticali(all, 100, 500), (std::vector<int>{250, 200, 150, 350, 400, 450}));
    // Above the origin the walk goes on to the page's top: rows above the graph are left to the
    // page clip.
    EXPECT_EQ(orizzontali(all, 100, 500),
              (std::vector<int>{250, 200, 150, 100, 50, 350, 400, 450}));
    // Labels sit at fixed offsets from their lines: 5 dots right of a column left of the origin
    // (250 gives 255), 8 left of one on its right (350 gives 342), 2 below a row above the origin
    // (250 gives 252) and 10 above a row below it (350 gives 340).
    for (const auto& l : {Label{255, 300, "-1"},
                          {155, 300, "-3"},
                          {342, 300, "1"},
                          {442, 300, "3"},
                          {303, 252, "1"},
                          {303, 52, "5"},
                          {303, 340, "-1"},
                          {303, 440, "-3"}})
        EXPECT_TRUE(holds(f.d.list(), text_bytes(f.d, l.x, l.y, l.text)))
            << l.text << " at " << l.x << ", " << l.y;
    // Fourteen texts match the six columns and eight rows of grid lines found above.
    EXPECT_EQ(of_code(records(f.d.list()), GPrint::kTextBegin).size(), 14u);
}

TEST_F(Stampa, AnOriginOutsideTheGraphKeepsLinesAndLabelsInsideIt)
{
    struct Case {
        const char* what;
        int X, X1;
        Dati_per_Grafico r;
        std::vector<int> columns, rows;
        std::vector<Label> labels;
    };
    // In the first case four units take 400 dots, so a unit is 100 dots and the origin falls at
    // column 0, left of the frame. The lines for 2, 3 and 4 land at 200, 300 and 400, while 1 and
    // 5 would lie on the frame's edges and are left out.
    const Case cases[] = {
        // Right of x = 0: no axis, only the lines right of the origin, the labels counted from
        // it, and the row labels at X + 3.
        {"right of zero",
         100,
         500,
         range(1, 5, -4, 4),
         {200, 300, 400},
         {250, 200, 150, 100, 50, 350, 400, 450},
         {{192, 300, "2"}, {392, 300, "4"}, {103, 252, "1"}, {103, 440, "-3"}}},
        // The right graph of a pair, its range right of 0: nothing left of its own frame.
        {"right half",
         600,
         1000,
         range(1, 5, -4, 4),
         {700, 800, 900},
         {250, 200, 150, 100, 50, 350, 400, 450},
         {{692, 300, "2"}, {603, 252, "1"}}},
        // Below y = 0: only the rows below the origin, the column labels at the graph's top.
        {"below zero",
         100,
         500,
         range(-4, 4, -8, -4),
         {250, 200, 150, 350, 400, 450},
         {100, 200, 300, 400},
         {{255, 103, "-1"}, {303, 90, "-4"}, {303, 390, "-7"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Foglio f(1100, 600);
        Math::Stampa_Sfondo1(c.X, 100, c.X1, 500, c.r, f.d);
        const auto all = drawing(f.d.list());
        EXPECT_EQ(verticali(all, 100, 500), c.columns);
        EXPECT_EQ(orizzontali(all, c.X, c.X1), c.rows);
        // This covers the axes as well as the grid. It matters most for the right half, whose
        // origin at column 500 lies in the space of the graph beside it.
        for (const auto& r : of_code(all, GPrint::kLine)) {
            EXPECT_GE(std::min(r.v[0], r.v[2]), c.X);
            EXPECT_LE(std::max(r.v[0], r.v[2]), c.X1);
        }
        for (const auto& l : c.labels)
            EXPECT_TRUE(holds(f.d.list(), text_bytes(f.d, l.x, l.y, l.text)))
                << l.text << " at " << l.x << ", " << l.y;
    }
}

TEST_F(Stampa, ARangeWithoutWidthOrHeightPrintsItsFrameOnly)
{
    struct Case {
        const char* what;
        int X, X1;
        Dati_per_Grafico r;
    };
    for (const auto& c : {Case{"x bounds equal", 100, 500, range(2, 2, -4, 4)},
                          Case{"y bounds equal", 100, 500, range(-4, 4, 3, 3)},
                          Case{"no width", 300, 300, range(-4, 4, -4, 4)}}) {
        SCOPED_TRACE(c.what);
        plot = {};
        // A curve, a zero and a derivative table are all in place, so the short list is due to the
        // range and not to a lack of things to draw.
        funzione(1, "x");
        plot.Funzione[1].Zeri = true;
        plot.Per_Zeri = c.r;
        plot.Gli_Zeri = {0, 0.0};
        plot.N_Z = 1;
        plot.Deriva.assign(201, 1.0);
        Foglio f(600, 600);
        Math::Stampa_Sfondo1(c.X, 100, c.X1, 500, c.r, f.d);
        Math::Stampa_Grafico(c.X, 100, c.X1, 500, 1, c.r, f.d);
        Math::Stampa_Grafico_Derivata(c.X, 100, c.X1, 500, c.r, f.d);
        Math::Stampa_Zeri(f.d);
        const auto all = f.all();
        // With no width or height there is no usable scale, so axes, grid, labels, curves and bars
        // are all left out and only a leading record and the frame's rectangle remain.
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1].code, GPrint::kRect);
        EXPECT_EQ(f.d.LastError, 0);
    }
}

TEST_F(Stampa, AFarRangeNeitherWrapsNorLosesItsLines)
{
    // x in 1000 .. 1010 on A4 at 300 dots per inch: the origin some 233 000 dots to the left.
    Foglio f(2328, 3360, 300, 300);
    funzione(1, "x");
    const auto r = range(1000, 1010, 1000, 1010);
    // The records hold 16-bit coordinates, which end at 32767, while the origin lies far beyond
    // that. Positions therefore have to be worked out in a wider type and narrowed only once they
    // are on the page.
    Math::Stampa_Sfondo1(0, 0, 2327, 3359, r, f.d);
    EXPECT_EQ(plot.XoS, -Math::Pixel(1000 / (10.0 / 2327)));
    EXPECT_LT(plot.XoS, -232000);
    EXPECT_GT(plot.YoS, 335000);
    const auto all = drawing(f.d.list());
    std::vector<int> want;
    // A dot is about 0.0043 units, so the line for 1001 falls near column 233: some 232933 dots
    // from an origin at -232700.
    for (int v = 1001; v <= 1009; ++v) want.push_back(int(plot.XoS + Math::Pixel(v / plot.UmisX)));
    EXPECT_EQ(verticali(all, 0, 3359), want);
    // The x axis is below the page, so the labels are held at the bottom edge, 10 dots above row
    // 3359.
    EXPECT_TRUE(holds(f.d.list(), text_bytes(f.d, want[0] - 8, 3349, "1001")));
    EXPECT_TRUE(holds(f.d.list(), text_bytes(f.d, want[8] - 8, 3349, "1009")));
    // y = x runs corner to corner, on the page all the way.
    Math::Stampa_Grafico(0, 0, 2327, 3359, 1, r, f.d);
    const auto lines = tratti(f.d.list());
    ASSERT_EQ(lines.size(), 1u);
    const auto v = vertices(lines[0]);
    // One vertex for each column from 0 to 2327, in a single piece.
    ASSERT_EQ(v.size(), 2328u);
    EXPECT_NEAR(v.front().second, 3359, 1);
    EXPECT_NEAR(v.back().second, 0, 1);
}

// With 50 dots a unit, the origin is 500 million dots from the graph in the first case. The walk
// has to jump to the first multiple of the step inside the graph, since going there line by line
// would take ten million steps.
TEST_F(Stampa, AFamilyMillionsOfLinesAwayStartsAtItsFirstLineInside)
{
    struct Case {
        const char* what;
        Dati_per_Grafico r;
        bool across;
        std::vector<int> lines;
        std::vector<Label> labels;  // k x step, of the first line and of a later one
    };
    // In the first case 10000000 lies on the left edge at 100, so the first line is 10000001 at
    // 150, with its label 8 dots to the left at 142. In the third, -5000000 is at row 100 and the
    // walk begins one line higher, at row 50.
    const Case cases[] = {
        {"right",
         range(1e7, 1e7 + 8, -4, 4),
         true,
         {150, 200, 250, 300, 350, 400, 450},
         {{142, 300, "10000001"}, {442, 300, "10000007"}}},
        {"left",
         range(-1e7 - 8, -1e7, -4, 4),
         true,
         {450, 400, 350, 300, 250, 200, 150},
         {{455, 300, "-10000001"}, {155, 300, "-10000007"}}},
        // Rows go on above the graph, into what the title band would be.
        {"below",
         range(-4, 4, -5e6 - 8, -5e6),
         false,
         {50, 100, 150, 200, 250, 300, 350, 400, 450},
         {{303, 40, "-4999999"}, {303, 440, "-5000007"}}},
        {"above",
         range(-4, 4, 5e6, 5e6 + 8),
         false,
         {450, 400, 350, 300, 250, 200, 150, 100, 50},
         {{303, 452, "5000001"}, {303, 152, "5000007"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Foglio f(600, 600);
        EXPECT_TRUE(finisce_subito([&] { Math::Stampa_Sfondo1(100, 100, 500, 500, c.r, f.d); }));
        const auto all = drawing(f.d.list());
        EXPECT_EQ(c.across ? verticali(all, 100, 500) : orizzontali(all, 100, 500), c.lines);
        for (const auto& l : c.labels)
            EXPECT_TRUE(holds(f.d.list(), text_bytes(f.d, l.x, l.y, l.text)))
                << l.text << " at " << l.x << ", " << l.y;
    }
}

TEST_F(Stampa, EveryGridWalkEndsOnceTheListIsFull)
{
    struct Case {
        const char* what;
        Dati_per_Grafico r;
        bool full;
    };
    // A step of 1e-9 at 0.02 units a dot would mean billions of lines over the 400 dots, so only
    // the full list ends the walk. A step of 1e-300 vanishes when added to a position, and one of
    // zero or less leads nowhere; those walks must end by themselves without filling the list.
    const Case cases[] = {
        {"lines closer than a dot", range(-4, 4, -4, 4, 1e-9, 1e-9), true},
        {"a step lost against the origin", range(0, 8, 0, 8, 1e-300, 1e-300), false},
        {"far and dense", range(1e6, 1e6 + 8, -4, 4, 1e-6, 1), true},
        {"far and a billion lines to a dot", range(1e7, 1e7 + 8, -4, 4, 1e-12, 1), true},
        {"no step", range(-4, 4, -4, 4, 0, -1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Foglio f(600, 600, 100, 100, 4000);
        EXPECT_TRUE(finisce_subito([&] { Math::Stampa_Sfondo1(100, 100, 500, 500, c.r, f.d); }));
        // The comparison works both ways: a dense grid must report the overflow, and a step that
        // cannot advance must not.
        EXPECT_EQ(f.d.LastError == GPrint::GP_BufOverFlow, c.full);
    }
}

TEST_F(Stampa, CurvesBreakWhereUndefinedAndWhereTheyLeaveThePage)
{
    for (const char* text : {"sqrt(x*x-1)", "tan(x)", "x*1000", "1/x", "ln(x)", "x*x"}) {
        SCOPED_TRACE(text);
        plot = {};
        funzione(1, text);
        Foglio f(800, 600);
        const auto r = range(-4, 4, -4, 4);
        Math::Stampa_Sfondo1(0, 100, 799, 599, r, f.d);
        Math::Stampa_Grafico(0, 100, 799, 599, 1, r, f.d);
        // Only the page's own edges count here. Rows 0 to 99, above the graph, are still on the
        // page and are left to the clip.
        const auto off = [](std::pair<int, int> p) { return p.second < 0 || p.second > 599; };
        std::set<int> columns;
        for (const auto& line : tratti(f.d.list())) {
            const auto v = vertices(line);
            bool on_page = false;
            for (std::size_t i = 0; i < v.size(); ++i) {
                on_page = on_page || !off(v[i]);
                columns.insert(v[i].first);
                if (i + 1 == v.size()) break;
                // A vertex off the page is allowed only beside one on it, where it carries the
                // line out to the edge or in from it. Two in a row would add a segment that prints
                // nothing.
                EXPECT_FALSE(off(v[i]) && off(v[i + 1]))
                    << "a segment wholly off the page at " << v[i].first;
                // Neighbouring vertices must be one column apart; a larger step would mean that a
                // gap had been bridged by a straight line.
                EXPECT_EQ(v[i + 1].first, v[i].first + 1);
                // Steep parts stay within 10000 dots of the graph.
                EXPECT_LE(std::abs(v[i].second), 10599);
            }
            EXPECT_TRUE(on_page) << "a polyline that prints nothing at " << v[0].first;
        }
        // A vertex for every column where the curve is on the page.
        double x = r.EstremoInfX;
        // The opposite check: the curve is evaluated again column by column, so that breaking it
        // too eagerly is noticed too. Values caught by GrandeConfronto and rows off the page need
        // no vertex.
        for (int I = 0; I <= 799; ++I, x += plot.UmisX) {
            const double v = Parse::Eval(plot.Fun[1], x, 0);
            const double row = plot.YoS - Parse::safeDiv(v, plot.UmisY);
            if (!Math::GrandeConfronto(v) && row >= 0 && row <= 599) {
                EXPECT_TRUE(columns.count(I)) << "column " << I;
            }
        }
    }
    // Undefined on (-1, 1): two pieces, none across the gap.
    plot = {};
    funzione(1, "sqrt(x*x-1)");
    Foglio f(800, 600);
    const auto r = range(-4, 4, -4, 4);
    Math::Stampa_Sfondo1(0, 100, 799, 599, r, f.d);
    Math::Stampa_Grafico(0, 100, 799, 599, 1, r, f.d);
    const auto lines = tratti(f.d.list());
    ASSERT_EQ(lines.size(), 2u);
    // One unit is 799 / 8 = 99.875 dots, so the pieces must end and start at least that far from
    // the origin, which whole columns satisfy only beyond 99.
    EXPECT_LT(vertices(lines[0]).back().first, plot.XoS - 99);
    EXPECT_GT(vertices(lines[1]).front().first, plot.XoS + 99);
}

TEST_F(Stampa, TheDerivativeCurveIsItsTwoHundredSamples)
{
    plot.Deriva.assign(201, 0);
    // Samples count from 1, entry 0 being unused. Number 101 lies at x = 0 and is marked
    // undefined, which must split the curve into samples 1 to 100 and 102 to 200: 199 vertices in
    // all.
    for (int I = 1; I <= 200; ++I) plot.Deriva[std::size_t(I)] = I == 101 ? Math::BigValue : 1;
    Foglio f(1000, 700);
    const auto r = range(-4, 4, -4, 4);
    Math::Stampa_Sfondo1(600, 100, 1000, 500, r, f.d);
    Math::Stampa_Grafico_Derivata(600, 100, 1000, 500, r, f.d);
    const auto lines = tratti(f.d.list());
    ASSERT_EQ(lines.size(), 2u);
    const auto a = vertices(lines[0]), b = vertices(lines[1]);
    EXPECT_EQ(a.size() + b.size(), 199u);
    // Sample I at x = -4 + (I - 1) x 0.04, the value 1 at row YoS - 50.
    EXPECT_EQ(a.front(), std::make_pair(600, 250));
    // Sample 100 is at x = -0.04, two dots left of the origin, and sample 102 two dots right of
    // it, so the break is exactly one sample wide.
    EXPECT_EQ(a.back(), std::make_pair(int(plot.XoS + Math::Pixel(-0.04 / 0.02)), 250));
    EXPECT_EQ(b.front().first, int(plot.XoS + Math::Pixel(0.04 / 0.02)));
    // No table, no curve.
    plot.Deriva.clear();
    // A second sheet is needed because the list of the first already holds the curve.
    Foglio g(1000, 700);
    Math::Stampa_Sfondo1(600, 100, 1000, 500, r, g.d);
    Math::Stampa_Grafico_Derivata(600, 100, 1000, 500, r, g.d);
    EXPECT_TRUE(tratti(g.d.list()).empty());
}

TEST_F(Stampa, ZerosAreBarsOnTheAxisStrictlyInsideTheRange)
{
    struct Case {
        const char* what;
        Dati_per_Grafico r;
        std::vector<int> centres;
    };
    // Of the zeros -1, 1, 4 and 7, the one at 4 lies on the bound and 7 beyond it, so two bars
    // remain. In the second case y runs from 1 to 5, the axis is out of sight and no bar can stand
    // on it.
    const Case cases[] = {
        {"inside", range(-4, 4, -4, 4), {300, 500}},
        {"the axis outside", range(-4, 4, 1, 5), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plot = {};
        funzione(2, "x*x-1");
        plot.Funzione[2].Zeri = true;
        plot.Per_Zeri = c.r;
        plot.Gli_Zeri = {0, -1, 1, 4, 7};
        plot.N_Z = 4;
        Foglio f(800, 500);
        // No title is printed here, so its height is set by hand to agree with the frame's top row
        // of 100. Stampa_Zeri is given no rectangle of its own.
        plot.AltezzaTitolo = 100;
        Math::Stampa_Sfondo1(0, 100, 799, 499, c.r, f.d);
        Math::Stampa_Zeri(f.d);
        const auto bars = of_code(f.all(), GPrint::kPolyInk);
        ASSERT_EQ(bars.size(), c.centres.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            // The centre is worked out from the origin and scale that the frame left in plot, so
            // Stampa_Sfondo1 has to run first. Each bar reaches 6 dots to either side and 2 up and
            // down, and its corners are compared in drawing order.
            const int cx = int(plot.XoS + Math::Pixel((i == 0 ? -1 : 1) / plot.UmisX));
            const int r = int(plot.YoS);
            EXPECT_EQ(vertices(bars[i]),
                      (std::vector<std::pair<int, int>>{
                          {cx - 6, r - 2}, {cx - 6, r + 2}, {cx + 6, r + 2}, {cx + 6, r - 2}}));
        }
    }
}

TEST_F(Stampa, ExtremesAreBarsOnTheirPointsStrictlyInsideTheRange)
{
    funzione(3, "sin(x)");
    plot.Funzione[3].Estremi = true;
    plot.Per_Estremi = range(-4, 4, -2, 2);
    // Inside; x on the bound; y outside; x undefined; inside again.
    plot.Estre = {{},           {-1.5, -1, false},         {4, 0.5, true},
                  {1, 3, true}, {Math::BigValue, 0, true}, {1.5, 1, true}};
    plot.N_E = 5;
    Foglio f(800, 500);
    plot.AltezzaTitolo = 100;
    Math::Stampa_Sfondo1(0, 100, 799, 499, plot.Per_Estremi, f.d);
    Math::Stampa_Estremi(f.d);
    const auto bars = of_code(f.all(), GPrint::kPolyInk);
    ASSERT_EQ(bars.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Only entries 1 and 5 pass the strict bounds, so the two bars are matched with those.
        const auto& e = plot.Estre[i == 0 ? 1 : 5];
        const int cx = int(plot.XoS + Math::Pixel(e.X / plot.UmisX));
        // Rows grow downwards, so the extreme at y = -1 lies below the axis, at a row greater than
        // YoS.
        const int r = int(plot.YoS - Math::Pixel(e.Y / plot.UmisY));
        EXPECT_EQ(vertices(bars[i]),
                  (std::vector<std::pair<int, int>>{
                      {cx - 6, r - 2}, {cx - 6, r + 2}, {cx + 6, r + 2}, {cx + 6, r - 2}}));
    }
    // The single polyline is the curve of sin(x): nothing else here draws it, so Stampa_Estremi
    // prints the function along with its bars.
    EXPECT_EQ(tratti(f.d.list()).size(), 1u);
}

TEST_F(Stampa, ThePageShowsTheFrameAxesAndCurveInInk)
{
    funzione(1, "0.5");
    // Stampa_Grafici is given no function number; the Attiva flag is what selects this one.
    plot.Funzione[1].Attiva = true;
    Foglio f(808, 600);
    Math::Stampa_Titolo("Graph print", f.d);
    Math::Stampa_Sfondo1(0, plot.AltezzaTitolo, 807, 599, plot.Per_Grafico, f.d);
    Math::Stampa_Grafici(f.d);
    const int top = plot.AltezzaTitolo, xo = int(plot.XoS), yo = int(plot.YoS);
    // At 0.5 the curve runs halfway between the axis and the grid line for 1, so its dots cannot
    // be mistaken for either.
    const int row = int(plot.YoS - Math::Pixel(0.5 / plot.UmisY));
    const Page page = f.rasterise();
    // The frame's corners, the axes solid across, the curve's row, and a dashed grid line: 4 on,
    // 4 off from its top.
    EXPECT_TRUE(page.at(0, top) && page.at(807, 599) && page.at(807, top) && page.at(0, 599));
    // The dash pattern repeats every 8 dots, so steps of 7 fall on each phase in turn and a dashed
    // line would be caught in one of its gaps.
    for (int y = top; y <= 599; y += 7) EXPECT_TRUE(page.at(xo, y)) << y;
    for (int x = 0; x <= 807; x += 7) EXPECT_TRUE(page.at(x, yo)) << x;
    for (int x = 3; x <= 804; x += 7) EXPECT_TRUE(page.at(x, row)) << x;
    const int grid = xo + int(Math::Pixel(1 / plot.UmisX));
    // The pattern starts at the top of the graph: rows top to top + 3 are inked and the next four
    // blank.
    EXPECT_TRUE(page.at(grid, top) && page.at(grid, top + 3));
    EXPECT_FALSE(page.at(grid, top + 4) || page.at(grid, top + 7));
    // Nothing of the frame gets into the title band but the title.
    for (int x = 0; x < 808; ++x) EXPECT_FALSE(page.at(x, top - 1)) << x;
}

}  // namespace
