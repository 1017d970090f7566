// The ports of the browser build: a web page has no printer port and starts no programs, so every
// port answers as one with no printer on it (an I/O error at the first byte), at once.
#include "platform/lpt/ports.h"

namespace lpt {

Attempt DevicePort::try_write(std::span<const uint8_t>)
{
    return {0, IoError, false};
}

void DevicePort::wait_ready(int)
{
}

uint8_t DevicePort::finish()
{
    return 0;
}

CupsPort::~CupsPort() = default;

Attempt CupsPort::try_write(std::span<const uint8_t>)
{
    failed_ = true;
    return {0, IoError, false};
}

void CupsPort::wait_ready(int)
{
}

uint8_t CupsPort::finish()
{
    return failed_ ? IoError : 0;
}

}  // namespace lpt
