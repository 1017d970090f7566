#pragma once
// What the program took from the PC's operating system: its own directory, directory search with
// DOS wildcards and attributes, packed file dates, the clock, the environment, file deletion,
// free memory and the command shell.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/record_file.h"
#include "rtl/shortstring.h"

namespace dos {

// File attributes of a directory entry and of a search mask.
inline constexpr uint8_t ReadOnly = 0x01;
inline constexpr uint8_t Hidden = 0x02;  // names beginning with a dot
inline constexpr uint8_t SysFile = 0x04;
inline constexpr uint8_t VolumeID = 0x08;
inline constexpr uint8_t Directory = 0x10;
inline constexpr uint8_t Archive = 0x20;  // every plain file
inline constexpr uint8_t AnyFile = 0x3F;

// DosError after a search.
inline constexpr int kDosOk = 0;
inline constexpr int kPathNotFound = 3;
inline constexpr int kNoMoreFiles = 18;

struct DateTime {
    uint16_t Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0;
    bool operator==(const DateTime&) const = default;
};

// The packed form of directory entries: date in the high word (day 5 bits, month 4, years since
// 1980 7), time in the low word (seconds / 2 5 bits, minutes 6, hours 5). Fields out of their
// bit range are clamped into it.
uint32_t PackTime(const DateTime& t);
// UnpackTime(0) is 00/00/1980 00:00:00.
DateTime UnpackTime(uint32_t packed);

struct FoundEntry {
    uint8_t Attr = 0;
    uint32_t Time = 0;
    uint32_t Size = 0;
    rtl::ShortString<12> Name;
};

// A search in progress: the entry found last, and the ones still to come.
struct SearchRec {
    uint8_t Attr = 0;
    uint32_t Time = 0;  // packed
    uint32_t Size = 0;
    rtl::ShortString<12> Name;  // as the directory holds it

    std::vector<FoundEntry> pending{};
    std::size_t next = 0;
};

// Searches the directory of pattern ("dir/Math_??.Mth"; "\" is taken as "/") for entries whose
// name matches it without regard to case. Only names of the 8.3 form take part. Entries that are
// hidden, system or directories are found only when the mask holds their attribute. Answers
// kDosOk, kNoMoreFiles when nothing matches, or kPathNotFound; entries come in name order.
int FindFirst(std::string_view pattern, uint8_t attr, SearchRec& s);
int FindNext(SearchRec& s);

// DOS wildcard matching on the 8 + 3 character fields: "*" fills the rest of its field with
// "?", "?" takes any character or the padding, a pattern without a point has an empty
// extension. Case is not looked at.
bool matches_wildcard(std::string_view pattern, std::string_view name);
// A name of at most 8 characters, an optional point and at most 3 more (a leading point of a
// hidden name not counted).
bool is_dos_name(std::string_view name);

// The path to open for name in dir: the entry whose name equals name without regard to ASCII
// case when name itself does not exist ("Math_05.Mth" opens "MATH_05.MTH"), else name as given
// (so a file created later takes the given spelling). An empty dir is the current directory.
std::string resolve_case_insensitive(std::string_view dir, std::string_view name);
// The same for a whole path: the last part is looked up in its directory.
std::string resolve_path_case_insensitive(std::string_view path);

// The program file's directory (ending with "/") and its name, from its real path.
std::string ExePath();
std::string ExeName();

struct Date {
    uint16_t Year = 0, Month = 0, Day = 0, DayOfWeek = 0;  // 0 = Sunday
};
struct Time {
    uint16_t Hour = 0, Minute = 0, Second = 0, Sec100 = 0;
};
Date GetDate();
Time GetTime();
// Milliseconds of local wall time since 1970-01-01 00:00:00, from the module's clock.
int64_t local_time_ms();
// The civil date and time of such a count (proleptic Gregorian).
DateTime civil_from_ms(int64_t ms);

// Deletes a file.
rtl::IoError Erase(std::string_view path);
// The variable's value, empty when it is not set.
std::string GetEnv(std::string_view name);

// Free memory of the model: the budget less what the program says it holds.
uint32_t MemAvail();
uint32_t MaxAvail();
void note_allocated(uint64_t bytes);
void note_released(uint64_t bytes);

// The command processor: COMSPEC, else $SHELL, else /bin/sh; a value that names no executable
// file is passed over.
std::string command_shell();
struct ShellResult {
    bool started = false;
    int status = 0;  // exit status; 128 + signal when the child was killed
};
// Runs the command processor as a child on the terminal, with no arguments, and waits for it.
ShellResult run_command_shell();
// Runs one program with its arguments (no shell parsing of its path or of them) and waits for
// it. The child gets the standard streams and no other descriptor. When the program has its
// terminal in the foreground, the terminal's modes and foreground process group are taken back
// when the child ends.
ShellResult run_program(const std::string& path, const std::vector<std::string>& arguments = {});
// True when standard input is a terminal whose foreground process group is the program's. A
// program started in the background of its terminal has none: a child reading it would stop.
bool foreground_terminal();
// The first executable file of that name in the directories of PATH, or empty; a name with a
// "/" is not searched for, and an empty entry of PATH is not the current directory.
std::string find_on_path(std::string_view name);

struct State {
    // Local wall time in ms since 1970 (see local_time_ms); empty means the system clock. The
    // script host puts its virtual clock here.
    std::function<int64_t()> clock{};
    // What the model starts from: the heap a PC of 640 KB left the program once DOS and the
    // program itself were loaded. Its figure fits the task window's panel, and the memory watch's
    // thresholds (120000, 80000) mean on it what they meant there: a few result tables of 64 KB
    // use it up. Tests lower it to reach them.
    uint64_t memory_budget = 384u * 1024u;
    uint64_t memory_allocated = 0;
    int DosError = 0;  // of the last search
};

inline State sys;  // reset in tests with `sys = {};`

}  // namespace dos
