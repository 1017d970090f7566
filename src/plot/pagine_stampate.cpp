#include "plot/pagine_stampate.h"

#include <string_view>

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

// A whole-page graph: the title, the frame of the range below it, and what goes into it.
void Pagina_Intera(GPrint::TDrawer& d, std::string_view titolo, const Dati_per_Grafico& range,
                   Pagina grafici)
{
    Stampa_Titolo(titolo, d);
    Stampa_Sfondo1(0, plot.AltezzaTitolo, d.XWidth - 1, d.YHeight - 1, range, d);
    grafici(d);
}

// The left graph of a half-page pair, function n over its range, ending 3 dots before the page's
// middle; answers the first column of the right graph, 3 dots after it.
int64_t Meta_Sinistra(GPrint::TDrawer& d, int n, const Dati_per_Grafico& range)
{
    const int64_t M = Pixel(Real(d.XWidth - 1) / 2);
    const int64_t top = plot.AltezzaTitolo, bottom = d.YHeight - 1;
    Stampa_Sfondo1(0, top, M - 3, bottom, range, d);
    Stampa_Grafico(0, top, M - 3, bottom, n, range, d);
    return M + 3;
}

}  // namespace

void Pagina_Grafico_2d(GPrint::TDrawer& d)
{
    Pagina_Intera(d, "Graph print", plot.Per_Grafico, Stampa_Grafici);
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

void Pagina_Derivata(GPrint::TDrawer& d)
{
    Stampa_Titolo("Derivate graph", d);
    const int n = Funzione_Mostrata(&Stringa_Funzione::Deriva);
    if (n == 0) return;
    const int64_t X = Meta_Sinistra(d, n, plot.Per_Derivata);
    const int64_t top = plot.AltezzaTitolo, right = d.XWidth - 1, bottom = d.YHeight - 1;
    Stampa_Sfondo1(X, top, right, bottom, plot.Per_Deri, d);
    Stampa_Grafico_Derivata(X, top, right, bottom, plot.Per_Deri, d);
}

void Pagina_Zeri(GPrint::TDrawer& d)
{
    Pagina_Intera(d, "Zeroes graph", plot.Per_Zeri, Stampa_Zeri);
}

void Pagina_Estremi(GPrint::TDrawer& d)
{
    Pagina_Intera(d, "Max & Min graph", plot.Per_Estremi, Stampa_Estremi);
}

void Pagina_Tangente(GPrint::TDrawer& d)
{
    Pagina_Intera(d, "Tangent graph", plot.Per_Tangente, Stampa_Tangente);
}

void Pagina_Secante(GPrint::TDrawer& d)
{
    Pagina_Intera(d, "Secant graph", plot.Per_Secante, Stampa_Secante);
}

void Pagina_Integrale(GPrint::TDrawer& d)
{
    const auto& p = plot;
    Stampa_Titolo("Integral graph", d);
    const int n = Funzione_Mostrata(&Stringa_Funzione::Integra);
    if (n == 0) return;
    const int64_t X = Meta_Sinistra(d, n, p.Per_Integrale);
    const int64_t top = p.AltezzaTitolo, right = d.XWidth - 1, bottom = d.YHeight - 1;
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
    Stampa_Sfondo1(X, top, right, bottom, destra, d);
    if (p.Inte) Stampa_Grafico_Integrale(X, top, right, bottom, destra, d);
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
