/*
 * Serves the window that lists twenty numbered function files and moves function texts between the
 * plotting state and the chosen file. Commands arrive at `Bingo_Bongo20`; a slot command sets the
 * file name and shows the slot, and later load or save commands act on that name. The global
 * `files` carries the scanned table, the selected index and the last drawn status texts between
 * commands. The list must be scanned before it is drawn.
 */
#include "app/load_save.h"

#include "app/function_set_file.h"
#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "platform/bgi/bgi.h"
#include "plot/results.h"
#include "plot/state.h"
#include "plot/trees.h"
#include "windows/scelta.h"

namespace Kalvera {

namespace {

using GraphWin::gw;
using Math::plot;

constexpr uint16_t kFinestra = 20, kCommento = 26;

// Corners of the window; all drawing here is offset from them, so they are asked for again at each
// drawing.
struct Cornice {
    int16_t X = 0, Y = 0, X1 = 0, Y1 = 0;
};

Cornice cornice()
{
    Cornice c;
    GraphWin::Get_Win_Coord(c.X, c.Y, c.X1, c.Y1, kFinestra);
    return c;
}

void scrivi(int colore, int x, int y, std::string_view testo)
{
    bgi::SetColor(colore);
    Graph2::OutTextXY(x, y, testo);
}

std::string nome_predefinito(int k)
{
    return "Math_" + MettiZero(uint16_t(k)) + ".Mth";
}

// Two digits from position at as a slot number 1..20; 0 for anything else.
int numero_slot(std::string_view text, std::size_t at)
{
    if (text.size() < at + 2) return 0;
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    // "07" gives 0 * 10 + 7 = 7, while "00" and "21" fall outside the range and give 0, which
    // callers take as no slot.
    const int k = (a - '0') * 10 + (b - '0');
    return k >= 1 && k <= 20 ? k : 0;
}

// "CS01" ... "CS20": the slot number, or 0 for any other command.
int slot_del_comando(std::string_view command)
{
    return command.size() == 4 && command.substr(0, 2) == "CS" ? numero_slot(command, 2) : 0;
}

// Characters 6 and 7 of a found name, taken only as two digits.
int slot_del_nome(std::string_view name)
{
    return numero_slot(name, 5);
}

void Leggi_Cartella()
{
    // The defaults go in before the search, which then overwrites just the slots whose file is
    // found.
    for (int k = 1; k <= 20; ++k) {
        dos::FoundEntry& e = files.VentiFile[k - 1].Search;
        e.Name = nome_predefinito(k);
        e.Time = 0;
        e.Size = 0;
    }
    dos::SearchRec s;
    for (int r = dos::FindFirst("Math_??.Mth", dos::Archive, s); r == dos::kDosOk;
         r = dos::FindNext(s)) {
        // The wildcards also match names such as "Math_ab.Mth" or "Math_21.Mth"; these give 0 and
        // are passed over.
        const int n = slot_del_nome(s.Name);
        if (n == 0) continue;
        // Several spellings of one name: the slot shows the file that Load and Save open.
        if (dos::resolve_path_case_insensitive(nome_predefinito(n)) != s.Name.view()) continue;
        SearchRec_Commento& slot = files.VentiFile[n - 1];
        Stringhe set;
        // A file that cannot be read still gets its slot, with an empty comment.
        slot.Commento = read_function_set(s.Name, set) == rtl::IoError::None ? set.Commento : "";
        slot.Search = dos::FoundEntry{s.Attr, s.Time, s.Size, s.Name};
    }
    files.GiaFatto = true;
}

void Disegna_Elenco(const Cornice& c)
{
    for (int i = 1; i <= 20; ++i) {
        const SearchRec_Commento& slot = files.VentiFile[i - 1];
        // Row i is 16 pixels below the one before: row 1 spans Y + 38 to Y + 51 with its text at Y
        // + 41.
        GraphWin::Rett3DI(c.X + 54, c.Y + 16 * i + 22, c.X + 160, c.Y + 16 * i + 35);
        GraphWin::Rett3DI(c.X + 165, c.Y + 16 * i + 22, c.X1 - 16, c.Y + 16 * i + 35);
        scrivi(0, c.X + 63, c.Y + 16 * i + 25, slot.Search.Name);
        scrivi(0, c.X + 175, c.Y + 16 * i + 25, slot.Commento);
    }
}

void Disegna_Riga_Stato(const Cornice& c)
{
    GraphWin::Rett3DI(c.X + 94, c.Y + 370, c.X + 200, c.Y + 383);
    GraphWin::Rett3DI(c.X + 254, c.Y + 370, c.X + 345, c.Y + 383);
    GraphWin::Rett3DI(c.X + 390, c.Y + 370, c.X + 465, c.Y + 383);
    scrivi(0, c.X + 15, c.Y + 373, "File name");
    scrivi(0, c.X + 215, c.Y + 373, "Date");
    scrivi(0, c.X + 360, c.Y + 373, "Time");
    scrivi(0, c.X + 15, c.Y + 399, "Comment");
}

// The comment typed into field 26 becomes the selected slot's; the file gets it at Save.
void Nuovo_Commento()
{
    SearchRec_Commento& slot = files.VentiFile[files.Nuovo % 20];
    slot.Commento = gw.Stringa_Letta;
    const Cornice c = cornice();
    // Rows count from 1 and `Nuovo` from 0; index 2 is row 3, whose text sits at Y + 73 as
    // `Disegna_Elenco` puts it.
    const int r = files.Nuovo + 1;
    bgi::SetFillStyle(bgi::SolidFill, gw.ColWin);
    bgi::Bar(c.X + 170, c.Y + 16 * r + 25, c.X1 - 20, c.Y + 16 * r + 32);
    scrivi(gw.ColGlobTesto, c.X + 175, c.Y + 16 * r + 25, slot.Commento);
}

}  // namespace

std::string MettiZero(uint16_t n)
{
    std::string s = std::to_string(n);
    return s.size() == 1 ? "0" + s : s;
}

void Carica_Salva()
{
    if (!files.GiaFatto) Leggi_Cartella();
    const Cornice c = cornice();
    Disegna_Elenco(c);
    Disegna_Riga_Stato(c);
    // Zero redraws the slot last shown, filling the boxes just drawn.
    MettiFile(0);
}

void MettiFile(uint8_t k)
{
    // Slot k becomes index k - 1, so 0 wraps to 255. That never equals the shown index, so it
    // passes the early return and is then replaced by that index; k = 21 gives 20 and is refused.
    uint8_t s = uint8_t(k - 1);
    if (s == files.Vecchio.N) return;
    if (s == 255) s = files.Vecchio.N;
    if (s >= 20) return;
    const SearchRec_Commento& slot = files.VentiFile[s];
    const Cornice c = cornice();
    // The old text is drawn again in colour 7, the window's background, to erase it before the new
    // one. This works only while `Vecchio` holds exactly what was drawn.
    scrivi(7, c.X + 102, c.Y + 373, files.Vecchio.Name);
    scrivi(0, c.X + 102, c.Y + 373, slot.Search.Name);
    GraphWin::Modifica_Lettore(kFinestra, kCommento, slot.Commento);
    files.Dt = dos::UnpackTime(slot.Search.Time);
    const dos::DateTime& t = files.Dt;
    const std::string data = MettiZero(t.Day) + "/" + MettiZero(t.Month) + "/" + MettiZero(t.Year);
    const std::string ora = MettiZero(t.Hour) + ":" + MettiZero(t.Min) + ":" + MettiZero(t.Sec);
    scrivi(7, c.X + 260, c.Y + 373, files.Vecchio.Data);
    scrivi(0, c.X + 260, c.Y + 373, data);
    scrivi(7, c.X + 394, c.Y + 373, files.Vecchio.Ora);
    scrivi(0, c.X + 394, c.Y + 373, ora);
    files.Vecchio = Riga_Stato{slot.Search.Name, slot.Commento, data, ora, s};
    files.Nuovo = s;
}

void Carica()
{
    // Reading into a local set leaves the current functions untouched when the read fails.
    Stringhe set;
    if (read_function_set(files.File_Attuale, set) != rtl::IoError::None) {
        Scelta::Segnala_Errore("File read error");
        return;
    }
    // The analysis windows' results belong to the texts being replaced.
    Math::Testi_Cambiati();
    for (int i = 1; i <= 6; ++i) {
        plot.Funzione[i] = set.Normale[i];
        plot.Funz_para[i] = set.Parametrica[i];
    }
    // Each tree belongs to the text now in its slot, so nothing draws from the texts of before.
    Math::Costruisci_Alberi();
    for (int i = 1; i <= 6; ++i) {
        // Functions 1 to 6 go to fields 5 to 10 in both editors.
        GraphWin::Modifica_Lettore(3, uint16_t(i + 4), plot.Funzione[i].F);
        GraphWin::Modifica_Lettore(11, uint16_t(i + 4), plot.Funz_para[i].F);
    }
}

void Salva()
{
    Stringhe set;
    for (int i = 1; i <= 6; ++i) {
        set.Normale[i] = plot.Funzione[i];
        set.Parametrica[i] = plot.Funz_para[i];
    }
    // The comment comes from the slot, not the input field, so typed text counts only once
    // `Nuovo_Commento` has stored it.
    set.Commento = files.VentiFile[files.Nuovo % 20].Commento;
    if (write_function_set(files.File_Attuale, set) != rtl::IoError::None)
        Scelta::Segnala_Errore("File write error");
}

void Bingo_Bongo20(std::string_view command)
{
    if (const int k = slot_del_comando(command)) {
        // Set apart from `MettiFile`, which returns early when the slot is already shown.
        files.File_Attuale = nome_predefinito(k);
        MettiFile(uint8_t(k));
    }
    if (command == "CARICA_SALVA") Carica_Salva();
    if (command == "carica") Carica();
    if (command == "salva") Salva();
    if (command == "annulla") GraphWin::Close_Win(kFinestra);
    if (command == "200026") Nuovo_Commento();
}

}  // namespace Kalvera
