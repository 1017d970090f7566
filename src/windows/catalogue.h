#pragma once
// Finestre: every window of the program with all its controls, built once at start-up as records
// (nothing is drawn), in the order the program builds them.
#include <cstdint>
#include <string_view>

namespace Finestre {

// The About window, built after the last window of the catalogue.
inline constexpr uint16_t Finestra_About = 96;

void Crea_Finestre_1();  // windows 1 to 9
void Crea_Finestre_2();  // windows 10 to 13 and 15 to 18
// The program's own windows 19 to 25; window 25 takes the help file's title.
void Crea_Finestre_Programma(std::string_view titolo_aiuto);
void Crea_Finestra_Calcolatrice();    // window 27
void Crea_Finestra_Elenco_Estremi();  // window 28
void Crea_Finestre_Stampa();          // windows 29 to 32 and 34
void Crea_Finestra_Elenco_Zeri();     // window 33
void Crea_Finestra_About();           // window 96

// The whole catalogue in construction order: 1..9, 10..13, 15..18, 19..25, 27, 28, 29..32, 34,
// 33, then the About window.
void Crea_Catalogo(std::string_view titolo_aiuto);

}  // namespace Finestre
