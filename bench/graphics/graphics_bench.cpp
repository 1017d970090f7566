// The drawing the program does most: presenting a frame, clearing with Bar, lines, filled
// polygons (3D surfaces) and screens of 8x8 text.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/bgi/bgi.h"

namespace {

using namespace bgi;

// Each benchmark resets the global screen and graphics state here, prepares its data, then times
// only the drawing loop, apart from small per-pass choices of colour. ClobberMemory makes the
// compiler treat the pixels as read, so no drawing can be dropped. The item counts are pixels,
// lines, polygons or characters, so rates compare only within one benchmark.
void fresh_screen()
{
    video::vga = {};
    graph = {};
    int driver = VGA, mode = VGAHi;
    InitGraph(driver, mode);
}

void PresentFullFrame(benchmark::State& state)
{
    fresh_screen();
    for (size_t i = 0; i < video::vga.screen.pixels.size(); ++i)
        video::vga.screen.pixels[i] = uint8_t(i % 16);
    std::vector<uint32_t> out(video::vga.screen.pixels.size());
    for (auto _ : state) {
        video::to_rgba(video::vga.screen, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(out.size()));
}
BENCHMARK(PresentFullFrame);

void FullScreenBar(benchmark::State& state)
{
    fresh_screen();
    int colour = 0;
    for (auto _ : state) {
        // The mask cycles through colours 0 to 15, 16 & 15 being 0 again, so each bar differs from
        // the one it covers.
        SetFillStyle(SolidFill, colour++ & 15);
        Bar(0, 0, 639, 479);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(FullScreenBar);

void RandomLines(benchmark::State& state)
{
    fresh_screen();
    std::mt19937 rng(7);
    // Ends may lie up to 40 pixels beyond any edge of the 640 x 480 screen, so clipping is
    // measured too.
    std::uniform_int_distribution<int> x(-40, 679), y(-40, 519), c(0, 15);
    struct Seg {
        int x1, y1, x2, y2, colour;
    };
    std::vector<Seg> segs(10000);
    // Braced initialisers are evaluated left to right, so with the fixed seed the same lines come
    // out on every run.
    for (auto& s : segs) s = {x(rng), y(rng), x(rng), y(rng), c(rng)};
    for (auto _ : state) {
        for (const auto& s : segs) {
            SetColor(s.colour);
            Line(s.x1, s.y1, s.x2, s.y2);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(segs.size()));
}
BENCHMARK(RandomLines)->Unit(benchmark::kMillisecond);

void FilledPolygons(benchmark::State& state)
{
    fresh_screen();
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> x(0, 600), y(0, 440), d(-30, 30), c(0, 15);
    // Quadrilaterals of about the size of a surface's grid cell, closed as the program passes them.
    std::vector<std::array<PointType, 5>> quads(1000);
    // d(rng) / 3 shifts a corner by at most 10 pixels. The largest x is 600 + 20 + 10 = 630 and
    // the largest y 440 + 25 + 10 = 475, so only the left and top edges can be crossed.
    for (auto& q : quads) {
        const int x0 = x(rng), y0 = y(rng);
        q = {{{x0, y0},
              {x0 + 20 + d(rng) / 3, y0 + d(rng) / 3},
              {x0 + 20, y0 + 25 + d(rng) / 3},
              {x0 + d(rng) / 3, y0 + 25},
              {x0, y0}}};
    }
    for (auto _ : state) {
        for (const auto& q : quads) {
            // The colour is drawn inside the timed loop, so each polygon's time includes one
            // random number.
            SetFillStyle(SolidFill, c(rng));
            FillPoly(q);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(quads.size()));
}
BENCHMARK(FilledPolygons)->Unit(benchmark::kMillisecond);

void FullScreenOfText(benchmark::State& state)
{
    fresh_screen();
    std::string line(80, ' ');
    // With 80 columns the remainder never wraps: the codes run from 33 to 112, all printable and
    // not blank.
    for (size_t i = 0; i < line.size(); ++i) line[i] = char(33 + i % 90);
    for (auto _ : state) {
        // 60 rows of 8 pixels make 480, and 80 characters of 8 make 640: the text covers the
        // screen exactly.
        for (int row = 0; row < 60; ++row) OutTextXY(0, row * 8, line);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 80 * 60);
}
BENCHMARK(FullScreenOfText)->Unit(benchmark::kMicrosecond);

}  // namespace
