/*
 * Holds the rules for the range records of the graph windows and for the grid steps inside them.
 * Per_Finestra turns a window number into its record in plot, and Modifica_Dati_Per_Grafico writes
 * the edited copy back through it. Pan and zoom move the bounds and leave the steps alone.
 * Adegua_Scale widens the steps against plot.UmisX and plot.UmisY, so those units must already
 * match the range.
 */
#include "plot/range.h"

#include <cmath>

#include "gui/graphwin.h"

namespace Math {

namespace {

bool positivo_finito(Real v)
{
    return std::isfinite(v) && v > 0;
}

// One widening of a step whose lines lie closer than the minimum; false when it cannot widen.
bool allarga(Real& scala, Real umis)
{
    if (!positivo_finito(scala) || !positivo_finito(umis)) return false;
    // The distance is rounded to whole pixels first, so 15.5 already passes. At 0.1 units per
    // pixel a step of 1 grows through 1.1, 1.21, 1.331 and 1.4641 to 1.61051, whose 16.1 pixels
    // end the widening.
    if (std::round(scala / umis) >= kSpaziaturaMinima) return false;
    const Real nuova = scala + scala / 10;
    // A step too small for a tenth to change it would otherwise keep the callers' loops running
    // for ever.
    if (!std::isfinite(nuova) || nuova == scala) return false;
    scala = nuova;
    return true;
}

}  // namespace

Dati_per_Grafico* Per_Finestra(int finestra)
{
    switch (finestra) {
        case 2:
            return &plot.Per_Grafico;
        case 7:
            return &plot.Per_Integrale;
        case 16:
            return &plot.Per_Derivata;
        case 17:
            return &plot.Per_Tangente;
        case 18:
            return &plot.Per_Secante;
        case 19:
            return &plot.Per_Zeri;
        case 22:
            return &plot.Per_Estremi;
        case 216:
            return &plot.Per_Deri;
        default:
            return nullptr;
    }
}

void Modifica_Dati_Per_Grafico()
{
    Dati_per_Grafico* servito = Per_Finestra(plot.Finestra_Chiamante);
    if (!servito) return;
    const Dati_per_Grafico& g = plot.Per_Generale;
    // The bounds are compared before the copy below overwrites the old ones; a change of y range
    // or steps alone keeps the table.
    if (plot.Finestra_Chiamante == 216 &&
        (g.EstremoInfX != servito->EstremoInfX || g.EstremoSupX != servito->EstremoSupX))
        plot.Deriva.clear();
    *servito = g;
}

void Unita_Per_Area(const Rettangolo& area, const Dati_per_Grafico& range)
{
    plot.UmisX = (range.EstremoSupX - range.EstremoInfX) / (area.X1 - area.X);
    plot.UmisY = (range.EstremoSupY - range.EstremoInfY) / (area.Y1 - area.Y);
}

void Mostra_Intervallo_X(const Dati_per_Grafico& range)
{
    GraphWin::Modifica_Lettore(4, 5, RealtoString(range.EstremoInfX, 4));
    GraphWin::Modifica_Lettore(4, 6, RealtoString(range.EstremoSupX, 4));
}

void Sposta(Dati_per_Grafico& range, Real dx, Real dy)
{
    range.EstremoInfX += dx, range.EstremoSupX += dx;
    range.EstremoInfY += dy, range.EstremoSupY += dy;
}

bool Restringi(Dati_per_Grafico& range)
{
    // The work is done on a copy so that a refusal leaves the record whole: 0..10 with step 1
    // becomes 1..9, while -1..1 with step 1 would shrink to 0..0 and is refused.
    Dati_per_Grafico r = range;
    r.EstremoInfX += r.ScalaX, r.EstremoSupX -= r.ScalaX;
    r.EstremoInfY += r.ScalaY, r.EstremoSupY -= r.ScalaY;
    if (!(r.EstremoInfX < r.EstremoSupX && r.EstremoInfY < r.EstremoSupY)) return false;
    range = r;
    return true;
}

void Allarga(Dati_per_Grafico& range)
{
    range.EstremoInfX -= range.ScalaX, range.EstremoSupX += range.ScalaX;
    range.EstremoInfY -= range.ScalaY, range.EstremoSupY += range.ScalaY;
}

void Adegua_Scale(Dati_per_Grafico& range, uint16_t finestra, uint16_t campo_x, uint16_t campo_y)
{
    bool allargata = false;
    for (;;) {
        const bool x = allarga(range.ScalaX, plot.UmisX);
        const bool y = allarga(range.ScalaY, plot.UmisY);
        if (!x && !y) break;
        allargata = true;
    }
    if (!allargata || finestra == 0 || campo_x == 0 || campo_y == 0) return;
    GraphWin::Modifica_Lettore(finestra, campo_x, RealtoString(range.ScalaX, 4));
    GraphWin::Modifica_Lettore(finestra, campo_y, RealtoString(range.ScalaY, 4));
}

Real Scala_Spaziata(Real scala, Real umis)
{
    while (allarga(scala, umis)) {
    }
    return scala;
}

void Adegua_Scale_Servita(Dati_per_Grafico& range, int finestra)
{
    if (plot.Finestra_Chiamante == finestra)
        Adegua_Scale(range, 4, 9, 10);
    else
        Adegua_Scale(range, 0, 0, 0);
}

}  // namespace Math
