/*
 * Prints the computed 3D surface as a mesh of outlined four-cornered cells and answers how many
 * were drawn. Cornice_3d supplies the mapping from values to dots, and the projected points come
 * ready from plot.Superficie. Without a mapping, or with tables shorter than the grid, only the
 * border is drawn and the answer is 0.
 */
#include "plot/stampa_3d.h"

#include <array>
#include <cmath>

#include "plot/frame.h"
#include "plot/grafico3d.h"
#include "plot/stampa_grafici.h"

namespace Math {

int Stampa_Superficie(int64_t X, int64_t Y, int64_t X1, int64_t Y1, GPrint::TDrawer& d)
{
    const auto& p = plot;
    const Superficie_3d& s = p.Superficie;
    int celle = 0;
    const auto mappa = Cornice_3d(int(X), int(Y), int(X1), int(Y1));
    const std::size_t n = std::size_t(s.TotX) * s.TotY;
    d.SetLineStyle(0, 0);
    if (mappa && s.TotX >= 2 && s.TotY >= 2 && s.ValoriY.size() >= n && s.ValoriZ.size() >= n) {
        // Dots per unit across and down.
        const Real py = 1 / mappa->UmsY, pz = 1 / mappa->UmsZ;
        const int64_t XoS = mappa->Xo, YoS = mappa->Yo;
        for (std::size_t I = 0; I + 1 < s.TotY && !Lista_Piena(d); ++I) {
            for (std::size_t J = 0; J + 1 < s.TotX && !Lista_Piena(d); ++J) {
                // (J, I), (J + 1, I), (J + 1, I + 1), (J, I + 1).
                const std::size_t k = J * s.TotY + I;
                const std::array<std::size_t, 4> angoli{k, k + s.TotY, k + s.TotY + 1, k + 1};
                std::array<int64_t, 4> cx{}, cy{};
                bool usabile = true, dentro = false;
                for (std::size_t a = 0; a < 4 && usabile; ++a) {
                    const Real y = s.ValoriY[angoli[a]], z = s.ValoriZ[angoli[a]];
                    usabile = std::fabs(z) < s.Err_z && std::fabs(y) < s.Err_y;
                    cx[a] = XoS + Pixel(y * py);
                    cy[a] = YoS - Pixel(z * pz);
                    dentro = dentro || (cx[a] >= X && cx[a] <= X1 && cy[a] >= Y && cy[a] <= Y1);
                }
                // One corner beyond the error limits drops the whole cell, while a single corner
                // inside the rectangle is enough to keep it.
                if (!usabile || !dentro) continue;
                d.StartPolyContourned();
                for (std::size_t a = 0; a < 4; ++a) d.PolyVertex(cx[a], cy[a]);
                d.EndPoly();
                ++celle;
            }
        }
    }
    d.DrawRect(X, Y, X1, Y1);
    return celle;
}

}  // namespace Math
