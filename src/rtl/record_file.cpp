/*
 * Carries record files, text files and atomic replacement over POSIX descriptors and turns errno
 * values into the run-time's error numbers. The record and text classes store the outcome of their
 * public calls through fail() in last_ until IoResult clears it, while AtomicFile just answers its
 * errors. RecordFile works by absolute offsets computed from position_; TextFile streams through
 * buffer_, which holds pending output or unread input depending on output_. AtomicFile needs
 * Create, WriteAt and Commit in that order. Closing a file opened for writing, or a successful
 * Commit, ends in note_files_changed.
 */
#include "rtl/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace rtl {

namespace {

std::string to_path(std::string_view path)
{
    return std::string(path);
}

// Works on the text alone: "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/".
std::string parent_of(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool is_directory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Every file is opened, read and written without waiting: a FIFO or a device named by the user
// that has nothing to give or take now fails at once instead of holding the program. A regular
// file is not affected.
int open_path(std::string_view path, int flags)
{
    // A name with a NUL in it would open the file its first part names.
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        // Callers translate errno after a -1, so it must be set although no system call was made.
        // An empty path then has "." as its parent and is reported as file not found.
        errno = ENOENT;
        return -1;
    }
    int fd;
    do fd = ::open(to_path(path).c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Reads until count bytes or the end; answers the bytes read, or -1 on an error.
ssize_t read_fully(int fd, uint8_t* data, std::size_t count, int64_t offset)
{
    std::size_t done = 0;
    while (done < count) {
        // A negative offset reads at the descriptor's own position, as text files do; otherwise
        // pread leaves that position alone. With count 300 and 128 bytes from the first call, the
        // second asks for 172 bytes at offset + 128.
        const ssize_t n = offset >= 0 ? ::pread(fd, data + done, count - done, offset + done)
                                      : ::read(fd, data + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // Only EINTR is retried, so EAGAIN from an idle FIFO ends here too. Bytes already read in
        // earlier rounds are not reported.
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Writes all of it unless the system refuses; answers the bytes written.
std::size_t write_fully(int fd, const uint8_t* data, std::size_t count, int64_t offset)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = offset >= 0 ? ::pwrite(fd, data + done, count - done, offset + done)
                                      : ::write(fd, data + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // Unlike read_fully, a refusal keeps the count so far, which BlockWrite needs to advance
        // over the whole records. Stopping on 0 also keeps the loop from spinning.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}  // namespace

IoError io_error_from_errno(int err, std::string_view path, bool writing)
{
    switch (err) {
        case 0:
            return IoError::None;
        case ENOENT: {
            // ENOENT does not say which part of the name is missing. For "data/x.dat" the answer
            // is FileNotFound if "data" is a directory and PathNotFound if it is not.
            const std::string parent = parent_of(to_path(path));
            return is_directory(parent) ? IoError::FileNotFound : IoError::PathNotFound;
        }
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return IoError::PathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EEXIST:
            return IoError::AccessDenied;
        case EMFILE:
        case ENFILE:
            return IoError::TooManyOpenFiles;
        default:
            return writing ? IoError::DiskWriteError : IoError::DiskReadError;
    }
}

std::string_view io_error_text(IoError e)
{
    switch (e) {
        case IoError::None:
            return "no error";
        case IoError::FileNotFound:
            return "file not found";
        case IoError::PathNotFound:
            return "path not found";
        case IoError::TooManyOpenFiles:
            return "too many open files";
        case IoError::AccessDenied:
            return "file access denied";
        case IoError::InvalidFileAccess:
            return "invalid file access code";
        case IoError::DiskReadError:
            return "disk read error";
        case IoError::DiskWriteError:
            return "disk write error";
        case IoError::FileNotOpen:
            return "file not open";
        case IoError::FileNotOpenForInput:
            return "file not open for input";
        case IoError::FileNotOpenForOutput:
            return "file not open for output";
    }
    return "input/output error";
}

std::string io_error_line(std::string_view file, IoError e)
{
    std::string line(file);
    line.append(": ").append(io_error_text(e));
    line.append(" (run-time error ").append(std::to_string(IoErrorNumber(e))).append(")");
    return line;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Without this test, assigning an object to itself would close its descriptor and leave -1.
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

int FileDescriptor::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// Can be repeated: fd_ becomes -1 whether or not close succeeded, so the destructor does nothing
// after an explicit close. Both Close methods translate the answer; the destructor drops it.
int FileDescriptor::reset()
{
    if (fd_ < 0) return 0;
    // close is not retried on EINTR: the descriptor is gone either way on Linux.
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
}

// Record files.

RecordFile::RecordFile(std::size_t record_size) : record_size_(record_size ? record_size : 1)
{
}

namespace {

// Opens a file that must exist; a directory in its place is refused as the run-time refused it.
IoError open_existing(std::string_view path, int flags, FileDescriptor& out)
{
    const int fd = open_path(path, flags);
    if (fd < 0) return io_error_from_errno(errno, path, false);
    out = FileDescriptor(fd);
    struct stat st {};
    // A read-only open of a directory succeeds, so it is caught here. An open for writing already
    // fails with EISDIR, which gives the same AccessDenied.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        out.reset();
        return IoError::AccessDenied;
    }
    return IoError::None;
}

}  // namespace

// A file still open is closed first, and the result of the new open replaces the error of that
// close. After a failure the object is closed; mode_ and position_ keep old values, which the
// other methods do not use without a valid fd_.
IoError RecordFile::Reset(std::string_view path, FileMode mode)
{
    if (fd_.valid()) Close();
    const int flags = mode == FileMode::ReadOnly    ? O_RDONLY
                      : mode == FileMode::WriteOnly ? O_WRONLY
                                                    : O_RDWR;
    if (const IoError e = open_existing(path, flags, fd_); e != IoError::None) return fail(e);
    mode_ = mode;
    position_ = 0;
    return fail(IoError::None);
}

IoError RecordFile::Rewrite(std::string_view path)
{
    if (fd_.valid()) Close();
    const int fd = open_path(path, O_RDWR | O_CREAT | O_TRUNC);
    if (fd < 0) return fail(io_error_from_errno(errno, path, true));
    fd_ = FileDescriptor(fd);
    mode_ = FileMode::ReadWrite;
    position_ = 0;
    return fail(IoError::None);
}

IoError RecordFile::Close()
{
    if (!fd_.valid()) return fail(IoError::FileNotOpen);
    const bool wrote = mode_ != FileMode::ReadOnly;
    const int err = fd_.reset();
    // Told after the descriptor is closed, even if close reported an error. It depends on the
    // mode, not on whether a record was written.
    if (wrote) note_files_changed();
    return fail(err ? io_error_from_errno(err, {}, wrote) : IoError::None);
}

IoError RecordFile::check_open(bool for_output)
{
    if (!fd_.valid()) return IoError::FileNotOpen;
    if (for_output && mode_ == FileMode::ReadOnly) return IoError::FileNotOpenForOutput;
    if (!for_output && mode_ == FileMode::WriteOnly) return IoError::FileNotOpenForInput;
    return IoError::None;
}

IoError RecordFile::Seek(int64_t record)
{
    if (!fd_.valid()) return fail(IoError::FileNotOpen);
    // Keeps record * record_size_ within int64_t, which BlockRead and BlockWrite multiply without
    // a test. Records of 128 bytes allow positions up to 2^56 - 1. A position past the end of the
    // file is accepted.
    if (record < 0 || record > INT64_MAX / static_cast<int64_t>(record_size_))
        return fail(IoError::InvalidFileAccess);
    position_ = record;
    return fail(IoError::None);
}

int64_t RecordFile::FilePos()
{
    if (!fd_.valid()) {
        fail(IoError::FileNotOpen);
        return 0;
    }
    fail(IoError::None);
    return position_;
}

int64_t RecordFile::FileSize()
{
    if (!fd_.valid()) {
        fail(IoError::FileNotOpen);
        return 0;
    }
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0) {
        fail(IoError::DiskReadError);
        return 0;
    }
    fail(IoError::None);
    return static_cast<int64_t>(st.st_size) / static_cast<int64_t>(record_size_);
}

bool RecordFile::Eof()
{
    // FileSize replaces last_, so an error not yet asked for is lost here. If the size cannot be
    // had it is 0 and the answer is true, which ends a reading loop.
    const int64_t size = FileSize();
    return position_ >= size;
}

IoError RecordFile::Read(std::span<uint8_t> record)
{
    if (const IoError e = check_open(false); e != IoError::None) return fail(e);
    if (record.size() != record_size_) return fail(IoError::InvalidFileAccess);
    return BlockRead(record, 1) == 1 ? IoError::None : last_;
}

IoError RecordFile::Write(std::span<const uint8_t> record)
{
    if (const IoError e = check_open(true); e != IoError::None) return fail(e);
    if (record.size() != record_size_) return fail(IoError::InvalidFileAccess);
    return BlockWrite(record, 1) == 1 ? IoError::None : last_;
}

std::size_t RecordFile::BlockRead(std::span<uint8_t> buffer, std::size_t count)
{
    if (const IoError e = check_open(false); e != IoError::None) {
        fail(e);
        return 0;
    }
    // Dividing instead of multiplying keeps a huge count from overflowing; past this test count *
    // record_size_ is at most the buffer's size.
    if (count > buffer.size() / record_size_) {
        fail(IoError::InvalidFileAccess);
        return 0;
    }
    const int64_t offset = position_ * static_cast<int64_t>(record_size_);
    const ssize_t n = read_fully(fd_.get(), buffer.data(), count * record_size_, offset);
    if (n < 0) {
        fail(IoError::DiskReadError);
        return 0;
    }
    // With records of 128 bytes, 300 bytes read for a count of 3 give 2 records: position_
    // advances by 2, the error is DiskReadError, and the 44 bytes left over lie in buffer
    // uncounted.
    const std::size_t records = static_cast<std::size_t>(n) / record_size_;
    position_ += static_cast<int64_t>(records);
    fail(records == count ? IoError::None : IoError::DiskReadError);
    return records;
}

std::size_t RecordFile::BlockWrite(std::span<const uint8_t> buffer, std::size_t count)
{
    if (const IoError e = check_open(true); e != IoError::None) {
        fail(e);
        return 0;
    }
    if (count > buffer.size() / record_size_) {
        fail(IoError::InvalidFileAccess);
        return 0;
    }
    const int64_t offset = position_ * static_cast<int64_t>(record_size_);
    const std::size_t n = write_fully(fd_.get(), buffer.data(), count * record_size_, offset);
    // A record written in part is not counted, so position_ stays at its start and a repeated
    // write covers it.
    const std::size_t records = n / record_size_;
    position_ += static_cast<int64_t>(records);
    fail(records == count ? IoError::None : IoError::DiskWriteError);
    return records;
}

IoError RecordFile::IoResult()
{
    const IoError e = last_;
    last_ = IoError::None;
    return e;
}

// Text files.

namespace {
constexpr std::size_t kTextBuffer = 4096;
constexpr char kCtrlZ = 0x1A;
}  // namespace

TextFile& TextFile::operator=(TextFile&& other) noexcept
{
    if (this != &other) {
        if (fd_.valid()) Close();
        fd_ = std::move(other.fd_);
        output_ = other.output_;
        at_end_ = other.at_end_;
        buffer_ = std::move(other.buffer_);
        read_pos_ = other.read_pos_;
        last_ = other.last_;
    }
    return *this;
}

IoError TextFile::Reset(std::string_view path)
{
    if (fd_.valid()) Close();
    if (const IoError e = open_existing(path, O_RDONLY, fd_); e != IoError::None) return fail(e);
    output_ = false;
    at_end_ = false;
    buffer_.clear();
    // Close empties buffer_ but leaves read_pos_, which would point past the new text if it were
    // not set back.
    read_pos_ = 0;
    return fail(IoError::None);
}

IoError TextFile::open_for_output(std::string_view path, int flags)
{
    if (fd_.valid()) Close();
    // Append passes no O_CREAT, so a missing file is an error there. A directory needs no test of
    // its own, as opening it for writing fails.
    const int fd = open_path(path, O_WRONLY | flags);
    if (fd < 0) return fail(io_error_from_errno(errno, path, true));
    fd_ = FileDescriptor(fd);
    output_ = true;
    at_end_ = false;
    buffer_.clear();
    read_pos_ = 0;
    return fail(IoError::None);
}

IoError TextFile::Rewrite(std::string_view path)
{
    return open_for_output(path, O_CREAT | O_TRUNC);
}

IoError TextFile::Append(std::string_view path)
{
    return open_for_output(path, O_APPEND);
}

// Needs an open descriptor and leaves last_ to the caller. The buffer is dropped even after a
// short write, since sending it again would repeat the part that went out.
IoError TextFile::flush()
{
    const auto* data = reinterpret_cast<const uint8_t*>(buffer_.data());
    const std::size_t written = write_fully(fd_.get(), data, buffer_.size(), -1);
    const bool whole = written == buffer_.size();
    buffer_.clear();
    return whole ? IoError::None : IoError::DiskWriteError;
}

IoError TextFile::Close()
{
    if (!fd_.valid()) return fail(IoError::FileNotOpen);
    IoError e = output_ ? flush() : IoError::None;
    const int err = fd_.reset();
    if (output_) note_files_changed();
    if (e == IoError::None && err) e = io_error_from_errno(err, {}, output_);
    buffer_.clear();
    return fail(e);
}

IoError TextFile::Write(std::string_view text)
{
    if (!fd_.valid()) return fail(IoError::FileNotOpen);
    if (!output_) return fail(IoError::FileNotOpenForOutput);
    buffer_.append(text);
    // Text waits until 4096 bytes are gathered: with 4000 waiting, 100 more send all 4100. A write
    // error may therefore show only at a later Write or at Close.
    return fail(buffer_.size() >= kTextBuffer ? flush() : IoError::None);
}

IoError TextFile::WriteLn(std::string_view text)
{
    if (const IoError e = Write(text); e != IoError::None) return e;
    return Write("\r\n");
}

bool TextFile::fill()
{
    if (at_end_) return false;
    // Drops the lines already given, so the buffer holds little more than the current line and one
    // block. Indexes into buffer_ held by a caller are void after this.
    buffer_.erase(0, read_pos_);
    read_pos_ = 0;
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kTextBuffer);
    const ssize_t n =
        read_fully(fd_.get(), reinterpret_cast<uint8_t*>(buffer_.data() + old), kTextBuffer, -1);
    buffer_.resize(old + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n < 0) {
        // A read error also counts as the end, so loops over ReadLn or Eof stop.
        at_end_ = true;
        fail(IoError::DiskReadError);
        return false;
    }
    // Earlier text was searched when it came in, so the search starts at old. With old 10 and the
    // mark at 14, four new characters stay and the answer is true; with the mark at 10 it is
    // false.
    const auto z = buffer_.find(kCtrlZ, old);
    if (z != std::string::npos) {
        buffer_.resize(z);
        at_end_ = true;
    } else if (n == 0) {
        at_end_ = true;
    }
    return buffer_.size() > old;
}

IoError TextFile::ReadLn(std::string& line)
{
    line.clear();
    if (!fd_.valid()) return fail(IoError::FileNotOpen);
    if (output_) return fail(IoError::FileNotOpenForInput);
    fail(IoError::None);
    std::size_t scanned = read_pos_;
    for (;;) {
        const auto lf = buffer_.find('\n', scanned);
        if (lf != std::string::npos) {
            std::size_t end = lf;
            if (end > read_pos_ && buffer_[end - 1] == '\r') --end;
            line.assign(buffer_, read_pos_, end - read_pos_);
            read_pos_ = lf + 1;
            return last_;
        }
        // With read_pos_ 4000 and 4096 bytes held, 96 are already searched; after fill() they lie
        // at 0 to 95 and the search goes on at 96.
        scanned = buffer_.size() - read_pos_;  // relative; fill() moves the text to the front
        // A false leaves the buffer either untouched or moved to the front with read_pos_ 0; the
        // code below starts from read_pos_ and suits both.
        if (!fill()) break;
    }
    // The last line without an end.
    std::size_t end = buffer_.size();
    if (end > read_pos_ && buffer_[end - 1] == '\r') --end;
    line.assign(buffer_, read_pos_, end - read_pos_);
    read_pos_ = buffer_.size();
    return last_;
}

bool TextFile::Eof()
{
    if (!fd_.valid() || output_) return true;
    if (read_pos_ < buffer_.size()) return false;
    return !fill();
}

IoError TextFile::IoResult()
{
    const IoError e = last_;
    last_ = IoError::None;
    return e;
}

// Atomic replacement.

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : target_(std::move(other.target_)), temp_(std::move(other.temp_)), fd_(std::move(other.fd_))
{
    // A moved-from string may keep its text; the name must go, or the other object's destructor
    // would delete the temporary this one now owns.
    other.temp_.clear();
}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept
{
    if (this != &other) {
        Discard();
        target_ = std::move(other.target_);
        temp_ = std::move(other.temp_);
        fd_ = std::move(other.fd_);
        other.temp_.clear();
    }
    return *this;
}

IoError AtomicFile::Create(std::string_view path)
{
    Discard();
    if (path.empty()) return IoError::FileNotFound;
    const std::string target = to_path(path);
    if (!is_directory(parent_of(target))) return IoError::PathNotFound;
    // The temporary stands in the target's directory because rename cannot cross file systems.
    // mkostemp replaces the six X's and creates a file that did not exist.
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return io_error_from_errno(errno, target, true);
    fd_ = FileDescriptor(fd);
    target_ = target;
    temp_ = std::move(temp);
    // Keep the permissions of the file being replaced, or the usual ones for a new file.
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // a new file 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    return IoError::None;
}

std::size_t AtomicFile::WriteAt(int64_t offset, std::span<const uint8_t> bytes)
{
    // A negative offset would switch write_fully to writing at the current position. A short count
    // is not remembered, so the caller must compare it before Commit.
    if (!fd_.valid() || offset < 0) return 0;
    return write_fully(fd_.get(), bytes.data(), bytes.size(), offset);
}

IoError AtomicFile::Commit()
{
    if (!fd_.valid()) return IoError::FileNotOpen;
    // The content must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    const bool synced = ::fsync(fd_.get()) == 0;
    const bool closed = fd_.reset() == 0;
    if (!synced || !closed) {
        Discard();
        return IoError::DiskWriteError;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        // Saved first because the unlink in Discard can change errno.
        const int err = errno;
        Discard();
        return io_error_from_errno(err, target_, true);
    }
    temp_.clear();
    // The rename is a change to the directory, so that is synced too. A failure here is not
    // reported: the new file is already in place.
    const int dir = ::open(parent_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    note_files_changed();
    return IoError::None;
}

// Does nothing harmful after Commit, which empties temp_. target_ is kept, since Commit still
// names it after a failed rename.
void AtomicFile::Discard()
{
    fd_.reset();
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

IoError write_file_atomically(std::string_view path, std::span<const uint8_t> bytes)
{
    AtomicFile file;
    if (const IoError e = file.Create(path); e != IoError::None) return e;
    if (file.WriteAt(0, bytes) != bytes.size()) return IoError::DiskWriteError;
    return file.Commit();
}

// Does nothing while no hook is set. It can run from TextFile's destructor, where a hook that
// throws would end the program.
void note_files_changed()
{
    if (io_hooks.files_changed) io_hooks.files_changed();
}

}  // namespace rtl
