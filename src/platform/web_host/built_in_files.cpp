#include "platform/web_host/built_in_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "rtl/bounded_read.h"
#include "rtl/record_file.h"

namespace platform {

namespace {

std::string failed(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

// The file in one read and its copy in one write: the page's file system is slow at small reads
// and writes, and at the temporary and the renaming of an atomic write (the copy is made again
// at every start, so a failed one loses nothing).
bool copy_whole(const std::string& from, const std::string& to, off_t size)
{
    const std::size_t bytes = std::max<std::size_t>(std::size_t(size), 1);
    std::vector<uint8_t> buffer;
    if (size > 0) {
        rtl::BoundedRead in = rtl::read_file_bounded(from, bytes);
        if (in.error != rtl::IoError::None || in.bytes.size() != bytes) return false;
        buffer = std::move(in.bytes);
    }
    rtl::RecordFile out(bytes);
    if (out.Rewrite(to) != rtl::IoError::None) return false;
    const bool written = size == 0 || out.Write(buffer) == rtl::IoError::None;
    return out.Close() == rtl::IoError::None && written;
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
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string source = from + "/" + entry->d_name;
        struct stat st {};
        if (::stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const std::string target = to + "/" + entry->d_name;
        if (!copy_whole(source, target, st.st_size))
            return "cannot copy " + source + " to " + target;
        if (::utimensat(AT_FDCWD, target.c_str(), stamp, 0) != 0)
            return failed("cannot date", target);
    }
    return {};
}

}  // namespace platform
