// The task window (the toolkit's window switcher with its information panel), the toolkit's
// internal commands, and the periodic window functions.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "gui/internal.h"
#include "gui/stemouse.h"
#include "gui/task_info.h"
#include "platform/bgi/bgi.h"

namespace GraphWin {

using namespace detail;

std::array<std::string, 4> Righe_Informazioni(const Info_Task& info)
{
    static constexpr std::array<std::string_view, 7> kGiorni{
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return {
        std::string(kGiorni[size_t(info.giorno_settimana) % 7]) + ", " +
            std::to_string(info.giorno) + "/" + std::to_string(info.mese) + "/" +
            std::to_string(info.anno),
        "Time: " + std::to_string(info.ore) + ":" + std::to_string(info.minuti) + "." +
            std::to_string(info.secondi),
        "Memory: " + std::to_string(info.memoria_libera) + " Byte",
        "Kalvera v." KALVERA_VERSION,
    };
}

namespace {

// The fields of an internal command: the text after the first "~" up to the next one, and the
// text after that up to the next.
void campi(std::string_view c, std::string_view& primo, std::string_view& secondo)
{
    primo = secondo = {};
    const size_t a = c.find('~');
    if (a == std::string_view::npos) return;
    const size_t b = c.find('~', a + 1);
    primo = c.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1);
    if (b == std::string_view::npos) return;
    const size_t e = c.find('~', b + 1);
    secondo = c.substr(b + 1, e == std::string_view::npos ? std::string_view::npos : e - b - 1);
}

std::optional<int> decimale(std::string_view s)
{
    if (s.empty() || s.size() > 5) return std::nullopt;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

void Pannello_Informazioni()
{
    const Finestra* w = Cerca_Finestra(Task_Window);
    if (!w) return;
    Rett3DI(w->X + 11, w->Y1 - 66, w->X1 - 11, w->Y1 - 10);
    Rett3DE(w->X + 12, w->Y1 - 65, w->X1 - 12, w->Y1 - 11);
    const std::array<std::string, 4> lines = Righe_Informazioni(Leggi_Info_Task());
    const int cx = w->X + (w->X1 - w->X) / 2 + 8;
    const int bottoms[4] = {w->Y1 - 59, w->Y1 - 47, w->Y1 - 35, w->Y1 - 23};
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    for (int i = 0; i < 4; ++i)
        Testo(cx, bottoms[i], lines[i], 0, bgi::CenterText, bgi::BottomText);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
}

}  // namespace

namespace detail {

void Comando_Interno(std::string_view command)
{
    std::string_view primo, secondo;
    campi(command, primo, secondo);
    if (primo == "Task_Window") {
        const auto n = decimale(secondo);
        if (!n) return;
        const Finestra* ex = gw.Ex_Finestra_Attiva;
        if (gw.Ce_esclusiva < 2 || (ex && ex->Numero_Finestra == *n)) {
            Close_Win(Task_Window);
            SteMouse::TogliMouse();
            WinA(uint16_t(*n));
        }
        SteMouse::AttivaMouse();
    } else if (primo == "Task_Window_Help") {
        Close_Win(Task_Window);
    } else if (primo == "Task_Procedure") {
        Pannello_Informazioni();
    }
}

}  // namespace detail

void Apri_Task_Window()
{
    Finestra* t = Cerca_Finestra(Task_Window);
    if (!t || t->Presente) return;
    // The buttons, and the hot keys their captions made, are built afresh every time.
    t->Punta_Pulsante.clear();
    t->Punta_Hot_Key.clear();
    Costruisci_Tasto(0, 0, 0, 0, _Pulsante_0, Meno, 1, 1, 3, Task_Window, 1, "~Task_Window_Close~",
                     "", Centro, "Close Window");
    Costruisci_Tasto(0, 0, 0, 0, _Pulsante_0, Int, 1, 1, 3, Task_Window, 2, "~Task_Window_Help~",
                     "", Centro, "Help");
    int entries = 0;
    for (size_t i = 0; i < gw.PrimaWin.size(); ++i) {
        const Finestra& w = *gw.PrimaWin[i];
        if (!w.Presente || w.Numero_Finestra == Task_Window) continue;
        const int row = entries / 2;
        const bool left = entries % 2 == 0;
        Costruisci_Tasto(left ? 10 : 210, 35 + 22 * row, left ? 190 : -10, 55 + 22 * row, Con_Testo,
                         2, 1, 1, 3, Task_Window, uint16_t(3 + entries),
                         "~Task_Window~" + std::to_string(w.Numero_Finestra) + "~", w.Nome_Finestra,
                         Centro, "Click here to go to...");
        ++entries;
    }
    const int rows = std::max(1, (entries + 1) / 2);
    t->Y1 = int16_t(t->Y + 22 * rows + 105);
    t->X1 = int16_t(t->X + (entries == 1 ? 200 : 400));
    SteMouse::TogliMouse();
    WinA(Task_Window);
    SteMouse::AttivaMouse();
}

void AddWinFunction(TWinFunction f, std::string_view par)
{
    auto node = std::make_unique<TNodoWin>();
    node->WF = f;
    node->Par = std::string(par.substr(0, 20));
    gw.RadiceWin.push_back(std::move(node));
}

void RemoveWinFunction(TWinFunction f)
{
    auto& list = gw.RadiceWin;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](auto& n) { return n && n->WF == f; });
    // The node is emptied, not erased, while a walk may be running over the list.
    if (it != list.end()) it->reset();
    if (gw.Chiamate_In_Corso == 0)
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

bool HasWinFunction(TWinFunction f)
{
    return std::any_of(gw.RadiceWin.begin(), gw.RadiceWin.end(),
                       [&](auto& n) { return n && n->WF == f; });
}

void CallWinFunctions()
{
    ++gw.Chiamate_In_Corso;
    // A function may remove itself (or another) while it runs: its node is only emptied.
    auto& list = gw.RadiceWin;
    for (size_t i = 0; i < list.size(); ++i) {
        TNodoWin* n = list[i].get();
        if (!n) continue;
        // The next node is taken before the call: one appended while the last runs waits for
        // the next walk (a function that registers itself again does not run for ever).
        const bool last = std::none_of(list.begin() + std::ptrdiff_t(i) + 1, list.end(),
                                       [](const auto& m) { return bool(m); });
        const std::string par = n->Par;
        n->WF(par);
        if (last) break;
    }
    if (--gw.Chiamate_In_Corso == 0)
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

}  // namespace GraphWin
