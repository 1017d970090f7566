#include "plot/curve_walk.h"

namespace Math {

std::size_t Cammino_Parametro::Prossimi(std::span<Real> valori)
{
    std::size_t n = 0;
    while (n < valori.size() && !finito_ && restanti_ > 0 && valore_ <= fine_) {
        valori[n++] = valore_;
        --restanti_;
        const Real dopo = valore_ + passo_;
        finito_ = !(dopo > valore_);
        valore_ = dopo;
    }
    return n;
}

}  // namespace Math
