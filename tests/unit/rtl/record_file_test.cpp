/*
 * Exercises record files, text files, atomic replacement and bounded reads against real files in a
 * temporary directory that lives for one test. Content is prepared with put and inspected with
 * get, which go through the standard streams, so the classes under test are not used to check
 * themselves. Operations answer an IoError, and for the calls that return a count or a position
 * the status is fetched with IoResult. FIFOs and device files stand in for files that would block,
 * never end or refuse data.
 */
#include "rtl/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "rtl/bounded_read.h"

namespace {

namespace fs = std::filesystem;
using rtl::IoError;

// Owns the directory in which path, put and get resolve their names. TearDown removes it with all
// its content, so a test that takes away the directory's permissions has to give them back first.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = (fs::path(tmp && *tmp ? tmp : "/tmp") / "rtl_files_XXXXXX").string();
        // The name is final only after this call, since mkdtemp fills in the X's within base.
        ASSERT_NE(::mkdtemp(base.data()), nullptr);
        dir_ = base;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void put(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary and closes at the end of the statement, so the bytes are in
        // the file when put returns.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) const
    {
        // Binary mode keeps CR LF pairs as they are, which the text file tests compare byte for
        // byte.
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

std::vector<uint8_t> bytes_of(const std::string& s)
{
    return {s.begin(), s.end()};
}

TEST_F(FilesTest, RecordsAreReadAndWrittenWhereSeekPutsThem)
{
    // Seek, FilePos and FileSize count records of 4 bytes, not bytes: after Seek(1) the read
    // starts at byte 4 and yields BBBB, and the position is then 2.
    rtl::RecordFile f(4);
    ASSERT_EQ(f.Rewrite(path("r.dat")), IoError::None);
    for (const char* rec : {"AAAA", "BBBB", "CCCC"})
        ASSERT_EQ(f.Write(bytes_of(rec)), IoError::None);
    EXPECT_EQ(f.FilePos(), 3);
    EXPECT_EQ(f.FileSize(), 3);
    ASSERT_EQ(f.Seek(1), IoError::None);
    std::vector<uint8_t> rec(4);
    ASSERT_EQ(f.Read(rec), IoError::None);
    EXPECT_EQ(rec, bytes_of("BBBB"));
    EXPECT_EQ(f.FilePos(), 2);
    ASSERT_EQ(f.Seek(0), IoError::None);
    // Overwrites the first record in place; the two behind it must survive, as the final content
    // shows.
    ASSERT_EQ(f.Write(bytes_of("ZZZZ")), IoError::None);
    EXPECT_FALSE(f.Eof());
    ASSERT_EQ(f.Seek(3), IoError::None);
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.Read(rec), IoError::DiskReadError) << "reading past the end";
    EXPECT_EQ(f.Close(), IoError::None);
    EXPECT_EQ(get("r.dat"), "ZZZZBBBBCCCC");
}

TEST_F(FilesTest, ResetForWritingKeepsTheRestOfTheFile)
{
    put("cfg", std::string(296, 'x'));
    rtl::RecordFile f(1);
    // Opening with Reset, even only for writing, must not truncate: bytes 0 to 281 have to be
    // there after the close, and 282 + 14 is the old size of 296.
    ASSERT_EQ(f.Reset(path("cfg"), rtl::FileMode::WriteOnly), IoError::None);
    ASSERT_EQ(f.Seek(282), IoError::None);
    const std::vector<uint8_t> block(14, 'S');
    EXPECT_EQ(f.BlockWrite(block, 14), 14u);
    EXPECT_EQ(f.Close(), IoError::None);
    EXPECT_EQ(get("cfg"), std::string(282, 'x') + std::string(14, 'S'));
}

TEST_F(FilesTest, APartialRecordIsAReadErrorAndLeavesThePosition)
{
    put("short", std::string(3173 + 100, 'm'));
    rtl::RecordFile f(3173);
    ASSERT_EQ(f.Reset(path("short"), rtl::FileMode::ReadOnly), IoError::None);
    // 3273 bytes hold one whole record of 3173; the 100 left over do not count.
    EXPECT_EQ(f.FileSize(), 1);
    std::vector<uint8_t> rec(3173);
    EXPECT_EQ(f.Read(rec), IoError::None);
    EXPECT_EQ(f.Read(rec), IoError::DiskReadError);
    EXPECT_EQ(f.FilePos(), 1);
    // FilePos sets the status as well, so the error of the read has to be taken before any other
    // call on the file.
    EXPECT_EQ(f.IoResult(), IoError::None) << "FilePos succeeded after the failed read";
}

TEST_F(FilesTest, BlockReadAnswersTheWholeRecordsItGot)
{
    put("cfg", std::string(290, 'c'));
    rtl::RecordFile f(1);
    ASSERT_EQ(f.Reset(path("cfg"), rtl::FileMode::ReadOnly), IoError::None);
    std::vector<uint8_t> first(282), second(14);
    EXPECT_EQ(f.BlockRead(first, 282), 282u);
    EXPECT_EQ(f.IoResult(), IoError::None);
    // 290 - 282 leaves 8 of the 14 bytes asked for. With a record size of 1 each byte is a whole
    // record, so all 8 are counted, and the shortfall shows only in IoResult.
    EXPECT_EQ(f.BlockRead(second, 14), 8u);
    EXPECT_EQ(f.IoResult(), IoError::DiskReadError);
    EXPECT_EQ(f.IoResult(), IoError::None) << "asking clears it";
}

TEST_F(FilesTest, ErrorsCarryTheRunTimesNumbers)
{
    rtl::RecordFile f(8);
    // Seven bytes cannot hold a record of 8, which the read further down must refuse.
    std::vector<uint8_t> rec(8), wrong(7);
    struct Case {
        const char* name;
        IoError got, want;
    };
    put("ro", "12345678");
    ::chmod(path("ro").c_str(), 0444);
    // Root may write to a file whatever its permission bits say, so the check that relies on mode
    // 0444 has to be skipped then.
    const bool root = ::geteuid() == 0;
    // The calls run in the order written while the table is built. The opens before them all fail,
    // so f is still closed when Read, Close and Seek are tried.
    const Case cases[] = {
        {"missing file", f.Reset(path("none")), IoError::FileNotFound},
        {"missing directory", f.Reset(path("nodir/x")), IoError::PathNotFound},
        {"create in a missing directory", f.Rewrite(path("nodir/x")), IoError::PathNotFound},
        {"empty name", f.Reset(""), IoError::FileNotFound},
        {"a directory", f.Reset(dir_.string()), IoError::AccessDenied},
        {"read when closed", f.Read(rec), IoError::FileNotOpen},
        {"close when closed", f.Close(), IoError::FileNotOpen},
        {"seek when closed", f.Seek(0), IoError::FileNotOpen},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    // FileSize has no room for an error in its result; it answers 0 and leaves the reason in
    // IoResult.
    EXPECT_EQ(f.FileSize(), 0);
    EXPECT_EQ(f.IoResult(), IoError::FileNotOpen);

    if (!root) {
        EXPECT_EQ(f.Reset(path("ro"), rtl::FileMode::ReadWrite), IoError::AccessDenied);
    }
    ASSERT_EQ(f.Reset(path("ro"), rtl::FileMode::ReadOnly), IoError::None);
    EXPECT_EQ(f.Write(rec), IoError::FileNotOpenForOutput);
    EXPECT_EQ(f.Read(wrong), IoError::InvalidFileAccess);
    EXPECT_EQ(f.Seek(-1), IoError::InvalidFileAccess);
    // Two records need 16 bytes and rec has 8, so nothing is read at all, not even the one record
    // that would fit.
    EXPECT_EQ(f.BlockRead(rec, 2), 0u) << "a buffer too small for the count";
    ASSERT_EQ(f.Reset(path("ro2"), rtl::FileMode::ReadOnly), IoError::FileNotFound);
    EXPECT_EQ(rtl::IoErrorNumber(IoError::DiskWriteError), 101);
}

TEST_F(FilesTest, APlainFileOpenRefusesAnythingElseWithoutWaiting)
{
    put("plain", "12345678");
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    fs::create_directory(dir_ / "dir");
    struct Case {
        std::string path;
        IoError plain;  // open_regular_file
        IoError any;    // Reset for reading
    };
    // Reset takes FIFOs and devices that open_regular_file refuses, but neither takes a directory.
    // The last path has a zero byte after the name of an existing file: a C call would stop there
    // and open "plain", so the whole name has to be rejected.
    const Case cases[] = {
        {path("plain"), IoError::None, IoError::None},
        {path("fifo"), IoError::AccessDenied, IoError::None},  // opened at once, no writer
        {path("dir"), IoError::AccessDenied, IoError::AccessDenied},
        {"/dev/null", IoError::AccessDenied, IoError::None},
        {path("none"), IoError::FileNotFound, IoError::FileNotFound},
        {path("plain") + std::string(1, '\0') + "x", IoError::FileNotFound, IoError::FileNotFound},
    };
    for (const Case& c : cases) {
        const rtl::RegularFile plain = rtl::open_regular_file(c.path);
        EXPECT_EQ(plain.error, c.plain) << c.path;
        // The descriptor is valid exactly when there is no error, so callers may test either.
        EXPECT_EQ(plain.fd.valid(), c.plain == IoError::None) << c.path;
        rtl::RecordFile f(8);
        EXPECT_EQ(f.Reset(c.path, rtl::FileMode::ReadOnly), c.any) << c.path;
    }
    EXPECT_EQ(rtl::open_regular_file(path("plain")).size, 8u);
    std::vector<uint8_t> rec(8);
    rtl::RecordFile f(8);
    ASSERT_EQ(f.Reset(path("fifo"), rtl::FileMode::ReadOnly), IoError::None);
    EXPECT_EQ(f.Read(rec), IoError::DiskReadError) << "a FIFO without a writer is at its end";
}

// A FIFO someone holds open without writing, or nobody reads: every step fails at once.
TEST_F(FilesTest, AFifoNeverHoldsARecordOrTextFile)
{
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    rtl::TextFile out;
    EXPECT_EQ(out.Rewrite(path("fifo")), IoError::DiskWriteError) << "nobody reads it";
    EXPECT_EQ(out.Append(path("fifo")), IoError::DiskWriteError) << "nobody reads it";

    rtl::RecordFile records(8);
    // The two readers have to be open before the writer below, because a non-blocking open for
    // writing fails on a FIFO that nobody reads.
    ASSERT_EQ(records.Reset(path("fifo"), rtl::FileMode::ReadOnly), IoError::None);
    rtl::TextFile text;
    ASSERT_EQ(text.Reset(path("fifo")), IoError::None);
    // While this descriptor is open, an empty FIFO is not at its end; a read finds that there is
    // nothing yet. That must come out as an error, because waiting could last forever.
    const rtl::FileDescriptor writer(::open(path("fifo").c_str(), O_WRONLY | O_NONBLOCK));
    ASSERT_TRUE(writer.valid());
    std::vector<uint8_t> rec(8);
    EXPECT_EQ(records.Read(rec), IoError::DiskReadError) << "nothing written yet";
    std::string line;
    // At a true end ReadLn answers an empty line without an error, so this case must stay distinct
    // from it.
    EXPECT_EQ(text.ReadLn(line), IoError::DiskReadError) << "nothing written yet";

    rtl::RecordFile both(8);
    // Rewrite opens for reading too, so this one file holds both ends of the FIFO.
    ASSERT_EQ(both.Rewrite(path("fifo")), IoError::None);
    EXPECT_EQ(both.Read(rec), IoError::DiskReadError) << "its own writer has written nothing";
}

TEST_F(FilesTest, TextLinesEndInCrLfAndReadWithEitherEnd)
{
    rtl::TextFile out;
    ASSERT_EQ(out.Rewrite(path("t.txt")), IoError::None);
    EXPECT_EQ(out.WriteLn("Zeroes list"), IoError::None);
    // Write adds no line end, so the next WriteLn continues the same line.
    EXPECT_EQ(out.Write("x = "), IoError::None);
    EXPECT_EQ(out.WriteLn("1.5\xF8"), IoError::None);
    EXPECT_EQ(out.Close(), IoError::None);
    EXPECT_EQ(get("t.txt"), "Zeroes list\r\nx = 1.5\xF8\r\n");

    // Covers both line ends in one file, an empty line, and a last line without any end, which
    // must still count as a line.
    put("mixed.txt", "one\r\ntwo\nthree\r\n\r\nlast");
    rtl::TextFile in;
    ASSERT_EQ(in.Reset(path("mixed.txt")), IoError::None);
    std::vector<std::string> lines;
    std::string line;
    // Eof has to be asked before each ReadLn. Since reading at the end succeeds with an empty
    // line, a loop that only watched for errors would not stop.
    while (!in.Eof()) {
        ASSERT_EQ(in.ReadLn(line), IoError::None);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
    EXPECT_EQ(in.ReadLn(line), IoError::None) << "reading at the end gives an empty line";
    EXPECT_EQ(line, "");
}

TEST_F(FilesTest, TextStopsAtCtrlZAndSurvivesLongLines)
{
    const std::string long_line(10000, 'L');
    // The hex escape ends at the h, which is no hex digit; a word starting with a letter from a to
    // f would be swallowed into it. The 10000 characters must come back as one line, not in
    // pieces.
    put("z.txt", "a\r\n" + long_line + "\r\nb\x1Ahidden\r\n");
    rtl::TextFile in;
    ASSERT_EQ(in.Reset(path("z.txt")), IoError::None);
    std::string line;
    in.ReadLn(line);
    EXPECT_EQ(line, "a");
    in.ReadLn(line);
    EXPECT_EQ(line, long_line);
    in.ReadLn(line);
    EXPECT_EQ(line, "b");
    // The Ctrl-Z is the end of the text although more bytes follow it in the file.
    EXPECT_TRUE(in.Eof());
    EXPECT_EQ(in.Write("x"), IoError::FileNotOpenForOutput);

    rtl::TextFile app;
    ASSERT_EQ(app.Append(path("z.txt")), IoError::None);
    app.WriteLn("more");
    app.Close();
    // "more" and its CR LF are 6 characters, and they must be the last ones in the file.
    EXPECT_EQ(get("z.txt").substr(get("z.txt").size() - 6), "more\r\n");
    // Append needs an existing file, where Rewrite would create one.
    EXPECT_EQ(app.Append(path("none.txt")), IoError::FileNotFound);
}

// A target may exist or not, but a failure must leave both the old content and the directory as
// they were: no half-written file and no temporary one.
TEST_F(FilesTest, AtomicWriteReplacesWholeOrNotAtAll)
{
    put("kalvr.cfg", "old content");
    const std::vector<uint8_t> fresh = bytes_of("new content, longer");
    EXPECT_EQ(rtl::write_file_atomically(path("kalvr.cfg"), fresh), IoError::None);
    EXPECT_EQ(get("kalvr.cfg"), "new content, longer");
    EXPECT_EQ(rtl::write_file_atomically(path("made.cfg"), fresh), IoError::None);
    EXPECT_EQ(get("made.cfg"), "new content, longer");
    EXPECT_EQ(rtl::write_file_atomically(path("nodir/x.cfg"), fresh), IoError::PathNotFound);
    fs::create_directory(dir_ / "taken");
    EXPECT_EQ(rtl::write_file_atomically(path("taken"), fresh), IoError::AccessDenied)
        << "a directory in the way";

    // Root can create files in a directory of mode 0555, so the refusal can only be provoked as
    // another user.
    if (::geteuid() != 0) {
        // A directory that refuses new files: the old file stays as it was.
        ::chmod(dir_.c_str(), 0555);
        // The mode goes back to 0755 right after this, or TearDown could not delete what is
        // inside.
        EXPECT_EQ(rtl::write_file_atomically(path("kalvr.cfg"), bytes_of("lost")),
                  IoError::AccessDenied);
        ::chmod(dir_.c_str(), 0755);
        EXPECT_EQ(get("kalvr.cfg"), "new content, longer");
    }
    int left = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        // Adds 1 for each name that is not one of the three expected, so any leftover makes the
        // sum non-zero.
        left += name != "kalvr.cfg" && name != "made.cfg" && name != "taken";
    }
    EXPECT_EQ(left, 0) << "no temporary file stays behind";
}

TEST_F(FilesTest, EveryChangeToTheFilesIsToldOnceItHasEnded)
{
    int told = 0;
    // The hook is global and holds a reference to the local told. The checks below are EXPECT, not
    // ASSERT, so that the test runs on to the reset at its end and the hook does not outlive the
    // variable.
    rtl::io_hooks.files_changed = [&told] { ++told; };
    put("set.mth", "12345678");
    struct Case {
        const char* what;
        std::function<void()> act;
        int want;
    };
    // A write and a close together count as one change, while reading or a failed replacement
    // counts as none. The order matters: the text that is only read is the list.txt written by the
    // case before it.
    const Case cases[] = {
        {"records written and closed",
         [&] {
             rtl::RecordFile f(4);
             f.Reset(path("set.mth"));
             f.Write(bytes_of("abcd"));
             f.Close();
         },
         1},
        {"records only read",
         [&] {
             rtl::RecordFile f(4);
             f.Reset(path("set.mth"), rtl::FileMode::ReadOnly);
             f.Close();
         },
         0},
        {"a text written",
         [&] {
             rtl::TextFile t;
             t.Rewrite(path("list.txt"));
             t.WriteLn("x");
             t.Close();
         },
         1},
        {"a text only read",
         [&] {
             rtl::TextFile t;
             t.Reset(path("list.txt"));
             t.Close();
         },
         0},
        {"a file replaced", [&] { rtl::write_file_atomically(path("kalvr.cfg"), bytes_of("c")); },
         1},
        {"a replacement that failed",
         [&] { rtl::write_file_atomically(path("nodir/kalvr.cfg"), bytes_of("c")); }, 0},
    };
    for (const Case& c : cases) {
        // Clears what earlier cases have counted, so want is the number for this case alone.
        told = 0;
        c.act();
        EXPECT_EQ(told, c.want) << c.what;
    }
    rtl::io_hooks = {};
}

TEST_F(FilesTest, ADiskFullWriteIsAWriteError)
{
    // This device can be opened but fails every write with "no space left", which gives a full
    // disk without filling one. Systems without it skip the test.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    rtl::RecordFile f(4);
    ASSERT_EQ(f.Reset("/dev/full", rtl::FileMode::WriteOnly), IoError::None);
    // BlockWrite reports the failure at once: no record counted, and the reason in IoResult.
    EXPECT_EQ(f.BlockWrite(bytes_of("12345678"), 2), 0u);
    EXPECT_EQ(f.IoResult(), IoError::DiskWriteError);
    rtl::TextFile t;
    ASSERT_EQ(t.Append("/dev/full"), IoError::None);
    t.WriteLn("x");
    // WriteLn may only fill a buffer, so code that writes text has to check the result of Close to
    // learn that data was lost.
    EXPECT_EQ(t.Close(), IoError::DiskWriteError) << "the buffered line fails when written out";
}

// Every file ends at once: none is read past the limit and one byte, none blocks.
TEST_F(FilesTest, ReadsAtMostTheLimitAndRefusesWhatIsNoPlainFile)
{
    constexpr std::size_t kLimit = 100;
    put("empty", "");
    put("short", std::string(99, 'k'));
    put("exact", std::string(100, 'k'));
    put("longer", std::string(101, 'k'));
    {
        std::ofstream sparse(path("sparse"), std::ios::binary);
    }
    // The file claims 2^30 bytes but takes up next to no disk space; only the first 100 may be
    // brought into memory.
    fs::resize_file(path("sparse"), std::uintmax_t{1} << 30);  // 1 GB of holes
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    // The link leads to a device without an end, so reading until the end would not finish.
    fs::create_symlink("/dev/zero", path("zero"));
    fs::create_directory(path("dir"));
    struct Case {
        const char* name;
        IoError error;
        std::size_t size;
        bool longer;
    };
    // A missing file and a missing directory on the way to it are different errors, as the last
    // two rows show. Refused names must come with no bytes and with longer unset.
    for (const Case& c : {Case{"empty", IoError::None, 0, false},
                          {"short", IoError::None, 99, false},
                          {"exact", IoError::None, 100, false},
                          {"longer", IoError::None, 100, true},
                          {"sparse", IoError::None, 100, true},
                          {"fifo", IoError::AccessDenied, 0, false},
                          {"zero", IoError::AccessDenied, 0, false},
                          {"dir", IoError::AccessDenied, 0, false},
                          {"missing", IoError::FileNotFound, 0, false},
                          {"missing/inside", IoError::PathNotFound, 0, false}}) {
        const rtl::BoundedRead f = rtl::read_file_bounded(path(c.name), kLimit);
        EXPECT_EQ(f.error, c.error) << c.name;
        EXPECT_EQ(f.bytes.size(), c.size) << c.name;
        EXPECT_EQ(f.longer, c.longer) << c.name;
    }
    // Passed without path, which would turn an empty name into the directory.
    EXPECT_EQ(rtl::read_file_bounded("", kLimit).error, IoError::FileNotFound);
    const rtl::BoundedRead whole = rtl::read_file_bounded(path("short"), kLimit);
    // The table checks only sizes; this also checks that the bytes are the right ones.
    EXPECT_EQ(std::string(whole.bytes.begin(), whole.bytes.end()), std::string(99, 'k'));
}

// Each line is the name as given, a text for the error and its run-time number: 100 for a failed
// read, 5 for a refusal, 2 for a missing file.
TEST_F(FilesTest, ErrorLinesNameTheFileAndTheRunTimesError)
{
    EXPECT_EQ(rtl::io_error_line("Ico.Pgr", IoError::DiskReadError),
              "Ico.Pgr: disk read error (run-time error 100)");
    EXPECT_EQ(rtl::io_error_line("kvbg.bmp", IoError::AccessDenied),
              "kvbg.bmp: file access denied (run-time error 5)");
    EXPECT_EQ(rtl::io_error_line("3dBtn.Pgr", IoError::FileNotFound),
              "3dBtn.Pgr: file not found (run-time error 2)");
}

}  // namespace
