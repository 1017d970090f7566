#include "platform/lpt/lpt.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/host/host.h"
#include "platform/lpt/ports.h"

namespace lpt {

namespace {

constexpr std::string_view kCups = "cups:";
// The longest single wait between two tries, so the host is polled often enough.
constexpr int kWaitStepMs = 20;

}  // namespace

std::string port_target(int n)
{
    const std::string variable = "KALVERA_LPT" + std::to_string(n);
    if (const char* value = std::getenv(variable.c_str()); value && *value) return value;
    return "/dev/lp" + std::to_string(n - 1);
}

std::unique_ptr<Port> open_port(int n)
{
    if (lpt_state.replace)
        if (auto port = lpt_state.replace(n)) return port;
    const std::string variable = "KALVERA_LPT" + std::to_string(n);
    if (const char* value = std::getenv(variable.c_str()); value && *value)
        return open_target(value);
    // The parallel port's device, or the USB printer's when there is no parallel one.
    return std::make_unique<DevicePort>(std::vector<std::string>{
        "/dev/lp" + std::to_string(n - 1), "/dev/usb/lp" + std::to_string(n - 1)});
}

std::unique_ptr<Port> open_target(std::string_view target)
{
    if (target.starts_with(kCups)) return std::make_unique<CupsPort>(target.substr(kCups.size()));
    return open_device(target);
}

std::unique_ptr<Port> open_device(std::string_view path)
{
    return std::make_unique<DevicePort>(std::vector<std::string>{std::string(path)});
}

Attempt send(Port& port, std::span<const uint8_t> bytes)
{
    Attempt total;
    int waited_ms = 0;
    while (total.taken < bytes.size()) {
        const Attempt a = port.try_write(bytes.subspan(total.taken));
        total.taken += a.taken;
        if (a.status != 0) {
            total.status = a.status;
            return total;
        }
        if (a.taken > 0) waited_ms = 0;
        if (!a.busy) continue;
        if (waited_ms >= lpt_state.timeout_ms) {
            total.status = TimeOut;
            return total;
        }
        // The window stays alive while the printer makes us wait.
        platform::host().poll(0);
        const int step = std::min(kWaitStepMs, lpt_state.timeout_ms - waited_ms);
        port.wait_ready(step);
        waited_ms += step;
    }
    return total;
}

bool valid_queue_name(std::string_view queue)
{
    if (queue.empty()) return false;
    return std::all_of(queue.begin(), queue.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

uint8_t status_from_errno(int err)
{
    return err == ENOSPC ? OutOfPaper : IoError;
}

// The simulated port.

Attempt SimulatedPort::try_write(std::span<const uint8_t> bytes)
{
    ++attempts;
    if (busy_left_ > 0) return {0, 0, true};
    Attempt a;
    for (const uint8_t b : bytes) {
        const auto fault = std::find_if(faults_.begin(), faults_.end(),
                                        [this](const Fault& f) { return f.at == taken.size(); });
        if (fault != faults_.end()) {
            a.status = fault->status;
            a.busy = fault->busy;
            busy_left_ = fault->busy ? fault->busy_waits : 0;
            faults_.erase(fault);
            if (a.status != 0 || a.busy) return a;
        }
        taken.push_back(b);
        ++a.taken;
    }
    return a;
}

void SimulatedPort::wait_ready(int)
{
    ++waits;
    if (busy_left_ > 0) --busy_left_;
}

uint8_t SimulatedPort::finish()
{
    finished = true;
    return finish_status;
}

}  // namespace lpt
