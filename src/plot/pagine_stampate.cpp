#include "plot/pagine_stampate.h"

#include "plot/stampa_3d.h"
#include "plot/stampa_grafici.h"
#include "print/stampa.h"

namespace Math {

namespace {

// The most grid points a printed surface may have.
constexpr std::size_t kPuntiStampabili = 3000;

// The page below the title band.
void Sfondo_Pagina(GPrint::TDrawer& d, const Dati_per_Grafico& range)
{
    Stampa_Sfondo1(0, plot.AltezzaTitolo, d.XWidth - 1, d.YHeight - 1, range, d);
}

}  // namespace

void Pagina_Grafico_2d(GPrint::TDrawer& d)
{
    Stampa_Titolo("Graph print", d);
    Sfondo_Pagina(d, plot.Per_Grafico);
    Stampa_Grafici(d);
}

void Pagina_Grafico_3d(GPrint::TDrawer& d)
{
    Stampa_Titolo("3D Graph", d);
    Stampa_Superficie(0, plot.AltezzaTitolo, d.XWidth - 1, d.YHeight - 1, d);
}

void Stampa_Pagina(Pagina pagina)
{
    GPrint::TDrawer* d = Stampa::Prepara_Stampa();
    if (!d) return;
    // The page has its own mapping; the screen's is back for the read-out once it is drawn.
    const Real umis_x = plot.UmisX, umis_y = plot.UmisY, umis = plot.Umis;
    pagina(*d);
    plot.UmisX = umis_x, plot.UmisY = umis_y, plot.Umis = umis;
    Stampa::Esegui_Stampa();
}

void Stampa_Grafico_3d()
{
    // The surface as it was computed: the grid fields may have changed since.
    const Superficie_3d& s = plot.Superficie;
    if (std::size_t(s.TotX) * s.TotY > kPuntiStampabili) {
        Stampa::Segnala("Graph too complex for printing. Decrease grid size");
        return;
    }
    Stampa_Pagina(Pagina_Grafico_3d);
}

}  // namespace Math
