#pragma once
// The screen saver's four pictures, "Curves", "Slime", "Icons" and "Fade". Each is built when the
// saver starts, takes one step at a time while nobody touches mouse or keyboard, and on
// destruction gives back what it changed besides the screen (the palette, the DAC, its buffers).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bgi/bgi.h"
#include "platform/video/video.h"

namespace Scelta {

class Effetto {
public:
    virtual ~Effetto() = default;
    virtual void Passo() = 0;
    // The pace of a picture whose step does not wait for the display's retrace; 0 for one whose
    // step does.
    virtual int Passi_Al_Secondo() const { return 0; }
};

// 1 "Curves", 2 "Slime", 3 "Icons", 4 "Fade"; any other number (a damaged options file) is
// "Curves", the default.
std::unique_ptr<Effetto> Crea_Effetto(int16_t Salvatipo);

// The curve of three points drawn in the current colour and write mode: 32 lines from the
// running sum of the second differences, then a line to P2.
void Curva(bgi::PointType P0, bgi::PointType P1, bgi::PointType P2);

// A trail of 35 curves over three bouncing points, its 15 shades cycled through the DAC.
class Curve final : public Effetto {
public:
    static constexpr int kScia = 35;
    Curve();
    ~Curve() override;
    void Passo() override;

private:
    struct Punto {
        int x = 0, y = 0, vx = 0, vy = 0;
    };
    struct Traccia {
        bool Piena = false;
        std::array<bgi::PointType, 3> P{};
        int Colore = 0;
    };
    void Ruota_Sfumature();

    int MaxX, MaxY;
    std::array<Punto, 3> Punti{};
    std::array<Traccia, kScia> Scia{};  // place 0 the newest
    int Colore = 0;
    int Ciclo = 1;
    bgi::PaletteType Tavolozza;
    std::array<video::Rgb6, 16> Dac{};
};

// The screen melts: a 40 x 40 block at a random place slides by a pixel, or stays.
class Melma final : public Effetto {
public:
    static constexpr int kLato = 40;
    // About a thousand steps a second: the step has no wait of its own.
    static constexpr int kPassiAlSecondo = 1000;
    Melma();
    void Passo() override;
    int Passi_Al_Secondo() const override { return kPassiAlSecondo; }

private:
    int MaxX, MaxY;
    int X = 0, Y = 0;
    std::vector<uint8_t> Blocco;
};

// 30 of the large button icons bouncing over a black screen.
class Icone final : public Effetto {
public:
    static constexpr int kIcone = 30;
    static constexpr int kLato = 32;
    Icone();
    void Passo() override;

private:
    struct Icona {
        int x = 0, y = 0, vx = 0, vy = 0;
        uint8_t Numero = 0;
    };
    void Disegna(const Icona& i) const;

    int MaxX, MaxY;
    std::vector<Icona> Elenco;
};

// The picture dissolves to black, one lattice cell of 25 pixels a step in a random order.
class Dissolvenza final : public Effetto {
public:
    Dissolvenza();
    void Passo() override;

private:
    int MaxX, MaxY;
    int K, L;  // columns and rows of the lattice
    std::vector<int> Celle;
    std::size_t Fatte = 0;
};

}  // namespace Scelta
