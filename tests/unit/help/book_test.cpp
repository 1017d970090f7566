// The help book as built: its checker finds nothing wrong, and it does find what is wrong in a
// faulty book.
#include <gtest/gtest.h>

#include <algorithm>

#include "book_fixture.h"
#include "gui/graphwin.h"
#include "helpc/check.h"
#include "windows/catalogue.h"

namespace {

// Every window of the catalogue, the About window included; not the toolkit's task window.
std::vector<uint16_t> finestre_del_catalogo()
{
    // Windows left by an earlier test would otherwise be counted as part of the catalogue.
    GraphWin::Reset();
    Finestre::Crea_Catalogo("");
    std::vector<uint16_t> n;
    for (const auto& w : GraphWin::gw.PrimaWin)
        if (w->Numero_Finestra != GraphWin::Task_Window) n.push_back(w->Numero_Finestra);
    // The numbers are already copied into n, so the windows can go before the list is returned.
    GraphWin::Reset();
    return n;
}

TEST(HelpBook, TheBuiltBookPassesItsChecker)
{
    const std::vector<uint16_t> finestre = finestre_del_catalogo();
    // Stops on a catalogue that came out empty or partial, which would leave the checker few or no
    // windows to match with pages.
    ASSERT_TRUE(std::count(finestre.begin(), finestre.end(), 96));
    // Each fault becomes a failure of its own, so one run lists them all.
    for (const std::string& difetto : helpc::Verifica_Libro(KALVERA_OUT_DIR, finestre))
        ADD_FAILURE() << difetto;
}

TEST(HelpBook, TheCheckerFindsWhatIsWrong)
{
    using help_test::pagina;
    const std::string lungo(120 * 13, 'a');
    std::string lunghissimo;
    // Each round moves down 12 pixels before its word, so the last word starts at 121 * 12 = 1452
    // and its 10 pixels end the page at 1462. The literal is split after \xFE because the A of A12
    // is a hex digit and would be read into the escape.
    for (int i = 0; i < 121; ++i)
        lunghissimo +=
            "\xFE"
            "A12\xFE"
            "line";
    struct Case {
        const char* nome;
        helpc::Libro_Sorgente libro;
        std::string difetto;
    };
    // Each book has one intended fault, worded exactly as the checker reports it; an empty string
    // means that no fault may appear. For the wide word, 62 characters of 8 pixels make 496, above
    // the line's 491, where 61 would still fit at 488.
    const Case cases[] = {
        {"a sound book", help_test::libro({pagina(1, "\xFES2\xFEtwo\xFES\xFE"), pagina(2, "two")}),
         ""},
        {"a link to a missing page",
         help_test::libro(
             {pagina(1, "\xFES2\xFEtwo\xFES\xFE\xFES9\xFEnine\xFES\xFE"), pagina(2, "x")}),
         "page 1: a link to missing page 9"},
        {"a page the index does not reach",
         help_test::libro({pagina(1, "index"), pagina(2, "two")}),
         "the index has no link to page 2"},
        {"an absent icon", help_test::libro({pagina(1, "\xFEI4.0,S\xFE")}),
         "page 1: icon 4 is absent"},
        {"a page too long to scroll", help_test::libro({pagina(1, lunghissimo)}),
         "page 1 is 1462 pixels long, above 1441"},
        {"a long title", help_test::libro({pagina(1, "x")}, std::string(41, 't')),
         "the title must have 1 to 40 characters"},
        {"an open command", help_test::libro({pagina(1, "x\xFEG")}),
         "page 1: a markup command is not closed"},
        {"a word wider than the line", help_test::libro({pagina(1, std::string(62, 'w'))}),
         "page 1: a word wider than the line"},
        {"byte 255 in a word", help_test::libro({pagina(1, "a\xFF")}),
         "page 1: byte 255 in its text"},
        {"the index not first",
         help_test::libro({pagina(2, "\xFES1\xFEx\xFES\xFE"), pagina(1, "\xFES2\xFEx\xFES\xFE")}),
         "page 1 is not the first"},
        {"a window without a page", help_test::libro({pagina(1, "x")}), "window 7 has no page"},
    };
    // Window 1 has a page in the last case and window 7 has none, so only 7 is to be reported.
    const std::vector<uint16_t> finestre{1, 7};
    for (const auto& [nome, libro, difetto] : cases) {
        help_test::Cartella_Prova c;
        help_test::scrivi_libro(c, libro);
        // The other cases pass no windows, or window 7 would be a fault in the sound book too. The
        // name is compared as a string_view because == on two char pointers compares addresses.
        const auto d =
            helpc::Verifica_Libro(c.dir(), std::string_view(nome) == "a window without a page"
                                               ? std::span<const uint16_t>(finestre)
                                               : std::span<const uint16_t>());
        if (difetto.empty()) {
            EXPECT_TRUE(d.empty()) << nome << ": " << (d.empty() ? "" : d.front());
        } else {
            // The expected fault only has to be among those found, since one mistake may bring
            // others with it.
            EXPECT_TRUE(std::count(d.begin(), d.end(), difetto))
                << nome << ": " << ::testing::PrintToString(d);
        }
    }
}

}  // namespace
