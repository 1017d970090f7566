#pragma once
// GPrint's output channels: the byte sinks behind every printed page. TBiosLPT writes to a
// printer port, TFileOut into a file. Both share one error protocol: every failure goes to the
// creator's error function, which answers retry (1) or give up; after a give-up the channel
// refuses all further output, so that a driver in the middle of a page winds down quickly.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/lpt/lpt.h"
#include "rtl/record_file.h"

namespace GPrint {

// LastError of a channel: the printer's status bits (their sum when several are set), or -1.
inline constexpr int16_t Printer_TimeOut = 1;
inline constexpr int16_t Printer_IOError = 8;
inline constexpr int16_t Printer_OutOfPaper = 32;
inline constexpr int16_t Printer_FileWriteError = -1;

// Takes the error code, answers 1 to try again, anything else to give up.
using ErrorFunction = std::function<int16_t(int16_t code)>;

class TBaseOutPutter {
public:
    explicit TBaseOutPutter(ErrorFunction error) : ErrorCallBack(std::move(error)) {}
    virtual ~TBaseOutPutter() = default;
    TBaseOutPutter(const TBaseOutPutter&) = delete;
    TBaseOutPutter& operator=(const TBaseOutPutter&) = delete;

    // True when the byte was delivered.
    virtual bool OutputByte(uint8_t b) = 0;
    // The number of bytes delivered: all of them on success.
    virtual std::size_t OutputSeq(std::span<const uint8_t> data) = 0;
    // Ends the job. A page that went out whole is put in its place (a file renamed over its
    // name, a CUPS job handed to its queue); a failure of that sets LastError. Any other page
    // is dropped: the old file stays, the CUPS job is cancelled.
    virtual void finish(bool whole) = 0;

    // Clears the last error (not Stopped).
    void ResetError() { LastError = 0; }

    int16_t LastError = 0;
    bool Stopped = false;
    ErrorFunction ErrorCallBack;

protected:
    // After a failed attempt (LastError set): true to make it again; false once the error
    // function gave up, which sets Stopped.
    bool retry();
};

// A printer port, 0 = LPT1 .. 2 = LPT3.
class TBiosLPT final : public TBaseOutPutter {
public:
    TBiosLPT(ErrorFunction error, uint16_t port);

    bool OutputByte(uint8_t b) override;
    std::size_t OutputSeq(std::span<const uint8_t> data) override;
    void finish(bool whole) override;

    uint16_t LPTNum = 0;

private:
    std::unique_ptr<lpt::Port> port_;
};

// A file. A regular file (or a new one) is written beside its name and renamed over it once the
// page went out whole; a device or FIFO is written in place. LastError is -1 right after
// construction when the file cannot be written (empty name, a NUL byte in it, a directory, a
// read-only file, a missing folder).
class TFileOut : public TBaseOutPutter {
public:
    TFileOut(ErrorFunction error, std::string_view name);

    bool OutputByte(uint8_t b) override;
    std::size_t OutputSeq(std::span<const uint8_t> data) override;
    void finish(bool whole) override;

protected:
    // One write of a run at its place in the file; the bytes written. Tests make it fail.
    virtual std::size_t write_at(int64_t offset, std::span<const uint8_t> data);

private:
    std::size_t device_output(std::span<const uint8_t> data);

    rtl::AtomicFile file_;
    std::unique_ptr<lpt::Port> device_;
    int64_t position_ = 0;
};

}  // namespace GPrint
