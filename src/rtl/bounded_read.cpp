/*
 * Opens a path only if it is a regular file, and reads it into memory up to a limit.
 * read_file_bounded takes from open_regular_file the checked descriptor and the size that sets its
 * first buffer, then reads until end of file or one byte past the limit.
 */
#include "rtl/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace rtl {

RegularFile open_regular_file(std::string_view path)
{
    RegularFile out;
    // A NUL would end the C string early and name a different file.
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        out.error = IoError::FileNotFound;
        return out;
    }
    const std::string p(path);
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) {
        out.error = io_error_from_errno(errno, path, false);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.error = IoError::AccessDenied;
        return out;
    }
    int fd;
    do fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        out.error = io_error_from_errno(errno, path, false);
        return out;
    }
    FileDescriptor file(fd);
    // Checked again on the descriptor, since the name may have come to mean another file after
    // stat; the size comes from this call too.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.error = IoError::AccessDenied;
        return out;
    }
    out.fd = std::move(file);
    out.size = static_cast<uint64_t>(st.st_size);
    return out;
}

BoundedRead read_file_bounded(std::string_view path, std::size_t limit)
{
    BoundedRead out;
    const RegularFile file = open_regular_file(path);
    if (file.error != IoError::None) {
        out.error = file.error;
        return out;
    }
    // The size the file has now sizes the buffer; a file that grows meanwhile is still cut.
    const std::size_t want = limit + 1;
    const std::size_t size = file.size < want ? static_cast<std::size_t>(file.size) : want;
    // The spare byte lets end of file show without growing the buffer: with limit 100, a 40-byte
    // file gets 41 bytes and a 500-byte file 101.
    out.bytes.resize(size < want ? size + 1 : want);
    std::size_t got = 0;
    while (got < want) {
        // There must be room left, as a zero-length read returns 0 and would pass for end of file.
        if (got == out.bytes.size()) out.bytes.resize(got < want / 2 ? 2 * got : want);
        const ssize_t n = ::read(file.fd.get(), out.bytes.data() + got, out.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.bytes.clear();
            out.error = IoError::DiskReadError;
            return out;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.longer = got > limit;
    out.bytes.resize(out.longer ? limit : got);
    return out;
}

}  // namespace rtl
