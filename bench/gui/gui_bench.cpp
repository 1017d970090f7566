// Ripristina_Schermo with five windows present, and WinA of a window with 20 controls (raised
// while present, and shown from hidden with the explosion drawn but its delays at 0). A
// full-screen Bar is measured beside them as the reference of the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../screen.h"
#include "gui/graphwin.h"
#include "platform/video/planar.h"

namespace {

using namespace GraphWin;

// The benchmarks share the window system's global state, so each one starts with setup, which
// installs two generated backgrounds encoded by this function, and then builds its own windows.
// window_with_controls only constructs a window; WinA shows it. What the timed call finds, a
// window present or hidden, depends on the calls made before and inside the loop.
std::vector<uint8_t> picture(int w, int h)
{
    std::vector<uint8_t> px(size_t(w) * h);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t((i * 7 + i / 640) % 16);
    return video::encode_planar(w, h, px);
}

void setup()
{
    fresh_screen();
    Graph2::g2.Sfondi = {picture(640, 480), picture(400, 180)};
    Reset();
    Modify_Graphwin_Delay(10, 0, 0);
    gw.Procedura_richiamata = ignore_commands;
}

// A window with 20 controls: 6 text buttons, 4 icons, 4 fields, 2 check boxes, a radio group
// of 3, a scroll bar (and its two arrows), a static text and a percent bar.
void window_with_controls(uint16_t n, int16_t x, int16_t y)
{
    Costruisci_Win(n, x, y, int16_t(x + 400), int16_t(y + 300), 200, 200, true, false, true,
                   "w" + std::to_string(n), 3, "Window " + std::to_string(n), Centro);
    // These three buttons come on top of the 20 controls counted above. Their numbers, face + 1,
    // share the button numbering with 10 to 15 and 20 to 23 below and must not meet them.
    for (uint8_t face : {Esp, Imp, Meno})
        Costruisci_Tasto(0, 0, 0, 0, _Pulsante_0, face, 0, 1, 3, n, face + 1u, "t", "", Centro, "");
    // Each button is 50 wide with a gap of 10; the sixth spans 320 to 370, inside the window's
    // 400.
    for (int i = 0; i < 6; ++i)
        Costruisci_Tasto(20 + 60 * i, 40, 70 + 60 * i, 60, Con_Testo, 0, 0, 2, 3, n,
                         uint16_t(10 + i), "b", "_Text", Centro, "");
    for (int i = 0; i < 4; ++i)
        Costruisci_Tasto(20 + 50 * i, 70, 0, 0, _32x32, 0, uint8_t(i), 1, 3, n, uint16_t(20 + i),
                         "i", "Icon", Centro, "");
    for (int i = 0; i < 4; ++i)
        Costruisci_Lettore(80, 130 + 22 * i, 250, 0, 15, false, n, uint16_t(1 + i), "f", "sin(x)*x",
                           "F_ield", Sinistra, "");
    for (int i = 0; i < 2; ++i)
        Costruisci_Scelta(270, 130 + 25 * i, 285, 145 + 25 * i, 0, 15, i == 0, n, uint16_t(1 + i),
                          "c", "_Check", Destra);
    // The radio items form a chain built from its end: the innermost call makes "three" with
    // nullptr after it, and its result is passed on to "two", then to "one".
    Costruisci_Scelta_Esclusiva(
        20, 230, 0, 0, -1, 7, 0, 1, n, 1, "r", "_Mode",
        Costruisci_P_S_E(
            30, 250, 6, 15, 0, true, "one",
            Costruisci_P_S_E(90, 250, 6, 15, 0, false, "two",
                             Costruisci_P_S_E(150, 250, 6, 15, 0, false, "three", nullptr))));
    Costruisci_Sbarra(-30, 70, 0, -10, Verticale, 40, 3, 0, 10, 7, 7, 9, n, 1, "up", "down", "Up",
                      "Down");
    // The literal is cut after \xFE because a hex escape takes in every hex digit that follows:
    // joined to "Esc", it would swallow the E.
    Costruisci_Testo(200, 230, -40, 270, 1, n, 0, 7, -1,
                     "Press \xFE"
                     "S\xFE"
                     "Esc\xFE"
                     "S\xFE to stop the computation");
    Costruisci_Barra_Percentuale(200, 200, -40, 225, 0, 9, 7, 1, true, n, 1, "Done");
}

void BM_FullScreenBar(benchmark::State& state)
{
    setup();
    full_screen_bar(state);
}
BENCHMARK(BM_FullScreenBar);

void BM_Ripristina_Schermo_FiveWindows(benchmark::State& state)
{
    setup();
    for (uint16_t n = 1; n <= 5; ++n) {
        // Each window lies 20 right of and 15 below the one before, so all five overlap; the fifth
        // ends at 500, 375, still on the screen.
        window_with_controls(n, int16_t(20 * n), int16_t(15 * n));
        WinA(n);
    }
    for (auto _ : state) {
        Ripristina_Schermo();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Ripristina_Schermo_FiveWindows)->Unit(benchmark::kMicrosecond);

void BM_WinA_Raise20Controls(benchmark::State& state)
{
    setup();
    window_with_controls(1, 100, 100);
    // Opened once before the loop, so that every timed WinA finds the window already present.
    WinA(1);
    for (auto _ : state) {
        WinA(1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WinA_Raise20Controls)->Unit(benchmark::kMicrosecond);

void BM_WinA_Show20Controls(benchmark::State& state)
{
    setup();
    window_with_controls(1, 100, 100);
    for (auto _ : state) {
        WinA(1);
        state.PauseTiming();
        // Closing hides the window again, so that the next WinA has to show it and not merely
        // raise it. The timer is stopped meanwhile to keep the closing out of the figure.
        Close_Win(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WinA_Show20Controls)->Unit(benchmark::kMicrosecond);

}  // namespace
