// The print job through window 29: the test page into files, pictures, the spool file and
// ports; Esc, the retry question, the error texts and the custom sizes.
#include <png.h>
#include <sys/stat.h>

#include "job_fixture.h"

namespace {

using namespace printtest;
namespace K = keyboard::Special_Keys;

TEST_F(Job, TheTestPageGoesIntoThePrintFile)
{
    to_file(4, 3, dir / "page.pcl");
    EXPECT_EQ(st.Config_Stampa.Modello, 4);
    EXPECT_EQ(st.Config_Stampa.Modalita, 3);
    static bool progress_shown = false;
    // A static outlives the test body, so it is cleared by hand here; a second run in the same
    // process would otherwise start with the old true and pass without window 30.
    progress_shown = false;
    // The action runs while print_test is still inside the job, which is the one moment window 30
    // can be seen: by the time print_test returns it is closed again.
    host.actions.push_back([] { progress_shown = open(30); });
    print_test({1});
    EXPECT_TRUE(progress_shown) << "window 30 shows the progress";
    EXPECT_FALSE(open(30));
    EXPECT_EQ(hooks.questions, std::vector<std::string>{"Do I have to print the test?"});
    EXPECT_TRUE(plot.Errore.empty()) << plot.Errore;
    const Decoded d = decode_pcl(read_file(dir / "page.pcl"));
    ASSERT_EQ(d.error, "");
    // Letter at 300 dots per inch: 2400 x 3150 dots.
    expect_same(d.page, rasterised(300, 300, 1, 32768, 8.0, 10.5), "PCL 300");
    EXPECT_EQ(d.page.width, 2400);
    // expect_same looks only at dots inside the expected page, so extra rows sent below it would
    // pass unnoticed. The width and the rows from 3150 on are checked separately for that reason.
    EXPECT_TRUE(d.page.blank_from(3150));
}

TEST_F(Job, NoAnswerNoPage)
{
    to_file(4, 1, dir / "page.pcl");
    print_test({0});
    EXPECT_FALSE(std::filesystem::exists(dir / "page.pcl"));
    EXPECT_FALSE(open(30));
}

// The picture in a PNG file, row by row, 1 for ink.
Page read_png(const std::string& path, png_uint_32& res_x, png_uint_32& res_y, int& depth,
              int& colour)
{
    Page page;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return page;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so a damaged file ends here with
    // everything released and an empty page. The caller then fails on the width. A file that
    // cannot be opened also gives an empty page, and leaves the caller's starting values 0 and -1
    // in the output arguments.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return Page{};
    }
    png_init_io(png, f);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    depth = png_get_bit_depth(png, info);
    colour = png_get_color_type(png, info);
    int unit = 0;
    png_get_pHYs(png, info, &res_x, &res_y, &unit);
    page.width = int(w);
    page.rows.assign(h, std::vector<bool>(w));
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    for (png_uint_32 y = 0; y < h; ++y) {
        png_read_row(png, row.data(), nullptr);
        // The leftmost dot is the highest bit of its byte: x = 10 is bit 5 of byte 1. In one-bit
        // grey 0 is black, so the bit is inverted to give 1 for ink. This holds only for that
        // format, which is why the test checks depth and colour type as well.
        for (png_uint_32 x = 0; x < w; ++x) page.rows[y][x] = !((row[x / 8] >> (7 - x % 8)) & 1);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return page;
}

TEST_F(Job, APngNameGetsAPictureOfThePage)
{
    struct Case {
        uint8_t model, res;
        int16_t rx, ry, ydiv;
        uint16_t buffer;
        bool landscape;
        const char* name;
    };
    // The three spellings of the extension show that its case does not matter. The models differ
    // in dots per inch across and down, in rows per pass and in buffer size, so swapped
    // resolutions show up in the 100 x 60 case.
    for (const Case& c : {Case{1, 2, 100, 60, 8, 16384, false, "page.PNG"},
                          Case{3, 3, 180, 180, 24, 16384, true, "page.png"},
                          Case{4, 1, 75, 75, 1, 32768, false, "x.Png"}}) {
        to_file(c.model, c.res, dir / c.name);
        choose(4, c.landscape ? 2 : 1);
        print_test({1});
        ASSERT_TRUE(plot.Errore.empty()) << plot.Errore;
        png_uint_32 rx = 0, ry = 0;
        int depth = 0, colour = -1;
        const Page got = read_png(dir / c.name, rx, ry, depth, colour);
        const Page want = rasterised(c.rx, c.ry, c.ydiv, c.buffer, 8.0, 10.5, c.landscape);
        EXPECT_EQ(depth, 1) << c.name;
        EXPECT_EQ(colour, PNG_COLOR_TYPE_GRAY) << c.name;
        EXPECT_EQ(got.width, want.width) << c.name;
        EXPECT_EQ(got.height(), want.height()) << c.name << ": no blank rows past the page";
        // PNG stores its resolution in dots per metre, and an inch is 0.0254 m: 100 dots per inch
        // become 3937, 60 become 2362 and 75 become 2953, each rounded to the nearest.
        EXPECT_EQ(rx, png_uint_32(std::lround(c.rx / 0.0254))) << c.name;
        EXPECT_EQ(ry, png_uint_32(std::lround(c.ry / 0.0254))) << c.name;
        expect_same(got, want, c.name);
    }
}

TEST_F(Job, BackgroundPrintingWritesTheSpoolFile)
{
    choose(1, 4);
    choose(7, 1);
    choose(5, 2);
    print_test({1});
    EXPECT_TRUE(plot.Errore.empty()) << plot.Errore;
    // Nothing names a file here: the job writes spool.tmp into the directory the fixture gave to
    // install_hooks. The content is the same printer stream a print into a file would give, so the
    // same decoder reads it.
    const Decoded d = decode_pcl(read_file(dir / "spool.tmp"));
    ASSERT_EQ(d.error, "");
    expect_same(d.page, rasterised(75, 75, 1, 32768, 8.0, 10.5), "spool");
    EXPECT_FALSE(open(29)) << "the options make room for the background printing window";
    EXPECT_TRUE(open(31));
}

TEST_F(Job, APrintDuringABackgroundJobDoesNothing)
{
    to_file(4, 1, dir / "page.pcl");
    // With status 0 the module takes a background job to be still running. The answer 1 is ready
    // all the same, so a missing page can only come from that check and not from a refusal.
    hooks.background_status = 0;
    print_test({1});
    EXPECT_FALSE(std::filesystem::exists(dir / "page.pcl"));
    EXPECT_TRUE(plot.Errore.empty());
    EXPECT_FALSE(open(24));
    EXPECT_FALSE(open(30));
}

TEST_F(Job, EscAsksAndStopsThePageLeavingTheOldFile)
{
    write_file(dir / "page.pcl", "old page");
    to_file(4, 3, dir / "page.pcl");
    host.actions.push_back([] { keyboard::host_key(K::Esc); });
    // Answers are used in the order of the questions: the first 1 starts the print, the second
    // confirms the stop that Esc asks for.
    print_test({1, 1});
    EXPECT_EQ(hooks.questions,
              (std::vector<std::string>{"Do I have to print the test?", "Stop printing?"}));
    EXPECT_EQ(plot.Errore, "Interrupted by user");
    // 0 means there is no window to return to after the message, unlike a refused field, which
    // leaves 29 here.
    EXPECT_EQ(plot.N_Finestra_d_att, 0);
    EXPECT_TRUE(open(24));
    EXPECT_FALSE(open(30));
    // The page must not touch an existing file until it is complete. Writing straight into the
    // target would have destroyed the old page by the time Esc arrives.
    EXPECT_EQ(read_file(dir / "page.pcl"), bytes("old page"));

    // Answered no, the page goes on; another key is only taken.
    plot.Errore.clear();
    hooks.questions.clear();
    // The plain key comes before Esc so that both are met during one page. Exactly two questions
    // afterwards prove that 'a' asked nothing, and the empty keyboard at the end proves that both
    // keys were taken.
    host.actions.push_back([] { keyboard::host_key('a'); });
    host.actions.push_back([] { keyboard::host_key(K::Esc); });
    print_test({1, 0});
    EXPECT_EQ(hooks.questions,
              (std::vector<std::string>{"Do I have to print the test?", "Stop printing?"}));
    EXPECT_TRUE(plot.Errore.empty());
    EXPECT_NE(read_file(dir / "page.pcl"), bytes("old page"));
    EXPECT_FALSE(keyboard::key_pressed());
}

TEST_F(Job, TheBarMovesInStepsOfAtLeastFivePercent)
{
    to_file(4, 2, dir / "page.pcl");
    static std::vector<double> shown;
    shown.clear();
    // Each action takes one sample of the bar, and there are far more of them than values to see,
    // so no step is missed. A value is kept only when it differs from the last, which turns the
    // samples into a list of steps. The bar is read only after open(30) holds, since window 30
    // comes and goes with the job.
    for (int i = 0; i < 5000; ++i)
        host.actions.push_back([] {
            const auto* bar = GraphWin::Cerca_Barra_Percentuale(30, 1);
            if (open(30) && (shown.empty() || shown.back() != bar->Valore_Attuale))
                shown.push_back(bar->Valore_Attuale);
        });
    static Stampa::Real saver_delay = -1;
    saver_delay = -1;
    // Put at the front, ahead of the 5000 samples, so that it surely runs even if the page ends
    // before the queue is empty. The -1 set before it shows whether it ran at all.
    host.actions.push_front([] { saver_delay = st.Config_Sistema.Salvatime; });
    static std::vector<std::string> saver;
    saver.clear();
    GraphWin::gw.Attivita_Tastiera = [](std::string_view e) { saver.emplace_back(e); };
    print_test({1});
    // Stops here when there are too few samples, because front() and back() below need a list that
    // is not empty. Steps of 5 from 0 to 100 give at most 21 values, so more than 10 also means
    // that the bar moved often.
    ASSERT_GT(shown.size(), 10u);
    EXPECT_EQ(shown.front(), 0);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i] - shown[i - 1], 5) << i;
    EXPECT_GE(shown.back(), 95);
    EXPECT_EQ(saver_delay, 0) << "no screen saver while printing";
    EXPECT_EQ(st.Config_Sistema.Salvatime, 1.0) << "its delay comes back";
    ASSERT_FALSE(saver.empty());
    EXPECT_EQ(saver.back(), "init_ss");
}

TEST_F(Job, APrinterThatFailsIsAskedAboutAndReported)
{
    // A short wait keeps the FIFO case quick: nobody opens its other end, so the job gives up only
    // when this time has run out.
    lpt::lpt_state.timeout_ms = 40;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string port;  // KALVERA_LPT2; empty: the simulated port
        std::vector<lpt::SimulatedPort::Fault> faults;
        std::string question, message;
    };
    // Each single status bit has a text of its own. Two bits together match none of them and get
    // the general one, which takes a simulated port that fails at byte 100 with both.
    const Case cases[] = {
        {"out of paper", "/dev/full", {}, "Out of paper. Retry?", "Out of paper"},
        {"a missing path", dir / "no/printer", {}, "I/O error. Retry?", "I/O error"},
        {"a FIFO never read", fifo, {}, "Printer timeout. Retry?", "Printer timeout"},
        {"two bits at once",
         "",
         {{100, lpt::TimeOut | lpt::OutOfPaper}},
         "Printing error. Retry?",
         "Printing error"},
    };
    choose(1, 1);
    choose(7, 1);
    choose(5, 1);
    choose(6, 2);
    for (const Case& c : cases) {
        if (c.port == "/dev/full" && !std::filesystem::exists("/dev/full")) continue;
        // Takes away the simulated port of an earlier round, so that a case naming a path opens
        // the real one through KALVERA_LPT2.
        lpt::lpt_state.replace = nullptr;
        if (c.port.empty()) use_simulated_port(c.faults);
        ScopedEnv env("KALVERA_LPT2", c.port.empty() ? "/dev/null" : c.port);
        hooks.questions.clear();
        plot.Errore.clear();
        print_test({1, 0});
        // The first question is whether to print and the second is the retry, answered no. The
        // count must be asserted, because the next line reads the second entry.
        ASSERT_EQ(hooks.questions.size(), 2u) << c.name;
        EXPECT_EQ(hooks.questions[1], c.question) << c.name;
        EXPECT_EQ(plot.Errore, c.message) << c.name;
        GraphWin::Close_Win(24);
        // A failed print leaves the message in window 24, so it is closed and window 29 opened
        // again: every case starts from the same screen.
        GraphWin::WinA(29);
    }
}

TEST_F(Job, ARetryGoesOnWithTheByteThatFailed)
{
    use_simulated_port({{1000, lpt::OutOfPaper}});
    choose(1, 3);
    choose(7, 1);
    choose(5, 1);
    print_test({1, 1});
    EXPECT_EQ(hooks.questions.back(), "Out of paper. Retry?");
    EXPECT_TRUE(plot.Errore.empty()) << plot.Errore;
    EXPECT_TRUE(simulated_port()->finished);
    // The port fails once, at byte 1000, and the retry is answered yes. A byte lost or sent twice
    // there would shift all that follows, so a clean decode and equal dots prove that the job
    // resumed at exactly that byte.
    const Decoded d = decode_escp(simulated_port()->taken, 24, false);
    ASSERT_EQ(d.error, "");
    expect_same(d.page, rasterised(60, 180, 24, 16384, 8.0, 10.5), "LQ-24 60");
}

TEST_F(Job, ACustomSizeOutsideOneToAHundredInchesIsRefused)
{
    to_file(4, 1, dir / "page.pcl");
    choose(3, 7);
    struct Case {
        const char* width;
        const char* height;
        const char* message;  // of the print; "" when it prints
    };
    for (const Case& c : {Case{"", "5", "Invalid width"},
                          {"150", "5", "Invalid width"},
                          {"0.5", "5", "Invalid width"},
                          {"5", "", "Invalid height"},
                          {"5", "100.5", "Invalid height"},
                          {"1", "100", ""}}) {
        // The fields are filled without running their own commands, and "dimensione" then reads
        // both at once. Any message from that is cleared before the print, so the text checked is
        // the print's own. Both limits are allowed: 1 x 100 prints, while 0.5 and 100.5 do not.
        GraphWin::Modifica_Lettore(29, 10, c.width);
        GraphWin::Modifica_Lettore(29, 11, c.height);
        Scelta::Bingo_Bongo_Generale("dimensione", 29);
        plot.Errore.clear();
        print_test({1});
        EXPECT_EQ(plot.Errore, c.message) << c.width << " x " << c.height;
        EXPECT_EQ(plot.N_Lettore_d_att, 0) << "no field to go back to";
        GraphWin::Close_Win(24);
    }
    EXPECT_EQ(st.Config_Stampa.Larghezza, 1);
    // The typed value stays even when it is refused.
    type_field(10, "150");
    // Typed into the field, the same bad value is reported at once, and the message remembers
    // window 29 and field 10 as the place to go back to. A refused print leaves field 0.
    EXPECT_EQ(plot.Errore, "Invalid width");
    EXPECT_EQ(plot.N_Finestra_d_att, 29);
    EXPECT_EQ(plot.N_Lettore_d_att, 10);
    EXPECT_EQ(st.Config_Stampa.Larghezza, 150);
    type_field(11, "tall");
    EXPECT_EQ(plot.Errore, "Invalid height");
    EXPECT_EQ(plot.N_Lettore_d_att, 11);
    EXPECT_EQ(st.Config_Stampa.Altezza, 0) << "a text that is no number is 0";
}

TEST_F(Job, PagesThatCannotBePrintedSayWhy)
{
    struct Case {
        const char* name;
        uint8_t model, res;
        std::string file, width, height;
        uint64_t memory;  // the free-memory model's budget, 0 for as it is
        std::string message;
    };
    std::filesystem::create_directory(dir / "folder");
    // The NUL is added as a one-character string, since a plain literal would end at it. An empty
    // width stands for paper option 1, any other for the custom size.
    const Case cases[] = {
        {"a 90-inch page on the IBM at High", 1, 3, dir / "wide.prn", "90", "2", 0,
         "Not enough memory"},
        {"a NUL in the file name", 4, 1, dir / "a" + std::string(1, '\0') + "b", "", "", 0,
         "Error writing to the file"},
        {"a folder as the file", 4, 1, dir / "folder", "", "", 0, "Error writing to the file"},
        {"no room for the display list", 4, 1, dir / "page.pcl", "", "", 20000,
         "Not enough memory"},
    };
    for (const Case& c : cases) {
        to_file(c.model, c.res, c.file);
        choose(3, c.width.empty() ? 1 : 7);
        type_field(10, c.width);
        type_field(11, c.height);
        // Typing the sizes can itself raise a message, so window 24 is closed and the text cleared
        // before the print whose message is tested.
        GraphWin::Close_Win(24);
        // The budget is set relative to what is already allocated, so the print finds just 20000
        // bytes free whatever ran before. It is put back right after the print, before any check,
        // so the next case has its full memory.
        if (c.memory) dos::sys.memory_budget = dos::sys.memory_allocated + c.memory;
        plot.Errore.clear();
        print_test({1});
        dos::sys.memory_budget = dos::State{}.memory_budget;
        EXPECT_EQ(plot.Errore, c.message) << c.name;
        EXPECT_FALSE(open(30)) << c.name;
        GraphWin::Close_Win(24);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "wide.prn"));
    // A name cut at its NUL would have created a file called "a"; the job must refuse the name
    // instead.
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
}

TEST_F(Job, TheErrorTexts)
{
    using namespace GPrint;
    struct Case {
        int16_t channel, drawer;
        const char* text;
    };
    // With drawer code 0 the channel's status picks the text; 33 is 32 and 1 together, hence the
    // general one. A drawer error of its own wins over the channel, as in the cases that pair one
    // with 32 or 8.
    for (auto [channel, drawer, text] :
         {Case{32, 0, "Out of paper"},
          {8, 0, "I/O error"},
          {1, 0, "Printer timeout"},
          {-1, 0, "Error writing to the file"},
          {33, 0, "Printing error"},
          {0, GP_OutPut, "Printing error"},
          {0, GP_Stopped, "Interrupted by user"},
          {32, GP_CharNotInFont, "Internal error (Character not avaiable)"},
          {0, GP_FontNotSet, "Internal error (Font not selected)"},
          {0, GP_NotInPoly, "Internal error (Unopened polygon)"},
          {0, GP_InPoly, "Internal error (Unclosed polygon)"},
          {8, GP_BufOverFlow, "Graph too complex"},
          {0, GP_NoMem, "Not enough memory"}})
        EXPECT_EQ(Stampa::Testo_Errore_Stampa(channel, drawer), text) << channel << " " << drawer;
}

}  // namespace
