// Every model and resolution prints into a file; the test's own reader turns the file back into
// dots, which must be the rasteriser's page, and every control sequence must stand in its place.
#include <functional>

#include "support.h"

namespace {

using namespace printtest;
using namespace GPrint;

// One row of the table: how to build the driver, and the control sequences its output must hold. A
// pin model uses data and leaves pcl at 0; a PCL model has a null data and picks its resolution by
// pcl.
struct Model {
    const char* name;
    int pins;  // 0 for PCL
    const TPinPrinterData* data;
    int16_t pcl;
    std::string init;  // the decoded InitAllCode, or the PCL resolution command
    std::string pass;  // the decoded name of a pass's graphics command, without its count
};

// The drivers get the program's own tables, while the expected sequences are written out here, so
// a wrong byte in a table cannot agree with itself. The line feed must match the height of a pass:
// on the LQ-24, 24 pins at 180 dots per inch cover the 24/180 inch of ESC 3 24.
const Model kModels[] = {
    {"IBM 50", 8, &Data_IBMPro_50, 0, "ESC 3 24", "ESC K"},
    {"IBM 100", 8, &Data_IBMPro_100, 0, "ESC 3 24", "ESC L"},
    {"IBM 200", 8, &Data_IBMPro_200, 0, "ESC 3 24", "ESC Z"},
    {"LQ-9 60", 8, &Data_EpsonLQ9_60, 0, "ESC A 8|ESC 2", "ESC * 5"},
    {"LQ-9 90", 8, &Data_EpsonLQ9_90, 0, "ESC A 8|ESC 2", "ESC * 6"},
    {"LQ-9 100", 8, &Data_EpsonLQ9_100, 0, "ESC A 8|ESC 2", "ESC * 1"},
    {"LQ-9 200", 8, &Data_EpsonLQ9_200, 0, "ESC A 8|ESC 2", "ESC * 3"},
    {"LQ-24 60", 24, &Data_EpsonLQ24_60, 0, "ESC 3 24", "ESC * 32"},
    {"LQ-24 120", 24, &Data_EpsonLQ24_120, 0, "ESC 3 24", "ESC * 33"},
    {"LQ-24 180", 24, &Data_EpsonLQ24_180, 0, "ESC 3 24", "ESC * 39"},
    {"LQ-24 360", 24, &Data_EpsonLQ24_360, 0, "ESC 3 24", "ESC * 40"},
    {"PCL 75", 0, nullptr, L75, "ESC *t75R", ""},
    {"PCL 100", 0, nullptr, L100, "ESC *t100R", ""},
    {"PCL 150", 0, nullptr, L150, "ESC *t150R", ""},
    {"PCL 200", 0, nullptr, L200, "ESC *t200R", ""},
    {"PCL 300", 0, nullptr, L300, "ESC *t300R", ""},
};

std::vector<std::string> split(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t bar; (bar = s.find('|', from)) != std::string::npos; from = bar + 1)
        out.push_back(s.substr(from, bar - from));
    // The rest after the last bar is added outside the loop, so a text without a bar gives one
    // piece. "ESC A 8|ESC 2" is cut at index 7 into "ESC A 8" and "ESC 2".
    out.push_back(s.substr(from));
    return out;
}

void small_page(TDrawer& d)
{
    // Static, because check runs DoPrinting after this function has returned, and the font given
    // to the drawer by pointer must still exist then.
    static const auto font = fonts::StrokedFont::open(fonts::sansserif_font_image());
    // The frame lies on the outermost dots, so a page cut or shifted by one dot shows at once. The
    // rest uses each kind of drawing: styled line, filled polygon, arc and text.
    d.DrawRect(0, 0, d.XWidth - 1, d.YHeight - 1);
    d.SetLineStyle(3, 0);
    d.DrawLine(3, d.YHeight / 2, d.XWidth - 4, d.YHeight / 3);
    d.SetLineStyle(0, 0);
    d.StartPolyFilled(true);
    for (auto [x, y] : {std::pair{10, 10}, {40, 12}, {25, 37}}) d.PolyVertex(x, y);
    d.EndPoly();
    d.DrawArc(d.XWidth / 2, d.YHeight / 2, 0, 355, d.YHeight / 4);
    d.SetFont(&*font);
    d.OutTextXY(d.XWidth / 3, d.YHeight - 5, "Kalvera 1.5");
}

class Languages : public ::testing::Test {
protected:
    void SetUp() override { lpt::lpt_state = {}; }

    // Prints a page of w x h inches with `draw` on the model into a file, and checks the file.
    void check(const Model& m, Real w, Real h, bool landscape, bool cr_only,
               const std::function<void(TDrawer&)>& draw)
    {
        const std::string where = std::string(m.name) + (landscape ? " landscape" : "") +
                                  (cr_only ? " CR only" : "") + " " + std::to_string(w) + "x" +
                                  std::to_string(h);
        const std::string file = dir / "page.prn";
        TFileOut channel(nullptr, file);
        std::unique_ptr<TBasePrinter> driver;
        // The capture below gets the same buffer size as the driver, so both cut the page into
        // bands of the same height and the row counts can be compared.
        const uint16_t buffer = m.pins ? 16384 : 32768;
        if (m.pins == 8)
            driver = std::make_unique<T9PinPrinter>(channel, buffer, *m.data, cr_only, nullptr);
        else if (m.pins == 24)
            driver = std::make_unique<T24PinPrinter>(channel, buffer, *m.data, cr_only, nullptr);
        else
            driver = std::make_unique<TPCLPrinter>(channel, buffer, m.pcl, nullptr);
        TDrawer d(*driver, 32768, w, h, landscape);
        draw(d);
        ASSERT_TRUE(d.DoPrinting()) << where;
        // The job must be ended before the file is read back below; until then the page need not
        // be in it.
        channel.finish(true);

        // The rasteriser's own page, from the same list.
        MemoryChannel unused;
        PageCapture capture(unused, driver->GetResX(), driver->GetResY(), driver->GetYDiv(),
                            buffer);
        // The drawer measures the page as it is drawn, the printer as the paper runs. In landscape
        // the two sides are therefore exchanged before the drawer's list is rasterised a second
        // time.
        const int32_t paper_w = landscape ? d.YHeight : d.XWidth;
        const int32_t paper_h = landscape ? d.XWidth : d.YHeight;
        ASSERT_EQ(capture.Draw(d.list(), paper_w, paper_h, landscape), 0);
        const int rows_a_band = capture.SliceHeight;

        const std::vector<uint8_t> stream = read_file(file);
        const Decoded got = m.pins ? decode_escp(stream, m.pins, cr_only) : decode_pcl(stream);
        ASSERT_EQ(got.error, "") << where;
        EXPECT_GT(capture.page.ink(), 0u) << where;
        EXPECT_EQ(got.page.width, paper_w) << where;
        for (int y = 0; y < paper_h; ++y)
            for (int x = 0; x < paper_w; ++x)
                if (got.page.at(x, y) != capture.page.at(x, y)) {
                    ADD_FAILURE() << where << ": dot " << x << "," << y << " differs";
                    return;
                }
        EXPECT_TRUE(got.page.blank_from(paper_h)) << where << ": the rows below the page are blank";
        // Every band, the last one too, is sent whole.
        EXPECT_EQ(got.page.height(), capture.bands * rows_a_band) << where;

        std::vector<std::string> want;
        if (m.pins) {
            want.push_back("ESC @");
            for (const std::string& s : split(m.init)) want.push_back(s);
            // Each pass prints as many rows as there are pins, so two bands of 48 rows on 24 pins
            // would make 4 passes. With cr_only the printer feeds the paper itself at each CR, and
            // an LF would feed it twice.
            for (int p = 0; p < capture.bands * rows_a_band / m.pins; ++p) {
                want.push_back(m.pass + " " + std::to_string(paper_w));
                want.push_back("CR");
                if (!cr_only) want.push_back("LF");
            }
            want.insert(want.end(), {"FF", "ESC @"});
        } else {
            // The order matters: reset, resolution, cursor to the corner, and only then the start
            // of the raster, which begins at the cursor. Every row follows at full width, blank
            // ones too, with its length in bytes: 2400 dots would be ESC *b300W.
            want = {"ESC E", m.init, "ESC *p0X", "ESC *p0Y", "ESC *r1A"};
            for (int r = 0; r < capture.bands * rows_a_band; ++r)
                want.push_back("ESC *b" + std::to_string(paper_w / 8) + "W");
            want.insert(want.end(), {"ESC *rB", "FF", "ESC E"});
        }
        EXPECT_EQ(got.names(), want) << where;
    }

    TempDir dir;
};

TEST_F(Languages, ASmallPageOnEveryModel)
{
    for (const Model& m : kModels) {
        // The two calls swap the sides along with the orientation, so the same wide drawing is
        // printed once along the paper's rows and once turned.
        check(m, 2.4, 1.7, false, false, small_page);
        check(m, 1.7, 2.4, true, false, small_page);
    }
    for (const Model& m : kModels)
        if (m.pins) check(m, 2.4, 1.7, false, true, small_page);
}

TEST_F(Languages, TheTestPageOnA4)
{
    for (const Model& m : kModels) {
        const std::string name = m.name;
        // One model of each family is enough for the large page: IBM, LQ-9, LQ-24 and PCL.
        if (name != "IBM 200" && name != "LQ-24 180" && name != "PCL 300" && name != "LQ-9 60")
            continue;
        check(m, 7.77, 11.2, false, false, Stampa::Pagina_Di_Prova);
    }
}

TEST_F(Languages, TheColumnCountEndsEveryPassCommand)
{
    // A 9-pin page 1600 dots wide: every pass starts ESC Z 40 06.
    MemoryChannel channel;
    T9PinPrinter pin(channel, 16384, Data_IBMPro_200, false, nullptr);
    TDrawer d(pin, 1000, 8, 1, false);
    ASSERT_TRUE(d.DoPrinting());
    // The first five bytes are the setup, ESC @ and ESC 3 24, so the first pass begins at offset
    // 5. Its count is sent low byte first: 1600 = 6 x 256 + 64, hence 40 06. Nothing was drawn,
    // yet the pass is sent at full width.
    const std::vector<uint8_t> head(channel.out.begin() + 5, channel.out.begin() + 9);
    EXPECT_EQ(head, (std::vector<uint8_t>{0x1B, 0x5A, 0x40, 0x06}));
}

// A channel whose first byte fails; it counts the bytes it is offered.
class FirstByteFails final : public TBaseOutPutter {
public:
    FirstByteFails() : TBaseOutPutter(nullptr) {}
    bool OutputByte(uint8_t b) override
    {
        offered.push_back(b);
        // The byte is stored before the test, so the first call sees size 1 and fails and later
        // ones succeed. OutputSeq records nothing, so only bytes sent one at a time appear in
        // offered.
        return offered.size() > 1;
    }
    std::size_t OutputSeq(std::span<const uint8_t> data) override { return data.size(); }
    void finish(bool) override {}
    std::vector<uint8_t> offered;
};

TEST_F(Languages, AResetSendsBothBytesEvenWhenTheFirstFails)
{
    FirstByteFails pin_channel;
    T9PinPrinter pin(pin_channel, 16384, Data_IBMPro_50, false, nullptr);
    pin.Reset();
    EXPECT_EQ(pin_channel.offered, (std::vector<uint8_t>{27, '@'}));

    FirstByteFails laser_channel;
    TPCLPrinter laser(laser_channel, 32768, 9, nullptr);
    EXPECT_EQ(laser.Res, L300) << "codes are kept to 1..5";
    laser.Reset();
    // The two drivers differ on purpose in this check: the pin printer offers '@' even after a
    // failed ESC, while the PCL one stops, since an E arriving alone would be printed as a letter.
    EXPECT_EQ(laser_channel.offered, std::vector<uint8_t>{27}) << "no E without its ESC";
}

}  // namespace
