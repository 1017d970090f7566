#include "plot/pagine_stampate.h"

#include "plot/frame.h"

#include "plot/stampa_3d.h"
#include "plot/stampa_grafici.h"
#include "plot/stampa_polare.h"
#include "plot/trees.h"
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

// The two halves of a page, 3 dots apart each side of its middle.
struct Meta {
    int64_t fine_sinistra, inizio_destra;
};
Meta Meta_Pagina(const GPrint::TDrawer& d)
{
    const int64_t M = Pixel(Real(d.XWidth - 1) / 2);
    return {M - 3, M + 3};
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

void Pagina_Polare(GPrint::TDrawer& d)
{
    Stampa_Titolo("Polar graph", d);
    const int64_t top = plot.AltezzaTitolo, right = d.XWidth - 1, bottom = d.YHeight - 1;
    Stampa_Sfondo_Pol(0, top, right, bottom, d);
    for (int n = 1; n <= 6 && !Lista_Piena(d); ++n)
        if (plot.Funzione[std::size_t(n)].Attiva && Costruisci_Albero(n))
            Stampa_Grafico_Polare(n, d);
}

void Pagina_Parametriche(GPrint::TDrawer& d)
{
    Stampa_Titolo("Parametric graph", d);
    const int64_t top = plot.AltezzaTitolo, right = d.XWidth - 1, bottom = d.YHeight - 1;
    Stampa_Sfondo_Param(0, top, right, bottom, d);
    for (int n = 1; n <= 6 && !Lista_Piena(d); ++n) {
        const int a = Funzione_Associata(n);
        if (a != 0 && Costruisci_Albero(a) && Costruisci_Albero_para(n))
            Stampa_Grafico_Param(0, top, right, bottom, a, n, d);
    }
}

void Pagina_Derivata(GPrint::TDrawer& d)
{
    Stampa_Titolo("Derivate graph", d);
    const int n = Funzione_Mostrata(&Stringa_Funzione::Deriva);
    if (n == 0) return;
    const int64_t top = plot.AltezzaTitolo, bottom = d.YHeight - 1;
    const Meta m = Meta_Pagina(d);
    Stampa_Sfondo1(0, top, m.fine_sinistra, bottom, plot.Per_Derivata, d);
    Stampa_Grafico(0, top, m.fine_sinistra, bottom, n, plot.Per_Derivata, d);
    Stampa_Sfondo1(m.inizio_destra, top, d.XWidth - 1, bottom, plot.Per_Deri, d);
    Stampa_Grafico_Derivata(m.inizio_destra, top, d.XWidth - 1, bottom, plot.Per_Deri, d);
}

void Pagina_Zeri(GPrint::TDrawer& d)
{
    Stampa_Titolo("Zeroes graph", d);
    Sfondo_Pagina(d, plot.Per_Zeri);
    Stampa_Zeri(d);
}

void Pagina_Estremi(GPrint::TDrawer& d)
{
    Stampa_Titolo("Max & Min graph", d);
    Sfondo_Pagina(d, plot.Per_Estremi);
    Stampa_Estremi(d);
}

void Pagina_Tangente(GPrint::TDrawer& d)
{
    Stampa_Titolo("Tangent graph", d);
    Sfondo_Pagina(d, plot.Per_Tangente);
    Stampa_Tangente(d);
}

void Pagina_Secante(GPrint::TDrawer& d)
{
    Stampa_Titolo("Secant graph", d);
    Sfondo_Pagina(d, plot.Per_Secante);
    Stampa_Secante(d);
}

void Pagina_Integrale(GPrint::TDrawer& d)
{
    const auto& p = plot;
    Stampa_Titolo("Integral graph", d);
    const int n = Funzione_Mostrata(&Stringa_Funzione::Integra);
    if (n == 0) return;
    const int64_t top = p.AltezzaTitolo, bottom = d.YHeight - 1;
    const Meta m = Meta_Pagina(d);
    Stampa_Sfondo1(0, top, m.fine_sinistra, bottom, p.Per_Integrale, d);
    Stampa_Grafico(0, top, m.fine_sinistra, bottom, n, p.Per_Integrale, d);
    // The integral function over the function's x range; its values from Min - step to Max +
    // step in ten steps once an integral is shown, its own range as it stands before.
    Dati_per_Grafico destra = p.Per_Integrale_Calcolato;
    destra.EstremoInfX = p.Per_Integrale.EstremoInfX;
    destra.EstremoSupX = p.Per_Integrale.EstremoSupX;
    if (p.Inte) {
        destra.EstremoInfY = p.Min - destra.ScalaY;
        destra.EstremoSupY = p.Max + destra.ScalaY;
        destra.ScalaY = (destra.EstremoSupY - destra.EstremoInfY) / 10;
    }
    Stampa_Sfondo1(m.inizio_destra, top, d.XWidth - 1, bottom, destra, d);
    if (p.Inte) Stampa_Grafico_Integrale(m.inizio_destra, top, d.XWidth - 1, bottom, destra, d);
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
