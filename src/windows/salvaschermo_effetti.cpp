/*
 * Draws the screen saver pictures a step at a time. Crea_Effetto builds one, its constructor sets
 * the starting state and each Passo changes a little of the screen. Curve and Icone draw in
 * exclusive-or, so a shape drawn again at the same place in the same colour vanishes, and whatever
 * moves must be erased with its old values. Melma alone has no retrace wait and relies on the
 * caller for its pace.
 */
#include "windows/salvaschermo_effetti.h"

#include <algorithm>
#include <cmath>

#include "gui/graph2.h"
#include "platform/host/host.h"
#include "rtl/random.h"

namespace Scelta {

namespace {

// Answers 0 to n - 1; a zero or negative n, as from a screen narrower than the margins taken off,
// gives 0 instead of a huge unsigned range.
int casuale(int n)
{
    return n > 0 ? int(rtl::Random(uint32_t(n))) : 0;
}

// Curves: shade i of the 15 the DAC cycles through.
video::Rgb6 sfumatura(int i)
{
    const auto v = uint8_t(3 * i + 15);
    return {0, v, v};
}

}  // namespace

std::unique_ptr<Effetto> Crea_Effetto(int16_t Salvatipo)
{
    switch (Salvatipo) {
        case 2:
            return std::make_unique<Melma>();
        case 3:
            return std::make_unique<Icone>();
        case 4:
            return std::make_unique<Dissolvenza>();
        default:
            return std::make_unique<Curve>();
    }
}

void Curva(bgi::PointType P0, bgi::PointType P1, bgi::PointType P2)
{
    // Per axis: D = 63 (P1 - P0) - (P2 - P1), E = 2 ((P2 - P1) - (P1 - P0)), in 1/1024 pixels.
    int64_t dx = 63 * int64_t(P1.x - P0.x) - (P2.x - P1.x);
    int64_t dy = 63 * int64_t(P1.y - P0.y) - (P2.y - P1.y);
    const int64_t ex = 2 * (int64_t(P2.x - P1.x) - (P1.x - P0.x));
    const int64_t ey = 2 * (int64_t(P2.y - P1.y) - (P1.y - P0.y));
    int64_t sx = 0, sy = 0;
    bgi::MoveTo(P0.x, P0.y);
    for (int k = 0; k <= 32; ++k) {
        const int x = P0.x + int(sx / 1024), y = P0.y + int(sy / 1024);
        if (k > 0) bgi::LineTo(x, y);
        sx += dx, sy += dy;
        dx += ex, dy += ey;
    }
    // The sums stop 1/16 of the last leg short of P2: with x of 0, 0 and 160 they reach 153600 /
    // 1024 = 150, and this line draws the rest.
    bgi::LineTo(P2.x, P2.y);
}

// ---- Curves ----

Curve::Curve() : MaxX(bgi::GetMaxX()), MaxY(bgi::GetMaxY()), Tavolozza(bgi::GetPalette())
{
    bgi::ClearDevice();
    for (int i = 0; i < 16; ++i) Dac[size_t(i)] = video::dac(i);
    for (Punto& p : Punti) {
        p.x = 20 + casuale(MaxX - 40);
        p.y = 20 + casuale(MaxY - 40);
        p.vx = 3 + casuale(15);
        p.vy = 3 + casuale(12);
    }
    for (int i = 1; i <= 15; ++i) {
        // Colour i is tied to DAC entry i, so changing that entry recolours what is already drawn
        // in it.
        bgi::SetPalette(i, i);
        video::set_dac(i, sfumatura(i));
    }
    bgi::SetWriteMode(bgi::XORPut);
}

Curve::~Curve()
{
    bgi::SetWriteMode(bgi::CopyPut);
    for (int i = 0; i < 16; ++i) video::set_dac(i, Dac[size_t(i)]);
    bgi::SetAllPalette(Tavolozza);
    const bgi::TextSettingsType t = bgi::GetTextSettings();
    Graph2::SetTextStyle(t.font, t.direction, 0);
}

void Curve::Passo()
{
    const std::array<bgi::PointType, 3> ora{
        {{Punti[0].x, Punti[0].y}, {Punti[1].x, Punti[1].y}, {Punti[2].x, Punti[2].y}}};
    // Colours run from 1 to 15, since 0 in exclusive-or would leave no mark.
    bgi::SetColor(Colore + 1);
    Curva(ora[0], ora[1], ora[2]);
    // Copied before the shift overwrites it; the last place is empty for the first 35 steps, and
    // step 36 erases the curve of step 1.
    const Traccia caduta = Scia.back();
    std::move_backward(Scia.begin(), Scia.end() - 1, Scia.end());
    Scia.front() = {true, ora, Colore};
    const auto muovi = [](int& c, int& v, int max) {
        c += v;
        // A point may pass the margin by one step before turning: with max 639, 610 + 15 gives
        // 625, and the next step returns to 610.
        if (c < 20 || c > max - 20) v = -v;
    };
    for (Punto& p : Punti) {
        muovi(p.x, p.vx, MaxX);
        muovi(p.y, p.vy, MaxY);
    }
    // The oldest curve, drawn again in exclusive-or, is gone.
    if (caduta.Piena) {
        bgi::SetColor(caduta.Colore + 1);
        Curva(caduta.P[0], caduta.P[1], caduta.P[2]);
    }
    platform::wait_vertical_retrace();
    Ruota_Sfumature();
    Colore = (Colore + 1) % 15;
}

void Curve::Ruota_Sfumature()
{
    // With Ciclo 1, colour 1 takes shade 2 and colour 15 takes shade 1; after 15 steps the shades
    // are back where they began.
    for (int i = 1; i <= 15; ++i) video::set_dac(i, sfumatura((i - 1 + Ciclo) % 15 + 1));
    Ciclo = Ciclo % 15 + 1;
}

// ---- Slime ----

Melma::Melma()
    : MaxX(bgi::GetMaxX()), MaxY(bgi::GetMaxY()), Blocco(bgi::ImageSize(0, 0, kLato - 1, kLato - 1))
{
}

void Melma::Passo()
{
    // The block comes from whatever the screen holds, so a slide leaves its trailing edge behind
    // as a smear.
    Blocco = bgi::GetImage(X, Y, X + kLato - 1, Y + kLato - 1);
    // 0 stays, 1 right, 2 up, 3 left, 4 down.
    static constexpr std::array<bgi::PointType, 5> kVerso{
        {{0, 0}, {1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
    const bgi::PointType v = kVerso[size_t(casuale(20) / 4)];
    bgi::PutImage(X + v.x, Y + v.y, Blocco, bgi::CopyPut);
    X = casuale(MaxX - 20);
    Y = casuale(MaxY - 20);
}

// ---- Icons ----

Icone::Icone() : MaxX(bgi::GetMaxX()), MaxY(bgi::GetMaxY())
{
    bgi::ClearDevice();
    const auto velocita = [] {
        int v = 0;
        while (v == 0) v = 2 * casuale(10) - 10;  // an even number from -10 to 8
        return v;
    };
    Elenco.resize(kIcone);
    for (Icona& i : Elenco) {
        i.x = casuale(MaxX - 34);
        i.y = casuale(MaxY - 34);
        i.vx = velocita();
        i.vy = velocita();
        i.Numero = uint8_t(casuale(int(Graph2::g2.PTasti32.size())));
        // The first Passo begins by erasing, so each icon must already be on the screen.
        Disegna(i);
    }
}

void Icone::Disegna(const Icona& i) const
{
    Graph2::PutImage16(i.x, i.y, Graph2::g2.PTasti32[i.Numero], bgi::XORPut);
}

void Icone::Passo()
{
    // The speed turns before a move that would take the icon off the screen.
    const auto muovi = [](int& c, int& v, int max) {
        if (c + v < 0 || c + v + kLato - 1 > max) v = -v;
        c += v;
    };
    for (Icona& i : Elenco) {
        Disegna(i);
        muovi(i.x, i.vx, MaxX);
        muovi(i.y, i.vy, MaxY);
        Disegna(i);
    }
    platform::wait_vertical_retrace();
}

// ---- Fade ----

Dissolvenza::Dissolvenza()
    : MaxX(bgi::GetMaxX()),
      MaxY(bgi::GetMaxY()),
      K(int(std::lround(MaxX / 5.0))),
      L(int(std::lround(MaxY / 5.0))),
      Celle(size_t(K) * size_t(L))
{
    for (size_t i = 0; i < Celle.size(); ++i) Celle[i] = int(i);
    // Each place swaps with a random one not above it, so every cell stays in the list exactly
    // once.
    for (size_t i = Celle.size(); i > 1; --i)
        std::swap(Celle[i - 1], Celle[size_t(casuale(int(i)))]);
}

void Dissolvenza::Passo()
{
    if (Fatte < Celle.size()) {
        // With K = 128, cell 130 is row 1, column 2, and its pixels repeat every K across and L
        // down.
        const int k = Celle[Fatte++];
        const int riga = k / K, colonna = k - K * riga;
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j) bgi::PutPixel(colonna + K * j, riga + L * i, bgi::Black);
        // Rounding can leave an edge uncovered: MaxX 642 gives K = 128, and five repeats end at
        // column 639. The bar blackens the remainder.
        if (Fatte == Celle.size()) {
            bgi::SetFillStyle(bgi::SolidFill, bgi::Black);
            bgi::Bar(0, 0, MaxX, MaxY);
        }
    }
    platform::wait_vertical_retrace();
}

}  // namespace Scelta
