#pragma once
// The pen of every printed curve: polylines in the solid style, broken after an undefined sample
// and where two samples in a row lie off the page, the last closed at the pen's end.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "plot/frame.h"
#include "plot/state.h"
#include "print/drawer.h"

namespace Math {

class Penna_Stampa {
public:
    // A curve of the graph in the page rectangle X..X1 x Y..Y1, with the page mapping of it.
    Penna_Stampa(GPrint::TDrawer& d, int64_t X, int64_t Y, int64_t X1, int64_t Y1)
        : d_(d), X_(X), Y_(Y), X1_(X1), Y1_(Y1)
    {
        d_.SetLineStyle(0, 0);
    }
    Penna_Stampa(const Penna_Stampa&) = delete;
    Penna_Stampa& operator=(const Penna_Stampa&) = delete;
    ~Penna_Stampa() { chiudi(); }

    // An undefined sample: the next defined one starts a new polyline.
    void indefinito() { prec_indefinito_ = true; }

    // A defined sample at page column `colonna`, `altezza` dots above the row of y = 0.
    void punto(Real colonna, Real altezza)
    {
        const Real riga = Real(plot.YoS) - altezza;
        // Off the page: above its top, below the graph, or beside it.
        const bool fuori =
            !(riga >= 0 && riga <= Real(Y1_) && colonna >= Real(X_) && colonna <= Real(X1_));
        const Vertice q{vicino(colonna, X_, X1_), vicino(riga, Y_, Y1_), fuori};
        if (prec_indefinito_ || (prec_fuori_ && fuori)) {
            // A polyline starts here; it is recorded once a second point joins it, so that a
            // run of points off the page costs nothing.
            chiudi();
            primo_ = q;
            primo_atteso_ = true;
        } else if (primo_atteso_) {
            d_.StartPoly();
            d_.PolyVertex(primo_.x, primo_.y);
            d_.PolyVertex(q.x, q.y);
            aperta_ = true;
            primo_atteso_ = false;
        } else {
            d_.PolyVertex(q.x, q.y);
        }
        prec_fuori_ = fuori;
        prec_indefinito_ = false;
    }

private:
    struct Vertice {
        int64_t x = 0, y = 0;
        bool fuori = false;
    };

    // Ends the polyline; a lone point prints as a dot when it lies on the page.
    void chiudi()
    {
        if (aperta_) {
            d_.EndPoly();
        } else if (primo_atteso_ && !primo_.fuori) {
            d_.StartPoly();
            d_.PolyVertex(primo_.x, primo_.y);
            d_.EndPoly();
        }
        aperta_ = primo_atteso_ = false;
    }

    // Steep parts stay within this many dots of the graph, wherever its origin lies.
    static int64_t vicino(Real v, int64_t lo, int64_t hi)
    {
        constexpr Real kFuori = 10000;
        if (std::isnan(v)) return hi + int64_t(kFuori);
        return Pixel(std::clamp(v, Real(lo) - kFuori, Real(hi) + kFuori));
    }

    GPrint::TDrawer& d_;
    int64_t X_, Y_, X1_, Y1_;
    Vertice primo_;
    bool primo_atteso_ = false;  // primo_ starts a polyline not recorded yet
    bool aperta_ = false;
    bool prec_indefinito_ = true;
    bool prec_fuori_ = false;
};

}  // namespace Math
