#pragma once
// What the drawing benchmarks start from, and the reference each measures beside its subject in
// the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "gui/graph2.h"
#include "platform/bgi/bgi.h"
#include "platform/video/video.h"

// A fresh screen in the program's graphics mode, the graphics layer's state set from it.
inline void fresh_screen()
{
    video::vga = {};
    bgi::graph = {};
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode);
    Graph2::g2 = {};
    Graph2::SetG2Vars();
}

// A command routine that serves nothing: the benchmark calls what it measures itself.
inline void ignore_commands(std::string_view, uint16_t)
{
}

// The reference: the whole screen filled by one solid Bar, the largest single drawing call.
inline void full_screen_bar(benchmark::State& state)
{
    bgi::SetFillStyle(bgi::SolidFill, 9);
    for (auto _ : state) {
        bgi::Bar(0, 0, 639, 479);
        benchmark::ClobberMemory();
    }
}
