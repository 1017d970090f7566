#include "platform/web_host/built_in_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "rtl/record_file.h"

namespace platform {

namespace {

std::string failed(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

// The whole file into bytes, in one read where it can (the page's file system is slow at small
// reads and writes; the copy is written whole too).
bool read_whole(const std::string& path, std::vector<uint8_t>& bytes)
{
    rtl::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0) return false;
    bytes.resize(size_t(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

}  // namespace

std::string install_built_in_files(const std::string& from, const std::string& to)
{
    if (::mkdir(to.c_str(), 0755) != 0 && errno != EEXIST) return failed("cannot make", to);
    struct stat dir {};
    if (::stat(to.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) return "not a folder: " + to;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(from.c_str()), ::closedir);
    if (!listing) return failed("cannot read", from);
    // A whole second after the epoch, alike for every file and every start.
    const struct timespec stamp[2] = {{1, 0}, {1, 0}};
    std::vector<uint8_t> bytes;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string source = from + "/" + entry->d_name;
        struct stat st {};
        if (::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const std::string target = to + "/" + entry->d_name;
        if (!read_whole(source, bytes)) return failed("cannot read", source);
        if (rtl::write_file_atomically(target, bytes) != rtl::IoError::None)
            return "cannot write " + target;
        if (::utimensat(AT_FDCWD, target.c_str(), stamp, 0) != 0)
            return failed("cannot date", target);
    }
    return {};
}

}  // namespace platform
