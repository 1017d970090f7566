#pragma once
// The values a curve's parameter takes (the polar angle, the parametric k): from the first value
// while it is not past the last, one step at a time, handed out in blocks for the evaluator. The
// walk also ends when the parameter stops growing (a step lost against a large value, or one
// that is not positive) and after a million values, so that no range or step holds a curve
// forever; the default ranges take 315 and 2 200 values. And the pen that draws such a curve.
#include <cstddef>
#include <span>

#include "plot/state.h"

namespace Math {

inline constexpr long kPuntiCurva = 1'000'000;

class Cammino_Parametro {
public:
    Cammino_Parametro(Real inizio, Real fine, Real passo)
        : valore_(inizio), fine_(fine), passo_(passo)
    {
    }
    // Fills the front of `valori` with the next values and answers how many; 0 once the walk is
    // over.
    std::size_t Prossimi(std::span<Real> valori);

private:
    Real valore_, fine_, passo_;
    long restanti_ = kPuntiCurva;
    bool finito_ = false;
};

// The pen of a curve drawn point by point. Many steps of a slow curve land on the pixel the pen
// already stands on: a segment there after a segment has drawn nothing new, and is left out.
class Penna {
public:
    void Sposta(int x, int y);
    void Traccia(int x, int y);

private:
    int x_ = 0, y_ = 0;
    bool tracciato_ = false;  // the pixel under the pen is drawn
};

}  // namespace Math
