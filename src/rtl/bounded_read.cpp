#include "rtl/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace rtl {

namespace {

bool is_regular(const struct stat& st)
{
    return S_ISREG(st.st_mode);
}

}  // namespace

BoundedRead read_file_bounded(std::string_view path, std::size_t limit)
{
    BoundedRead out;
    const std::string p(path);
    // Looked at before opening, so that no device is ever opened (opening one may act).
    struct stat st {};
    if (p.empty() || ::stat(p.c_str(), &st) != 0) {
        out.error = io_error_from_errno(p.empty() ? ENOENT : errno, path, false);
        return out;
    }
    if (!is_regular(st)) {
        out.error = IoError::AccessDenied;
        return out;
    }
    // Without blocking: the name may have been swapped for a FIFO since the look.
    int fd;
    do fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        out.error = io_error_from_errno(errno, path, false);
        return out;
    }
    const FileDescriptor file(fd);
    if (::fstat(fd, &st) != 0 || !is_regular(st)) {
        out.error = IoError::AccessDenied;
        return out;
    }
    // The size the file has now sizes the buffer; a file that grows meanwhile is still cut.
    const std::size_t want = limit + 1;
    const auto size = static_cast<std::size_t>(st.st_size);
    out.bytes.resize(size < want ? size + 1 : want);
    std::size_t got = 0;
    while (got < want) {
        if (got == out.bytes.size()) out.bytes.resize(got < want / 2 ? 2 * got : want);
        const ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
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
