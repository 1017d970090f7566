#pragma once
// Zero finding for the zeros window: the full search of every zero by sign changes, the tangent
// and the secant methods, and the handlers of the zeros window (19) and its list (33).
#include <string_view>

#include "plot/state.h"

namespace Kalvera {

using Math::Real;

// The full search's table holds this many zeros; the search stops when it is full.
inline constexpr int kMassimoZeri = 500;

// The second derivative of function n at x: (f(x - h) + f(x + h) - 2 f(x)) / h^2, h = 1E-6.
Real Derivata_Seconda(Real x, int n);

// The full search for function n over Per_Zeri's x range: sampled every (b - a) / 100, the step
// before each sign change scanned again ten times finer, six times over, so that each zero is
// the middle of a step of (b - a) / 10^8. A change that comes with a jump of more than 1 between
// two samples is a discontinuity, not a zero (the sign state follows it); undefined values give
// none; a change found at a bound is not recorded. A scan level ends where its step no longer moves
// x. Each zero found is marked on the axis (when its value lies in the y range) and stored in
// Gli_Zeri[1..N_Z], which the caller allocates for kMassimoZeri. Answers the number of evaluations
// of f it made.
int Trova_Zeri_Full(int n);

// The tangent (Newton) and the secant methods for function n between Per_Zeri's x bounds: each
// fills its table of approximations (allocated by the caller for N_App_Tan or N_App_Sec entries)
// and marks the result on the axis; on failure it reports why and releases the table. Each
// approximation is held within +-BigValue.
void Tangenti(int n);
void Secanti(int n);

// The zeros window and the zeros list, called from the command routine's third step.
void Bingo_Bongo19(std::string_view command);
void Bingo_Bongo33(std::string_view command);

}  // namespace Kalvera
