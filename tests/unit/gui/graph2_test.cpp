/*
 * Exercises the drawing layer and the mouse ranges under the toolkit through real files and real
 * pixels. The fixture gives each test a folder of its own and points the loaders at it; a test
 * writes image files there, sound or deliberately damaged, and checks the result the loader
 * returns. The drawing tests read single pixels back from the emulated screen, choosing points on
 * both sides of an edge. Clip and mouse state is global, so each test relies on the reset done in
 * the base SetUp.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "harness.h"
#include "platform/video/planar.h"

namespace gui_test {
namespace {

namespace fs = std::filesystem;

class Layer : public Toolkit {
protected:
    fs::path dir;
    // The base SetUp must run first: it replaces the whole of g2, so a folder set earlier would be
    // lost.
    void SetUp() override
    {
        Toolkit::SetUp();
        dir = fs::temp_directory_path() /
              ("kalvera_gui_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        Graph2::g2.Cartella = dir.string() + "/";
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        Toolkit::TearDown();
    }
    // Replaces the file's former contents. The stream is a temporary, closed at the end of the
    // statement, so the bytes are on file before a loader opens it.
    void write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A w by h image of one colour. Its header holds width - 1 and height - 1 as 16-bit words, low
    // byte first, so 8x4 begins 7, 0, 3, 0.
    static std::vector<uint8_t> image(int w, int h, uint8_t colour)
    {
        return video::encode_planar(w, h, std::vector<uint8_t>(size_t(w) * h, colour));
    }
    // Joins count square images, their colours cycling through 0 to 15. Only the headers take
    // claimed_side; the data keeps the size of side, so a false claim leaves the file's length
    // unchanged.
    static std::vector<uint8_t> icons(int side, int count, int claimed_side)
    {
        std::vector<uint8_t> file;
        for (int i = 0; i < count; ++i) {
            std::vector<uint8_t> one = image(side, side, uint8_t(i % 16));
            one[0] = one[2] = uint8_t(claimed_side - 1);
            file.insert(file.end(), one.begin(), one.end());
        }
        return file;
    }
    // Both files carry 27 bytes ahead of the image part; zeros will do for them here.
    void backgrounds(std::vector<uint8_t> first, std::vector<uint8_t> second)
    {
        first.insert(first.begin(), 27, 0);
        second.insert(second.begin(), 27, 0);
        write("kvbg.bmp", first);
        write("kvbg2.bmp", second);
    }
};

TEST_F(Layer, IconFilesAreCheckedWhole)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> small, large;
        bool ok;
    };
    // A sound pair is 15 records of 15x15 and 26 records of 32x32. Each failing case spoils one
    // file, and a surplus record is refused just like a missing one.
    const Case cases[] = {
        {"both sound", icons(15, 15, 15), icons(32, 26, 32), true},
        {"a truncated Ico.Pgr", icons(15, 15, 15), icons(32, 25, 32), false},
        {"a 15x15 header that claims 16x16", icons(15, 15, 16), icons(32, 26, 32), false},
        {"a 32x32 header that claims 31x31", icons(15, 15, 15), icons(32, 26, 31), false},
        {"an empty 3dBtn.Pgr", {}, icons(32, 26, 32), false},
        {"an Ico.Pgr one record longer", icons(15, 15, 15), icons(32, 27, 32), false},
    };
    for (const auto& c : cases) {
        write("3dBtn.Pgr", c.small);
        write("Ico.Pgr", c.large);
        const Graph2::Esito_File small = Graph2::Carica_Tasti_15();
        const Graph2::Esito_File large = Graph2::Carica_Tasti_32();
        EXPECT_EQ(small.ok() && large.ok(), c.ok) << c.name;
        if (!c.ok) {
            // With one file spoiled per case, the failed result must name that file and not its
            // sound partner.
            const Graph2::Esito_File& bad = small.ok() ? large : small;
            EXPECT_EQ(bad.errore, rtl::IoError::DiskReadError) << c.name;
            EXPECT_EQ(bad.file, small.ok() ? "Ico.Pgr" : "3dBtn.Pgr") << c.name;
        }
    }
    fs::remove(dir / "Ico.Pgr");
    EXPECT_EQ(Graph2::Carica_Tasti_32().errore, rtl::IoError::FileNotFound);
}

TEST_F(Layer, BackgroundFilesAreCheckedAgainstTheirHeaders)
{
    std::vector<uint8_t> too_tall = image(8, 4, 3);
    too_tall[2] = 40;  // claims 41 rows
    struct Case {
        const char* name;
        std::vector<uint8_t> first;
        bool ok;
    };
    // Zeros after the image data are accepted as long as the image part stays within 65535 bytes.
    std::vector<uint8_t> padded = image(16, 4, 3);
    padded.resize(65535);
    for (const auto& c : {Case{"sound", image(16, 4, 3), true},
                          Case{"the screen's width", image(640, 200, 3), true},
                          Case{"an image part of 65535 bytes", padded, true},
                          Case{"more rows claimed than held", too_tall, false},
                          Case{"only the header", {7, 0}, false},
                          Case{"65536 columns of one row", {0xFF, 0xFF, 0, 0}, false},
                          Case{"one column wider than the screen", image(641, 2, 3), false},
                          Case{"one row taller than the screen", image(2, 481, 3), false}}) {
        std::vector<uint8_t> first = c.first;
        // Only the 65536-column case has four bytes. One row takes 65536 / 8 = 8192 bytes in each
        // of 4 planes, so the data is supplied in full and the width alone is left to cause the
        // refusal.
        if (c.first.size() == 4) first.resize(4 + 4 * 8192 + 2);  // the rows it claims
        backgrounds(first, image(8, 8, 5));
        const Graph2::Esito_File e = Graph2::LoadBack();
        EXPECT_EQ(e.ok(), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(e.file, "kvbg.bmp") << c.name;
        }
    }
    // One byte more makes 65536, just past the limit accepted above; this time it is the second
    // file that carries it.
    padded.push_back(0);
    backgrounds(image(16, 4, 3), padded);
    EXPECT_EQ(Graph2::LoadBack().file, "kvbg2.bmp") << "an image part over 65535 bytes";
    write("kvbg.bmp", std::vector<uint8_t>(20, 0));  // shorter than the prefix
    EXPECT_EQ(Graph2::LoadBack().errore, rtl::IoError::DiskReadError);
    // Restores a sound kvbg.bmp after the 20-byte one, so that the missing second file is the sole
    // cause of the error.
    backgrounds(image(16, 4, 3), image(8, 8, 5));
    fs::remove(dir / "kvbg2.bmp");
    EXPECT_EQ(Graph2::LoadBack().errore, rtl::IoError::FileNotFound);
}

TEST_F(Layer, BackgroundsAreDrawnAtTheirPlaces)
{
    backgrounds(image(16, 4, 3), image(8, 8, 5));
    ASSERT_TRUE(Graph2::LoadBack().ok());
    Graph2::Disegna_Sfondi();
    // The first image covers columns 0 to 15 from the top left corner; the second covers 120 to
    // 127 and rows 289 to 296. Column 16 and column 128 are the first ones past them.
    EXPECT_EQ(pixel(15, 3), 3);
    EXPECT_EQ(pixel(16, 3), 0);
    EXPECT_EQ(pixel(120, 289), 5);
    EXPECT_EQ(pixel(127, 296), 5);
    EXPECT_EQ(pixel(128, 296), 0);
}

TEST_F(Layer, ImagesCombineByModeAndAreCutAtTheClip)
{
    const std::vector<uint8_t> img = image(4, 4, 6);
    struct Case {
        int mode, screen, want;
    };
    // Mode 0 copies, 1 is XOR (3 ^ 6 = 5), 2 is OR (9 | 6 = 15) and 3 is AND (12 & 6 = 4). The
    // image covers 2 to 5, so (6, 6) must keep the fill colour.
    for (auto [mode, screen, want] : {Case{0, 9, 6}, {1, 3, 5}, {2, 9, 15}, {3, 12, 4}}) {
        bgi::SetFillStyle(bgi::SolidFill, screen);
        bgi::Bar(0, 0, 20, 20);
        Graph2::PutImage16(2, 2, img, mode);
        EXPECT_EQ(pixel(3, 3), want) << "mode " << mode;
        EXPECT_EQ(pixel(6, 6), screen) << "mode " << mode;
    }
    // The last pass left 4 where the image lay. Of the copy at -2 only pixels 0 and 1 show; the
    // XOR at 2 reaches 2 and 3, giving 4 ^ 6 = 2, while (4, 4) stays 4.
    Graph2::SetViewPort(0, 0, 3, 3, true);
    Graph2::PutImage16(-2, -2, img, 0);  // partly off the screen and the clip
    Graph2::PutImage16(2, 2, img, 1);
    Graph2::Schermo_Intero();
    EXPECT_EQ(pixel(1, 1), 6);
    EXPECT_EQ(pixel(3, 3), 4 ^ 6);
    EXPECT_EQ(pixel(4, 4), 12 & 6);  // outside the clip: as before
}

TEST_F(Layer, TheTextWriterJustifiesAndClips)
{
    bgi::SetColor(15);
    bgi::SetTextJustify(bgi::CenterText, bgi::TopText);
    // Five characters of 8 pixels are 40 wide, so centring on 100 starts them at 80.
    Graph2::OutTextXY(100, 50, "HHHHH");
    bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
    int first = -1;
    // Scans column by column from 70, so text starting too far left is caught as well; setting y
    // to 58 ends the inner loop at the first hit.
    for (int x = 70; x < 100 && first < 0; ++x)
        for (int y = 50; y < 58; ++y)
            if (pixel(x, y) == 15) first = x, y = 58;
    EXPECT_EQ(first, 80);
    // The clip starts halfway through the first H, which spans 200 to 207: the text must be cut by
    // pixels, with nothing lit left of 204.
    Graph2::SetViewPort(204, 0, 639, 479, true);
    Graph2::OutTextXY(200, 100, "HH");
    Graph2::Schermo_Intero();
    for (int y = 100; y < 108; ++y)
        for (int x = 196; x < 204; ++x) EXPECT_NE(pixel(x, y), 15) << x << "," << y;
    bool right_part = false;
    for (int y = 100; y < 108; ++y)
        for (int x = 204; x < 216; ++x) right_part |= pixel(x, y) == 15;
    EXPECT_TRUE(right_part);
}

TEST_F(Layer, CombineViewportAnswersWhetherNothingMayBeDrawn)
{
    Graph2::SetViewPort(100, 100, 200, 200, true);
    // True means the two rectangles do not meet. The clip is still restored afterwards, as each
    // combination needs its own restore.
    EXPECT_TRUE(Graph2::CombineViewport(300, 300, 400, 400));
    Graph2::RestoreViewport();
    // The overlap of 100..200 and 150..400 is 150..200; the restore below brings back 100.
    EXPECT_FALSE(Graph2::CombineViewport(150, 150, 400, 400));
    EXPECT_EQ(Graph2::g2.ClipX1, 150);
    EXPECT_EQ(Graph2::g2.ClipX2, 200);
    Graph2::RestoreViewport();
    EXPECT_EQ(Graph2::g2.ClipX1, 100);
    Graph2::SetViewPort(-5, -5, 900, 900, true);
    EXPECT_EQ(Graph2::g2.ClipX1, 0);
    EXPECT_EQ(Graph2::g2.ClipY2, 479);
}

TEST_F(Layer, AMouseEventBeforeAnyWindowAndTheRangesKeptOnTheScreen)
{
    SteMouse::Smista(mouse::kMoved, 0, 30, 40);
    EXPECT_EQ(SteMouse::sm.Topo.X_Win, -32768);
    EXPECT_EQ(SteMouse::sm.Topo.Y_Win, -32768);
    struct Case {
        int x1, y1, x2, y2, min_x, max_x, min_y, max_y;
    };
    // Swapped corners are put in order and then held to 0..639 and 0..479. In the last case rows
    // 500 and 480 both lie below the screen, so the range shrinks to the single row 479.
    for (auto c : {Case{10, 20, 100, 200, 10, 100, 20, 200},
                   {100, 200, 10, 20, 10, 100, 20, 200},
                   {-10, -5, 700, 900, 0, 639, 0, 479},
                   {650, 500, 600, 480, 600, 639, 479, 479}}) {
        SteMouse::SetMouseWin(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(mouse::driver.min_x, c.min_x)
            << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
        EXPECT_EQ(mouse::driver.max_x, c.max_x)
            << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
        EXPECT_EQ(mouse::driver.min_y, c.min_y)
            << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
        EXPECT_EQ(mouse::driver.max_y, c.max_y)
            << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    }
    SteMouse::AttivaMouse();
    SteMouse::AttivaMouse();  // a show without a hide
    SteMouse::TogliMouse();
    // One hide is enough after repeated shows: they do not add up.
    EXPECT_FALSE(mouse::visible());
}

}  // namespace
}  // namespace gui_test
