#include "print/channels.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace GPrint {

namespace {

// No write permission at all is the read-only attribute; otherwise the system decides.
bool writable(const std::string& path, const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// The file a name stands for once its links are followed (a link is replaced by its target).
std::string real_file(const std::string& name)
{
    char buffer[PATH_MAX];
    return ::realpath(name.c_str(), buffer) ? std::string(buffer) : name;
}

}  // namespace

bool TBaseOutPutter::retry()
{
    if (ErrorCallBack && ErrorCallBack(LastError) == 1) return true;
    Stopped = true;
    return false;
}

// The printer port.

TBiosLPT::TBiosLPT(ErrorFunction error, uint16_t port)
    : TBaseOutPutter(std::move(error)), LPTNum(port), port_(lpt::open_port(port + 1))
{
}

bool TBiosLPT::OutputByte(uint8_t b)
{
    return OutputSeq(std::span<const uint8_t>(&b, 1)) == 1;
}

std::size_t TBiosLPT::OutputSeq(std::span<const uint8_t> data)
{
    if (Stopped || data.empty() || !port_) return 0;
    std::size_t delivered = 0;
    for (;;) {
        // Each byte has its own retry: a retry resumes with the very byte that failed.
        const lpt::Attempt a = lpt::send(*port_, data.subspan(delivered));
        delivered += a.taken;
        LastError = int16_t(a.status & lpt::StatusMask);
        if (a.status == 0 && delivered == data.size()) return delivered;
        if (LastError == 0) LastError = Printer_IOError;
        if (!retry()) return delivered;
    }
}

void TBiosLPT::finish(bool whole)
{
    if (!port_) return;
    if (whole) {
        if (const uint8_t status = port_->finish(); status != 0)
            LastError = int16_t(status & lpt::StatusMask);
    }
    port_.reset();
}

// The file.

TFileOut::TFileOut(ErrorFunction error, std::string_view name) : TBaseOutPutter(std::move(error))
{
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        LastError = Printer_FileWriteError;
        return;
    }
    const std::string path(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || !writable(path, st)) {
            LastError = Printer_FileWriteError;
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            device_ = lpt::open_device(path);
            return;
        }
    }
    if (file_.Create(real_file(path)) != rtl::IoError::None) LastError = Printer_FileWriteError;
}

bool TFileOut::OutputByte(uint8_t b)
{
    return OutputSeq(std::span<const uint8_t>(&b, 1)) == 1;
}

std::size_t TFileOut::write_at(int64_t offset, std::span<const uint8_t> data)
{
    return file_.WriteAt(offset, data);
}

std::size_t TFileOut::device_output(std::span<const uint8_t> data)
{
    std::size_t delivered = 0;
    for (;;) {
        // A device cannot be written again from the start of the run: it resumes where it
        // failed.
        const lpt::Attempt a = lpt::send(*device_, data.subspan(delivered));
        delivered += a.taken;
        if (a.status == 0 && delivered == data.size()) {
            LastError = 0;
            return delivered;
        }
        LastError = Printer_FileWriteError;
        if (!retry()) return delivered;
    }
}

std::size_t TFileOut::OutputSeq(std::span<const uint8_t> data)
{
    if (Stopped) return 0;
    if (device_) return device_output(data);
    // A retry writes the whole run again from where it was first tried.
    const int64_t start = position_;
    for (;;) {
        const std::size_t written = write_at(start, data);
        if (written == data.size()) {
            position_ = start + int64_t(written);
            LastError = 0;
            return written;
        }
        LastError = Printer_FileWriteError;
        if (!retry()) return written;
    }
}

void TFileOut::finish(bool whole)
{
    if (device_) {
        if (whole && device_->finish() != 0) LastError = Printer_FileWriteError;
        device_.reset();
        return;
    }
    if (!file_.is_open()) return;
    if (!whole) {
        file_.Discard();
        return;
    }
    if (file_.Commit() != rtl::IoError::None) LastError = Printer_FileWriteError;
}

}  // namespace GPrint
