/*
 * Gives a program written for DOS its directory search, dates, clock, environment, memory figures
 * and child processes on top of POSIX calls. A search reads and filters the whole directory in
 * FindFirst, parks the matches in the SearchRec, and both search calls then hand them out one at a
 * time. Clock readings pass through local_time_ms, which gives way to a clock set in `sys`, and
 * civil_from_ms turns the count into calendar fields. The shared state `sys` also holds the last
 * search result and the memory counters. Child processes run through run_program, which ignores
 * the keyboard signals and keeps the terminal's settings until the child has ended.
 */
#include "platform/dos/dos.h"

#include <dirent.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <memory>

extern char** environ;

namespace dos {

namespace {

// ASCII letters only, whatever the locale; bytes above 127 pass unchanged.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The sizes are compared first because std::equal reads as many characters of b as a has.
bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upper(x) == upper(y); });
}

// The bounds must lie within 0..65535, or the cast would cut the result.
uint16_t clamp16(int value, int low, int high)
{
    return static_cast<uint16_t>(std::clamp(value, low, high));
}

// One field of the 8 + 3 form, padded with blanks.
template <std::size_t N>
std::array<char, N> field(std::string_view part, bool wildcards)
{
    // Characters beyond the width are dropped: "MATHEMATICS" in a field of 8 becomes "MATHEMAT".
    std::array<char, N> out;
    out.fill(' ');
    std::size_t pos = 0;
    for (char c : part) {
        if (pos == N) break;
        if (wildcards && c == '*') {
            std::fill(out.begin() + pos, out.end(), '?');
            break;
        }
        out[pos++] = upper(c);
    }
    return out;
}

// The 11 characters of name and extension; a leading point of a hidden name does not count.
std::array<char, 11> fcb_form(std::string_view name, bool wildcards)
{
    if (!wildcards && name.size() > 1 && name[0] == '.') name.remove_prefix(1);
    const auto point = name.find('.');
    const std::string_view base = name.substr(0, point);
    const std::string_view ext =
        point == std::string_view::npos ? std::string_view{} : name.substr(point + 1);
    const auto b = field<8>(base, wildcards);
    const auto e = field<3>(ext, wildcards);
    std::array<char, 11> out;
    std::copy(b.begin(), b.end(), out.begin());
    std::copy(e.begin(), e.end(), out.begin() + 8);
    return out;
}

std::string join(std::string_view dir, std::string_view name)
{
    if (dir.empty()) return std::string(name);
    std::string path(dir);
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

// Splits at the last separator; "\" counts as one.
std::pair<std::string, std::string> split_path(std::string_view path)
{
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    const auto slash = p.find_last_of('/');
    if (slash == std::string::npos) return {std::string{}, p};
    // A separator in first place is kept as the directory: "/A.TXT" gives "/" and "A.TXT". An
    // empty directory here would mean the current one.
    return {p.substr(0, slash == 0 ? 1 : slash), p.substr(slash + 1)};
}

// The unique_ptr calls this only for a non-null handle, so a failed opendir never reaches
// closedir.
struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// A directory that cannot be opened gives an empty list, the same as one with no entries. The
// names are copied because the next readdir may overwrite the entry.
std::vector<std::string> directory_names(const std::string& dir)
{
    std::vector<std::string> names;
    DirHandle d(::opendir(dir.empty() ? "." : dir.c_str()));
    if (!d) return names;
    while (const dirent* e = ::readdir(d.get())) {
        const std::string_view n = e->d_name;
        if (n != "." && n != "..") names.emplace_back(n);
    }
    // readdir promises no order; sorting by byte value makes searches and case-insensitive lookups
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

DateTime local_civil(std::time_t t)
{
    std::tm tm{};
    if (!::localtime_r(&t, &tm)) return DateTime{1980, 1, 1, 0, 0, 0};
    return DateTime{static_cast<uint16_t>(std::max(tm.tm_year + 1900, 0)),
                    static_cast<uint16_t>(tm.tm_mon + 1),
                    static_cast<uint16_t>(tm.tm_mday),
                    static_cast<uint16_t>(tm.tm_hour),
                    static_cast<uint16_t>(tm.tm_min),
                    static_cast<uint16_t>(tm.tm_sec)};
}

uint32_t packed_file_time(std::time_t t)
{
    // PackTime would clamp the year alone and turn 3 June 1975 into 3 June 1980, so the whole date
    // is replaced.
    DateTime d = local_civil(t);
    if (d.Year < 1980) d = DateTime{1980, 1, 1, 0, 0, 0};  // the oldest date an entry holds
    return PackTime(d);
}

// Directories usually carry execute permission too, hence the test for a regular file. stat
// follows links, so a link to a program counts.
bool is_executable_file(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string real_exe_path()
{
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink adds no terminator and cuts a long path silently. A result that fills the buffer
    // may be cut, so it counts as a failure and gives an empty string.
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
}

std::string current_directory()
{
    std::string buffer(PATH_MAX, '\0');
    if (!::getcwd(buffer.data(), buffer.size())) return ".";
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

}  // namespace

// Packed dates and times.

uint32_t PackTime(const DateTime& t)
{
    // 14 March 1995 gives 15 << 9 | 3 << 5 | 14 = 0x1E6E. The subtraction is done in int, so a
    // year before 1980 is negative and clamps to 0 instead of wrapping.
    const uint32_t date = (uint32_t{clamp16(t.Year - 1980, 0, 127)} << 9) |
                          (uint32_t{clamp16(t.Month, 0, 15)} << 5) | clamp16(t.Day, 0, 31);
    // 13:45:31 gives 13 << 11 | 45 << 5 | 15 = 0x6DAF. The odd second is lost: it unpacks as 30.
    // With the date in the high word, packed values compare in time order as unsigned numbers.
    const uint32_t time = (uint32_t{clamp16(t.Hour, 0, 31)} << 11) |
                          (uint32_t{clamp16(t.Min, 0, 63)} << 5) | clamp16(t.Sec / 2, 0, 31);
    return (date << 16) | time;
}

DateTime UnpackTime(uint32_t packed)
{
    // The fields are not checked against the calendar: month can come out as 0 or 15, hour as 31
    // and second as 62.
    const uint32_t date = packed >> 16, time = packed & 0xFFFF;
    return DateTime{
        static_cast<uint16_t>(1980 + (date >> 9)), static_cast<uint16_t>((date >> 5) & 0x0F),
        static_cast<uint16_t>(date & 0x1F),        static_cast<uint16_t>(time >> 11),
        static_cast<uint16_t>((time >> 5) & 0x3F), static_cast<uint16_t>((time & 0x1F) * 2)};
}

// Directory search.

bool is_dos_name(std::string_view name)
{
    if (name.size() > 1 && name[0] == '.') name.remove_prefix(1);
    // 12 is 8 + 1 + 3. This is only a quick bound; the lengths of the two parts are tested below.
    if (name.empty() || name.size() > 12) return false;
    // The point is absent from this list because its place is checked separately. The cast in the
    // loop keeps bytes above 127 from turning negative and being taken for control characters.
    constexpr std::string_view kForbidden = "\"*+,/:;<=>?[\\]| ";
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || kForbidden.find(c) != std::string_view::npos)
            return false;
    const auto point = name.find('.');
    if (point == std::string_view::npos) return name.size() <= 8;
    if (name.find('.', point + 1) != std::string_view::npos) return false;
    // The name part needs at least one character, but the extension may be empty: "NAME." passes,
    // "A.TEXT" does not.
    return point >= 1 && point <= 8 && name.size() - point - 1 <= 3;
}

bool matches_wildcard(std::string_view pattern, std::string_view name)
{
    const auto p = fcb_form(pattern, true);
    const auto n = fcb_form(name, false);
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

namespace {

// Serves both search calls. At the end the list is emptied, so further calls keep answering
// kNoMoreFiles, while the fields of the last entry found stay in s.
int take_next(SearchRec& s)
{
    if (s.next >= s.pending.size()) {
        s.pending.clear();
        s.next = 0;
        return sys.DosError = kNoMoreFiles;
    }
    const FoundEntry& e = s.pending[s.next++];
    s.Attr = e.Attr;
    s.Time = e.Time;
    s.Size = e.Size;
    s.Name = e.Name;
    return sys.DosError = kDosOk;
}

}  // namespace

int FindFirst(std::string_view pattern, uint8_t attr, SearchRec& s)
{
    s = SearchRec{};
    const auto [dir, name_pattern] = split_path(pattern);
    // The directory is tested first, so that a missing one is reported as kPathNotFound and not as
    // a search without matches. s is already cleared by then.
    struct stat dst {};
    if (::stat(dir.empty() ? "." : dir.c_str(), &dst) != 0 || !S_ISDIR(dst.st_mode))
        return sys.DosError = kPathNotFound;
    // Only these attributes can keep an entry out; ReadOnly and Archive are reported but never
    // filter.
    constexpr uint8_t kExclusive = Hidden | SysFile | Directory;
    for (const std::string& name : directory_names(dir)) {
        if (!is_dos_name(name) || !matches_wildcard(name_pattern, name)) continue;
        struct stat st {};
        const std::string path = join(dir, name);
        // stat follows links, so a dangling link, or a file deleted since the directory was read,
        // is left out.
        if (::stat(path.c_str(), &st) != 0) continue;
        uint8_t a = 0;
        if (S_ISDIR(st.st_mode))
            a |= Directory;
        else if (S_ISREG(st.st_mode))
            a |= Archive;
        else
            continue;
        if (name[0] == '.') a |= Hidden;
        // Read-only means that nobody has write permission, not merely that this user lacks it.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= ReadOnly;
        // Every excluding attribute must be in the mask: a hidden directory has 0x12, and a mask
        // of 0x10 leaves 0x02 over, so it is skipped.
        if ((a & kExclusive & ~attr) != 0) continue;
        // Entries hold 32-bit sizes; a file of 4 GiB or more is reported as UINT32_MAX instead of
        // wrapping to a small number.
        const auto size = static_cast<uint64_t>(std::max<off_t>(st.st_size, 0));
        s.pending.push_back(FoundEntry{a, packed_file_time(st.st_mtime),
                                       static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX)),
                                       rtl::ShortString<12>(name)});
    }
    return take_next(s);
}

// Reads nothing from disk: files created or deleted since FindFirst do not change the results.
int FindNext(SearchRec& s)
{
    return take_next(s);
}

std::string resolve_case_insensitive(std::string_view dir, std::string_view name)
{
    const std::string given = join(dir, name);
    struct stat st {};
    // An exact match wins over other spellings. lstat makes a dangling link count as existing.
    if (name.empty() || ::lstat(given.c_str(), &st) == 0) return given;
    // When several spellings exist, the first in byte order is taken, so "MATH.MTH" comes before
    // "Math.mth".
    for (const std::string& entry : directory_names(std::string(dir)))
        if (equal_ignoring_case(entry, name)) return join(dir, entry);
    return given;
}

std::string resolve_path_case_insensitive(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return resolve_case_insensitive({}, path);
    // The slash stays with the directory so that "/name" is looked up in the root. Only the last
    // part is matched without case; the directories before it must be spelt exactly.
    return resolve_case_insensitive(path.substr(0, slash + 1), path.substr(slash + 1));
}

// The program's directory.

std::string ExePath()
{
    const std::string exe = real_exe_path();
    const auto slash = exe.find_last_of('/');
    // When the program's link cannot be read, the current directory stands in.
    std::string dir = slash == std::string::npos ? current_directory() : exe.substr(0, slash + 1);
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string ExeName()
{
    const std::string exe = real_exe_path();
    const auto slash = exe.find_last_of('/');
    return slash == std::string::npos ? exe : exe.substr(slash + 1);
}

// Clock.

int64_t local_time_ms()
{
    // A clock set here must already count local time, since no zone offset is added to it.
    if (sys.clock) return sys.clock();
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    const std::time_t seconds = ts.tv_sec;
    // tm_gmtoff is the seconds east of UTC, 7200 for UTC+2. Adding it here lets civil_from_ms work
    // without a time zone. If the conversion fails, the count stays UTC.
    const long offset = ::localtime_r(&seconds, &tm) ? tm.tm_gmtoff : 0;
    return (static_cast<int64_t>(ts.tv_sec) + offset) * 1000 + ts.tv_nsec / 1000000;
}

DateTime civil_from_ms(int64_t ms)
{
    // Division in C++ rounds towards zero, but times before 1970 must round down: -1 ms gives
    // second -1, day -1 and 86399 seconds into it, which is 31 December 1969 23:59:59.
    const int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    const int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const int64_t in_day = seconds - days * 86400;
    // Days to year, month, day (era-based, valid over the whole range).
    const int64_t z = days + 719468;
    // z counts days from 1 March of year 0, and an era is 400 years of 146097 days. Starting years
    // in March puts the leap day last. For day 0, z is 719468, era 4 and doe 135080.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The year within the era, with the leap days taken out before dividing by 365: doe 135080
    // gives 134991 / 365 = 369, and the day of that year below is 306.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months from March repeat a pattern of 153 days in five months. Day 306 gives mp 10, which is
    // January, and day 1.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so the calendar year is one more: 369 +
    // 1600 + 1 = 1970.
    const int64_t year = yoe + era * 400 + (month <= 2);
    return DateTime{static_cast<uint16_t>(std::clamp<int64_t>(year, 0, 65535)),
                    static_cast<uint16_t>(month),
                    static_cast<uint16_t>(day),
                    static_cast<uint16_t>(in_day / 3600),
                    static_cast<uint16_t>(in_day / 60 % 60),
                    static_cast<uint16_t>(in_day % 60)};
}

Date GetDate()
{
    // One reading serves both the date and the weekday, so they agree even when midnight passes
    // during the call.
    const int64_t ms = local_time_ms();
    const DateTime d = civil_from_ms(ms);
    const int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    // Rounded down as in civil_from_ms. The remainder may still be negative, hence the second step
    // below: day -5 gives -1, then 6, a Saturday.
    const int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    // 1 January 1970 was a Thursday.
    const int64_t weekday = ((days + 4) % 7 + 7) % 7;
    return Date{d.Year, d.Month, d.Day, static_cast<uint16_t>(weekday)};
}

Time GetTime()
{
    const int64_t ms = local_time_ms();
    const DateTime d = civil_from_ms(ms);
    // The remainder is made non-negative, so -1 ms gives 999 and 99 hundredths, in step with the
    // second that civil_from_ms rounds down to.
    const int64_t within = ((ms % 1000) + 1000) % 1000;
    return Time{d.Hour, d.Min, d.Sec, static_cast<uint16_t>(within / 10)};
}

// Files and environment.

rtl::IoError Erase(std::string_view path)
{
    const std::string p(path);
    struct stat st {};
    // Directories are refused before unlink is tried. lstat looks at the link itself, so a link to
    // a directory can still be deleted.
    if (!p.empty() && ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return rtl::IoError::AccessDenied;
    if (p.empty()) return rtl::IoError::FileNotFound;
    if (::unlink(p.c_str()) != 0) return rtl::io_error_from_errno(errno, p, true);
    return rtl::IoError::None;
}

std::string GetEnv(std::string_view name)
{
    // The name is copied because a string_view need not end in a null character. A variable set to
    // nothing looks the same as one not set.
    const char* value = std::getenv(std::string(name).c_str());
    return value ? value : "";
}

// Memory.

uint32_t MemAvail()
{
    // The program may report more than the budget; the answer is then 0, not a wrapped huge
    // number. With 393216 budgeted and 300000 held, 93216 is free.
    const uint64_t free =
        sys.memory_budget > sys.memory_allocated ? sys.memory_budget - sys.memory_allocated : 0;
    return static_cast<uint32_t>(std::min<uint64_t>(free, UINT32_MAX));
}

// The model keeps no fragments: the largest block is all that is free.
uint32_t MaxAvail()
{
    return MemAvail();
}

void note_allocated(uint64_t bytes)
{
    sys.memory_allocated += bytes;
}

// Releasing more than is held stops at 0, since the unsigned counter would otherwise wrap and
// leave no free memory.
void note_released(uint64_t bytes)
{
    sys.memory_allocated -= std::min(bytes, sys.memory_allocated);
}

// The command shell.

std::string command_shell()
{
    // A value that is empty or names no file here, such as a DOS path, fails the test and the next
    // variable is tried. The final "/bin/sh" is returned unchecked.
    for (const char* variable : {"COMSPEC", "SHELL"}) {
        const std::string value = GetEnv(variable);
        if (is_executable_file(value)) return value;
    }
    return "/bin/sh";
}

bool foreground_terminal()
{
    return ::isatty(STDIN_FILENO) == 1 && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
}

std::string find_on_path(std::string_view name)
{
    if (name.empty() || name.find('/') != std::string_view::npos) return {};
    const std::string path = GetEnv("PATH");
    // The <= lets the entry after the last colon be handled; end is then the length of the path,
    // and start moves past it to stop the loop.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        const std::string dir = path.substr(start, end - start);
        // An empty entry would mean the current directory: never searched.
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + std::string(name);
            if (is_executable_file(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}

namespace {

// The terminal's modes and foreground process group, taken back when a child has ended: a shell
// killed mid-way may leave the terminal raw or in its own group's hands. Only a terminal the
// program had in the foreground is taken back.
class TerminalKeeper {
public:
    // The modes are read only when the terminal is in the foreground; if either step fails, the
    // destructor leaves the terminal alone.
    TerminalKeeper() : kept_(foreground_terminal() && ::tcgetattr(STDIN_FILENO, &modes_) == 0) {}
    ~TerminalKeeper()
    {
        if (!kept_) return;
        // From the background, SIGTTOU would stop the program unless it is blocked.
        sigset_t ttou, old;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        ::pthread_sigmask(SIG_BLOCK, &ttou, &old);
        ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
        // At once: waiting for the output to drain could wait for ever on a terminal nobody reads.
        ::tcsetattr(STDIN_FILENO, TCSANOW, &modes_);
        ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
    TerminalKeeper(const TerminalKeeper&) = delete;
    TerminalKeeper& operator=(const TerminalKeeper&) = delete;

private:
    // Must stay declared before kept_: members are initialised in this order, and the initialiser
    // of kept_ fills modes_, which would otherwise be zeroed afterwards.
    termios modes_{};
    bool kept_ = false;
};

}  // namespace

ShellResult run_program(const std::string& path, const std::vector<std::string>& arguments)
{
    // Declared first so that it is destroyed last: the terminal is taken back after the child has
    // been waited for and the signal handling restored.
    const TerminalKeeper terminal;
    // While the child has the terminal, its Ctrl+C and Ctrl+\ are its own; the child starts with
    // them at their defaults.
    struct sigaction ignore {
    }, old_int{}, old_quit{};
    // This holds for the whole process until the old actions are put back below, which happens
    // also when the child could not be started.
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &old_int);
    ::sigaction(SIGQUIT, &ignore, &old_quit);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults, empty;
    // Ignored signals stay ignored across exec, so without this set the child would be deaf to
    // Ctrl+C.
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    // The printer ports ignore broken pipes; the shell's programs must not inherit that.
    sigaddset(&defaults, SIGPIPE);
    // The child starts with no signal blocked, whatever the calling thread has blocked.
    sigemptyset(&empty);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &empty);
    // Without these flags posix_spawn would disregard both signal sets.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // The child gets the standard streams and nothing else the program has open.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so they are taken only once that vector is
    // complete; adding to it later could move them. The list must end with a null pointer.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error is the return value, not errno. The path is used as it stands, with no search of
    // PATH.
    const int err = ::posix_spawn(&pid, path.c_str(), &files, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);

    // If the start fails, started stays false and status 0, so callers must look at started before
    // taking 0 for success.
    ShellResult result;
    if (err == 0) {
        int status = 0;
        pid_t waited;
        // A signal handled by the program can interrupt the wait; giving up then would leave the
        // child running on the terminal and never collected.
        do waited = ::waitpid(pid, &status, 0);
        while (waited < 0 && errno == EINTR);
        result.started = true;
        // An exit code of 3 gives 3, and a child killed by signal 9 gives 137. -1 means that the
        // wait itself failed, although the child did start.
        if (waited == pid && WIFEXITED(status))
            result.status = WEXITSTATUS(status);
        else if (waited == pid && WIFSIGNALED(status))
            result.status = 128 + WTERMSIG(status);
        else
            result.status = -1;
    }
    ::sigaction(SIGINT, &old_int, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
    return result;
}

ShellResult run_command_shell()
{
    return run_program(command_shell());
}

}  // namespace dos
