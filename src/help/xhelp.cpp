/*
 * Loads a help book and shows its pages in the help window. InitHelp fills the shared state xh
 * with the title and the indexes; Mostra_Pagina then prepares the window and viewport, and
 * DisplayPage reopens the help file, lays out the page and paints it with its click zones. A click
 * runs Segui_Collegamento, which changes the page in xh and draws again. The folder in xh must be
 * set before InitHelp, as the files are looked for there.
 */
#include "help/xhelp.h"

#include <algorithm>
#include <map>
#include <optional>

#include "gui/graph2.h"
#include "gui/graphwin.h"
#include "gui/stemouse.h"
#include "help/format.h"
#include "help/layout.h"
#include "platform/bgi/bgi.h"

namespace XHelp {

namespace {

std::optional<File_Letto> apri(std::string_view nome)
{
    // Nothing is put between the two parts, so a folder that is not empty has to end in its own
    // separator.
    return File_Letto::Apri(xh.Cartella + std::string(nome));
}

// The icons one page asks for, each read once from the icon file.
class Icone_Pagina {
public:
    // The layout and the drawing share this cache. The pointer stays valid while the object lives,
    // because later insertions do not move the elements of a std::map.
    const std::vector<uint8_t>* operator()(uint8_t id)
    {
        if (auto it = lette_.find(id); it != lette_.end())
            return it->second ? &*it->second : nullptr;
        // The empty slot goes in before the lookup, so an icon that fails is remembered as absent
        // and not tried again.
        std::optional<std::vector<uint8_t>>& slot = lette_[id];
        const auto& indice = xh.HelpData.HIco;
        const auto voce = std::find_if(indice.begin(), indice.end(),
                                       [id](const TIconIndex& i) { return i.Id == id; });
        if (voce == indice.end()) return nullptr;
        if (!file_) file_ = apri(xh.HelpData.HFIco);
        if (*file_) slot = Leggi_Icona(**file_, *voce);
        return slot ? &*slot : nullptr;
    }

private:
    // The outer optional is empty until the file has been tried; the inner one is empty when
    // opening failed, so a missing file is tried once per page.
    std::optional<std::optional<File_Letto>> file_;
    std::map<uint8_t, std::optional<std::vector<uint8_t>>> lette_;
};

int16_t limita(int v)
{
    // A zone edge at 40000 becomes 32767; a bare cast would wrap it to -25536, on the other side
    // of the screen.
    return int16_t(std::clamp(v, -32768, 32767));
}

void Disegna(const Pagina& p, std::span<const uint8_t> testo, const bgi::ViewPortType& v,
             Icone_Pagina& icone)
{
    const int alto = v.y2 - v.y1, largo = v.x2 - v.x1;
    for (const Elemento& e : p.elementi) {
        if (e.figura) {
            if (const auto* img = icone(e.immagine.id))
                Graph2::PutImage16(v.x1 + e.immagine.x, v.y1 + e.immagine.y, *img, bgi::CopyPut);
            continue;
        }
        const Parola& w = e.parola;
        // Words wholly outside the area would be clipped away: not even written.
        if (w.y > alto || w.y + 9 < 0 || w.x > largo || w.x + w.larghezza() + 1 < 0) continue;
        const std::string_view s(reinterpret_cast<const char*>(testo.data() + w.inizio),
                                 w.lunghezza);
        bgi::SetColor(w.colore);
        Graph2::OutTextXY(v.x1 + w.x, v.y1 + w.y, s);
        // bgi::Line adds the viewport origin itself, so the underline takes page coordinates,
        // unlike the Graph2 calls around it.
        if (w.link) bgi::Line(w.x, w.y + 9, w.x + w.larghezza(), w.y + 9);
        // Bold is the word written again one pixel to the right; the + 1 in the visibility test
        // above allows for it.
        if (w.grassetto) Graph2::OutTextXY(v.x1 + w.x + 1, v.y1 + w.y, s);
    }
    for (const Zona_Pagina& z : p.zone)
        GraphWin::Define_Zone(limita(v.x1 + z.x1), limita(v.y1 + z.y1), limita(v.x1 + z.x2),
                              limita(v.y1 + z.y2), z.contesto, Help_Window);
}

}  // namespace

void InitHelp(std::string_view nome)
{
    // Emptied first, so each early return below leaves an empty book or one without icons, not
    // remains of the previous one.
    xh.HelpData = {};
    xh.HelpData.HFHelp = std::string(nome);
    const auto f = apri(nome);
    if (!f) return;
    auto h = Leggi_Intestazione(*f);
    if (!h) return;
    xh.HelpData.HTitle = std::move(h->HTitle);
    xh.HelpData.HFIco = std::move(h->HFIco);
    xh.HelpData.HCtx = std::move(h->HCtx);
    if (!Nome_Semplice(xh.HelpData.HFIco)) return;
    if (const auto icone = apri(xh.HelpData.HFIco))
        if (auto indice = Leggi_Indice_Icone(*icone)) xh.HelpData.HIco = std::move(*indice);
}

std::string Titolo_Finestra()
{
    if (xh.HelpData.HCtx.empty() || xh.HelpData.HTitle.empty()) return "Help";
    return xh.HelpData.HTitle.substr(0, kTitoloMassimo);
}

void DisplayPage(uint16_t contesto, int scosta)
{
    // The old zones go before anything can fail, so an unknown context or an unreadable page
    // leaves no links of the previous page behind.
    GraphWin::Destroy_Zone_Tree(Help_Window);
    const bgi::ViewPortType v = bgi::GetViewSettings();
    Graph2::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    const auto& indice = xh.HelpData.HCtx;
    if (indice.empty()) {
        Graph2::OutTextXY(v.x1 + 2, v.y1 + 2, kAvvisoLibroVuoto);
        Graph2::Schermo_Intero();
        return;
    }
    const auto voce = std::find_if(indice.begin(), indice.end(),
                                   [contesto](const TContext& c) { return c.Ctx == contesto; });
    if (voce == indice.end()) return;
    std::optional<std::vector<uint8_t>> testo;
    if (const auto f = apri(xh.HelpData.HFHelp)) testo = Leggi_Pagina(*f, *voce);
    if (!testo) return;
    Icone_Pagina icone;
    const Fonte_Icone fonte = [&icone](uint8_t id) { return icone(id); };
    const Pagina p =
        Impagina(*testo, v.x2 - v.x1 - 6, scosta, uint8_t(bgi::GetColor() & 15), fonte);
    Disegna(p, *testo, v, icone);
    Graph2::Schermo_Intero();
}

void Mostra_Pagina()
{
    const GraphWin::Finestra* w = GraphWin::Cerca_Finestra(Help_Window);
    if (!w) return;
    const int x = w->X, y = w->Y, x1 = w->X1, y1 = w->Y1;
    SteMouse::TogliMouse();
    GraphWin::gw.ColTasto = 7;
    GraphWin::gw.TestoTasto.clear();
    GraphWin::TastoSuGiu(x + 10, y + 40, x1 - 10, y1 - 62, -1, GraphWin::Centro);
    // Every page starts in black, whatever the bevel left as the drawing colour.
    bgi::SetColor(0);
    // The viewport lies 4 pixels inside the bevel on all sides; a true result skips the page, but
    // the viewport is restored either way.
    if (!Graph2::CombineViewport(x + 14, y + 44, x1 - 14, y1 - 66))
        DisplayPage(xh.Cippa, xh.Scosta);
    Graph2::RestoreViewport();
    SteMouse::AttivaMouse();
}

void Hook_Mouse_For_Help()
{
    if (GraphWin::Cerca_Finestra(Help_Window))
        GraphWin::Define_Zone_Procedure(Help_Window, Segui_Collegamento);
}

void Segui_Collegamento()
{
    // 0 is what the layout stores for a missing or unusable context, so such a click changes
    // nothing.
    if (GraphWin::gw.Zone_Context == 0) return;
    xh.Cippa = GraphWin::gw.Zone_Context;
    xh.Scosta = 0;
    Mostra_Pagina();
}

}  // namespace XHelp
