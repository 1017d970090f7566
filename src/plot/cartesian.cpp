/*
 * Draws functions of x as curves in a rectangle of the screen, and keeps the formula tables in the
 * shared `plot` in step with the editor fields. Grafico evaluates a parsed tree column by column
 * and feeds the values to a Penna, which joins them into a line. The scale and origin are read
 * from `plot` at that moment, so they must already suit the area being drawn. Redrawing goes from
 * background to curve to the discs marking zeros, since each lies over the one before.
 */
#include "plot/cartesian.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "expr/eval.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/range.h"
#include "plot/results.h"

namespace Math {

namespace {

// Columns evaluated together.
constexpr int kBlocco = 512;

bool funzione_valida(int n)
{
    return n >= 1 && n <= 6;
}

// The text the field just read, as a function text holds it.
std::string Testo_Letto()
{
    const std::string& letta = GraphWin::gw.Stringa_Letta;
    return letta.substr(0, std::min(letta.size(), kLunghezzaFunzione));
}

// The disc sits on the x axis, so it is drawn only when both z and the axis lie strictly inside
// the range. Its colour is entry n + 1, while Grafico draws curve n in entry n.
void Disco_Zero(int n, Real z)
{
    if (n < 1 || n > 8) return;
    const Dati_per_Grafico& r = plot.Per_Zeri;
    if (!(r.EstremoInfX < z && z < r.EstremoSupX && r.EstremoInfY < 0 && 0 < r.EstremoSupY)) return;
    Disco(Colonna(z), plot.Yo, 2, plot.Andamento[std::size_t(n + 1)]);
}

// Entry i of a table filled 1..count, if it is there.
bool voce(const std::vector<Real>& tabella, int i, Real& z)
{
    // Entry 0 is not used, so a table of size 4 holds entries 1 to 3. Testing i < 1 first keeps a
    // negative i from turning into a huge index.
    if (i < 1 || std::size_t(i) >= tabella.size()) return false;
    z = tabella[std::size_t(i)];
    return true;
}

}  // namespace

// UmisX is the width of one pixel in units of x, so the quotient is a distance in pixels from the
// origin.
int64_t Colonna(Real x)
{
    return Posizione(plot.Xo, Pixel(x / plot.UmisX));
}

// p is already in pixels, unlike the x of Colonna; it is negated because rows grow downwards.
int64_t Riga(Real p)
{
    return Posizione(plot.Yo, -Pixel(p));
}

// The origin is added before Pixel converts the sum, whereas Colonna converts the offset alone.
int Colonna_Campione(Real x, int X1, int X2)
{
    return Vicino(Pixel(Real(plot.Xo) + x / plot.UmisX), X1, X2);
}

// fondo_ is the height of the bottom edge relative to the axis, in pixels: an axis at row 100 and
// Y2 = 180 give -80. It is computed from yo_, which must therefore be declared before it in the
// class.
Penna::Penna(int X1, int Y1, int X2, int Y2, int colore)
    : visibile_(Ritaglia_Interno(X1, Y1, X2, Y2) && X1 + 1 <= X2 - 1 && Y1 + 1 <= Y2 - 1),
      yo_(Real(plot.Yo)),
      umis_(plot.UmisY),
      fondo_(yo_ - Y2),
      riga_min_(Real(Y1) - kFuoriGrafico),
      riga_max_(Real(Y2) + kFuoriGrafico)
{
    if (!visibile_) return;
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
    bgi::SetColor(colore);
}

// Runs for a pen that is not visible too, so Grafico's early return also restores the viewport.
Penna::~Penna()
{
    Graph2::RestoreViewport();
}

// Adds one column to the curve. An undefined value draws nothing and breaks the line, so the next
// defined one only moves the pen. A segment is also skipped when both its ends are outside the
// area, even on opposite sides, which avoids a vertical stroke across a pole.
void Penna::Campione(int colonna, Real v)
{
    const bool indefinito = GrandeConfronto(v);
    if (!indefinito) {
        const Real p = Parse::safeDiv(v, umis_);
        fuori_ = p > yo_ || p < fondo_;
        // With the axis at row 100 and UmisY = 0.1, v = 3 gives p = 30 and row 70. Clamping comes
        // before the conversion because a huge value would not fit an int.
        const int r = int(std::round(std::clamp(yo_ - p, riga_min_, riga_max_)));
        if (prec_indefinito_ || (prec_fuori_ && fuori_))
            bgi::MoveTo(colonna, r);
        else
            bgi::LineTo(colonna, r);
    }
    prec_fuori_ = fuori_;
    prec_indefinito_ = indefinito;
}

void Disco(int64_t x, int64_t y, int raggio, int colore)
{
    bgi::SetColor(colore);
    bgi::SetFillStyle(bgi::SolidFill, colore);
    bgi::PieSlice(Vicino(x, plot.CX, plot.CX1), Vicino(y, plot.CY, plot.CY1), 0, 360, raggio);
}

// Fills the columns strictly between X1 and X2. The first gets EstremoInfX and each later one
// UmisX more; the range's upper end is not consulted, so UmisX must match the range.
void Grafico(int X1, int Y1, int X2, int Y2, int n, const Dati_per_Grafico& range)
{
    if (n < 1 || n > 9) return;
    const Tree& albero = plot.Fun[std::size_t(n)];
    const int primo = X1 + 1, ultimo = X2 - 1;
    if (!albero || primo > ultimo || Y1 + 1 > Y2 - 1) return;
    Penna penna(X1, Y1, X2, Y2, plot.Andamento[std::size_t(n)]);
    if (!penna.Visibile()) return;
    Real x = range.EstremoInfX;
    std::array<Real, kBlocco> xs, vs;
    for (int c0 = primo; c0 <= ultimo; c0 += kBlocco) {
        // With X1 = 0 and X2 = 601 there are 600 columns, taken as blocks of 512 and 88; x and the
        // pen carry over between them.
        const int k = std::min(kBlocco, ultimo - c0 + 1);
        for (int i = 0; i < k; ++i) {
            xs[std::size_t(i)] = x;
            x += plot.UmisX;
        }
        Parse::Eval(albero, std::span(xs.data(), std::size_t(k)), 0,
                    std::span(vs.data(), std::size_t(k)));
        for (int i = 0; i < k; ++i) penna.Campione(c0 + i, vs[std::size_t(i)]);
    }
}

void Ridisegna_Funzione(const Rettangolo& area, int n, const Dati_per_Grafico& r)
{
    Imposta_Area(area);
    Sfondo1(area.X, area.Y, area.X1, area.Y1, r);
    if (n != 0) Grafico(area.X, area.Y, area.X1, area.Y1, n, r);
}

void Costruisci_grafici()
{
    for (int n = 1; n <= 6; ++n)
        if (plot.Funzione[std::size_t(n)].Attiva)
            Grafico(plot.CX, plot.CY, plot.CX1, plot.CY1, n, plot.Per_Grafico);
}

// Parses the text afresh and draws over what is on the screen, without clearing it. Ultima_Dis
// records n for disattiva_stringa.
void Costruisci_Grafico(int n)
{
    if (!funzione_valida(n)) return;
    Stringa_Funzione& f = plot.Funzione[std::size_t(n)];
    f.Attiva = true;
    plot.Fun[std::size_t(n)] = Parse::ParseExpr(f.F, plot.Errore);
    Grafico(plot.CX, plot.CY, plot.CX1, plot.CY1, n, plot.Per_Grafico);
    plot.Ultima_Dis = int16_t(n);
}

// Clears only the flags, leaving texts, trees and screen as they are; the answer tells whether any
// function was active before.
bool Nascondi_Funzioni()
{
    bool mostrate = false;
    for (int n = 1; n <= 6; ++n) {
        mostrate = mostrate || plot.Funzione[std::size_t(n)].Attiva;
        plot.Funzione[std::size_t(n)].Attiva = false;
    }
    return mostrate;
}

void disattiva_stringa(int n)
{
    if (!funzione_valida(n)) return;
    Testo_Cambiato(n);
    Stringa_Funzione& f = plot.Funzione[std::size_t(n)];
    f.F = Testo_Letto();
    f.Attiva = f.Integra = f.Estremi = f.Zeri = f.Tangente = f.Secante = f.Deriva = false;
    if (n != plot.Ultima_Dis) return;
    // The nearest active function below n takes over the field: with n = 4 and functions 1 and 2
    // active, it shows the text of 2. With none, the field is emptied and Ultima_Dis becomes 0.
    int k = n - 1;
    while (k >= 1 && !plot.Funzione[std::size_t(k)].Attiva) --k;
    GraphWin::Modifica_Lettore(2, 15, k >= 1 ? plot.Funzione[std::size_t(k)].F : "");
    plot.Ultima_Dis = int16_t(std::max(k, 0));
}

void Disattiva_para(int n)
{
    if (!funzione_valida(n)) return;
    plot.Funz_para[std::size_t(n)].F = Testo_Letto();
    plot.Funz_para[std::size_t(n)].Associata = 0;
}

namespace {

// Entries and trees 1..6 of a table.
template <class Voce>
Posto_Nuovo Posto_Nella_Tabella(std::array<Voce, 7>& voci, std::span<Tree> alberi)
{
    for (int n = 1; n <= 6; ++n)
        if (voci[std::size_t(n)].F.empty()) return {n, false};
    // With no free entry, the first is dropped and the others move down one, so numbers held
    // elsewhere no longer match; the true in the answer reports this.
    for (std::size_t n = 1; n <= 5; ++n) {
        voci[n].F = std::move(voci[n + 1].F);
        alberi[n] = std::move(alberi[n + 1]);
    }
    // A string that was moved from has an unspecified value, so it is cleared explicitly: an empty
    // F is what marks an entry free.
    voci[6].F.clear();
    alberi[6].reset();
    return {6, true};
}

}  // namespace

Posto_Nuovo Posto_Per_Funzione()
{
    // Fun's entries past 6 (the tangent, normal and secant lines) are not the table's.
    return Posto_Nella_Tabella(plot.Funzione, std::span(plot.Fun).first(7));
}

Posto_Nuovo Posto_Per_Funzione_para()
{
    return Posto_Nella_Tabella(plot.Funz_para, std::span(plot.Fun_para));
}

void Riscrivi_Editor(uint16_t finestra, int n)
{
    if (!funzione_valida(n) || (finestra != 3 && finestra != 11)) return;
    // Function k is edited in field k + 4. Taking entry 6 may have shifted the whole table, so n =
    // 6 rewrites fields 5 to 10.
    for (int k = n == 6 ? 1 : n; k <= n; ++k) {
        const std::size_t i = std::size_t(k);
        GraphWin::Modifica_Lettore(finestra, uint16_t(k + 4),
                                   finestra == 3 ? plot.Funzione[i].F : plot.Funz_para[i].F);
    }
}

Rettangolo Area_Zeri()
{
    return Area_Finestra(19, 5, 30, 54, 26);
}

void Costruisci_Grafico_zer(int n)
{
    if (!funzione_valida(n)) return;
    Scegli_Funzione(n, &Stringa_Funzione::Zeri);
    Ridisegna_Funzione(Area_Zeri(), n, plot.Per_Zeri);
    Rilascia_Zeri();
}

void Ridisegna_Zeri()
{
    const int n = Funzione_Mostrata(&Stringa_Funzione::Zeri);
    Ridisegna_Funzione(Area_Zeri(), n, plot.Per_Zeri);
    if (n == 0) return;
    // A missing choice counts as 0 and draws no discs; 3 marks all the zeros found, 2 and 1 the
    // current secant or tangent approximation.
    const uint8_t scelto = plot.Sc_Esc_Per_zeri ? *plot.Sc_Esc_Per_zeri : 0;
    if (scelto == 3) Disegna_Zeri(n);
    if (scelto == 2 && !plot.Gli_Zeri_Sec.empty()) Disegna_Zero_Sec(n);
    if (scelto == 1 && !plot.Gli_Zeri_Tan.empty()) Disegna_Zero_Tan(n);
}

void Cambia_per_Zeri()
{
    Ridisegna_Zeri();
    Mostra_Intervallo_X(plot.Per_Zeri);
}

void Disegna_Zeri(int n)
{
    Real z = 0;
    // Stops at the first entry the table lacks, even if N_Z is larger.
    for (int i = 1; i <= plot.N_Z && voce(plot.Gli_Zeri, i, z); ++i) Disco_Zero(n, z);
}

void Disegna_Zero_Tan(int n)
{
    if (Real z = 0; voce(plot.Gli_Zeri_Tan, plot.N_App_Tan, z)) Disco_Zero(n, z);
}

void Disegna_Zero_Sec(int n)
{
    if (Real z = 0; voce(plot.Gli_Zeri_Sec, plot.N_App_Sec, z)) Disco_Zero(n, z);
}

}  // namespace Math
