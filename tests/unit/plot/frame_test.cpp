/*
 * Checks the background of a graph: the mapping from values to pixels, the grid lines and labels
 * computed from it, the drawn frame and axes, and the coordinate read-out box. Sfondo1 takes the
 * outer rectangle and draws, while Fissa_Mappa and Linee_Griglia take the inside, one pixel
 * smaller on each side. The mapping is kept in the shared plot state, so it must be set for a
 * range before positions are compared with it. Much of the rest concerns extreme input: far
 * origins, tiny or infinite spacings, empty rectangles and saturating sums.
 */
#include "plot/frame.h"

#include <cmath>
#include <limits>
#include <vector>

#include "fixture.h"

namespace {

using Math::Dati_per_Grafico;
using Math::Linea_Griglia;
using Math::plot;
using Math::Real;

class Frame : public Plot {
protected:
    // Returns the grid lines without drawing. The mapping is set first, so that afterwards
    // plot.UmisX and plot.UmisY belong to r and a caller can turn a line's position back into a
    // value.
    Math::Reticolo griglia(const Dati_per_Grafico& r)
    {
        Math::Fissa_Mappa(IX1, IY1, IX2, IY2, r);
        return Math::Linee_Griglia(IX1, IY1, IX2, IY2, r);
    }
};

TEST_F(Frame, MinusFourToFourWithStepOneHasLinesEveryFiftyPixels)
{
    const Dati_per_Grafico r{1, 1, -4, 4, -4, 4};
    Math::Sfondo1(X1, Y1, X2, Y2, r);
    // 8 units over 400 pixels make 0.02 units per pixel, so a step of 1 is 50 pixels.
    EXPECT_DOUBLE_EQ(plot.UmisX, 0.02);
    EXPECT_DOUBLE_EQ(plot.UmisY, 0.02);
    EXPECT_EQ(plot.Xo, IX1 + 200);
    EXPECT_EQ(plot.Yo, IY1 + 200);

    // Each line holds its position, its value and its label's x and y. Labels of vertical lines
    // start 5 pixels right of a line left of the origin and 8 pixels left of one right of it. The
    // origin, at column 310, has no entry, as the axis is drawn there.
    const auto g = Math::Linee_Griglia(IX1, IY1, IX2, IY2, r);
    // Left of the origin first, then right; labels beside the x axis at row Yo.
    const std::vector<Linea_Griglia> verticali{
        {260, -1, 265, 240}, {210, -2, 215, 240}, {160, -3, 165, 240}, {110, -4, 115, 240},
        {360, 1, 352, 240},  {410, 2, 402, 240},  {460, 3, 452, 240},  {510, 4, 502, 240}};
    // These labels start 3 pixels right of the y axis, 2 rows below a line above the origin and 10
    // rows above a line below it: 190 gives 192, 290 gives 280.
    const std::vector<Linea_Griglia> orizzontali{
        {190, 1, 313, 192},  {140, 2, 313, 142},  {90, 3, 313, 92},    {40, 4, 313, 42},
        {290, -1, 313, 280}, {340, -2, 313, 330}, {390, -3, 313, 380}, {440, -4, 313, 430}};
    EXPECT_EQ(g.verticali, verticali);
    EXPECT_EQ(g.orizzontali, orizzontali);
    EXPECT_EQ(Math::RealtoString(g.verticali[4].valore, 2), "1");

    struct Case {
        int x, y, colour;
        const char* what;
    };
    // Column IX1 stays background although the grid has a line for x = -4 there: the ring just
    // inside the frame is kept free.
    for (auto [x, y, colour, what] : {Case{X1, Y1, Math::Assi, "frame"},
                                      {X2, 300, Math::Assi, "frame"},
                                      {IX1, 100, Math::SfondoGrafico, "inside ring"},
                                      {310, 100, Math::Assi, "y axis"},
                                      {200, 240, Math::Assi, "x axis"},
                                      {360, 42, Math::Griglia, "dash of the line at x = 1"},
                                      {360, 45, Math::SfondoGrafico, "gap of that dash"},
                                      {201, 190, Math::Griglia, "line at y = 1"},
                                      {335, 100, Math::SfondoGrafico, "background"}})
        EXPECT_EQ(bgi::GetPixel(x, y), colour) << what << " at " << x << ", " << y;
    // The label "1" of x = 1 is written left of its line, in the label colour.
    EXPECT_GT(conta(Math::Testo, 352, 240, 359, 252), 0);
    EXPECT_EQ(conta(Math::Testo, 361, 255, 400, 270), 0);
}

TEST_F(Frame, AnOriginLeftOfTheGraphCountsTheLinesFromIt)
{
    const Dati_per_Grafico r{1, 1, 1, 5, -4, 4};
    Math::Sfondo1(X1, Y1, X2, Y2, r);
    // 4 units over 400 pixels make 100 pixels a unit, so x = 0 falls 100 pixels left of the
    // inside. The labels keep the offset of lines right of the origin, 110 - 8 = 102, even where
    // that is outside the graph.
    EXPECT_EQ(plot.Xo, IX1 - 100);
    const auto g = Math::Linee_Griglia(IX1, IY1, IX2, IY2, r);
    const std::vector<Linea_Griglia> want{{110, 1, 102, 240},
                                          {210, 2, 202, 240},
                                          {310, 3, 302, 240},
                                          {410, 4, 402, 240},
                                          {510, 5, 502, 240}};
    EXPECT_EQ(g.verticali, want);
    // No y axis: yellow only on the x axis' row inside the graph.
    EXPECT_EQ(conta(Math::Assi, IX1 + 1, IY1 + 1, IX2 - 1, 239), 0);
    // Row 240 holds the x axis and is left out of both counts; the frame is left out as well.
    EXPECT_EQ(conta(Math::Assi, IX1 + 1, 241, IX2 - 1, IY2 - 1), 0);
}

TEST_F(Frame, AnOriginAboveTheGraphPutsTheLabelsAtItsTop)
{
    // y = 0 is 400 pixels above the top here, so labels can't sit beside the x axis and go 3 rows
    // below the top edge. The horizontal lines come in order away from the origin, from -4 down to
    // -8.
    const auto g = griglia({1, 1, -4, 4, -8, -4});
    ASSERT_FALSE(g.verticali.empty());
    for (const auto& l : g.verticali) EXPECT_EQ(l.y, IY1 + 3);
    const std::vector<Real> valori{-4, -5, -6, -7, -8};
    std::vector<Real> got;
    for (const auto& l : g.orizzontali) got.push_back(l.valore);
    EXPECT_EQ(got, valori);
}

// Every line inside the graph is labelled with the value at its position, however far the
// origin lies; the counts are the lines inside the graph.
TEST_F(Frame, FarRangesLabelEachLineWithItsValue)
{
    struct Case {
        Dati_per_Grafico r;
        std::size_t verticali, orizzontali;
    };
    const Case cases[] = {
        {{1, 1, -4, 4, -4, 4}, 8, 8},
        {{1, 1, 100, 108, 400, 408}, 9, 8},  // origins within 32767 pixels: the walk as it is
        {{1, 1, 1000, 1008, 1000, 1008}, 9, 8},
        {{1, 1, -1008, -1000, -1008, -1000}, 8, 9},
        {{1, 1, 1e12, 1e12 + 8, -1e12 - 8, -1e12}, 9, 9},
        {{3.125, 0.78125, 1e15, 1e15 + 25, 3e9, 3e9 + 6.25}, 9, 8},
    };
    // The first range has nine step positions each way but eight lines, since the origin gets
    // none.
    for (const auto& [r, verticali, orizzontali] : cases) {
        const auto g = griglia(r);
        std::size_t nv = 0, no = 0;
        for (const auto& l : g.verticali) {
            // The list may hold lines beyond the edges; those are neither counted nor compared.
            if (l.c < IX1 || l.c > IX2) continue;
            ++nv;
            // Undoes the mapping from the graph's own left bound, without using the origin. From
            // 1000 to 1008, column 160 gives 1000 + 50 * 0.02 = 1001.
            const Real at = r.EstremoInfX + (l.c - IX1) * plot.UmisX;
            // The tolerance grows with the value, as the precision of a Real does; the fixed part
            // covers values near 0.
            EXPECT_NEAR(l.valore, at, 1e-9 * std::fabs(at) + 1e-9) << "x from " << r.EstremoInfX;
        }
        for (const auto& l : g.orizzontali) {
            if (l.c < IY1 || l.c > IY2) continue;
            ++no;
            // Row IY1 belongs to the upper bound and rows grow downwards, so the distance is
            // subtracted.
            const Real at = r.EstremoSupY - (l.c - IY1) * plot.UmisY;
            EXPECT_NEAR(l.valore, at, 1e-9 * std::fabs(at) + 1e-9) << "y from " << r.EstremoInfY;
        }
        EXPECT_EQ(nv, verticali) << "x from " << r.EstremoInfX;
        EXPECT_EQ(no, orizzontali) << "y from " << r.EstremoInfY;
    }
}

TEST_F(Frame, SpacingsBelowAPixelOrNotFiniteDrawNoLinesThatWay)
{
    constexpr Real inf = std::numeric_limits<Real>::infinity();
    struct Case {
        Dati_per_Grafico r;
        std::size_t verticali, orizzontali;
    };
    // Each direction is judged on its own: an unusable x spacing leaves the eight horizontal lines
    // in place. One pixel is the smallest spacing that still gives lines.
    const Case cases[] = {
        {{0.001, 1, -4, 4, -4, 4}, 0, 8},  // 0.05 pixels apart
        {{1e-300, 1e-300, -4, 4, -4, 4}, 0, 0},
        {{0.02, 1, -4, 4, -4, 4}, 401, 8},  // exactly one pixel: a line in every column
        {{1, 1, 2, 2, -4, 4}, 0, 8},        // equal bounds: no units per pixel
        {{1, 1, 4, -4, -4, 4}, 0, 8},       // inverted: the spacing is negative
        {{1, 1, -4, 4, 3, 3}, 8, 0},
        {{inf, 1, -4, 4, -4, 4}, 0, 8},
        {{1, 1, 0, 1e30, 0, 1e30}, 0, 0},
    };
    for (const auto& [r, verticali, orizzontali] : cases) {
        Math::Reticolo g;
        // Drawing and listing are both timed, because a walk with a tiny, zero or negative step
        // could go on for ages or never reach its end.
        EXPECT_TRUE(finisce_subito([&] {
            Math::Sfondo1(X1, Y1, X2, Y2, r);
            g = griglia(r);
        })) << r.ScalaX
            << " over " << r.EstremoInfX << ".." << r.EstremoSupX;
        EXPECT_EQ(g.verticali.size(), verticali) << r.ScalaX << " over " << r.EstremoInfX;
        EXPECT_EQ(g.orizzontali.size(), orizzontali) << r.ScalaY << " over " << r.EstremoInfY;
    }
    // The axes are drawn as usual.
    Math::Sfondo1(X1, Y1, X2, Y2, {1e-300, 1e-300, -4, 4, -4, 4});
    EXPECT_EQ(bgi::GetPixel(310, 100), Math::Assi);
    EXPECT_EQ(bgi::GetPixel(200, 240), Math::Assi);
    // Column 260 is where x = -1 would have its line with a step of 1.
    EXPECT_EQ(bgi::GetPixel(260, 100), Math::SfondoGrafico);
}

TEST_F(Frame, RectanglesWithNothingInsideDrawOnlyTheirFrame)
{
    struct Case {
        int x1, y1, x2, y2;
    };
    // Corners 100 and 101 leave no inside at all, 100 and 102 a single column, and the last case
    // has its corners the wrong way round.
    for (auto [x1, y1, x2, y2] : {Case{100, 100, 101, 101},
                                  {100, 100, 102, 300},
                                  {100, 100, 100, 100},
                                  {300, 300, 100, 100}}) {
        // Magenta is not used by the graph, so a pixel drawn outside the rectangle stands out.
        riempi_schermo(bgi::Magenta);
        EXPECT_TRUE(finisce_subito([&] { Math::Sfondo1(x1, y1, x2, y2, Math::Per_Iniziale); }));
        // Nothing beyond the rectangle.
        const int left = std::min(x1, x2), right = std::max(x1, x2);
        const int top = std::min(y1, y2), bottom = std::max(y1, y2);
        int fuori = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                fuori += (x < left || x > right || y < top || y > bottom) &&
                         bgi::GetPixel(x, y) != bgi::Magenta;
        EXPECT_EQ(fuori, 0) << x1 << ", " << y1 << " .. " << x2 << ", " << y2;
    }
}

TEST_F(Frame, AFrameOutsideTheClipRegionDrawsOnlyWhatTheClipLets)
{
    riempi_schermo(bgi::Magenta);
    Graph2::SetViewPort(0, 0, 50, 50, true);
    Graph2::ViewPortPatch();
    Math::Sfondo1(X1, Y1, X2, Y2, Math::Per_Iniziale);
    Graph2::Schermo_Intero();
    // The clip region ends at column 50 and the frame starts at 109, so not one pixel of the
    // screen may change.
    EXPECT_EQ(conta(bgi::Magenta, 0, 0, 639, 479), 640 * 480);
}

TEST_F(Frame, PixelRoundsHalvesAwayAndKeepsFarValuesBounded)
{
    constexpr Real inf = std::numeric_limits<Real>::infinity();
    struct Case {
        Real v;
        int64_t want;
    };
    // Huge and infinite values end at plus or minus kPixelLontano, which keeps later sums small. A
    // NaN has no side and takes the positive bound.
    for (auto [v, want] : {Case{2.5, 3},
                           {-2.5, -3},
                           {2.49, 2},
                           {1e300, Math::kPixelLontano},
                           {-inf, -Math::kPixelLontano},
                           {std::nan(""), Math::kPixelLontano}})
        EXPECT_EQ(Math::Pixel(v), want) << v;
}

// A position adds an origin and pixels without wrapping; it is narrowed for drawing near the
// graph (Vicino), or where the graphics library pulls coordinates in (bgi::far_clamp).
TEST_F(Frame, DrawnCoordinatesSaturateAndAreNarrowedForDrawing)
{
    constexpr int64_t big = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t origine, pixel, posizione;
        int vicino, lontano;  // near the graph 100..200, and as the library takes it
    };
    // The first case passes through both unchanged. -39850 is far outside 100..200 and is pulled
    // in by Vicino, yet far_clamp still lets it through. The last two sums would overflow 64 bits
    // and stop at the largest and smallest value instead.
    for (auto [o, p, want, vicino, lontano] :
         {Case{150, 20, 170, 170, 170},
          {150, -40'000, -39'850, 100 - Math::kFuoriGrafico, -39'850},
          {150, Math::kPixelLontano, 150 + Math::kPixelLontano, 200 + Math::kFuoriGrafico,
           int(bgi::kFar)},
          {big - 5, 10, big, 200 + Math::kFuoriGrafico, int(bgi::kFar)},
          {-big, -10, -big - 1, 100 - Math::kFuoriGrafico, -int(bgi::kFar)}}) {
        const int64_t posizione = Math::Posizione(o, p);
        EXPECT_EQ(posizione, want) << o << " + " << p;
        EXPECT_EQ(Math::Vicino(posizione, 100, 200), vicino) << o << " + " << p;
        EXPECT_EQ(bgi::far_clamp(posizione), lontano) << o << " + " << p;
    }
}

TEST_F(Frame, TheReadOutBoxTakesTheTopRightCorner)
{
    riempi_schermo(bgi::Magenta);
    Math::Box_Coordinate();
    struct Case {
        int x, y, colour;
    };
    // The box covers 71 columns and 26 rows, edges included; the two magenta points lie just left
    // of it and just below it.
    for (auto [x, y, colour] : {Case{X2 - 70, Y1, Math::Assi},
                                {X2, Y1 + 25, Math::Assi},
                                {X2 - 20, Y1 + 12, bgi::LightGray},
                                {X2 - 71, Y1 + 12, bgi::Magenta},
                                {X2 - 20, Y1 + 26, bgi::Magenta}})
        EXPECT_EQ(bgi::GetPixel(x, y), colour) << x << ", " << y;
    // "X:" and "Y:" in the text colour, left of where the values go.
    EXPECT_GT(conta(0, X2 - 68, Y1 + 5, X2 - 53, Y1 + 12), 0);
    EXPECT_GT(conta(0, X2 - 68, Y1 + 15, X2 - 53, Y1 + 22), 0);
    // The area for the values must still be free of text, or the counts after
    // Scrivi_Testi_Coordinate would prove nothing.
    EXPECT_EQ(conta(0, X2 - 50, Y1 + 1, X2 - 1, Y1 + 24), 0);

    // The values are written where window 2 puts them and cut at the box.
    plot.Coordinate = {"-12345.67", "-0.5", uint16_t(X2 - 50), uint16_t(Y1 + 5)};
    Math::Scrivi_Testi_Coordinate();
    EXPECT_GT(conta(0, X2 - 50, Y1 + 5, X2 - 1, Y1 + 12), 0);
    EXPECT_GT(conta(0, X2 - 50, Y1 + 15, X2 - 1, Y1 + 22), 0);
    // The strip of 40 columns and 26 rows right of the box is still all magenta, so the long value
    // didn't run over the edge.
    EXPECT_EQ(conta(bgi::Magenta, X2 + 1, Y1, X2 + 40, Y1 + 25), 40 * 26);
}

TEST_F(Frame, ThePolarBoxIsLabelledWithAngleAndRadius)
{
    Math::Box_Coordinate();
    // The same label area is saved before the polar box is drawn over it. Comparing the two images
    // shows that the labels differ without relying on the shape of the letters.
    const auto cartesiano = bgi::GetImage(X2 - 68, Y1 + 5, X2 - 53, Y1 + 22);
    Math::Box_Coordinate_Pol();
    EXPECT_NE(bgi::GetImage(X2 - 68, Y1 + 5, X2 - 53, Y1 + 22), cartesiano);
    // A blank area would differ from the saved image too, so this makes sure that the first label
    // is really there.
    EXPECT_GT(conta(0, X2 - 68, Y1 + 5, X2 - 61, Y1 + 12), 0);
}

}  // namespace
