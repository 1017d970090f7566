// The ports of the browser build: a web page has no printer port, no parallel port's registers
// and starts no programs, so every port answers as one with no printer on it (an I/O error at
// once) and no parallel port can be claimed.
#include "platform/lpt/ports.h"

namespace lpt {

Attempt DevicePort::open()
{
    return {0, IoError, false};
}

Attempt DevicePort::try_write(std::span<const uint8_t>)
{
    return open();
}

void DevicePort::wait_ready(int)
{
}

uint8_t DevicePort::finish()
{
    return 0;
}

CupsPort::~CupsPort() = default;

Attempt CupsPort::open()
{
    failed_ = true;
    return {0, IoError, false};
}

Attempt CupsPort::try_write(std::span<const uint8_t>)
{
    return open();
}

void CupsPort::wait_ready(int)
{
}

uint8_t CupsPort::finish()
{
    return failed_ ? IoError : 0;
}

Attempt CupsPort::try_finish()
{
    return {0, finish(), false};
}

std::unique_ptr<ParallelPort> ParallelPort::claim(const std::string&)
{
    return nullptr;
}

ParallelPort::~ParallelPort() = default;

void ParallelPort::write_data(uint8_t)
{
}

uint8_t ParallelPort::read_status()
{
    return 0;
}

void ParallelPort::write_control(uint8_t) {}

std::unique_ptr<Registers> claim_parallel_port(int)
{
    return nullptr;
}

}  // namespace lpt
