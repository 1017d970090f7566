/*
 * Turns the mouse position into function coordinates and shows them in a box on the active
 * window's graph. Scrivi_Coordinate drives this: it tests the pointer against the read-out area,
 * converts pixels into the two texts kept in plot.Coordinate, and has Scrivi_Box draw them. The
 * plot's origin and units are read as they stand, so they must already belong to that window.
 */
#include "app/coordinate.h"

#include <cmath>
#include <numbers>

#include "app/kalvera.h"
#include "expr/eval.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "gui/stemouse.h"
#include "platform/bgi/bgi.h"
#include "plot/state.h"

namespace Kalvera {

namespace {

using Math::plot;
using Math::Real;

constexpr std::string_view kFuori = " Out";

// The box and its two texts at the top right of the active window's graph, whatever graph was
// drawn last.
void Scrivi_Box(uint16_t finestra)
{
    // The plot area is shared state, so it is saved here and restored once the box is drawn.
    const Math::Rettangolo prima{plot.CX, plot.CY, plot.CX1, plot.CY1};
    Math::Imposta_Area(Area_Lettura(finestra));
    SteMouse::TogliMouse();
    if (finestra == 5)
        Math::Box_Coordinate_Pol();
    else
        Math::Box_Coordinate();
    Math::Scrivi_Testi_Coordinate();
    SteMouse::AttivaMouse();
    Math::Imposta_Area(prima);
}

}  // namespace

Math::Rettangolo Area_Lettura(uint16_t finestra, int basso)
{
    return Math::Area_Finestra(finestra, 5, 30, 54, basso);
}

bool Dentro(const Math::Rettangolo& area, int x, int y)
{
    return area.X < x && x < area.X1 && area.Y < y && y < area.Y1;
}

Testi_Coordinate Coordinate_Polari(Real x, Real y, bool radianti)
{
    constexpr Real pi = std::numbers::pi;
    const Real rho = std::sqrt(x * x + y * y);
    Testi_Coordinate t;
    t.CoordY = Math::RealtoString(rho, 2);
    if (rho == 0) {
        t.CoordX = " Indet";
        return t;
    }
    // The arcsine covers only -pi/2 to pi/2, so the signs pick the turn: pi - a on the left, 2 pi
    // + a at lower right. For (-1, -1), a is -pi/4 and teta 5 pi/4, or 225 degrees.
    const Real a = Parse::ArcSin(y / rho);
    Real teta = a;
    if (x < 0)
        teta = (pi / 2 - a) + pi / 2;
    else if (y < 0)
        teta = 5 * pi / 2 - (pi / 2 - a);
    t.CoordX = radianti ? Math::RealtoString(teta, 2)
                        : Math::RealtoString(teta * 57.2957795131, 0) + "\xF8";
    return t;
}

void Scrivi_Coordinate()
{
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    const GraphWin::Finestra* w = GraphWin::Get_Active_Win();
    if (!w) return;
    const uint16_t n = w->Numero_Finestra;
    if (n != 2 && n != 5 && n != 8) return;
    Math::Coo& c = plot.Coordinate;
    c.X = uint16_t(w->X1 - 104);
    c.Y = uint16_t(w->Y + 35);
    if (Dentro(Area_Lettura(n), app.M_X, app.M_Y)) {
        // Screen rows grow downwards, hence the reversed subtraction for dy.
        const Real dx = Real(app.M_X) - Real(plot.Xo), dy = Real(plot.Yo) - Real(app.M_Y);
        if (n == 5) {
            const Testi_Coordinate t =
                Coordinate_Polari(dx * plot.Umis, dy * plot.Umis, plot.Radianti && *plot.Radianti);
            c.CoordX = t.CoordX, c.CoordY = t.CoordY;
        } else {
            const Real ux = n == 2 ? plot.UmisX : plot.Umis_p;
            const Real uy = n == 2 ? plot.UmisY : plot.Umis_p;
            c.CoordX = Math::RealtoString(dx * ux, 2);
            c.CoordY = Math::RealtoString(dy * uy, 2);
        }
    } else {
        // Already marked as outside: returning here avoids redrawing the box on every call.
        if (c.CoordX == kFuori) return;
        c.CoordX = c.CoordY = kFuori;
    }
    Scrivi_Box(n);
}

}  // namespace Kalvera
