#include "app/rotazione.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "expr/eval.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/frame.h"
#include "plot/state.h"
#include "rtl/pascal.h"
#include "windows/scelta.h"

namespace Kalvera {

namespace {

using Math::plot;
using Parse::BigValue;
constexpr Real Pi = std::numbers::pi;

constexpr uint16_t kFinestra = 21, kIntervalli = 23, kCampoFunzione = 5;
// The largest grid the arrays are sized for, and the smallest each grid can step with: the axis
// step divides by Griglia_R - 1, the angular step by Griglia_angolo_r.
constexpr Real kGrigliaMassima = 90;
constexpr int kMinimoGriglia = 2, kMinimoGrigliaAngolo = 1;

// A drawn coordinate of the solid (Math::Posizione's rule): an origin far outside the area (a
// narrow range far from 0) never overflows an int.
int Pixel(int64_t origine, Real scostamento)
{
    return bgi::far_clamp(Math::Posizione(origine, Math::Pixel(scostamento)));
}

int Riga_Asse()
{
    return Pixel(plot.Yo, 0);
}

// Window 21's rectangle moved in by 6 on the left, 31 at the top, 6 on the right, 77 at the bottom.
void Area_Rotazione()
{
    Math::Imposta_Area(Math::Area_Finestra(kFinestra, 6, 31, 6, 77));
}

// The range spans the drawing area less 30 pixels on each side; the heights -Zsup_r ... Zsup_r
// span it less 10 at top and bottom.
void Scala_Rotazione()
{
    rot.umisy_r = (plot.Ysup_r - plot.Yinf_r) / (plot.CX1 - plot.CX - 60);
    rot.umisz_r = (plot.Zsup_r - plot.Zinf_r) / (plot.CY1 - plot.CY - 20);
    plot.Xo = Math::Pixel(plot.CX + 30 + (-plot.Yinf_r) / rot.umisy_r);
    plot.Yo = plot.CY + 10 + Math::Pixel(plot.Zsup_r / rot.umisz_r);
}

bgi::PointType Punto_Schermo(Real y, Real z)
{
    return {Pixel(plot.Xo, y / rot.umisy_r), Pixel(plot.Yo, -z / rot.umisz_r)};
}

void Riempi_Area()
{
    bgi::SetFillStyle(bgi::SolidFill, 0);
    bgi::Bar(plot.CX, plot.CY, plot.CX1, plot.CY1);
}

void Scarta_Solido()
{
    plot.Ce_Rotaz = false;
    rot.ValoriY_r = {};
    rot.ValoriZ_r = {};
}

void Scrivi(int x, int y, std::string_view testo)
{
    bgi::SetColor(GraphWin::gw.ColGlobTesto);
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    Graph2::OutTextXY(x, y, testo);
}

void Scrivi_Volume()
{
    Scrivi(plot.CX + 125, plot.CY1 + 60, Math::RealtoString(plot.Rot, 10));
}

// ---- computing ----

// The depth x and axis coordinate y of a point turned by alfa_r: the new axis coordinate (the
// height does not change, and the new depth is not kept).
Real Ruota(Real x, Real y)
{
    return y * std::cos(rot.alfa_r) - x * std::sin(rot.alfa_r);
}

void Raggi()
{
    rot.Ultima_Rotazione = 1;
    rot.Raggio_Definito = false;
    rot.A_Y_r = plot.Yinf_r;
    const Real taglio = plot.Zsup_r / 3 + plot.Zsup_r;  // four thirds of the height range
    Real y = plot.Yinf_r;
    for (int I = 1; I <= plot.Griglia_R; ++I) {
        const Real r = std::fabs(Parse::Eval(rot.Fun_r, y, 0));
        rot.F[I] = r;
        if (!Math::GrandeConfronto(r)) {
            rot.Ultima_Rotazione = int16_t(I);
            rot.Raggio_Definito = true;
            rot.A_Y_r = y;
            if (r > taglio) rot.F[I] = taglio;
        }
        y += rot.Juve_r;
    }
}

// Row J of the surface at the angle Teta; false when the arrays have no room for it.
bool Calcola_Riga(int J)
{
    const std::size_t G = plot.Griglia_R;
    if ((std::size_t(J) + 1) * G > rot.ValoriY_r.size()) return false;
    const Real s = std::sin(rot.Teta), c = std::cos(rot.Teta);
    Real y = plot.Yinf_r;
    for (std::size_t I = 1; I <= G; ++I) {
        const std::size_t e = J * G + I - 1;
        if (Math::GrandeConfronto(rot.F[I])) {
            rot.ValoriY_r[e] = rot.ValoriZ_r[e] = BigValue;
        } else {
            rot.ValoriY_r[e] = Ruota(s * rot.F[I], y);
            rot.ValoriZ_r[e] = c * rot.F[I];
        }
        y += rot.Juve_r;
    }
    return true;
}

// Both halves start at pi/2: the first turns up to the first angle beyond 3pi/2, the second down
// to the first one below -pi/2, so pi/2 is computed twice.
void Mezzi_Giri(Real dteta)
{
    int J = 0;
    rot.Teta = Pi / 2;
    do {
        if (!Calcola_Riga(J)) break;
        rot.Teta += dteta;
        ++J;
    } while (!(rot.Teta > 3 * Pi / 2 + dteta));
    rot.Righe_Prima_Meta = uint16_t(J);
    rot.Teta = Pi / 2;
    do {
        if (!Calcola_Riga(J)) break;
        rot.Teta -= dteta;
        ++J;
    } while (!(rot.Teta < -Pi / 2 - dteta));
    rot.Totx_r = uint16_t(J);
}

// f squared as the power node squares "(f)^2", for a text of any length.
Real Quadrato(Real x)
{
    return Parse::safePwr(Parse::Eval(rot.Fun_r, x, 0), 2);
}

// Simpson's rule on f squared, times pi. Each loop ends after Griglia_R passes at the latest: a
// reversed range or a step too small to move x would not end it otherwise.
Real Volume()
{
    const Real h = rot.Juve_r, a = plot.Yinf_r, b = plot.Ysup_r;
    const int passi = plot.Griglia_R;
    Real v = 0;
    const Real ga = Quadrato(a), gb = Quadrato(b);
    if (!Math::GrandeConfronto(ga) && !Math::GrandeConfronto(gb)) v = (h / 3) * (ga + gb);
    auto somma = [&](Real x, Real peso, Real fine) {
        int n = 0;
        do {
            const Real g = Quadrato(x);
            if (!Math::GrandeConfronto(g)) v = v + ((h / 3) * peso) * g;
            x = x + 2 * h;
        } while (!(x >= fine) && ++n < passi);
    };
    somma(a + 2 * h, 2, b - h);
    somma(a + h, 4, b);
    return v * Pi;
}

// ---- drawing ----

// The quadrilateral of grid points (I, J) ... (I, J + 1) into `para`; false when a corner is
// undefined.
bool Quadrilatero(int I, int J, std::array<bgi::PointType, 5>& para)
{
    const std::size_t G = plot.Griglia_R;
    const std::array<std::size_t, 4> angoli{J * G + I - 1, J * G + I, (J + 1) * G + I,
                                            (J + 1) * G + I - 1};
    for (std::size_t k = 0; k < 4; ++k) {
        const Real y = rot.ValoriY_r[angoli[k]], z = rot.ValoriZ_r[angoli[k]];
        if (Math::GrandeConfronto(y) || Math::GrandeConfronto(z)) return false;
        para[k] = Punto_Schermo(y, z);
    }
    para[4] = para[0];
    return true;
}

bool Dentro(const bgi::PointType& p, int X, int Y, int X1, int Y1)
{
    return p.x >= X && p.x <= X1 && p.y >= Y && p.y <= Y1;
}

// The strips between rows da ... a and the next row, the axis line after strip Cont.
void Strisce(int da, int a, int X, int Y, int X1, int Y1)
{
    std::array<bgi::PointType, 5> para{};
    for (int J = da; J <= a; ++J) {
        for (int I = 1; I <= plot.Griglia_R - 1; ++I) {
            if (!Quadrilatero(I, J, para)) continue;
            if (std::any_of(para.begin(), para.begin() + 4,
                            [&](const bgi::PointType& p) { return Dentro(p, X, Y, X1, Y1); }))
                bgi::FillPoly(para);
        }
        if (J == rot.Cont) AsseY_r(1);
    }
}

bgi::PointType Centro_Disco()
{
    return {Pixel(plot.Xo, rot.A_Y_r / rot.umisy_r), Riga_Asse()};
}

// The disc closing the solid at its last defined grid point, a fan of triangles per half turn.
void Disco(int da, int a)
{
    const std::size_t G = plot.Griglia_R, U = std::size_t(rot.Ultima_Rotazione);
    std::array<bgi::PointType, 4> fin{};
    fin[0] = fin[3] = Centro_Disco();
    for (int J = da; J <= a; ++J) {
        const std::size_t e = J * G + U - 1, e1 = (J + 1) * G + U - 1;
        fin[1] = Punto_Schermo(rot.ValoriY_r[e], rot.ValoriZ_r[e]);
        fin[2] = Punto_Schermo(rot.ValoriY_r[e1], rot.ValoriZ_r[e1]);
        bgi::FillPoly(fin);
    }
}

// ---- the commands ----

// Window 21 drawn: a black area, and the held solid at the window's size without computing.
void Disegna_Finestra()
{
    Area_Rotazione();
    Riempi_Area();
    Scrivi(plot.CX + 10, plot.CY1 + 60, "Solid area is");
    if (!plot.Ce_Rotaz) return;
    Scala_Rotazione();
    Disegna_r(plot.CX, plot.CY, plot.CX1, plot.CY1);
    Scrivi_Volume();
}

void Dimentica_Solido()
{
    Scarta_Solido();
    plot.Funz_Rot.clear();
    GraphWin::Modifica_Lettore(kFinestra, kCampoFunzione, "");
}

void Nuova_Funzione()
{
    const std::string& testo = GraphWin::gw.Stringa_Letta;
    if (testo.empty() || !Scelta::Riconosci_Stringa(testo, kFinestra, kCampoFunzione)) return;
    plot.Funz_Rot = testo.substr(0, Math::kLunghezzaFunzione);
    if (!plot.Ce_Rotaz) return;
    Area_Rotazione();
    Riempi_Area();
    Scarta_Solido();
}

// "_Draw": computes in a frame of about 250 x 30 pixels in the middle of the drawing area, then
// draws over the picture already there.
void Traccia()
{
    if (plot.Funz_Rot.empty()) return;
    if (plot.Yinf_r == plot.Ysup_r) {
        Scelta::Segnala_Errore("The range is empty: X_inf = X_sup");
        return;
    }
    Area_Rotazione();
    const std::size_t celle = std::size_t(plot.Griglia_R) * (plot.Griglia_angolo_r + 5u);
    rot.ValoriY_r.assign(celle, 0);
    rot.ValoriZ_r.assign(celle, 0);
    const Real w = plot.CX1 - plot.CX - 250, h = plot.CY1 - plot.CY - 30;
    const auto mw = int16_t(rtl::Round(w / 2)), mh = int16_t(rtl::Round(h / 2));
    Calcola_r(int16_t(plot.CX + mw), int16_t(plot.CY + mh), int16_t(plot.CX1 - mw),
              int16_t(plot.CY1 - mh));
    Disegna_r(plot.CX, plot.CY, plot.CX1, plot.CY1);
    plot.Ce_Rotaz = true;
    bgi::SetFillStyle(bgi::SolidFill, GraphWin::gw.ColWin);
    bgi::Bar(plot.CX + 125, plot.CY1 + 60, plot.CX1 - 5, plot.CY1 + 70);
    Scrivi_Volume();
}

// ---- window 23 ----

void Segnala(std::string_view messaggio, uint16_t campo)
{
    Scelta::Segnala_Errore(messaggio, kIntervalli, campo);
}

// " _Grid = " and "_X": a grid above 0 discards the solid; one above 90 or with a whole part
// below the usable minimum is refused and the grid keeps its value.
template <class T>
void Griglia(T& griglia, Real v, uint16_t campo, std::string_view non_positiva, int minimo)
{
    if (v <= 0) return Segnala(non_positiva, campo);
    Scarta_Solido();
    if (v > kGrigliaMassima) return Segnala("The Grid cannot be >90", campo);
    const int64_t intera = rtl::Trunc(v);
    if (intera < minimo)
        return Segnala("The Grid must be at least " + std::to_string(minimo), campo);
    griglia = T(intera);
    if (Real(intera) != v)
        GraphWin::Modifica_Lettore(kIntervalli, campo, Math::RealtoString(Real(intera), 0));
}

}  // namespace

void Calcola_r(int16_t X, int16_t Y, int16_t X1, int16_t Y1)
{
    rot.Juve_r = (plot.Ysup_r - plot.Yinf_r) / (plot.Griglia_R - 1);
    Scala_Rotazione();
    rot.alfa_r = -0.41887 / plot.Zsup_r;  // a constant over the height range, as the program has it
    const Real dteta = 2 * Pi / plot.Griglia_angolo_r;
    bgi::SetColor(plot.Calc[1]);
    bgi::Rectangle(X, Y, X1, Y1);
    std::string messaggio;
    rot.Fun_r = Parse::ParseExpr(plot.Funz_Rot, messaggio);
    Raggi();
    Mezzi_Giri(dteta);
    rot.A_Y_r = Ruota(0, rot.A_Y_r);
    plot.Rot = Volume();
    bgi::SetFillStyle(bgi::SolidFill, 0);
    bgi::Bar(X, Y, X1 + 50, Y1);
}

void Disegna_r(int16_t X, int16_t Y, int16_t X1, int16_t Y1)
{
    if (!Graph2::CombineViewport(X, Y, X1, Y1)) {
        Graph2::ViewPortPatch();
        bgi::SetFillStyle(bgi::SolidFill, plot.Graf[2]);
        bgi::SetColor(plot.Graf[1]);
        rot.Cont = int16_t(rtl::Round(rot.Totx_r / 2.0));
        const int K1 = rot.Righe_Prima_Meta, fine = rot.Totx_r - 2;
        Strisce(0, K1 - 2, X, Y, X1, Y1);
        Strisce(K1, fine, X, Y, X1, Y1);
        if (rot.Raggio_Definito) {
            Disco(0, K1 - 2);
            Disco(K1, fine);
        }
        AsseY_r(2);
    }
    Graph2::RestoreViewport();
}

void AsseY_r(int16_t mode)
{
    bgi::SetColor(13);
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::ThickWidth);
    const int y = Riga_Asse();
    if (mode == 1) bgi::Line(plot.CX + 10, y, plot.CX1 - 10, y);
    if (mode == 2) bgi::Line(Centro_Disco().x, y, plot.CX1 - 10, y);
    bgi::SetColor(plot.Graf[1]);
    bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
}

void Bingo_Bongo21(std::string_view command)
{
    if (command == "211") GraphWin::Close_Win(kIntervalli);
    if (command == "rotaz") Disegna_Finestra();
    if (command == "int rotaz") GraphWin::WinA(kIntervalli);
    if (command == "211") Dimentica_Solido();
    if (command == "210005") Nuova_Funzione();
    if (command == "traccia rotaz") Traccia();
}

void Bingo_Bongo23(std::string_view command)
{
    if (command.size() != 4 || command.substr(0, 3) != "230" || command[3] < '5' ||
        command[3] > '9')
        return;
    const auto campo = uint16_t(command[3] - '0');
    // A text that is not a number is refused: read as 0 it would silently move a bound.
    const rtl::ValResult letto = rtl::Val(GraphWin::gw.Stringa_Letta);
    if (!letto.ok()) return Segnala("Invalid number", campo);
    const Real v = letto.value;
    switch (campo) {
        case 5:
            plot.Yinf_r = v;
            if (plot.Yinf_r > plot.Ysup_r) Segnala("Value too high", campo);
            Scarta_Solido();
            break;
        case 6:
            plot.Ysup_r = v;
            if (plot.Yinf_r > plot.Ysup_r) Segnala("Value too low", campo);
            Scarta_Solido();
            break;
        case 7:
            if (v <= 0) return Segnala("Y value must be >0", campo);
            plot.Zsup_r = v;
            plot.Zinf_r = -v;
            break;
        case 8:
            Griglia(plot.Griglia_R, v, campo, "The Grid cannot be <=0", kMinimoGriglia);
            break;
        case 9:
            Griglia(plot.Griglia_angolo_r, v, campo, "The Grid cannot <=0", kMinimoGrigliaAngolo);
            break;
    }
}

}  // namespace Kalvera
