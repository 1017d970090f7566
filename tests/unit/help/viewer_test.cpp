// The help window with the whole catalogue: context pages, previous and next, scrolling, links,
// colours, the empty book, and what moving the window keeps.
#include <algorithm>
#include <array>
#include <functional>

#include "../windows/fixture.h"
#include "app/kalvera.h"
#include "book_fixture.h"
#include "help/xhelp.h"
#include "platform/video/video.h"

namespace {

using namespace XHelp;
namespace K = keyboard::Special_Keys;

// Window 25 at its built place: the text area is the viewport (69, 94) - (566, 334).
constexpr int kX1 = 69, kY1 = 94, kX2 = 566, kY2 = 334;

void routed(std::string_view command, uint16_t window)
{
    program.commands.emplace_back(command, window);
    Kalvera::Bingo_Bongo2(command, window);
}

class Viewer : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        GraphWin::gw.Procedura_richiamata = routed;
        scrivi({help_test::pagina(1, "index words"),
                help_test::pagina(2,
                                  "see \xFE"
                                  "C1\xFE\xFES1000\xFElink\xFES\xFE\xFE"
                                  "C0\xFE"),
                help_test::pagina(25, "help"), help_test::pagina(1000, "topic")});
    }
    void TearDown() override
    {
        xh = {};
        Catalogue::TearDown();
    }

    void scrivi(std::vector<helpc::Pagina_Sorgente> pagine)
    {
        help_test::scrivi_libro(dir_, help_test::libro(std::move(pagine)));
        leggi();
    }
    void leggi()
    {
        xh = {};
        xh.Cartella = dir_.cartella();
        InitHelp(kFileAiuto);
        Hook_Mouse_For_Help();
    }
    // Help asked from window n, as Alt+F1 asks it.
    static void aiuto_da(uint16_t n)
    {
        GraphWin::WinA(n);
        GraphWin::WinA(Help_Window);
    }
    static void comando(std::string_view c) { Kalvera::Bingo_Bongo2(c, Help_Window); }

    // The pixels of the text area by colour.
    static std::array<int, 16> colori()
    {
        std::array<int, 16> n{};
        for (int y = kY1; y <= kY2; ++y)
            for (int x = kX1; x <= kX2; ++x) ++n[video::vga.screen.at(x, y) & 15];
        return n;
    }
    static void tasti(std::initializer_list<uint16_t> codici)
    {
        for (uint16_t c : codici) keyboard::host_key(c);
        GraphWin::Controlla_Tasti();
    }

    help_test::Cartella_Prova dir_;
};

TEST_F(Viewer, ContextHelpShowsThePageOfTheWindowAskedFromAndTheIndexWithoutOne)
{
    GraphWin::WinA(Help_Window);  // no window was active before
    EXPECT_EQ(xh.Cippa, 1);
    aiuto_da(2);
    EXPECT_EQ(xh.Cippa, 2);
    xh.Scosta = -24;
    aiuto_da(2);  // the same window: the page keeps its scroll
    EXPECT_EQ(xh.Scosta, -24);
    aiuto_da(3);  // a window without a page: the area stays empty
    EXPECT_EQ(xh.Cippa, 3);
    EXPECT_EQ(colori()[7], (kX2 - kX1 + 1) * (kY2 - kY1 + 1));
}

TEST_F(Viewer, PreviousAndNextFollowTheFileAndStayAtTheEnds)
{
    struct Case {
        uint16_t da;
        const char* comando;
        uint16_t a;
    };
    for (const auto& [da, c, a] :
         {Case{1, "Help_Prec", 1}, Case{1, "Help_Succ", 2}, Case{2, "Help_Prec", 1},
          Case{25, "Help_Succ", 1000}, Case{1000, "Help_Succ", 1000}, Case{1000, "Help_Prec", 25},
          Case{7, "Help_Succ", 7}, Case{7, "Help_Prec", 7}, Case{25, "Help_Main", 1},
          Case{2, "HelpOnHelp", 25}, Case{2, "252", 25}}) {
        GraphWin::WinA(Help_Window);
        xh.Cippa = da;
        xh.Scosta = -36;
        comando(c);
        EXPECT_EQ(xh.Cippa, a) << da << " " << c;
        EXPECT_EQ(xh.Scosta, 0) << da << " " << c;
    }
}

TEST_F(Viewer, WithoutPagesPreviousAndNextLeaveThePage)
{
    std::filesystem::remove(dir_.dir() / kFileAiuto);
    leggi();
    EXPECT_EQ(Titolo_Finestra(), "Help");
    GraphWin::WinA(Help_Window);
    for (const char* c :
         {"Help_Prec", "Help_Succ", "Help_Up", "Help_Down", "Help_Main", "HelpOnHelp", "Help"}) {
        xh.Cippa = 9;
        comando(c);
        if (std::string_view(c) == "Help_Prec" || std::string_view(c) == "Help_Succ") {
            EXPECT_EQ(xh.Cippa, 9) << c;
        }
        EXPECT_GT(colori()[0], 100) << c;  // the one-line notice, in black
    }
    comando("Help_Ok");
    EXPECT_FALSE(open(Help_Window));
}

TEST_F(Viewer, ScrollingMovesByALineBetweenTheTopAndMinus1200)
{
    GraphWin::WinA(Help_Window);
    for (int i = 0; i < 105; ++i) comando("Help_Down");
    EXPECT_EQ(xh.Scosta, -1200);
    comando("Help_Up");
    EXPECT_EQ(xh.Scosta, -1188);
    for (int i = 0; i < 105; ++i) comando("Help_Up");
    EXPECT_EQ(xh.Scosta, 0);
}

TEST_F(Viewer, EveryCommandDrawsAPageWithoutColourInBlack)
{
    GraphWin::WinA(Help_Window);
    for (const char* c : {"Help", "Help_Up", "Help_Prec", "Help_Succ", "Help_Main"}) {
        xh.Cippa = 1;
        comando(c);
        const auto n = colori();
        EXPECT_GT(n[0], 20) << c;
        EXPECT_EQ(n[15], 0) << c;  // the bevel's white
    }
}

TEST_F(Viewer, ALinkIsAZoneOnThePixelsOfItsWordAndItsClickShowsThePage)
{
    aiuto_da(2);
    const GraphWin::Finestra* w = GraphWin::Cerca_Finestra(Help_Window);
    ASSERT_EQ(w->Punta_Zona.size(), 1u);
    const GraphWin::Zona& z = *w->Punta_Zona[0];
    EXPECT_EQ(z.Contesto, 1000);
    int x1 = 640, y1 = 480, x2 = -1, y2 = -1;
    for (int y = kY1; y <= kY2; ++y)
        for (int x = kX1; x <= kX2; ++x)
            if (video::vga.screen.at(x, y) == 1)
                x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x),
                y2 = std::max(y2, y);
    // The word and its underline one row below the glyphs: the zone's rectangle.
    EXPECT_EQ((std::vector<int>{x1, x2, y2}), (std::vector<int>{z.X, z.X1, z.Y1}));
    EXPECT_GE(y1, z.Y);
    EXPECT_EQ(z.X, kX1 + 32);  // after "see" and a blank
    GraphWin::Control(uint16_t(z.X + 5), uint16_t(z.Y + 4), 1);
    EXPECT_EQ(xh.Cippa, 1000);
    EXPECT_EQ(xh.Scosta, 0);
    EXPECT_TRUE(w->Punta_Zona.empty());  // "topic" has no links
    xh.Cippa = 2;
    comando("Help_Main");
    EXPECT_TRUE(w->Punta_Zona.empty());  // the zones are rebuilt with every page
}

TEST_F(Viewer, APageRunningPastTheFileDrawsNothing)
{
    // Page 1000 is the last: one byte more than the file holds.
    const auto f = File_Letto::Apri((dir_.dir() / kFileAiuto).string());
    const auto h = Leggi_Intestazione(*f);
    const std::size_t voce = kInizioIndice + kVocePagina * (h->HCtx.size() - 1) + 6;
    std::fstream(dir_.dir() / kFileAiuto, std::ios::in | std::ios::out | std::ios::binary)
        .seekp(std::streamoff(voce))
        .put(char(h->HCtx.back().Size + 1));
    leggi();
    GraphWin::WinA(Help_Window);
    xh.Cippa = 1000;
    comando("Help_Up");
    EXPECT_EQ(colori()[7], (kX2 - kX1 + 1) * (kY2 - kY1 + 1));
}

// What moving, resizing, expanding and shrinking the help window keep: after a link to page
// 1000, the page stays only when the window was redrawn moved; a press in the title well that
// moves nothing leaves the next context help free.
TEST_F(Viewer, OnlyARedrawnMoveKeepsALinkedPage)
{
    struct Case {
        const char* nome;
        std::function<void()> azione;
    };
    const auto premi_titolo = [this](int dx) {
        mouse::host_motion(200, 60);
        mouse::host_button(0, true);
        if (dx) host.actions.push_back([dx] { mouse::host_motion(200 + dx, 60); });
        host.actions.push_back([] { mouse::host_button(0, false); });
        GraphWin::Control(200, 60, 1);
    };
    const Case cases[] = {
        {"a press in the title well", [&] { premi_titolo(0); }},
        {"a drag", [&] { premi_titolo(10); }},
        {"Alt+F5 moved",
         [] {
             tasti({K::AltF5, K::Right, K::Return});
         }},
        {"Alt+F5 given up",
         [] {
             tasti({K::AltF5, K::Right, K::Esc});
         }},
        {"Alt+F6", [] { tasti({K::AltF6}); }},
        {"Alt+F6, Alt+F7",
         [] {
             tasti({K::AltF6});
             tasti({K::AltF7});
         }},
    };
    for (const auto& [nome, azione] : cases) {
        SetUp();  // a fresh program and book for each
        aiuto_da(2);
        xh.Cippa = 1000;  // as the link shows it
        comando("Help_Down");
        azione();
        EXPECT_EQ(xh.Cippa, 1000) << nome;
        EXPECT_FALSE(GraphWin::gw.TheHelpWindowMoved) << nome;
        aiuto_da(3);
        EXPECT_EQ(xh.Cippa, 3) << nome;
    }
}

}  // namespace
