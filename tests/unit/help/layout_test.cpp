// The page layout on small hand-made pages: "\xFE" opens and closes markup, and every page ends
// with three bytes that are not text.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "help/format.h"
#include "help/layout.h"
#include "platform/video/planar.h"

namespace {

using namespace XHelp;

constexpr int W = kLarghezzaRiga;  // 491, the help window's line at its built size

std::vector<uint8_t> pagina(const std::string& testo)
{
    std::vector<uint8_t> p(testo.begin(), testo.end());
    for (uint8_t b : {13, 10, 26}) p.push_back(b);
    return p;
}

// Icons 0 (20 x 40) and 3 (40 x 10) of a test icon file.
const std::map<uint8_t, std::vector<uint8_t>>& icone()
{
    static const std::map<uint8_t, std::vector<uint8_t>> m = {
        {0, video::encode_planar(20, 40, std::vector<uint8_t>(800, 1))},
        {3, video::encode_planar(40, 10, std::vector<uint8_t>(400, 2))},
    };
    return m;
}

Pagina impagina(const std::string& testo, int scosta = 0, int larghezza = W)
{
    const Fonte_Icone fonte = [](uint8_t id) -> const std::vector<uint8_t>* {
        const auto it = icone().find(id);
        return it == icone().end() ? nullptr : &it->second;
    };
    return Impagina(pagina(testo), larghezza, scosta, 0, fonte);
}

struct Posto {
    int x, y;
    bool operator==(const Posto&) const = default;
};

// Where each word starts, in order.
std::vector<Posto> parole(const Pagina& p)
{
    std::vector<Posto> out;
    for (const auto& e : p.elementi)
        if (!e.figura) out.push_back({e.parola.x, e.parola.y});
    return out;
}

TEST(Layout, WordsWrapWhenTheyReachTheLineAndBlanksAdvanceTheirWidth)
{
    // 60 characters fill 480 of 491 pixels: a blank and a word of 1 more no longer fit.
    const std::string a(60, 'a');
    EXPECT_EQ(parole(impagina(a + " b")), (std::vector<Posto>{{0, 0}, {0, 12}}));
    EXPECT_EQ(parole(impagina("ab cd")), (std::vector<Posto>{{0, 0}, {24, 0}}));
    // Two blanks: the second starts an empty word.
    EXPECT_EQ(parole(impagina("a  b")), (std::vector<Posto>{{0, 0}, {16, 0}, {24, 0}}));
}

TEST(Layout, NewLineAndParagraphsMoveThePen)
{
    struct Case {
        std::string testo;
        std::vector<Posto> want;
    };
    for (const auto& [testo, want] : {
             Case{"ab\xFE\xFE\ncd", {{0, 0}, {0, 10}}},  // 10 where a word starts: 10 pixels
             Case{"ab\ncd", {{0, 0}}},                   // inside a word it is a character
             Case{"ab\xFE"
                  "A\xFE"
                  "cd",
                  {{0, 0}, {0, 12}}},  // a paragraph without a number
             Case{"ab\xFE"
                  "A30\xFE"
                  "cd",
                  {{0, 0}, {0, 30}}},
             Case{"ab\xFE"
                  "Ax\xFE"
                  "cd",
                  {{0, 0}, {0, 12}}},  // not a number: 12
             Case{"\xFF\xFF"
                  "ab",
                  {{0, 0}}},  // 255 is skipped where a word starts
         })
        EXPECT_EQ(parole(impagina(testo)), want) << testo;
}

TEST(Layout, ALinkWordThatDoesNotFitMovesDownUnderlinedAndClickable)
{
    const std::string a(58, 'a');
    const Pagina p = impagina(a + " \xFES17\xFElinked\xFES\xFE");
    const Parola& w = p.elementi.back().parola;
    EXPECT_EQ(Posto(w.x, w.y), Posto(0, 12));
    EXPECT_TRUE(w.link);
    ASSERT_EQ(p.zone.size(), 1u);
    const Zona_Pagina& z = p.zone[0];
    EXPECT_EQ((std::vector<int>{z.x1, z.y1, z.x2, z.y2, z.contesto}),
              (std::vector<int>{0, 12, 48, 21, 17}));
    EXPECT_EQ(p.collegamenti, std::vector<uint16_t>{17});
}

TEST(Layout, LeftMarginMovesThePenAndWrapsThereRightMarginOnlyPlacesIcons)
{
    const std::string a(58, 'a');
    // M20 sets the left margin and moves the pen by 20; the wrap goes back to 20.
    EXPECT_EQ(parole(impagina("\xFEM20\xFE" + a + " bb")), (std::vector<Posto>{{20, 0}, {20, 12}}));
    // M-10: a right margin that words do not see, so the line still holds 491 pixels.
    const std::string b(61, 'b');
    EXPECT_EQ(parole(impagina("\xFEM-10\xFE" + b)), (std::vector<Posto>{{0, 0}}));
    // An icon placed right keeps 10 pixels from the edge.
    const Pagina p = impagina("\xFEM-10\xFE\xFEI3.0,D\xFE");
    ASSERT_EQ(p.elementi.size(), 1u);
    EXPECT_EQ(p.elementi[0].immagine.x, W - 10 - 39);
}

TEST(Layout, AnIconNotInTheFileChangesNothing)
{
    const std::string dopo = "xx \xFEG\xFEyy";
    const std::vector<Posto> senza = parole(impagina("ab \xFE\xFE" + dopo));
    for (const std::string c : {"\xFEI9.4,S\xFE", "\xFEI3.z,C\xFE", "\xFEIq.4,C\xFE"}) {
        const Pagina p = impagina("ab " + c + dopo);
        EXPECT_EQ(parole(p), senza) << c;
        EXPECT_TRUE(p.zone.empty()) << c;
    }
}

TEST(Layout, IconZeroFloatsAndTextRunsBesideIt)
{
    // 20 x 40 at the left: the pen moves past it, and a line breaks beside it while it lasts (its
    // height less 8, counted down by 12 for every word), then at the margin.
    const std::string a(56, 'a'), d(56, 'd');
    const Pagina p = impagina("\xFEI0.1,S\xFE" + a + " bb c " + d);
    ASSERT_TRUE(p.elementi[0].figura);
    EXPECT_EQ(Posto(p.elementi[0].immagine.x, p.elementi[0].immagine.y), Posto(0, 0));
    EXPECT_EQ(parole(p), (std::vector<Posto>{{23, 0}, {23, 12}, {47, 12}, {0, 24}}));
    // At the right it narrows the lines for words; the text starts at the margin.
    const std::string b(58, 'b');
    EXPECT_EQ(parole(impagina("\xFEI0.1,D\xFE" + b + " c")), (std::vector<Posto>{{0, 0}, {0, 12}}));
    // Centred, icon 0 takes its own lines; a numbered icon is a block of its height + 2.
    EXPECT_EQ(parole(impagina("\xFEI0.1,C\xFE"
                              "a")),
              (std::vector<Posto>{{0, 39}}));
    EXPECT_EQ(parole(impagina("\xFEI3.1,C\xFE"
                              "a")),
              (std::vector<Posto>{{0, 11}}));
}

TEST(Layout, IconsAreCentredOrRightWithTheirZones)
{
    const Pagina p = impagina("\xFEI3.5,C\xFE\xFEI3.6,D\xFE\xFEI3.0,X\xFE");
    ASSERT_EQ(p.elementi.size(), 2u);  // no placement letter: nothing drawn
    EXPECT_EQ(p.elementi[0].immagine.x, 245 - 19);
    EXPECT_EQ(p.elementi[1].immagine.y, 11);
    ASSERT_EQ(p.zone.size(), 2u);
    EXPECT_EQ((std::vector<int>{p.zone[0].x1, p.zone[0].x2, p.zone[0].y2, p.zone[0].contesto}),
              (std::vector<int>{226, 264, 9, 5}));
    EXPECT_EQ((std::vector<int>{p.zone[1].x1, p.zone[1].x2, p.zone[1].y1, p.zone[1].contesto}),
              (std::vector<int>{W - 39, W, 11, 6}));
}

TEST(Layout, AScrolledPageStartsAboveTheArea)
{
    const Pagina p = impagina(
        "ab\xFE"
        "A\xFE"
        "cd\xFE"
        "A\xFE"
        "ef",
        -24);
    EXPECT_EQ(parole(p), (std::vector<Posto>{{0, -24}, {0, -12}, {0, 0}}));
    EXPECT_EQ(p.fondo, 34);  // measured from the unscrolled top
}

TEST(Layout, BoldColourAndLinksFollowTheirCommands)
{
    const Pagina p = impagina(
        "a\xFEGC4\xFE"
        "b\xFEG\xFE\xFE"
        "C37\xFE"
        "c\xFE"
        "Cq\xFE"
        "d");
    ASSERT_EQ(p.elementi.size(), 4u);
    std::vector<std::pair<int, bool>> got;
    for (const auto& e : p.elementi) got.emplace_back(e.parola.colore, e.parola.grassetto);
    // C37 keeps its low four bits; a colour that is not a number is ignored.
    EXPECT_EQ(got,
              (std::vector<std::pair<int, bool>>{{0, false}, {4, true}, {5, false}, {5, false}}));
}

// The faults of markup and page length: every scan stops at the end of the text.
TEST(Layout, MalformedMarkupEndsAtTheEndOfTheText)
{
    struct Case {
        std::string testo;
        std::vector<Posto> want;
        bool aperto;
    };
    for (const auto& [testo, want, aperto] : {
             Case{"ab\xFE"
                  "A12",
                  {{0, 0}},
                  true},                        // a command without its closing 254
             Case{"ab\xFEI3", {{0, 0}}, true},  // an icon command without "." or ","
             Case{"ab\xFEI3.4", {{0, 0}}, true},
             Case{"ab cd", {{0, 0}, {24, 0}}, false},  // the last word ends with the text
         }) {
        const Pagina p = impagina(testo);
        EXPECT_EQ(parole(p), want) << testo;
        EXPECT_EQ(p.comando_aperto, aperto) << testo;
    }
    // The last three bytes are not text, and a page under three bytes has none.
    for (const std::vector<uint8_t>& corta : {std::vector<uint8_t>{}, {'a'}, {'a', 'b', 'c'}})
        EXPECT_TRUE(Impagina(corta, W, 0, 0, {}).elementi.empty());
}

TEST(Layout, LinkContextsAreReadWithoutOverflow)
{
    struct Case {
        std::string numero;
        uint16_t want;
    };
    for (const auto& [numero, want] :
         {Case{"65535", 65535}, Case{"65536", 0}, Case{"99999", 0}, Case{"-1", 0}, Case{"x", 0},
          Case{"123456", 12345}, Case{"40000", 40000}}) {
        const Pagina p = impagina("\xFES" + numero + "\xFEw");
        ASSERT_EQ(p.zone.size(), 1u) << numero;
        EXPECT_EQ(p.zone[0].contesto, want) << numero;
    }
}

}  // namespace

namespace {

// Random pages, heavy in markup bytes, digits and separators: every layout ends, and every word
// lies inside the text and holds no markup byte.
TEST(Layout, RandomPagesEndWithWordsInsideTheirText)
{
    const std::string alfabeto = "\xFE\xFE\xFE\xFF\n  AaCcGgIiMmSs.,0123456789-+xyz";
    uint32_t seme = 12345;
    auto casuale = [&seme] {
        seme = seme * 1103515245u + 12345u;
        return seme >> 16;
    };
    for (int prova = 0; prova < 3000; ++prova) {
        std::vector<uint8_t> p(casuale() % 200);
        for (uint8_t& b : p) b = uint8_t(alfabeto[casuale() % alfabeto.size()]);
        const Pagina l = impagina(std::string(p.begin(), p.end()));
        const std::size_t testo = p.size();  // impagina adds the three bytes after it
        for (const auto& e : l.elementi) {
            if (e.figura) continue;
            ASSERT_LE(e.parola.inizio + e.parola.lunghezza, testo) << prova;
            for (uint32_t i = 0; i < e.parola.lunghezza; ++i)
                ASSERT_NE(p[e.parola.inizio + i], 254) << prova;
        }
    }
}

}  // namespace
