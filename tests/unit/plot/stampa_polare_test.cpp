// The printed polar and parametric graphs, read back from the display list.
#include "plot/stampa_polare.h"

#include <cmath>
#include <numbers>

#include "fixture.h"
#include "pagina_support.h"
#include "plot/frame.h"
#include "plot/stampa_grafici.h"

namespace {

using namespace pagina;
using Math::plot;

// Each test starts from a default plot. The tests that set neither Visuale nor Scala rely on
// defaults of 3 and 1, which the expected numbers below assume.
class Polare : public ::testing::Test {
protected:
    void SetUp() override { plot = {}; }

    static void x_di_k(int n, const std::string& testo)
    {
        std::string message;
        plot.Funz_para[std::size_t(n)].F = testo;
        plot.Fun_para[std::size_t(n)] = Parse::ParseExpr(testo, message);
        ASSERT_TRUE(plot.Fun_para[std::size_t(n)]) << testo << ": " << message;
    }
};

TEST_F(Polare, TheFrameIsDashedCirclesEveryScalaSixteenRaysAndTheAxis)
{
    Foglio f(1000, 800);
    Math::Stampa_Sfondo_Pol(0, 100, 999, 799, f.d);
    // The circle of radius 3 fits 689 dots, the smaller side less 10 each way.
    EXPECT_DOUBLE_EQ(plot.Umis, 6.0 / 689);
    // The centre is the middle of the rectangle rounded up: (0 + 999) / 2 = 499.5 gives 500 and
    // (100 + 799) / 2 = 449.5 gives 450.
    EXPECT_EQ(plot.XoS, 500);
    EXPECT_EQ(plot.YoS, 450);
    const auto all = drawing(f.d.list());
    ASSERT_GE(all.size(), 4u);
    // The order of the records matters here: the frame, the axis, then the dash pattern, which has
    // to come before the circles and rays it applies to.
    EXPECT_EQ(all[1].v, (std::vector<int16_t>{0, 100, 999, 799}));
    EXPECT_EQ(all[2].v, (std::vector<int16_t>{500, 450, 999, 450}));
    EXPECT_EQ(all[3].v, std::vector<int16_t>{int16_t(0xF0F0)});
    const auto arcs = of_code(all, GPrint::kArc);
    ASSERT_EQ(arcs.size(), 3u * 36);
    // A dash is an arc of 5 degrees followed by a gap of 5, so 36 of them make a circle: i = 0
    // runs from 0 to 5, i = 35 from 350 to 355. i / 36 picks the circle, the innermost first.
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        const int a = 5 + 10 * int(i % 36);
        const int16_t radius[3] = {115, 230, 345};  // 114.8, 229.7 and 344.5 dots
        EXPECT_EQ(arcs[i].v,
                  (std::vector<int16_t>{500, 450, int16_t(a - 5), int16_t(a), radius[i / 36]}));
    }
    // Each label stands where its circle crosses the axis, for example 500 + 115 = 615 for the
    // first.
    for (const auto& l : {Label{615, 450, "1"}, {730, 450, "2"}, {845, 450, "3"}})
        EXPECT_TRUE(holds(f.d.list(), text_bytes(f.d, l.x, l.y, l.text))) << l.text;
    std::vector<std::vector<int16_t>> rays;
    for (const auto& r : of_code(all, GPrint::kLine))
        if (r.v[0] == 500 && r.v[1] == 450) rays.push_back(r.v);
    ASSERT_EQ(rays.size(), 18u);  // the axis, 16 rays, the axis again
    // Ray k = 4 points straight up and ends at 450 - 345 = 105. Ray 16 lies along the axis but
    // stops at the outer circle, x = 845, while the axis goes on to the frame at 999.
    for (int k = 1; k <= 16; ++k) {
        const double t = k * std::numbers::pi / 8;
        EXPECT_EQ(rays[std::size_t(k)],
                  (std::vector<int16_t>{500, 450, int16_t(500 + Math::Pixel(std::cos(t) * 344.5)),
                                        int16_t(450 - Math::Pixel(std::sin(t) * 344.5))}))
            << k;
    }
    EXPECT_EQ(rays.back(), (std::vector<int16_t>{500, 450, 999, 450}));
    EXPECT_EQ(all.back().code, GPrint::kLine);
    EXPECT_EQ(all[all.size() - 2].v, std::vector<int16_t>{int16_t(0xFFFF)});
}

TEST_F(Polare, AVisibleRadiusOrAScaleThatIsNotPositivePrintsLess)
{
    struct Case {
        double visuale, scala;
        std::size_t lines, arcs, pieces;
    };
    // Without a visible radius the frame alone; without a scale no circles.
    for (const auto& c : {Case{0, 1, 0, 0, 0}, Case{-3, 1, 0, 0, 0}, Case{3, 0, 18, 0, 1},
                          Case{3, -1, 18, 0, 1}, Case{3, 1, 18, 108, 1}}) {
        SCOPED_TRACE(std::to_string(c.visuale) + ", " + std::to_string(c.scala));
        // Both values must be set before the background is drawn, since it derives the scale in
        // plot that the curve is then drawn with.
        plot.Visuale = c.visuale;
        plot.Scala = c.scala;
        funzione(1, "1");
        Foglio f(1000, 800);
        Math::Stampa_Sfondo_Pol(0, 100, 999, 799, f.d);
        Math::Stampa_Grafico_Polare(1, f.d);
        const auto all = drawing(f.d.list());
        EXPECT_EQ(of_code(all, GPrint::kRect).size(), 1u);
        EXPECT_EQ(of_code(all, GPrint::kLine).size(), c.lines);
        EXPECT_EQ(of_code(all, GPrint::kArc).size(), c.arcs);
        EXPECT_EQ(tratti(f.d.list()).size(), c.pieces);
        EXPECT_EQ(of_code(all, GPrint::kPolyline).size(), c.pieces) << "no empty polyline";
    }
}

TEST_F(Polare, CirclesKeepTheirShapeOnAPrinterWhoseDotsAreNotSquare)
{
    // 200 dots per inch across, 100 down: a length down takes half the dots.
    funzione(1, "1");
    Foglio f(2000, 800, 200, 100);
    // The curve's call takes no rectangle, so the background has to come first and leave the
    // centre and scale in plot.
    Math::Stampa_Sfondo_Pol(0, 0, 1999, 799, f.d);
    // The height of 789 dots holds a diameter of 1578 dots across.
    EXPECT_DOUBLE_EQ(plot.Umis, 6.0 / 1578);
    const int R = int(Math::Pixel(1 / plot.Umis));
    Math::Stampa_Grafico_Polare(1, f.d);
    const auto curve = tratti(f.d.list());
    ASSERT_EQ(curve.size(), 1u);
    // Doubling the distance down turns it into dots across, where the radius is 1578 / 6 = 263.
    // Rounding by half a dot down then counts as a whole one, hence the tolerance of 2.
    for (auto [x, y] : vertices(curve[0])) {
        const double dx = x - plot.XoS, dy = (y - plot.YoS) * 2.0;
        EXPECT_NEAR(std::hypot(dx, dy), R, 2) << x << ", " << y;
    }
    // The ray straight up reaches the circle of Visuale, drawn with half its radius down.
    int up = 0;
    // The last condition keeps the ray going up and leaves out the one going down. Its length is
    // 789 / 2 = 394.5 dots before rounding.
    for (const auto& r : of_code(drawing(f.d.list()), GPrint::kLine))
        if (r.v[0] == plot.XoS && r.v[2] == plot.XoS && r.v[1] == plot.YoS && r.v[3] < r.v[1]) {
            EXPECT_EQ(r.v[3], plot.YoS - Math::Pixel(3 / plot.Umis / 2));
            ++up;
        }
    EXPECT_EQ(up, 1);
    // The circle r = 1 falls on the first dashed circle.
    const Page page = f.rasterise();
    int on = 0, dots = 0;
    for (int a = 0; a < 360; a += 10) {
        // Dashes start at multiples of 10 degrees and last 5, so an offset of 2.5 samples the
        // middle of each one and never a gap.
        const double t = (a + 2.5) * std::numbers::pi / 180;
        ++dots;
        on += page.at(int(plot.XoS + Math::Pixel(R * std::cos(t))),
                      int(plot.YoS - Math::Pixel(R * std::sin(t) / 2)));
    }
    EXPECT_EQ(on, dots);
}

TEST_F(Polare, ARadiusBeyondTheVisibleOneBreaksTheCurveAndLeavesNoDot)
{
    // The radius x passes 3 partway round, 1/cos(x) grows without bound near its poles, and
    // sqrt(x-3) is undefined until x = 3 but stays below 3 for the whole turn.
    for (const char* text : {"x", "1/cos(x)", "sqrt(x-3)"}) {
        SCOPED_TRACE(text);
        plot = {};
        funzione(1, text);
        Foglio f(1000, 800);
        Math::Stampa_Sfondo_Pol(0, 100, 999, 799, f.d);
        Math::Stampa_Grafico_Polare(1, f.d);
        // The extra dot allows for rounding both coordinates, which can move a vertex outwards by
        // up to about 0.7 dots.
        const double limit = plot.Visuale / plot.Umis + 1;
        int n = 0;
        for (const auto& line : tratti(f.d.list()))
            for (auto [x, y] : vertices(line)) {
                EXPECT_LE(std::hypot(x - plot.XoS, y - plot.YoS), limit) << x << ", " << y;
                ++n;
            }
        // Without this check a curve with no vertices would pass the loop above unnoticed.
        EXPECT_GT(n, 0);
    }
    // r = x stops at radius 3: one piece, from the pole to theta = 3.
    plot = {};
    funzione(1, "x");
    Foglio f(1000, 800);
    Math::Stampa_Sfondo_Pol(0, 100, 999, 799, f.d);
    Math::Stampa_Grafico_Polare(1, f.d);
    const auto lines = tratti(f.d.list());
    ASSERT_EQ(lines.size(), 1u);
    std::size_t within = 0;  // the angles 0, 0.02, ... up to 3
    // The angle is summed step by step because the rounding of the sum decides whether the one
    // nearest 3 still counts; 3 / 0.02 + 1 would hide that.
    for (double t = 0; t <= 2 * std::numbers::pi; t += 0.02) within += t <= 3;
    EXPECT_EQ(vertices(lines[0]).size(), within);
    // 1 / cos(x) breaks near pi / 2 and 3 pi / 2.
    plot = {};
    funzione(1, "1/cos(x)");
    Foglio g(1000, 800);
    Math::Stampa_Sfondo_Pol(0, 100, 999, 799, g.d);
    Math::Stampa_Grafico_Polare(1, g.d);
    // The radius exceeds 3 where |cos(x)| < 1/3, so the pieces cover about 0 to 1.23, 1.91 to 4.37
    // and 5.05 to the full turn. The middle one has negative radii, from -3 to -1 and back, and
    // must be drawn too.
    EXPECT_EQ(tratti(g.d.list()).size(), 3u);
}

}  // namespace
