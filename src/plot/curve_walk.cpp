/*
 * Hands out a curve's parameter values in blocks, each call resuming where the last stopped, and
 * draws points while skipping repeated pixels.
 */
#include "plot/curve_walk.h"

#include "platform/bgi/bgi.h"

namespace Math {

std::size_t Cammino_Parametro::Prossimi(std::span<Real> valori)
{
    std::size_t n = 0;
    while (n < valori.size() && !finito_ && restanti_ > 0 && valore_ <= fine_) {
        valori[n++] = valore_;
        --restanti_;
        const Real dopo = valore_ + passo_;
        // Negated so that a sum that is not a number also ends the walk.
        finito_ = !(dopo > valore_);
        valore_ = dopo;
    }
    return n;
}

void Penna::Sposta(int x, int y)
{
    bgi::MoveTo(x, y);
    x_ = x, y_ = y;
    tracciato_ = false;
}

void Penna::Traccia(int x, int y)
{
    if (tracciato_ && x == x_ && y == y_) return;
    bgi::LineTo(x, y);
    x_ = x, y_ = y;
    tracciato_ = true;
}

}  // namespace Math
