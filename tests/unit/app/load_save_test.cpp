// The Load & Save window and the function-set files, on the whole catalogue, in a directory of
// the test's own.
#include "app/load_save.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "../windows/fixture.h"
#include "app/kalvera.h"
#include "platform/video/video.h"
#include "plot/trees.h"
#include "program_route.h"

namespace {

namespace fs = std::filesystem;
using Kalvera::files;
using Math::plot;
using Bytes = std::vector<uint8_t>;

// Six functions of 264 bytes, six parametric texts of 258 and a comment of 41: 1584 + 1548 + 41 =
// 3173.
constexpr std::size_t kSize = 3173;

// A set as the disk holds it, written here byte by byte at the offsets of the layout.
struct Fixture {
    // Starts as all zeros, so whatever a test does not write is the zero padding expected of a
    // saved file.
    Bytes b = Bytes(kSize, 0);

    // Writes a length byte followed by the characters. The length is given apart from the text so
    // that a test can make it lie. Nothing is checked against the buffer's end; the caller keeps
    // the text within its field.
    void text(std::size_t offset, std::string_view t, uint8_t length)
    {
        b[offset] = length;
        std::copy(t.begin(), t.end(), b.begin() + long(offset) + 1);
    }
    void text(std::size_t offset, std::string_view t) { text(offset, t, uint8_t(t.size())); }
    // Function i (1..6) and its eight flag bytes (Attiva first, LImiti last).
    Fixture& y(int i, std::string_view f, std::array<uint8_t, 8> flags = {})
    {
        // One length byte, 255 characters and 8 flag bytes make 264. Function 3 therefore starts
        // at 528 and its flags at 784.
        const std::size_t at = 264 * std::size_t(i - 1);
        text(at, f);
        std::copy(flags.begin(), flags.end(), b.begin() + long(at) + 256);
        return *this;
    }
    Fixture& x(int i, std::string_view f, int16_t associata)
    {
        // These records follow the six functions and end in a 16-bit number instead of flags, low
        // byte first: -2 is stored as FE FF. Record 3 starts at 1584 + 516 = 2100.
        const std::size_t at = 1584 + 258 * std::size_t(i - 1);
        text(at, f);
        b[at + 256] = uint8_t(uint16_t(associata) & 0xFF);
        b[at + 257] = uint8_t(uint16_t(associata) >> 8);
        return *this;
    }
    Fixture& comment(std::string_view c)
    {
        // The last field: a length byte and up to 40 characters, which end exactly at 3173.
        text(3132, c);
        return *this;
    }
};

// The flag bytes of a pattern: bit 0 Attiva ... bit 7 LImiti.
std::array<uint8_t, 8> flags_of(uint8_t pattern)
{
    std::array<uint8_t, 8> f{};
    // For example, 0x81 sets the first and last bytes, Attiva and LImiti, to 1 and the other six
    // to 0.
    for (int j = 0; j < 8; ++j) f[j] = (pattern >> j) & 1;
    return f;
}

// Lists the members in the order of the file's flag bytes, so index j here compares with byte 256
// + j of a record.
std::array<bool, 8> flags_in(const Math::Stringa_Funzione& f)
{
    return {f.Attiva, f.Integra, f.Estremi, f.Zeri, f.Tangente, f.Secante, f.Deriva, f.LImiti};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are on the file
// before the next step reads it. Empty bytes still create an empty file.
void put(const std::string& name, const Bytes& bytes)
{
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file that cannot be opened reads as empty bytes, so comparing it with a full set fails without
// a separate check.
Bytes get(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sorted because a directory is listed in no fixed order, and the tests compare the whole list.
std::vector<std::string> directory()
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs f where the directory's permissions bind: as root, in a child process that has a user
// namespace of its own and so no power over the test's files. Empty when that cannot be had.
std::optional<bool> without_privileges(const std::function<bool()>& f)
{
    // An ordinary user is already bound by the permissions, so f runs in this process and its
    // effects stay.
    if (::geteuid() != 0) return f();
    const pid_t child = ::fork();
    if (child == 0) {
        // Status 77 is kept for a refused namespace, apart from 0 and 1, which carry f's answer.
        // _exit leaves without running the test program's exit handlers a second time.
        if (::unshare(CLONE_NEWUSER) != 0) ::_exit(77);
        ::_exit(f() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return std::nullopt;
    // A child that was killed counts as no answer, not as false. Apart from the status, whatever f
    // changed in memory is lost with the child.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 77) return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

// Gives each test an empty directory as the current one, so the slot names, which are relative,
// touch no other files.
class LoadSave : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        // The slots are global; without this, those of an earlier test would still be there.
        files = {};
        GraphWin::gw.Procedura_richiamata = deliver_to_program;
        const char* tmp = std::getenv("TMPDIR");
        std::string base = (fs::path(tmp && *tmp ? tmp : "/tmp") / "load_save_XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so dir_ can be taken from
        // base only afterwards.
        ASSERT_NE(::mkdtemp(base.data()), nullptr);
        dir_ = base;
        old_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override
    {
        // The test leaves the directory before deleting it. Its permissions are restored in
        // between, because one test makes it read-only and its entries could not then be removed.
        fs::current_path(old_);
        ::chmod(dir_.c_str(), 0755);
        fs::remove_all(dir_);
        Catalogue::TearDown();
    }

    static void command(std::string_view c) { GraphWin::Esegui_Comando(c, 20); }
    // Slot numbers always take two digits in the command: 4 gives CS04 and 12 gives CS12.
    static void select(int k)
    {
        command(k < 10 ? "CS0" + std::to_string(k) : "CS" + std::to_string(k));
    }
    static void type_comment(std::string_view text)
    {
        // The text has to be in Stringa_Letta before the command goes out, since the command
        // itself does not carry it.
        GraphWin::gw.Stringa_Letta = text;
        command("200026");
    }
    // The error window is acknowledged so that the next report opens it again.
    static std::string error_shown()
    {
        // The message is copied before the window is dismissed. With no error window a fixed text
        // comes back, so a test can also compare for the absence of an error.
        const std::string e = open(24) ? plot.Errore : std::string("(no error window)");
        if (open(24)) Scelta::Bingo_Bongo_Generale("ok", 24);
        return e;
    }

    fs::path dir_, old_;
};

// A set chosen for its edges: empty texts, one text of the greatest length a byte can count, a
// character above 127, and associated numbers that include 0 and a negative one.
Fixture full_set()
{
    Fixture f;
    // The loop adds two characters at a time and stops at 254; the final x makes 255 and leaves no
    // dangling plus sign.
    const std::string long_text = [] {
        std::string t;
        while (t.size() < 253) t += "1+";
        return t + "x";  // 255 characters
    }();
    const char* ys[] = {"sin(x)", "x^2-2*x+1", "", long_text.c_str(), "\xE3*x", "abs(x)/x"};
    const char* xs[] = {"cos(x)", "", "x*x", "ln(x)", "2", "sqrt(x)"};
    const int16_t associate[] = {1, 0, 6, 3, -2, 2};
    // Each bit is set in exactly two of the six patterns, and no two bits share the same pair, so
    // flags loaded in the wrong order would show.
    const uint8_t patterns[] = {0x81, 0x42, 0x24, 0x18, 0xF0, 0x0F};
    for (int i = 1; i <= 6; ++i) {
        f.y(i, ys[i - 1], flags_of(patterns[i - 1]));
        f.x(i, xs[i - 1], associate[i - 1]);
    }
    f.comment("forty characters of comment, exactly 40");
    return f;
}

// Pads to at least two digits and never cuts longer numbers; 65535 is the largest value the
// parameter can hold.
TEST(MettiZero, PutsAZeroBeforeOneDigit)
{
    struct Case {
        uint16_t n;
        const char* want;
    };
    for (auto [n, want] : {Case{0, "00"},
                           {7, "07"},
                           {9, "09"},
                           {10, "10"},
                           {12, "12"},
                           {1996, "1996"},
                           {65535, "65535"}})
        EXPECT_EQ(Kalvera::MettiZero(n), want) << n;
}

TEST_F(LoadSave, ASetRoundTripsByteForByte)
{
    const Fixture set = full_set();
    ASSERT_EQ(set.b.size(), kSize);
    put("Math_04.Mth", set.b);
    // The window is opened after the file is written, because the directory is scanned on opening.
    GraphWin::WinA(20);
    select(4);
    command("carica");
    ASSERT_FALSE(open(24)) << plot.Errore;
    for (int i = 1; i <= 6; ++i) {
        const std::size_t y = 264 * std::size_t(i - 1), x = 1584 + 258 * std::size_t(i - 1);
        // The expected text is cut from the raw bytes by its length byte, so the check does not
        // depend on the loader.
        const std::string want_y(set.b.begin() + long(y) + 1,
                                 set.b.begin() + long(y) + 1 + set.b[y]);
        const std::string want_x(set.b.begin() + long(x) + 1,
                                 set.b.begin() + long(x) + 1 + set.b[x]);
        EXPECT_EQ(plot.Funzione[i].F, want_y) << i;
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(flags_in(plot.Funzione[i])[j], set.b[y + 256 + j] != 0) << i << " flag " << j;
        EXPECT_EQ(plot.Funz_para[i].F, want_x) << i;
        // Joins low and high byte, then makes the result signed: FE FF becomes 0xFFFE, that is -2.
        EXPECT_EQ(plot.Funz_para[i].Associata, int16_t(set.b[x + 256] | set.b[x + 257] << 8)) << i;
        // Both editors show the loaded texts.
        EXPECT_EQ(*GraphWin::Get_Stringa_Lettore(3, uint16_t(i + 4)), want_y) << i;
        EXPECT_EQ(*GraphWin::Get_Stringa_Lettore(11, uint16_t(i + 4)), want_x) << i;
        // The trees are those of the loaded texts.
        EXPECT_EQ(plot.Fun[i] != nullptr, Parse::validation_message(want_y).empty()) << want_y;
        EXPECT_EQ(plot.Fun_para[i] != nullptr, Parse::validation_message(want_x).empty()) << want_x;
    }
    // Two trees are also evaluated: 9 - 6 + 1 is 4, and cos(0) is 1.
    EXPECT_DOUBLE_EQ(Parse::Eval(plot.Fun[2], 3, 0), 4);
    EXPECT_DOUBLE_EQ(Parse::Eval(plot.Fun_para[1], 0, 0), 1);
    EXPECT_EQ(files.VentiFile[3].Commento, "forty characters of comment, exactly 40");

    // Saved back into its slot, and into another one that was given the same comment.
    command("salva");
    // Slot 9 has no file yet. Its comment is typed so that the new file can equal the first one
    // byte for byte.
    select(9);
    type_comment("forty characters of comment, exactly 40");
    command("salva");
    EXPECT_FALSE(open(24)) << plot.Errore;
    EXPECT_EQ(get("Math_04.Mth"), set.b);
    EXPECT_EQ(get("Math_09.Mth"), set.b);
    // The full listing also shows that saving leaves no temporary file behind.
    EXPECT_EQ(directory(), (std::vector<std::string>{"Math_04.Mth", "Math_09.Mth"}));
}

TEST_F(LoadSave, TheScanTakesTwoDigitsFrom1To20AndNamesInAnyCase)
{
    const auto with_comment = [](std::string_view c) { return Fixture{}.comment(c).b; };
    put("Math_03.Mth", with_comment("three"));
    put("MATH_07.MTH", with_comment("seven"));
    put("math_12.mth", Bytes(100, 'x'));  // cannot be read whole: no comment
    // Two files claim slot 15; the spelling the program itself uses must win.
    put("Math_15.Mth", with_comment("fifteen"));
    put("MATH_15.MTH", with_comment("the other spelling"));
    put("Math_20.Mth", Bytes(kSize + 10, 0));
    // Numbers outside 1 to 20, a single digit, a letter in place of a digit, a wrong stem and a
    // cut extension: none may fill a slot.
    for (const char* name : {"Math_00.Mth", "Math_21.Mth", "Math_99.Mth", "Math_1.Mth",
                             "Math_1x.Mth", "Math_x1.Mth", "Mathe01.Mth", "Math_01.Mt"})
        put(name, with_comment("not a slot"));
    // Slots 5 and 18 must come out as free, since neither entry is a regular file. Opening the
    // FIFO to read its comment would also block, as nobody writes to it.
    fs::create_directory("Math_05.Mth");
    ASSERT_EQ(::mkfifo("Math_18.Mth", 0644), 0);
    GraphWin::WinA(20);

    struct Slot {
        int k;
        const char* name;
        const char* comment;
    };
    const Slot found[] = {{3, "Math_03.Mth", "three"},
                          {7, "MATH_07.MTH", "seven"},
                          {12, "math_12.mth", ""},
                          {15, "Math_15.Mth", "fifteen"},
                          {20, "Math_20.Mth", ""}};
    // All 20 slots are checked, not only the five found. A free slot keeps its standard name, with
    // time and size 0.
    for (int k = 1; k <= 20; ++k) {
        const auto& slot = files.VentiFile[k - 1];
        const Slot* f = nullptr;
        for (const Slot& s : found)
            if (s.k == k) f = &s;
        if (f) {
            EXPECT_EQ(slot.Search.Name, f->name) << k;
            EXPECT_EQ(slot.Commento, f->comment) << k;
            EXPECT_NE(slot.Search.Time, 0u) << k;
        } else {
            EXPECT_EQ(slot.Search.Name, "Math_" + Kalvera::MettiZero(uint16_t(k)) + ".Mth") << k;
            EXPECT_EQ(slot.Commento, "") << k;
            EXPECT_EQ(slot.Search.Time, 0u) << k;
            EXPECT_EQ(slot.Search.Size, 0u) << k;
        }
    }
    // A file too short to hold a comment is still listed, with its true size.
    EXPECT_EQ(files.VentiFile[11].Search.Size, 100u);

    // Once a run: a file that appears later is not seen when the window is drawn again.
    put("Math_02.Mth", with_comment("late"));
    // Closing and reopening the window must not scan again, so slot 2 stays free although its file
    // now exists.
    command("annulla");
    EXPECT_FALSE(open(20));
    GraphWin::WinA(20);
    EXPECT_EQ(files.VentiFile[1].Commento, "");
    EXPECT_EQ(files.VentiFile[1].Search.Time, 0u);
}

TEST_F(LoadSave, TheStatusLineShowsTheDayFirst)
{
    put("Math_02.Mth", Fixture{}.comment("two").b);
    std::tm tm{};
    // Years count from 1900 and months from 0, so this is 7 March 1996. With a day and month that
    // differ, a swapped order would show. The -1 below lets mktime decide on summer time.
    tm.tm_year = 96, tm.tm_mon = 2, tm.tm_mday = 7, tm.tm_hour = 9, tm.tm_min = 5, tm.tm_sec = 8;
    tm.tm_isdst = -1;
    const timespec when[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, "Math_02.Mth", when, 0), 0);
    GraphWin::WinA(20);
    struct Case {
        int k;
        const char* name;
        const char* date;
        const char* time;
        const char* comment;
    };
    // Slots 1 and 20 have no file and show a zero day, month and time with the year 1980.
    for (auto [k, name, date, time, comment] :
         {Case{1, "Math_01.Mth", "00/00/1980", "00:00:00", ""},
          {2, "Math_02.Mth", "07/03/1996", "09:05:08", "two"},
          {20, "Math_20.Mth", "00/00/1980", "00:00:00", ""}}) {
        select(k);
        EXPECT_EQ(files.File_Attuale, name) << k;
        // Nuovo counts from 0 while the buttons count from 1.
        EXPECT_EQ(files.Nuovo, k - 1) << k;
        EXPECT_EQ(files.Vecchio.Name, name) << k;
        EXPECT_EQ(files.Vecchio.Data, date) << k;
        EXPECT_EQ(files.Vecchio.Ora, time) << k;
        EXPECT_EQ(*GraphWin::Get_Stringa_Lettore(20, 26), comment) << k;
    }
    // The button of the slot shown draws nothing.
    const auto before = video::vga.screen.pixels;
    select(20);
    EXPECT_EQ(video::vga.screen.pixels, before);
}

TEST_F(LoadSave, ATypedCommentShowsAtOnceAndReachesTheFileAtSave)
{
    const Bytes old = Fixture{}.y(1, "x").comment("first").b;
    put("Math_01.Mth", old);
    GraphWin::WinA(20);
    int16_t X = 0, Y = 0, X1 = 0, Y1 = 0;
    GraphWin::Get_Win_Coord(X, Y, X1, Y1, 20);
    // Row 1's comment: 8x8 characters from (X + 175, Y + 41).
    const auto ink_in = [&](int column) {
        for (int y = Y + 41; y < Y + 49; ++y)
            for (int x = X + 175 + 8 * column; x < X + 183 + 8 * column; ++x)
                if (video::vga.screen.at(x, y) == 0) return true;
        return false;
    };
    type_comment(std::string(50, 'W'));
    EXPECT_EQ(files.VentiFile[0].Commento, std::string(40, 'W')) << "cut to 40";
    EXPECT_TRUE(ink_in(39));
    EXPECT_FALSE(ink_in(40));
    type_comment("i");
    EXPECT_TRUE(ink_in(0));
    // Cell 10 held a W of the longer comment, so ink there would mean that the old text was only
    // written over.
    EXPECT_FALSE(ink_in(10)) << "the longer comment is erased";
    EXPECT_EQ(get("Math_01.Mth"), old) << "not written before Save";
    command("salva");  // the functions in memory (none) with the comment typed
    // The x on the disk was never loaded, so the save replaces it with the empty functions in
    // memory.
    EXPECT_EQ(get("Math_01.Mth"), Fixture{}.comment("i").b);
}

TEST_F(LoadSave, ALoadThatFailsSaysSoAndChangesNothing)
{
    const Bytes set = Fixture{}.y(1, "cos(x)", flags_of(1)).b;
    struct Case {
        const char* what;
        std::function<void()> make;  // Math_01.Mth as the case has it
        bool loads;
    };
    // The short file has 3172 bytes and must be refused. The device would supply as many bytes as
    // asked for, so a successful read alone does not prove a valid set.
    const Case cases[] = {
        {"missing", [] {}, false},
        {"empty", [] { put("Math_01.Mth", {}); }, false},
        {"one byte short", [&] { put("Math_01.Mth", Bytes(set.begin(), set.end() - 1)); }, false},
        {"a directory", [] { fs::create_directory("Math_01.Mth"); }, false},
        {"a FIFO", [] { ::mkfifo("Math_01.Mth", 0644); }, false},
        {"a device", [] { fs::create_symlink("/dev/zero", "Math_01.Mth"); }, false},
        {"longer",
         [&] {
             // Bytes after the 3173rd are ignored, so a longer file loads like an exact one.
             Bytes longer = set;
             longer.insert(longer.end(), 500, 0xAA);
             put("Math_01.Mth", longer);
         },
         true},
        {"another case", [&] { put("MATH_01.MTH", set); }, true},
    };
    // Opened once, before any of the files exist. The cases that load therefore show that the disk
    // is looked at again on loading.
    GraphWin::WinA(20);
    for (const Case& c : cases) {
        // Clears what the previous case made, under either spelling; for the symbolic link only
        // the link goes, not the device.
        fs::remove_all("Math_01.Mth");
        fs::remove_all("MATH_01.MTH");
        c.make();
        // A state that a load would visibly change: Integra set, no tree for function 1 and an
        // associated number of 4. After a failure all of it must still be there.
        plot.Funzione[1] = {"x", true, true};
        plot.Fun[1].reset();
        plot.Funz_para[1] = {"x+1", 4};
        command("carica");
        if (c.loads) {
            EXPECT_EQ(error_shown(), "(no error window)") << c.what;
            EXPECT_EQ(plot.Funzione[1].F, "cos(x)") << c.what;
            EXPECT_FALSE(plot.Funzione[1].Integra) << c.what;
            EXPECT_NE(plot.Fun[1], nullptr) << c.what;
            // The loaded set has no parametric text, so success must also empty the one in memory.
            EXPECT_EQ(plot.Funz_para[1].F, "") << c.what;
            continue;
        }
        EXPECT_EQ(error_shown(), "File read error") << c.what;
        EXPECT_EQ(plot.N_Finestra_d_att, 0) << c.what;
        EXPECT_EQ(plot.N_Lettore_d_att, 0) << c.what;
        EXPECT_EQ(plot.Funzione[1].F, "x") << c.what;
        EXPECT_TRUE(plot.Funzione[1].Integra) << c.what;
        EXPECT_EQ(plot.Fun[1], nullptr) << c.what;
        EXPECT_EQ(plot.Funz_para[1].Associata, 4) << c.what;
    }
}

TEST_F(LoadSave, ASaveThatFailsKeepsTheOldFileAndNoTemporary)
{
    const Bytes old = Fixture{}.y(1, "old").comment("old set").b;
    put("Math_01.Mth", old);
    fs::create_directory("Math_02.Mth");
    GraphWin::WinA(20);
    // Memory now differs from the disk, so a save that went through would change the old bytes.
    plot.Funzione[1].F = "new";

    // A directory in the slot's place.
    select(2);
    command("salva");
    EXPECT_EQ(error_shown(), "File write error");
    EXPECT_TRUE(fs::is_directory("Math_02.Mth"));

    // A file marked read-only.
    put("Math_03.Mth", old);
    ::chmod("Math_03.Mth", 0444);
    // Renaming another file over this one would need only the directory's permission, so the save
    // must heed the read-only mark itself.
    select(3);
    command("salva");
    EXPECT_EQ(error_shown(), "File write error");
    EXPECT_EQ(get("Math_03.Mth"), old);
    // Removed so that the listing at the end has only the first two names.
    fs::remove("Math_03.Mth");

    // A directory that takes no new file.
    select(1);
    ::chmod(".", 0555);
    // Root would pass over the directory's mode, hence the helper. The error is examined inside
    // the function because a child process does not hand its memory back.
    const auto failed = without_privileges([] {
        command("salva");
        return open(24) && plot.Errore == "File write error";
    });
    ::chmod(".", 0755);
    // An empty result means that the case could not be tried, which is no failure.
    if (failed) {
        EXPECT_TRUE(*failed) << "Save in a read-only directory";
    }
    EXPECT_EQ(get("Math_01.Mth"), old);
    EXPECT_EQ(directory(), (std::vector<std::string>{"Math_01.Mth", "Math_02.Mth"}));
    // Skips only after the other checks have run, so their results still count.
    if (!failed) GTEST_SKIP() << "no way to give up the privileges over the directory";
}

TEST_F(LoadSave, SaveReplacesTheFileOfAnotherCaseAndMakesNoSecondName)
{
    // A spelling that is neither the program's own nor all capitals; the save must keep it, or the
    // directory would hold two files for slot 6.
    put("math_06.MTH", Fixture{}.comment("six").b);
    GraphWin::WinA(20);
    select(6);
    // Only the text is set, without a tree: the file takes the text itself.
    plot.Funzione[3].F = "x-3";
    command("salva");
    EXPECT_FALSE(open(24)) << plot.Errore;
    EXPECT_EQ(directory(), (std::vector<std::string>{"math_06.MTH"}));
    EXPECT_EQ(get("math_06.MTH"), Fixture{}.y(3, "x-3").comment("six").b);
}

TEST_F(LoadSave, ACraftedFileLoadsWithoutHarm)
{
    Fixture crafted;
    // The fill comes first and the helpers then write over parts of it, so the bytes behind each
    // text remain 0xAA.
    std::fill(crafted.b.begin(), crafted.b.end(), 0xAA);  // no zero padding anywhere
    crafted.y(1, "sin(x", {7, 0, 0, 0, 0, 0, 0, 0});      // does not parse; flag byte 7
    crafted.y(2, "x", {0, 0, 0, 0, 0, 0, 0, 0xFF});
    for (int i = 3; i <= 6; ++i) crafted.y(i, "");
    crafted.x(1, "2*", 9);  // does not parse; names no function
    crafted.x(2, "cos(x)", 2);
    for (int i = 3; i <= 6; ++i) crafted.x(i, "", 0);
    // A length of 200 from offset 3132 would run past the end of the file at 3173; the reader must
    // stop at the field's 40 characters.
    crafted.text(3132, std::string(40, 'C'), 200);  // a length far beyond its field
    put("Math_01.Mth", crafted.b);

    GraphWin::WinA(20);
    EXPECT_EQ(files.VentiFile[0].Commento, std::string(40, 'C'));
    // Leaves an old tree in place, so the null check after loading proves that it was dropped and
    // not merely never built.
    plot.Fun[1] = Parse::ParseExpr("x", plot.Errore);  // the tree of a text of before
    command("carica");
    ASSERT_FALSE(open(24)) << plot.Errore;
    EXPECT_EQ(plot.Funzione[1].F, "sin(x");
    // Any byte other than 0 counts as set: the 7 here and the 0xFF of function 2. Both are written
    // back as 1.
    EXPECT_TRUE(plot.Funzione[1].Attiva);
    EXPECT_EQ(plot.Fun[1], nullptr) << "no tree for a text that does not parse";
    EXPECT_TRUE(plot.Funzione[2].LImiti);
    EXPECT_NE(plot.Fun[2], nullptr);
    EXPECT_EQ(plot.Fun_para[1], nullptr);
    EXPECT_EQ(plot.Funz_para[1].Associata, 9);
    // The stored 9 is kept as loaded, but it lies outside the functions 1 to 6 and resolves to 0;
    // 2 resolves to itself.
    EXPECT_EQ(Math::Funzione_Associata(1), 0);
    EXPECT_EQ(Math::Funzione_Associata(2), 2);
    // The graph windows draw from it.
    for (uint16_t w : {2, 5, 8}) {
        GraphWin::WinA(w);
        EXPECT_TRUE(open(w)) << w;
    }
    EXPECT_FALSE(open(24)) << plot.Errore;

    // Saved back: zero padding, flags 0 or 1, the Associata as loaded, the comment cut.
    GraphWin::WinA(20);
    command("salva");
    Fixture clean;
    clean.y(1, "sin(x", flags_of(0x01)).y(2, "x", flags_of(0x80)).x(1, "2*", 9).x(2, "cos(x)", 2);
    clean.comment(std::string(40, 'C'));
    EXPECT_EQ(get("Math_01.Mth"), clean.b);
}

}  // namespace

// Results computed for function 2 are planted in memory, then a set is loaded in which function 2
// is empty. Flags come from the file, but zeros, extremes and derivative samples belong to the old
// texts and have to go.
TEST_F(LoadSave, ALoadDropsTheResultsOfTheTextsItReplaces)
{
    // The loaded set carries the derivative window's flag on function 1 (bit 6).
    put("Math_01.Mth", Fixture{}.y(1, "x*x", flags_of(0x40)).b);
    plot.Funzione[2] = {"x*x-1"};
    plot.Funzione[2].Zeri = plot.Funzione[2].Estremi = plot.Funzione[2].Deriva = true;
    // Entry 0 is a filler, as the results count from 1: the two zeros of x*x-1 are -1 and 1, and
    // its one extreme is at (0, -1).
    plot.Gli_Zeri = {0, -1, 1};
    plot.N_Z = 2;
    plot.Estre = {{}, {0, -1, false}};
    plot.N_E = 1;
    plot.Deriva.assign(201, 2.0);
    plot.Deri = {2, true};
    GraphWin::WinA(20);
    command("carica");
    ASSERT_FALSE(open(24)) << plot.Errore;
    // The flag arrives with the file although no samples exist yet: loading restores the choice,
    // not the computed data.
    EXPECT_TRUE(plot.Funzione[1].Deriva);
    EXPECT_EQ(plot.N_Z, 0);
    EXPECT_TRUE(plot.Gli_Zeri.empty());
    EXPECT_EQ(plot.N_E, 0);
    EXPECT_TRUE(plot.Estre.empty());
    EXPECT_TRUE(plot.Deriva.empty());
    EXPECT_FALSE(plot.Deri.Ce);
}
