/*
 * Takes one snapshot of the date, time and free memory from the dos layer; nothing is cached, so
 * each call reads them afresh.
 */
#include "gui/task_info.h"

#include "platform/dos/dos.h"

namespace GraphWin {

Info_Task Leggi_Info_Task()
{
    const dos::Date d = dos::GetDate();
    const dos::Time t = dos::GetTime();
    Info_Task info;
    info.giorno_settimana = d.DayOfWeek;
    info.giorno = d.Day, info.mese = d.Month, info.anno = d.Year;
    info.ore = t.Hour, info.minuti = t.Minute, info.secondi = t.Second;
    info.memoria_libera = dos::MemAvail();
    return info;
}

}  // namespace GraphWin
