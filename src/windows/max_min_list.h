#pragma once
// The max & min list (window 28).
#include <string>

namespace Scelta {

// A value as a column W pixels wide shows it: as many decimals as there are letters "M" in W
// beside its whole part and `riserva` more, the difference taken as an unsigned byte (so a
// column too narrow gets the most), and at most `massimo` (8 for X, 7 for Y).
std::string Valore_Colonna(double v, int W, int riserva, int massimo);

}  // namespace Scelta
