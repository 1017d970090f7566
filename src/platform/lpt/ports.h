#pragma once
// The real ports: a device file and a CUPS queue behind lpt::open_port, and the registers of a
// parallel port claimed through ppdev for the background spooler.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/lpt/lpt.h"
#include "rtl/record_file.h"

namespace lpt {

// A device (a printer device, a FIFO, any file that already exists), opened at the first byte
// for writing without blocking; the first of the paths that has a device is used.
class DevicePort final : public Port {
public:
    explicit DevicePort(std::vector<std::string> paths) : paths_(std::move(paths)) {}

    Attempt open() override;
    Attempt try_write(std::span<const uint8_t> bytes) override;
    void wait_ready(int ms) override;
    uint8_t finish() override;

private:
    // Opens the device: 0 when open, busy (a FIFO nobody reads yet, a device in use), or the
    // status of the failure.
    Attempt open_device();

    std::vector<std::string> paths_;
    rtl::FileDescriptor fd_;
    // Some devices report ready to every poll; once one did and then refused a byte, waits sleep.
    bool said_ready_ = false;
    bool poll_useless_ = false;
};

// A CUPS queue: `lp -d QUEUE -o raw` run directly (no shell) at the first byte, fed through a
// pipe; the job is judged by lp's exit status.
class CupsPort final : public Port {
public:
    explicit CupsPort(std::string_view queue) : queue_(queue) {}
    ~CupsPort() override;

    Attempt open() override;
    Attempt try_write(std::span<const uint8_t> bytes) override;
    void wait_ready(int ms) override;
    uint8_t finish() override;
    Attempt try_finish() override;
    bool restarts_whole_job() const override { return true; }

private:
    uint8_t start();
    // Waits for lp to end, polling the host; its exit status, -1 when it could not be had.
    int wait_for_lp();

    std::string queue_;
    rtl::FileDescriptor pipe_;
    pid_t pid_ = -1;
    bool failed_ = false;
};

// A parallel port's registers through ppdev, claimed for the program alone while it lives.
class ParallelPort final : public Registers {
public:
    // The port at path, or nothing when it cannot be opened or claimed without waiting.
    static std::unique_ptr<ParallelPort> claim(const std::string& path);
    ~ParallelPort() override;
    ParallelPort(const ParallelPort&) = delete;
    ParallelPort& operator=(const ParallelPort&) = delete;

    void write_data(uint8_t b) override;
    // A port that cannot be read answers 0: a fault, off line.
    uint8_t read_status() override;
    void write_control(uint8_t c) override;

private:
    explicit ParallelPort(rtl::FileDescriptor fd) : fd_(std::move(fd)) {}
    rtl::FileDescriptor fd_;
};

}  // namespace lpt
