// kalvr.cfg: created with the defaults, read back, each block rewritten alone, and files that
// are short, long, corrupt, read-only or no files at all.
#include <sys/stat.h>

#include "../windows/fixture.h"
#include "print/config.h"
#include "rtl/real48.h"
#include "support.h"

namespace {

using namespace printtest;
using Math::plot;
using Stampa::st;

class OptionsFile : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        // The folder is passed with its trailing slash, as st.Cartella is in a later test, while
        // cfg() builds the same path with the operator of TempDir.
        install_hooks(dir.path().string() + "/");
        Stampa::st.Segnala_Errore = Scelta::Segnala_Errore;
    }
    std::string cfg() const { return dir / "kalvr.cfg"; }
    static std::string field(uint16_t window, uint16_t n)
    {
        return *GraphWin::Get_Stringa_Lettore(window, n);
    }
    static int group(uint16_t window, uint16_t n)
    {
        return *GraphWin::Get_Scelta_Esclusiva(window, n);
    }

    TempDir dir;
};

// The bytes of the defaults, written out by hand from the file's layout.
std::vector<uint8_t> default_bytes()
{
    // The printing block takes bytes 0 to 281 and the video block 282 to 295. Building them
    // without Codifica keeps an error in the encoder from hiding in the expected bytes.
    std::vector<uint8_t> b(296, 0);
    const uint16_t choices[7] = {1, 2, 1, 1, 1, 1, 3};
    // Each choice is a little-endian word at 0, 2, ... 12. The values are below 256, so the high
    // bytes keep their zero.
    for (int i = 0; i < 7; ++i) b[2 * i] = uint8_t(choices[i]);
    b[282] = 1;                                // Curves
    const auto one = rtl::encode_real48(1.0);  // a delay of one minute
    std::copy(one.begin(), one.end(), b.begin() + 284);
    // The real takes six bytes, 284 to 289, and three words follow it at 290, 292 and 294, which
    // ends the file at 296.
    b[290] = 8, b[292] = 8, b[294] = 16;
    return b;
}

// What windows 29 and 34 show: the seven groups of 29 and its fields 10 to 12, the group of 34
// and its fields 1 to 4.
struct Shown {
    // In the order of the window's groups, which differs from the order of the stored choices for
    // the fourth and fifth.
    std::array<int, 7> groups;
    std::array<std::string, 3> fields;
    int saver;
    std::array<std::string, 4> video;
};

// Groups and fields are numbered from 1, or from 10 for the text fields of window 29, while the
// arrays start at 0; hence the g - 1, f - 10 and f - 1.
void expect_shown(const Shown& want, const std::string& what)
{
    for (uint16_t g = 1; g <= 7; ++g)
        EXPECT_EQ(*GraphWin::Get_Scelta_Esclusiva(29, g), want.groups[g - 1])
            << what << ": group " << g;
    for (uint16_t f = 10; f <= 12; ++f)
        EXPECT_EQ(*GraphWin::Get_Stringa_Lettore(29, f), want.fields[f - 10])
            << what << ": field " << f;
    EXPECT_EQ(*GraphWin::Get_Scelta_Esclusiva(34, 1), want.saver) << what;
    for (uint16_t f = 1; f <= 4; ++f)
        EXPECT_EQ(*GraphWin::Get_Stringa_Lettore(34, f), want.video[f - 1])
            << what << ": video field " << f;
}

TEST_F(OptionsFile, AMissingFileIsCreatedWithTheDefaults)
{
    Stampa::CaricaConfigurazione();
    EXPECT_EQ(read_file(cfg()), default_bytes());
    EXPECT_EQ(st.Config_Stampa, Stampa::Configurazione_Stampa{});
    EXPECT_EQ(st.Config_Sistema, Stampa::Configurazione_Sistema{});
    // The printing numbers, zero by default, show as empty fields, while the delay of one minute
    // shows as 1.00.
    expect_shown({{1, 2, 1, 1, 1, 1, 3}, {"", "", ""}, 1, {"1.00", "8", "8", "16"}}, "defaults");
}

TEST_F(OptionsFile, TheValuesComeBackIntoTheWindows)
{
    // The fourth and fifth choices are unequal, 3 and 2, so that their exchange in the window can
    // be seen; the defaults, 1 and 1, would hide it.
    Stampa::Configurazione_Stampa c{4, 1, 7, 3, 2, 3, 2, 8.5, 100, "page.pcl"};
    Stampa::Configurazione_Sistema s{3, 0, -5, 0, 250};
    std::vector<uint8_t> b;
    for (uint8_t x : Stampa::Codifica(c)) b.push_back(x);
    for (uint8_t x : Stampa::Codifica(s)) b.push_back(x);
    write_file(cfg(), std::string(b.begin(), b.end()));
    Stampa::CaricaConfigurazione();
    EXPECT_EQ(st.Config_Stampa, c);
    EXPECT_EQ(st.Config_Sistema, s);
    // Groups 4 and 5 are orientation and printing type, stored the other way round; a saver
    // delay of 0 is off.
    expect_shown(
        {{4, 1, 7, 2, 3, 3, 2}, {"  8.50", "100.00", "page.pcl"}, 3, {"0", "-5", "0", "250"}},
        "read back");
    EXPECT_EQ(read_file(cfg()), b) << "reading changes nothing";
}

TEST_F(OptionsFile, EachBlockIsRewrittenAlone)
{
    std::string old(296, '\0');
    // The bytes run through 0xA0 to 0xA6 with a period of 7, so old contents moved by one byte or
    // one word would not match.
    for (std::size_t i = 0; i < old.size(); ++i) old[i] = char(0xA0 + i % 7);
    struct Case {
        const char* name;
        bool (*save)();
        // A half-open range of bytes: 282 is both the end of the printing block and the start of
        // the video block.
        std::size_t from, to;
    };
    for (const Case& c : {Case{"printing", Stampa::SalvaConfigurazionePRN, 0, 282},
                          Case{"video", Stampa::SalvaConfigurazioneSys, 282, 296}}) {
        write_file(cfg(), old + "tail");
        // Both structures are changed before either save, so a save that also wrote the other
        // block would alter bytes outside its own range and be caught.
        st.Config_Stampa = {2, 1, 3, 1, 2, 2, 1, 12.25, 3, "out.png"};
        st.Config_Sistema = {4, 2.5, 10, 11, 12};
        ASSERT_TRUE(c.save()) << c.name;
        const std::vector<uint8_t> got = read_file(cfg());
        ASSERT_EQ(got.size(), 300u) << c.name << ": the bytes past the blocks stay";
        for (std::size_t i = 0; i < got.size(); ++i) {
            const bool inside = i >= c.from && i < c.to;
            if (!inside) {
                // Past 296 the expected byte comes from the tail, byte 296 being its t. The cast
                // to uint8_t matters because 0xA0 is negative where char is signed.
                EXPECT_EQ(got[i], uint8_t(i < 296 ? old[i] : "tail"[i - 296]))
                    << c.name << " byte " << i;
            }
        }
        const auto printing = Stampa::Codifica(st.Config_Stampa);
        const auto video = Stampa::Codifica(st.Config_Sistema);
        const std::vector<uint8_t> block =
            c.from == 0 ? std::vector<uint8_t>(printing.begin(), printing.end())
                        : std::vector<uint8_t>(video.begin(), video.end());
        EXPECT_EQ(std::vector<uint8_t>(got.begin() + std::ptrdiff_t(c.from),
                                       got.begin() + std::ptrdiff_t(c.to)),
                  block)
            << c.name;
    }
    EXPECT_TRUE(hooks.errors.empty());
    EXPECT_TRUE(plot.Errore.empty());
}

TEST_F(OptionsFile, SavingWithoutAFileWritesBothBlocks)
{
    // Set before the printing save to give the video block a value that differs from its default;
    // it is looked up at byte 290, the low byte of Textd.
    st.Config_Sistema.Textd = 33;
    ASSERT_TRUE(Stampa::SalvaConfigurazionePRN());
    EXPECT_EQ(read_file(cfg()).size(), 296u);
    std::filesystem::remove(cfg());
    ASSERT_TRUE(Stampa::SalvaConfigurazioneSys());
    const auto got = read_file(cfg());
    ASSERT_EQ(got.size(), 296u);
    EXPECT_EQ(got[290], 33);
    // A file too short for the video block gets zeros up to it.
    write_file(cfg(), std::string(100, 'x'));
    ASSERT_TRUE(Stampa::SalvaConfigurazioneSys());
    // Of 296 bytes, the first 100 are the old ones, 100 to 281 are filler zeros and 282 to 295 are
    // the block just saved.
    const auto padded = read_file(cfg());
    ASSERT_EQ(padded.size(), 296u);
    EXPECT_EQ(padded[99], 'x');
    EXPECT_EQ(padded[100], 0);
    EXPECT_EQ(padded[281], 0);
}

TEST_F(OptionsFile, AShortOrCorruptFileTakesTheDefaultsWhereItFails)
{
    Stampa::Configurazione_Stampa custom{3, 1, 5, 2, 2, 2, 1, 9, 9, "x.prn"};
    const auto printing = Stampa::Codifica(custom);
    struct Case {
        const char* name;
        std::string bytes;
        Stampa::Configurazione_Stampa printing;
        bool video_default;
    };
    std::string bad_choices(printing.begin(), printing.end());
    // The offsets are those of the words: Modello at 0, Dimensione at 4, Res at 12 with its high
    // byte at 13.
    bad_choices[0] = 9;   // Modello 9
    bad_choices[4] = 0;   // Dimensione 0
    bad_choices[12] = 4;  // Res 4
    bad_choices[13] = 1;  // ... 260
    Stampa::Configurazione_Stampa repaired = custom;
    // The three bad choices alone go back to their defaults; the others keep the values of custom,
    // so one bad word does not discard the block.
    repaired.Modello = 1, repaired.Dimensione = 1, repaired.Res = 3;
    const std::string video(14, '\x07');
    // A block counts only when it is complete. 100 bytes are fewer than 282, so even the choices
    // that are there are dropped; 282 + 3 bytes give a full printing block but 3 of the 14 video
    // bytes.
    const Case cases[] = {
        {"empty", "", {}, true},
        {"shorter than the printing block",
         std::string(printing.begin(), printing.begin() + 100),
         {},
         true},
        {"the printing block only", std::string(printing.begin(), printing.end()) + "abc", custom,
         true},
        {"choices out of range", bad_choices + video, repaired, false},
    };
    for (const Case& c : cases) {
        write_file(cfg(), c.bytes);
        Stampa::CaricaConfigurazione();
        EXPECT_EQ(st.Config_Stampa, c.printing) << c.name;
        if (c.video_default) {
            EXPECT_EQ(st.Config_Sistema, Stampa::Configurazione_Sistema{}) << c.name;
        }
        EXPECT_EQ(read_file(cfg()), bytes(c.bytes)) << c.name << ": the file is left as it was";
    }
    // These two checks belong to the last case, whose values are still in st: its video block is
    // complete, so each field is judged alone and Textd is read as it stands.
    EXPECT_EQ(st.Config_Sistema.Salvatipo, 1) << "Salvatipo 7 is out of range";
    EXPECT_EQ(st.Config_Sistema.Textd, 0x0707);
}

TEST_F(OptionsFile, WhatIsNoOptionsFileIsLeftAlone)
{
    // A folder, a FIFO nobody writes (read at once, without waiting) and a file of no one's.
    std::filesystem::create_directory(cfg());
    Stampa::CaricaConfigurazione();
    EXPECT_TRUE(std::filesystem::is_directory(cfg()));
    EXPECT_EQ(st.Config_Stampa, Stampa::Configurazione_Stampa{});
    EXPECT_FALSE(Stampa::SalvaConfigurazionePRN());
    EXPECT_EQ(plot.Errore, "Unable to save the configuration");
    EXPECT_EQ(plot.N_Lettore_d_att, 0);
    // remove throws on a folder that is not empty, so this also shows that nothing was left inside
    // it.
    std::filesystem::remove(cfg());

    // An ordinary open for reading would wait here for a writer and hang the test.
    ASSERT_EQ(::mkfifo(cfg().c_str(), 0600), 0);
    Stampa::CaricaConfigurazione();
    EXPECT_TRUE(std::filesystem::is_fifo(cfg()));
    EXPECT_EQ(st.Config_Sistema, Stampa::Configurazione_Sistema{});
    std::filesystem::remove(cfg());

    // A file that cannot be created at start-up is no failure.
    st.Cartella = dir / "missing/";
    Stampa::CaricaConfigurazione();
    EXPECT_EQ(st.Config_Stampa, Stampa::Configurazione_Stampa{});
}

TEST_F(OptionsFile, AReadOnlyFileIsReadButNotRewritten)
{
    std::vector<uint8_t> b = default_bytes();
    // Modello 4 differs from the default 1, so the later check proves that the file was read and
    // not replaced by defaults.
    b[0] = 4;
    write_file(cfg(), std::string(b.begin(), b.end()));
    ::chmod(cfg().c_str(), 0444);
    Stampa::CaricaConfigurazione();
    EXPECT_EQ(st.Config_Stampa.Modello, 4);
    // A changed value, so that a save which got through would show as a 2 in the first byte.
    st.Config_Stampa.Modello = 2;
    EXPECT_FALSE(Stampa::SalvaConfigurazionePRN());
    EXPECT_FALSE(Stampa::SalvaConfigurazioneSys());
    EXPECT_EQ(plot.Errore, "Unable to save the configuration");
    EXPECT_EQ(read_file(cfg()), b);
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary is left behind";
}

}  // namespace
