#pragma once
// The catalogue with the 2D graph's geometry: window 2 at 100, 100 .. 550, 385 draws its graph
// in 105, 130 .. 496, 342, whose inside 106, 131 .. 495, 341 puts x = 0 at column 301 and y = 0
// at row 236 for the range -4..4.
#include <string>

#include "../ends_in_good_time.h"
#include "fixture.h"
#include "plot/cartesian.h"

class Cartesiani : public Catalogue {
protected:
    static constexpr int CX = 105, CY = 130, CX1 = 496, CY1 = 342;

    // A command of a window, with the text its field just read.
    static void comando(std::string_view command, uint16_t window, std::string_view letta = "")
    {
        GraphWin::gw.Stringa_Letta = letta;
        Scelta::Bingo_Bongo_Generale(command, window);
    }
    static std::string campo(uint16_t window, uint16_t field)
    {
        const std::string* s = GraphWin::Get_Stringa_Lettore(window, field);
        return s ? *s : "(no field)";
    }
    static void funzione(int n, const std::string& testo, bool attiva)
    {
        std::string message;
        Math::plot.Funzione[std::size_t(n)].F = testo;
        Math::plot.Funzione[std::size_t(n)].Attiva = attiva;
        Math::plot.Fun[std::size_t(n)] = Parse::ParseExpr(testo, message);
    }
    // A pixel inside the graph, away from where the error window opens, that any redraw of the
    // graph paints over.
    static void segna() { bgi::PutPixel(130, 160, bgi::Magenta); }
    static bool ridisegnato() { return bgi::GetPixel(130, 160) != bgi::Magenta; }

    static int conta(int colour, int left, int top, int right, int bottom)
    {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) n += bgi::GetPixel(x, y) == colour;
        return n;
    }
    static bool tocca(int colour, int c, int r) { return conta(colour, c, r - 1, c, r + 1) > 0; }
};
