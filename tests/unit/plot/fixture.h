#pragma once
// A fresh plotting state drawing on the whole screen, and a graph whose inside is 400 x 400
// pixels: the outer rectangle 109, 39 .. 511, 441, the inside 110, 40 .. 510, 440.
#include <gtest/gtest.h>

#include <string>

#include "../ends_in_good_time.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/state.h"

class Plot : public ::testing::Test {
protected:
    static constexpr int X1 = 109, Y1 = 39, X2 = 511, Y2 = 441;  // as Sfondo1 takes them
    static constexpr int IX1 = X1 + 1, IY1 = Y1 + 1, IX2 = X2 - 1, IY2 = Y2 - 1;

    void SetUp() override
    {
        Math::plot = {};
        GraphWin::Reset();
        int driver = bgi::Detect, mode = 0;
        bgi::InitGraph(driver, mode);
        Graph2::g2 = {};
        Graph2::SetG2Vars();
        Math::plot.CX = X1, Math::plot.CY = Y1, Math::plot.CX1 = X2, Math::plot.CY1 = Y2;
    }

    static void funzione(int n, const std::string& testo)
    {
        std::string message;
        Math::plot.Funzione[std::size_t(n)].F = testo;
        Math::plot.Fun[std::size_t(n)] = Parse::ParseExpr(testo, message);
        ASSERT_TRUE(Math::plot.Fun[std::size_t(n)]) << testo << ": " << message;
    }

    // How many pixels of a colour lie in the rectangle (corners included).
    static int conta(int colour, int left, int top, int right, int bottom)
    {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) n += bgi::GetPixel(x, y) == colour;
        return n;
    }

    static void riempi_schermo(int colour)
    {
        bgi::SetFillStyle(bgi::SolidFill, colour);
        bgi::Bar(0, 0, 639, 479);
    }
};
