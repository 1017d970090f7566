#pragma once
// What the task window's information panel shows: today's date, the time and the free memory.
#include <array>
#include <cstdint>
#include <string>

namespace GraphWin {

struct Info_Task {
    int giorno_settimana = 0;  // 0 Sunday .. 6 Saturday
    int giorno = 1, mese = 1, anno = 1980;
    int ore = 0, minuti = 0, secondi = 0;
    uint32_t memoria_libera = 0;
};

Info_Task Leggi_Info_Task();
// The panel's four lines: the date, the time, the free memory and the product line.
std::array<std::string, 4> Righe_Informazioni(const Info_Task& info);

}  // namespace GraphWin
