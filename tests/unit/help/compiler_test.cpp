// The help compiler's markup: what each construct becomes, and the faults it refuses. Compiled
// pages are shown with every markup command as {command}.
#include <gtest/gtest.h>

#include "helpc/book_source.h"

namespace {

using helpc::Icona_Sorgente;

std::string leggibile(const std::vector<uint8_t>& b)
{
    std::string out;
    bool comando = false;
    // The size is unsigned: without the test, a page under three bytes would wrap to a huge
    // length.
    const std::size_t testo = b.size() >= 3 ? b.size() - 3 : 0;  // the last three are not text
    for (std::size_t i = 0; i < testo; ++i) {
        // The same byte opens and closes a command, so only the state kept in comando tells which
        // brace to write.
        if (b[i] == 254) {
            out += comando ? '}' : '{';
            comando = !comando;
        } else {
            out += char(b[i]);
        }
    }
    return out;
}

// The map holds pointers to the icons, so both are static and outlive every call. Icon 0 is the
// one kept for page titles, and mouse is the one that page text may place.
const std::map<std::string, const Icona_Sorgente*>& icone()
{
    static const Icona_Sorgente libro{0, "book", {}}, mouse{1, "mouse", {}};
    static const std::map<std::string, const Icona_Sorgente*> m{{"book", &libro},
                                                                {"mouse", &mouse}};
    return m;
}

// What the line "= 7 Title" compiles to; every expected page starts with it, so the cases below
// list only what follows.
const std::string kTitolo = "{M2}{I0.1,S}{A6}{C1}{G}Title{G}{C0}";

TEST(HelpCompiler, MarkupBecomesCommands)
{
    struct Case {
        std::string sorgente, want;
    };
    // Punctuation that touches a marked word is drawn inside its commands, as in {G}bold,{G},
    // because a word ends at a command and a comma left outside could wrap alone. In the icon
    // case, mouse is icon 1, the link goes to page 25 and centre becomes C, which gives {I1.25,C}.
    for (const auto& [sorgente, want] : {
             Case{"Some *bold*, words\nand more.", "{A20}Some {G}bold,{G} words and more."},
             Case{"see ([range](4)).", "{A20}see {C1}{S4}(range).{S}{C0}"},
             Case{"press `Alt+X`, then", "{A20}press {C5}Alt+X,{C0} then"},
             Case{"a \\* b and \\[c]", "{A20}a * b and [c]"},
             Case{"- one\n  more\nafter", "{M14}{A20}one more{M2}{A18}after"},
             Case{"- one\n- two\n\n== Head\ntext",
                  "{M14}{A20}one{A14}two{M2}{A24}{C4}{G}Head{G}{C0}{A16}text"},
             Case{"!icon mouse centre -> 25\nbelow", "{A20}{I1.25,C}{A4}below"},
             Case{"% a comment\nΘ", "{A20}\xE9"},
         }) {
        const auto e = helpc::Compila_Pagina("= 7 Title\n" + sorgente, "p.txt", icone());
        // Stops here on a refused page, since the lines below dereference it.
        ASSERT_TRUE(e.pagina) << sorgente << ": " << e.errore;
        EXPECT_EQ(e.pagina->numero, 7);
        EXPECT_EQ(leggibile(e.pagina->testo), kTitolo + want) << sorgente;
        // leggibile leaves these three bytes out, so they are compared separately.
        const std::vector<uint8_t> coda(e.pagina->testo.end() - 3, e.pagina->testo.end());
        EXPECT_EQ(coda, (std::vector<uint8_t>{13, 10, 26}));
    }
}

TEST(HelpCompiler, FaultsAreReportedWithTheirLine)
{
    struct Case {
        std::string sorgente, errore;
    };
    for (const auto& [sorgente, errore] : {
             Case{"text", "p.txt:1: a page starts with \"= N Title\""},
             Case{"= 0 T", "p.txt:1: a page number is 1 to 65535"},
             Case{"= 5", "p.txt:1: the page has no title"},
             Case{"= 5 T\n\n!icon cat left", "p.txt:3: no icon called \"cat\" in book.txt"},
             Case{"= 5 T\n!icon book left", "p.txt:2: icon 0 stands beside page titles only"},
             Case{"= 5 T\n!icon mouse up", "p.txt:2: an icon goes left, centre or right"},
             Case{"= 5 T\n!icon mouse left 25",
                  "p.txt:2: an icon's link is written \"-> N\", N from 1 to 9999"},
             Case{"= 5 T\nsee [x](0)", "p.txt:2: a link's page is 1 to 65535"},
             Case{"= 5 T\nsee [x(3)", "p.txt:2: a link is written [text](N)"},
             Case{"= 5 T\nan *open\nbold", "p.txt:2: a *, ` or [ is not closed"},
             Case{"= 5 T\n2 * 3", "p.txt:2: a * next to a blank: write \\* for a times sign"},
             Case{"= 5 T\n\nprice: 5 \xE2\x82\xAC",
                  "p.txt:3: a character that code page 437 does not have"},
             Case{"= 5 T\n\xE2\x96\xA0", "p.txt:2: a character that code page 437 does not have"},
         }) {
        const auto e = helpc::Compila_Pagina(sorgente, "p.txt", icone());
        EXPECT_FALSE(e.pagina) << sorgente;
        EXPECT_EQ(e.errore, errore) << sorgente;
    }
}

TEST(HelpCompiler, Cp437TakesWhatTheCharacterSetHasAndNotItsMarkupBytes)
{
    // One byte for each character, whatever its length in UTF-8: π is E3, ° is F8, Θ is E9 and ²
    // is FD.
    EXPECT_EQ(helpc::In_Cp437("π° Θx²"), std::string("\xE3\xF8 \xE9x\xFD"));
    // The first two do exist in code page 437, as 255 and 254, but those bytes have a meaning of
    // their own in a page: 254 delimits commands and 255 is skipped where a word starts. The euro
    // sign has no place in the set, and the last two strings are not valid UTF-8.
    for (const char* no : {"\xC2\xA0", "\xE2\x96\xA0", "\xE2\x82\xAC", "\xFF", "\xC3"})
        EXPECT_FALSE(helpc::In_Cp437(no)) << no;
}

}  // namespace
