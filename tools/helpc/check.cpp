/*
 * Reads a built help book back from its folder and returns a list of its defects, empty when none
 * is found. An unreadable help file or header ends the check at once, while later faults are
 * gathered so that one run shows them together. The icons are loaded first because laying out a
 * page asks for them through `fonte`, and the set of existing pages is complete before links are
 * compared with it. Page 1 serves as the index, and its links decide which pages count as reached.
 */
#include "helpc/check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "help/format.h"
#include "help/help_file.h"
#include "help/layout.h"

namespace helpc {

namespace {

using namespace XHelp;

// The lowest row a page may reach: its scroll range and one text area more.
constexpr int kFondoMassimo = kScorrimentoMassimo + kAltezzaTesto;

std::string pagina(uint16_t n)
{
    return "page " + std::to_string(n);
}

}  // namespace

std::vector<std::string> Verifica_Libro(const std::filesystem::path& cartella,
                                        std::span<const uint16_t> finestre)
{
    std::vector<std::string> difetti;
    const auto f = File_Letto::Apri((cartella / kFileAiuto).string());
    if (!f) return {std::string(kFileAiuto) + " cannot be opened"};
    const std::optional<Intestazione> h = Leggi_Intestazione(*f);
    if (!h) return {std::string(kFileAiuto) + ": its header or index is cut short"};
    if (h->HTitle.empty() || h->HTitle.size() > kTitoloMassimo)
        difetti.push_back("the title must have 1 to 40 characters");

    std::map<uint8_t, std::vector<uint8_t>> icone;
    // The name comes from the file itself, so it is checked before being joined to the folder; a
    // name with a path could lead outside it.
    if (!Nome_Semplice(h->HFIco)) {
        difetti.push_back("the icon file \"" + h->HFIco + "\" is not a plain file name");
    } else if (const auto fi = File_Letto::Apri((cartella / h->HFIco).string()); !fi) {
        difetti.push_back("the icon file " + h->HFIco + " cannot be opened");
    } else if (const auto indice = Leggi_Indice_Icone(*fi); !indice) {
        difetti.push_back("the icon file's index is cut short");
    } else {
        for (const TIconIndex& i : *indice) {
            // A repeated icon is reported, and emplace then keeps the first readable image under
            // that number.
            if (icone.count(i.Id)) difetti.push_back("icon " + std::to_string(i.Id) + " twice");
            if (auto img = Leggi_Icona(*fi, i))
                icone.emplace(i.Id, std::move(*img));
            else
                difetti.push_back("icon " + std::to_string(i.Id) + " cannot be read");
        }
    }
    // Gives the layout a pointer into `icone`, or null for an absent icon. The map is complete by
    // now and must stay unchanged while pages are laid out.
    const Fonte_Icone fonte = [&icone](uint8_t id) -> const std::vector<uint8_t>* {
        const auto it = icone.find(id);
        return it == icone.end() ? nullptr : &it->second;
    };

    std::set<uint16_t> esistenti;
    // A failed insert means that the number was already there, so this loop both fills the set and
    // finds repeated pages.
    for (const TContext& c : h->HCtx)
        if (!esistenti.insert(c.Ctx).second) difetti.push_back(pagina(c.Ctx) + " twice");
    if (h->HCtx.empty() || h->HCtx.front().Ctx != 1) difetti.push_back("page 1 is not the first");
    for (std::size_t i = 1; i < h->HCtx.size(); ++i)
        if (h->HCtx[i].Ctx < h->HCtx[i - 1].Ctx)
            difetti.push_back(pagina(h->HCtx[i].Ctx) + " is out of order");

    std::set<uint16_t> dall_indice;
    for (const TContext& c : h->HCtx) {
        const std::string nome = pagina(c.Ctx);
        const auto testo = Leggi_Pagina(*f, c);
        // A page too short to hold its closing bytes is treated like one that cannot be read, and
        // the checks that need its text are skipped.
        if (!testo || testo->size() < kCodaPagina) {
            difetti.push_back(nome + " runs past the file");
            continue;
        }
        const Pagina p = Impagina(*testo, kLarghezzaRiga, 0, 0, fonte);
        if (p.comando_aperto) difetti.push_back(nome + ": a markup command is not closed");
        if (p.byte_riservato) difetti.push_back(nome + ": byte 255 in its text");
        if (p.fondo > kFondoMassimo)
            difetti.push_back(nome + " is " + std::to_string(p.fondo) + " pixels long, above " +
                              std::to_string(kFondoMassimo));
        // Text links and icon links are put in one list so that the same tests cover both; an icon
        // with context 0 has no link and adds nothing.
        std::vector<uint16_t> mete = p.collegamenti;
        for (const Uso_Icona& u : p.icone) {
            if (!u.trovata)
                difetti.push_back(nome + ": icon " + std::to_string(u.id) + " is absent");
            if (u.contesto != 0) mete.push_back(u.contesto);
        }
        for (uint16_t m : mete) {
            if (m == 0)
                difetti.push_back(nome + ": a link to no page");
            else if (!esistenti.count(m))
                difetti.push_back(nome + ": a link to missing " + pagina(m));
            // Only links on page 1 itself count: a page reached solely through another page is
            // still reported below.
            if (c.Ctx == 1) dall_indice.insert(m);
        }
        for (const Elemento& e : p.elementi)
            if (!e.figura && e.parola.x + e.parola.larghezza() > kLarghezzaRiga)
                difetti.push_back(nome + ": a word wider than the line");
    }
    for (uint16_t c : esistenti)
        if (c != 1 && !dall_indice.count(c))
            difetti.push_back("the index has no link to " + pagina(c));
    // With an empty list, as kvhelp passes, this test adds nothing.
    for (uint16_t w : finestre)
        if (!esistenti.count(w)) difetti.push_back("window " + std::to_string(w) + " has no page");
    return difetti;
}

}  // namespace helpc
