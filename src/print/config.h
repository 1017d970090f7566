#pragma once
// kalvr.cfg: the printing options (282 bytes) followed by the video settings (14 bytes), in the
// program's directory; little-endian, reals in the 6-byte form.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "rtl/real48.h"
#include "rtl/shortstring.h"

namespace Stampa {

using Real = rtl::Real;

// Each choice is the number of the selected option of its radio group of window 29 (1 = first).
struct Configurazione_Stampa {
    uint16_t Modello = 1;     // 1 IBM Proprinter, 2 Epson LQ-9, 3 Epson LQ-24, 4 Laserjet
    uint16_t Linefeed = 2;    // 1 CR only, 2 CR+LF
    uint16_t Dimensione = 1;  // 1 Letter ... 6 US Fanfold, 7 Custom
    uint16_t Modalita = 1;    // 1 direct to printer, 2 background, 3 file
    uint16_t Orient = 1;      // 1 portrait, 2 landscape
    uint16_t Porta = 1;       // LPT1 .. LPT3
    uint16_t Res = 3;         // 1 low, 2 medium, 3 high
    Real Larghezza = 0;       // custom width in inches, 0 = none
    Real Altezza = 0;         // custom height in inches, 0 = none
    rtl::ShortString<255> File_Stampa;
    friend bool operator==(const Configurazione_Stampa&, const Configurazione_Stampa&) = default;
};

// The video settings edited in window 34.
struct Configurazione_Sistema {
    uint16_t Salvatipo = 1;  // screen saver: 1 Curves, 2 Slime, 3 Icons, 4 Fade
    Real Salvatime = 1.0;    // screen saver delay in minutes, 0 = off
    int16_t Textd = 8;       // cursor blink delay, ms
    int16_t Expd = 8;        // window explosion delay, ms
    int16_t Titled = 16;     // title bar opening delay, ms
    friend bool operator==(const Configurazione_Sistema&, const Configurazione_Sistema&) = default;
};

inline constexpr std::size_t kBloccoStampa = 282;
inline constexpr std::size_t kBloccoSistema = 14;
inline constexpr std::size_t kDimensioneConfigurazione = kBloccoStampa + kBloccoSistema;
inline constexpr const char* kFileConfigurazione = "kalvr.cfg";

std::array<uint8_t, kBloccoStampa> Codifica(const Configurazione_Stampa& c);
std::array<uint8_t, kBloccoSistema> Codifica(const Configurazione_Sistema& c);
// A choice out of its range takes its default.
Configurazione_Stampa Decodifica_Stampa(std::span<const uint8_t, kBloccoStampa> bytes);
Configurazione_Sistema Decodifica_Sistema(std::span<const uint8_t, kBloccoSistema> bytes);

// Start-up: reads kalvr.cfg (a block the file is too short for takes its defaults), or creates
// it with the defaults when it does not exist (an unreadable one is left alone and the defaults
// are used); then puts the values into windows 29 and 34.
void CaricaConfigurazione();
// Rewrites the printing block (bytes 0..281) or the video block (282..295) of kalvr.cfg, every
// other byte as it was; "Unable to save the configuration" and false when it cannot be done.
bool SalvaConfigurazionePRN();
bool SalvaConfigurazioneSys();

}  // namespace Stampa
