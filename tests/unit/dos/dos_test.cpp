/*
 * Runs the DOS layer against the real file system, environment and child processes, and compares
 * what comes back with tables of expected values. Tests that change files, the clock, the memory
 * count or processes share a fixture, which gives each of them its own temporary directory and a
 * reset dos::sys; the pure rules for packed times and names need neither. Shell scripts written
 * into that directory play the child programs: they answer by exit status or leave a file beside
 * themselves, read after the run has returned. Changes to the environment or to standard input
 * last as long as a guard object, so the guard must outlive the calls it is meant for.
 */
#include "platform/dos/dos.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // An empty optional removes the variable, while an empty string leaves it defined with no
    // text; the shell table below uses both. The old value is copied before the change, because
    // setenv may invalidate the pointer that getenv returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Being a destructor, this also runs when an ASSERT leaves the test early, so the next test
    // never sees the changed variable.
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must live as long as the object; string literals do.
    const char* name_;
    // Empty when the variable did not exist before, in which case it is removed again rather than
    // set to an empty text.
    std::optional<std::string> old_;
};

class DosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops any clock, memory budget or error code in dos::sys, so that the order of the tests
        // does not matter.
        dos::sys = {};
        const char* tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as a missing one. mkdtemp overwrites the six X in place, which is
        // why the name sits in a writable string and is the real directory name afterwards.
        std::string base = (fs::path(tmp && *tmp ? tmp : "/tmp") / "dos_XXXXXX").string();
        ASSERT_NE(::mkdtemp(base.data()), nullptr);
        dir_ = base;
    }
    void TearDown() override
    {
        // A test may have installed its own clock or budget; neither may reach a test that does
        // not use this fixture.
        dos::sys = {};
        fs::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // a search or a child process looks for them. A subdirectory in the name must already exist.
    void put(const std::string& name, const std::string& bytes = "x") const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // Writes an executable shell script and returns its full path. The mode is set after writing;
    // without the execute bits the file could not be started.
    std::string script(const std::string& name, const std::string& body) const
    {
        put(name, "#!/bin/sh\n" + body + "\n");
        ::chmod(path(name).c_str(), 0755);
        return path(name);
    }

    fs::path dir_;
};

TEST(PackTime, PacksAndUnpacksTheDirectoryEntryForm)
{
    struct Case {
        const char* name;
        dos::DateTime in;
        uint32_t packed;
        dos::DateTime out;
    };
    // The high half holds the date and the low half the time. For 2026-12-22 the year counts from
    // 1980: 46 * 512 + 12 * 32 + 22 = 0x5D96; 15:30:58 gives 15 * 2048 + 30 * 32 + 29 = 0x7BDD,
    // the seconds being halved. Clamping touches the year alone: 1970-05-05 becomes 1980-05-05.
    const Case cases[] = {
        {"a date and time", {2026, 12, 22, 15, 30, 58}, 0x5D967BDD, {2026, 12, 22, 15, 30, 58}},
        {"odd seconds keep their even half",
         {2026, 12, 22, 15, 30, 59},
         0x5D967BDD,
         {2026, 12, 22, 15, 30, 58}},
        {"the first day", {1980, 1, 1, 0, 0, 0}, 0x00210000, {1980, 1, 1, 0, 0, 0}},
        {"the last day", {2107, 12, 31, 23, 59, 58}, 0xFF9FBF7D, {2107, 12, 31, 23, 59, 58}},
        {"before 1980 clamps", {1970, 5, 5, 1, 2, 4}, 0x00A50842, {1980, 5, 5, 1, 2, 4}},
        {"after 2107 clamps", {2200, 1, 1, 0, 0, 0}, 0xFE210000, {2107, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dos::PackTime(c.in), c.packed) << c.name;
        EXPECT_EQ(dos::UnpackTime(c.packed), c.out) << c.name;
    }
    // Month 0 and day 0 come out as they are: unpacking does not correct fields that form no
    // calendar date.
    EXPECT_EQ(dos::UnpackTime(0), (dos::DateTime{1980, 0, 0, 0, 0, 0})) << "00/00/1980 00:00:00";
}

TEST(Wildcards, MatchTheEightPlusThreeFields)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool want;
    };
    const Case cases[] = {
        {"Math_??.Mth", "MATH_05.MTH", true},
        {"Math_??.Mth", "math_17.mth", true},
        {"Math_??.Mth", "Math_1.Mth", true},  // "?" also takes the padding
        {"Math_??.Mth", "Math_123.Mth", false},
        {"Math_??.Mth", "Math_05.Mt", false},
        {"Math_??.Mth", "Math_05", false},
        {"*.*", "ANYTHING.TXT", true},
        {"*.*", "NOEXT", true},
        {"*", "NOEXT", true},
        {"*", "KALVR.CFG", false},  // no point in the pattern: no extension
        {"*.cfg", "kalvr.CFG", true},
        {"k*.c*", "KALVR.C&P", true},
        {"k*x.cfg", "KALVR.CFG", true},  // what follows "*" in a field is not looked at
        {"???", "AB", true},
        {"???", "ABCD", false},
        {"spool.tmp", "SPOOL.TMP", true},
        {"spool.tmp", "SPOOL.TMX", false},
        {"longername.txt", "LONGERNA.TXT", true},  // a field is cut to its size
        {"", "A", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::matches_wildcard(c.pattern, c.name), c.want) << c.pattern << " / " << c.name;
}

TEST(Wildcards, OnlyEightPlusThreeNamesTakePart)
{
    struct Case {
        const char* name;
        bool want;
    };
    // At most eight characters, one point and three more. The leading point of ".PROFILE" does not
    // open an extension, or its seven letters would be too many; a closing point with nothing
    // behind it is allowed.
    const Case cases[] = {
        {"MATH_01.MTH", true}, {"KALVR.C&P", true},
        {"A", true},           {"ABCDEFGH.IJK", true},
        {"ABCDEFGHI", false},  {"ABCDEFGHI.TXT", false},
        {"A.TEXT", false},     {"A.B.C", false},
        {".PROFILE", true},    {"", false},
        {"WITH SPACE", false}, {"Q?.TXT", false},
        {".", false},          {"A.", true},
    };
    for (const Case& c : cases) EXPECT_EQ(dos::is_dos_name(c.name), c.want) << c.name;
}

TEST_F(DosTest, FindFirstAndNextListMatchingEntriesInNameOrder)
{
    // The mixed spellings show that matching ignores case. Of the others, "Math_05.Mth.bak" has
    // two points, "Math_verylong.Mth" is too long, "other.txt" does not fit the pattern and the
    // last begins with a point, so it needs the Hidden attribute.
    for (const char* name : {"MATH_05.MTH", "math_07.mth", "Math_1.Mth", "Math_xy.Mth",
                             "Math_05.Mth.bak", "Math_verylong.Mth", "other.txt", ".MATH_09.MTH"})
        put(name, std::string(3173, 'r'));
    fs::create_directory(dir_ / "MATH_99.MTH");

    // Walks a whole search with the given attributes and collects the names in the order they
    // arrive. The loop stops at the first nonzero code, so the check after it tells a normal end
    // from a failed search.
    auto names = [&](uint8_t attr) {
        std::vector<std::string> found;
        dos::SearchRec s;
        for (int e = dos::FindFirst(path("Math_??.Mth"), attr, s); e == 0; e = dos::FindNext(s)) {
            found.push_back(s.Name.str());
            // Eight characters, the point and three more make twelve.
            EXPECT_LE(s.Name.size(), 12u);
        }
        EXPECT_EQ(dos::sys.DosError, dos::kNoMoreFiles);
        return found;
    };
    // The order is by byte value, capitals before small letters, so "math_07.mth" comes last
    // although its number is lower.
    EXPECT_EQ(names(dos::Archive), (std::vector<std::string>{"MATH_05.MTH", "Math_1.Mth",
                                                             "Math_xy.Mth", "math_07.mth"}));
    EXPECT_EQ(names(dos::Archive | dos::Directory),
              (std::vector<std::string>{"MATH_05.MTH", "MATH_99.MTH", "Math_1.Mth", "Math_xy.Mth",
                                        "math_07.mth"}));
    EXPECT_EQ(names(dos::Archive | dos::Hidden),
              (std::vector<std::string>{".MATH_09.MTH", "MATH_05.MTH", "Math_1.Mth", "Math_xy.Mth",
                                        "math_07.mth"}));
}

TEST_F(DosTest, FoundEntriesCarryAttributeSizeAndPackedTime)
{
    put("MATH_03.MTH", std::string(3173, 'r'));
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 22;
    tm.tm_hour = 15;
    tm.tm_min = 30;
    // An even second, since the packed form stores steps of two; 45 would come back as 44.
    tm.tm_sec = 44;
    // Lets mktime decide whether summer time applies, so the local time read back is the same in
    // any time zone.
    tm.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path("MATH_03.MTH").c_str(), times, 0), 0);

    dos::SearchRec s;
    ASSERT_EQ(dos::FindFirst(path("math_03.mth"), dos::Archive, s), dos::kDosOk);
    EXPECT_EQ(s.Name, "MATH_03.MTH");
    EXPECT_EQ(s.Size, 3173u);
    EXPECT_EQ(s.Attr, dos::Archive);
    EXPECT_EQ(dos::UnpackTime(s.Time), (dos::DateTime{2026, 12, 22, 15, 30, 44}));
    EXPECT_EQ(dos::FindNext(s), dos::kNoMoreFiles);
    EXPECT_EQ(dos::FindNext(s), dos::kNoMoreFiles) << "asking again past the end";

    ::chmod(path("MATH_03.MTH").c_str(), 0444);
    // ReadOnly is reported even though the search asked for Archive alone: this bit describes the
    // entry and does not filter it out.
    ASSERT_EQ(dos::FindFirst(path("*.MTH"), dos::Archive, s), dos::kDosOk);
    EXPECT_EQ(s.Attr, dos::Archive | dos::ReadOnly);
}

TEST_F(DosTest, SearchOutcomes)
{
    dos::SearchRec s;
    // An existing directory without a match and a missing directory give different codes, and the
    // second is also left in dos::sys.DosError.
    EXPECT_EQ(dos::FindFirst(path("*.mth"), dos::Archive, s), dos::kNoMoreFiles);
    EXPECT_EQ(dos::FindFirst(path("nodir/*.mth"), dos::Archive, s), dos::kPathNotFound);
    EXPECT_EQ(dos::sys.DosError, dos::kPathNotFound);
    put("A.TXT");
    EXPECT_EQ(dos::FindFirst((dir_.string() + "\\*.txt"), dos::Archive, s), dos::kDosOk)
        << "a backslash separates too";
    EXPECT_EQ(s.Name, "A.TXT");
}

TEST_F(DosTest, CaseInsensitiveOpenFindsTheSpellingOnDisk)
{
    put("MATH_05.MTH");
    put("Math_06.Mth");
    struct Case {
        const char* name;
        const char* want;
    };
    const Case cases[] = {
        {"Math_05.Mth", "MATH_05.MTH"}, {"math_05.mth", "MATH_05.MTH"},
        {"Math_06.Mth", "Math_06.Mth"}, {"MATH_06.MTH", "Math_06.Mth"},
        {"Math_07.Mth", "Math_07.Mth"},  // nothing there: the given spelling, for creating it
    };
    // Both forms must agree: one takes the directory and the name apart, the other the whole path.
    for (const Case& c : cases) {
        EXPECT_EQ(dos::resolve_case_insensitive(dir_.string(), c.name), path(c.want)) << c.name;
        EXPECT_EQ(dos::resolve_path_case_insensitive(path(c.name)), path(c.want)) << c.name;
    }
    // With no directory the bare name comes back, without a slash in front that would move it to
    // the root. A directory that does not exist leaves the spelling as given.
    EXPECT_EQ(dos::resolve_case_insensitive("", "x.y"), "x.y");
    EXPECT_EQ(dos::resolve_case_insensitive(path("nodir"), "x.y"), path("nodir/x.y"));
}

TEST(ExePath, IsTheDirectoryOfTheRunningProgram)
{
    const std::string dir = dos::ExePath();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    // The name is that of the test executable, so renaming the build target means changing this
    // line. The closing slash of the path lets the two parts be joined directly.
    EXPECT_EQ(dos::ExeName(), "dos_tests");
    EXPECT_TRUE(fs::exists(dir + dos::ExeName()));
}

TEST_F(DosTest, DateAndTimeComeFromTheModulesClock)
{
    struct Case {
        const char* name;
        int64_t ms;
        dos::Date date;
        dos::Time time;
    };
    const int64_t day = 86400000;
    // The clock gives milliseconds since 1970, read without a time zone shift. Hundredths are cut,
    // not rounded: 678 ms gives 67. Times before 1970 must round down: -10 ms is day -1 and
    // 86399990 ms into it, hence 23:59:59.99 on the 31st. Weekdays count from Sunday as 0.
    const Case cases[] = {
        {"a Tuesday afternoon",
         20809 * day + (15 * 3600 + 30 * 60 + 45) * 1000 + 678,
         {2026, 12, 22, 2},
         {15, 30, 45, 67}},
        {"the epoch, a Thursday", 0, {1970, 1, 1, 4}, {0, 0, 0, 0}},
        {"a leap day", 11016 * day, {2000, 2, 29, 2}, {0, 0, 0, 0}},
        {"after a century's non-leap February", 47541 * day, {2100, 3, 1, 1}, {0, 0, 0, 0}},
        {"the last moment of 1969", -10, {1969, 12, 31, 3}, {23, 59, 59, 99}},
    };
    for (const Case& c : cases) {
        // The value is captured by copy, because the function stays in dos::sys after this row's
        // turn is over.
        dos::sys.clock = [ms = c.ms] { return ms; };
        const dos::Date d = dos::GetDate();
        const dos::Time t = dos::GetTime();
        // The outer parentheses keep the preprocessor from splitting the braced lists at their
        // commas.
        EXPECT_EQ((std::array{d.Year, d.Month, d.Day, d.DayOfWeek}),
                  (std::array{c.date.Year, c.date.Month, c.date.Day, c.date.DayOfWeek}))
            << c.name;
        EXPECT_EQ((std::array{t.Hour, t.Minute, t.Second, t.Sec100}),
                  (std::array{c.time.Hour, c.time.Minute, c.time.Second, c.time.Sec100}))
            << c.name;
    }
}

TEST_F(DosTest, TheSystemClockGivesTheLocalDate)
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    const dos::Date d = dos::GetDate();
    // A midnight between the two readings would shift the day.
    if (d.Day != tm.tm_mday) GTEST_SKIP() << "the day changed while the test ran";
    // The C structure counts years from 1900 and months from 0, while both agree on the weekday
    // number.
    EXPECT_EQ(d.Year, tm.tm_year + 1900);
    EXPECT_EQ(d.Month, tm.tm_mon + 1);
    EXPECT_EQ(d.DayOfWeek, tm.tm_wday);
}

TEST_F(DosTest, FreeMemoryIsTheBudgetLessWhatTheProgramHolds)
{
    // The amount held goes 0, 130000, 230000 and back to 0. It is larger than the budget in the
    // third state, where an unsigned difference would wrap to a huge figure instead of 0;
    // releasing 5 more must not push free memory above the budget.
    dos::sys.memory_budget = 200000;
    EXPECT_EQ(dos::MemAvail(), 200000u);
    dos::note_allocated(130000);
    EXPECT_EQ(dos::MaxAvail(), 70000u) << "below the memory watch's 80000";
    EXPECT_EQ(dos::MemAvail(), 70000u);
    dos::note_allocated(100000);
    EXPECT_EQ(dos::MaxAvail(), 0u) << "more held than the budget";
    dos::note_released(230000);
    EXPECT_EQ(dos::MaxAvail(), 200000u);
    dos::note_released(5);
    EXPECT_EQ(dos::MaxAvail(), 200000u) << "releasing more than held";
    dos::sys.memory_budget = uint64_t{1} << 40;
    EXPECT_EQ(dos::MemAvail(), UINT32_MAX) << "a 32-bit figure";
}

TEST_F(DosTest, EraseAndEnvironment)
{
    put("spool.tmp");
    int told = 0;
    // The hook refers to the local counter, so it has to be removed before the test returns.
    rtl::io_hooks.files_changed = [&told] { ++told; };
    EXPECT_EQ(dos::Erase(path("spool.tmp")), rtl::IoError::None);
    EXPECT_FALSE(fs::exists(path("spool.tmp")));
    EXPECT_EQ(dos::Erase(path("spool.tmp")), rtl::IoError::FileNotFound);
    rtl::io_hooks = {};
    EXPECT_EQ(told, 1)
        << "the storage hears of the erase that happened, not of the one that failed";
    EXPECT_EQ(dos::Erase(path("nodir/spool.tmp")), rtl::IoError::PathNotFound);
    // A directory is refused, not removed, even though remove-style calls of the C library can
    // delete an empty one.
    EXPECT_EQ(dos::Erase(dir_.string()), rtl::IoError::AccessDenied);
    EXPECT_EQ(dos::Erase(""), rtl::IoError::FileNotFound);

    ScopedEnv set("KALVERA_TEST_VAR", "c:\\command.com");
    ScopedEnv unset("KALVERA_TEST_UNSET", std::nullopt);
    EXPECT_EQ(dos::GetEnv("KALVERA_TEST_VAR"), "c:\\command.com");
    // An unset variable reads as an empty text, so callers cannot tell it from one set to nothing.
    EXPECT_EQ(dos::GetEnv("KALVERA_TEST_UNSET"), "");
}

TEST_F(DosTest, TheCommandShellIsComspecThenShellThenBinSh)
{
    const std::string comspec = script("comspec.sh", "exit 7");
    const std::string shell = script("shell.sh", "exit 3");
    // The content is a valid script and only the execute bit is missing, so the row that uses it
    // tests the permission and nothing else.
    put("not_executable.sh", "#!/bin/sh\nexit 1\n");
    struct Case {
        const char* name;
        std::optional<std::string> comspec, shell;
        std::string want;
    };
    // Directories normally carry execute bits too, so the permission alone does not qualify a
    // path: it must also be no directory. Every row sets or removes both variables, which keeps
    // the tester's own shell out of the result.
    const Case cases[] = {
        {"COMSPEC first", comspec, shell, comspec},
        {"a DOS COMSPEC is passed over", "c:\\command.com", shell, shell},
        {"empty COMSPEC", "", shell, shell},
        {"no COMSPEC", std::nullopt, shell, shell},
        {"not executable", path("not_executable.sh"), std::nullopt, "/bin/sh"},
        {"a directory", dir_.string(), dir_.string(), "/bin/sh"},
        {"neither", std::nullopt, std::nullopt, "/bin/sh"},
    };
    for (const Case& c : cases) {
        ScopedEnv a("COMSPEC", c.comspec), b("SHELL", c.shell);
        EXPECT_EQ(dos::command_shell(), c.want) << c.name;
    }
    // Runs the chosen shell for real; the 7 can only come from the COMSPEC script.
    ScopedEnv a("COMSPEC", comspec);
    const dos::ShellResult r = dos::run_command_shell();
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.status, 7);
}

TEST_F(DosTest, AProgramRunsWithoutArgumentsAndItsStatusComesBack)
{
    // A path with blanks and shell characters is one program, not a command line.
    const std::string odd = script("a b;echo x.sh", "echo $# > \"$(dirname \"$0\")/argc\"; exit 0");
    // Passed through a shell, this name would break at the blank and the semicolon. The script
    // writes its argument count beside itself, and the file can be read at once because
    // run_program returns after the child has ended.
    dos::ShellResult r = dos::run_program(odd);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.status, 0);
    std::ifstream argc(path("argc"));
    std::string count;
    argc >> count;
    EXPECT_EQ(count, "0");

    // The script ends itself by a signal, which is reported as 128 plus the signal number, the way
    // shells do it.
    r = dos::run_program(script("killed.sh", "kill -TERM $$"));
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.status, 128 + SIGTERM);

    // A program that could not be started is told apart by `started`, not by a status that a real
    // program might return too.
    r = dos::run_program(path("missing"));
    EXPECT_FALSE(r.started);
}

// Standard input replaced by /dev/null for one test: the program then has no terminal.
class NoTerminal {
public:
    // The real standard input is duplicated first, since dup2 closes descriptor 0 before reusing
    // it.
    NoTerminal() : saved_(::dup(STDIN_FILENO))
    {
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, STDIN_FILENO);
        ::close(null);
    }
    ~NoTerminal()
    {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

TEST_F(DosTest, ArgumentsReachTheProgramEachAsOneWord)
{
    // Each argument is followed by a bar, so the empty third one shows as a second bar at the end;
    // were it dropped, the line would end in a single bar.
    const std::string show = script("show.sh", "printf '%s|' \"$@\" > \"$(dirname \"$0\")/args\"");
    const dos::ShellResult r = dos::run_program(show, {"-e", "/a path/with blanks;x", ""});
    EXPECT_TRUE(r.started);
    std::ifstream args(path("args"));
    std::string got;
    std::getline(args, got);
    EXPECT_EQ(got, "-e|/a path/with blanks;x||");
}

TEST_F(DosTest, TheChildGetsOnlyTheStandardStreams)
{
    // A descriptor the program holds open, as the spool file or the display connection.
    const int held = ::open(path("held").c_str(), O_CREAT | O_WRONLY, 0644);
    // It must lie above the three standard streams, or the probe would count it among them. It is
    // opened without O_CLOEXEC, so a plain exec would hand it on to the child.
    ASSERT_GT(held, STDERR_FILENO);
    // Probes just the three streams and the held number through /proc, since the shell may open
    // other descriptors for its own use.
    const std::string look =
        script("look.sh", "for fd in 0 1 2 " + std::to_string(held) +
                              "; do [ -e /proc/$$/fd/$fd ] && printf '%s ' $fd; done > \"$(dirname "
                              "\"$0\")/fds\"");
    EXPECT_TRUE(dos::run_program(look).started);
    ::close(held);
    std::ifstream fds(path("fds"));
    std::string got;
    std::getline(fds, got);
    EXPECT_EQ(got, "0 1 2 ");
}

TEST_F(DosTest, ProgramsAreFoundOnThePathOnly)
{
    fs::create_directory(dir_ / "bin");
    fs::create_directory(dir_ / "other");
    const std::string found = script("bin/x-terminal-emulator", "exit 0");
    put("other/plain");
    script("local-tool", "exit 0");
    struct Case {
        const char* name;
        std::string path, program, want;
    };
    const std::string bin = path("bin"), other = path("other");
    // The script in "bin" also exists relative to the current directory, so the name with a slash
    // must fail by rule and not for want of a file. The last row sets PATH to an empty text.
    const Case cases[] = {
        {"in a directory of PATH", other + ":" + bin, "x-terminal-emulator", found},
        {"not executable", other, "plain", ""},
        {"missing", bin, "xterm", ""},
        {"an empty entry is not the current directory", ":" + bin + ":", "local-tool", ""},
        {"a name with a slash", bin, "bin/x-terminal-emulator", ""},
        {"no PATH", "", "x-terminal-emulator", ""},
    };
    const fs::path cwd = fs::current_path();
    // An empty PATH entry traditionally means the current directory. Standing where local-tool
    // lies makes the test fail if such an entry were followed.
    fs::current_path(dir_);
    for (const Case& c : cases) {
        ScopedEnv p("PATH", c.path);
        EXPECT_EQ(dos::find_on_path(c.program), c.want) << c.name;
    }
    // Goes back before TearDown deletes the directory. The loop uses EXPECT, which does not return
    // early, so a failing row still gets here.
    fs::current_path(cwd);
}

TEST_F(DosTest, StandardInputThatIsNoTerminalIsNone)
{
    // Must stay alive to the end of the test: both the check and the child run depend on the
    // replaced standard input.
    const NoTerminal none;
    EXPECT_FALSE(dos::foreground_terminal());
    // With no terminal there is nothing to take back, and the child still runs.
    const dos::ShellResult r = dos::run_program(script("ok.sh", "exit 4"));
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.status, 4);
}

}  // namespace
