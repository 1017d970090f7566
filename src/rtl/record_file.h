#pragma once
// The run-time's files: typed files of fixed-size records, text files with CR LF line ends,
// and the run-time's I/O error numbers. Nothing throws: every operation answers its IoResult
// and keeps it until IoResult() is asked. Nothing waits on a FIFO or a device either: an open, a
// read or a write that could not be done at once fails (the read or write as a disk error).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace rtl {

enum class IoError : uint16_t {
    None = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidFileAccess = 12,  // a buffer that is not one record, a negative record number
    DiskReadError = 100,     // also: reading past the end, a partial record
    DiskWriteError = 101,
    FileNotOpen = 103,
    FileNotOpenForInput = 104,
    FileNotOpenForOutput = 105,
};

// The number the run-time reports (and an icon-file failure exits with).
constexpr int IoErrorNumber(IoError e)
{
    return static_cast<int>(e);
}

// The run-time's words for an error, in lower case: "disk read error".
std::string_view io_error_text(IoError e);
// The line that names a file that failed and why, as the run-time reported its errors:
// "Ico.Pgr: disk read error (run-time error 100)".
std::string io_error_line(std::string_view file, IoError e);

// The error of a failed system call on path (errno value err), as the run-time numbers it.
IoError io_error_from_errno(int err, std::string_view path, bool writing);

enum class FileMode { ReadOnly, WriteOnly, ReadWrite };

// An open file descriptor, closed with its owner.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();
    // Closes now; answers the close's own error (0 when none).
    int reset();

private:
    int fd_ = -1;
};

class RecordFile {
public:
    explicit RecordFile(std::size_t record_size = 128);

    // Opens an existing file; a file opened for writing is not truncated.
    IoError Reset(std::string_view path, FileMode mode = FileMode::ReadWrite);
    // Creates the file, or empties an existing one, for reading and writing.
    IoError Rewrite(std::string_view path);
    IoError Close();

    IoError Seek(int64_t record);
    int64_t FilePos();   // in records; 0 when not open (IoResult 103)
    int64_t FileSize();  // whole records; 0 when not open (IoResult 103)
    bool Eof();

    // One record: the buffer must be exactly one record long. A record cut short by the end of
    // the file is a read error and leaves the position where it was.
    IoError Read(std::span<uint8_t> record);
    IoError Write(std::span<const uint8_t> record);
    // count records from or into buffer (which must hold them); answer how many whole records
    // were moved. Fewer than count stores a read or write error.
    std::size_t BlockRead(std::span<uint8_t> buffer, std::size_t count);
    std::size_t BlockWrite(std::span<const uint8_t> buffer, std::size_t count);

    // The last error, cleared by asking.
    IoError IoResult();
    bool is_open() const { return fd_.valid(); }
    std::size_t record_size() const { return record_size_; }

private:
    IoError fail(IoError e) { return last_ = e; }
    IoError check_open(bool for_output);

    std::size_t record_size_;
    FileDescriptor fd_;
    FileMode mode_ = FileMode::ReadOnly;
    int64_t position_ = 0;  // in records
    IoError last_ = IoError::None;
};

class TextFile {
public:
    TextFile() = default;
    ~TextFile() { Close(); }
    TextFile(TextFile&&) = default;
    TextFile& operator=(TextFile&& other) noexcept;

    IoError Reset(std::string_view path);    // for reading
    IoError Rewrite(std::string_view path);  // created or emptied, for writing
    IoError Append(std::string_view path);   // an existing file, written at its end
    IoError Close();                         // writes out what is buffered

    IoError Write(std::string_view text);
    IoError WriteLn(std::string_view text = {});  // the text and CR LF
    // The next line without its end; LF or CR LF end a line, Ctrl+Z or the file's end end the
    // text. At the end an empty line is given and Eof() is true.
    IoError ReadLn(std::string& line);
    bool Eof();

    IoError IoResult();
    bool is_open() const { return fd_.valid(); }

private:
    IoError fail(IoError e) { return last_ = e; }
    IoError open_for_output(std::string_view path, int flags);
    IoError flush();
    bool fill();  // reads more input; false at the end or on an error

    FileDescriptor fd_;
    bool output_ = false;
    bool at_end_ = false;
    std::string buffer_;
    std::size_t read_pos_ = 0;
    IoError last_ = IoError::None;
};

// A file written beside its name and put in its place only when whole: until Commit the old
// content (if any) stays as it was, and a file dropped without Commit leaves nothing behind.
class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile() { Discard(); }

    // Creates the temporary beside path, with the permissions of the file it will replace (or
    // the usual ones for a new file).
    IoError Create(std::string_view path);
    // Writes bytes at offset of the temporary; answers how many were written.
    std::size_t WriteAt(int64_t offset, std::span<const uint8_t> bytes);
    // Forces the temporary to the disk and renames it over the path.
    IoError Commit();
    // Removes the temporary; the path keeps its old content.
    void Discard();
    bool is_open() const { return fd_.valid(); }

private:
    std::string target_, temp_;
    FileDescriptor fd_;
};

// Writes bytes to a temporary file beside path, forces them to the disk and renames it over
// path: a failed write leaves the old content whole.
IoError write_file_atomically(std::string_view path, std::span<const uint8_t> bytes);

// Told whenever a change to the files has ended: a file written is closed, a file replaced or
// erased. A host that keeps the files elsewhere as well (the browser's storage) follows them.
struct IoHooks {
    std::function<void()> files_changed;
};
inline IoHooks io_hooks;  // reset in tests with `io_hooks = {};`

void note_files_changed();

}  // namespace rtl
