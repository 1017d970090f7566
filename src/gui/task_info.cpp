#include "gui/task_info.h"

#include <ctime>

namespace GraphWin {

Info_Task Leggi_Info_Task()
{
    Info_Task info;
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    info.giorno_settimana = t.tm_wday;
    info.giorno = t.tm_mday, info.mese = t.tm_mon + 1, info.anno = t.tm_year + 1900;
    info.ore = t.tm_hour, info.minuti = t.tm_min, info.secondi = t.tm_sec;
    return info;
}

}  // namespace GraphWin
