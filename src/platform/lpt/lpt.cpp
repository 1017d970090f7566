/*
 * Chooses where a port's bytes go and pushes them there while keeping the window alive. A test's
 * replacement comes first, then the environment variable, then the parallel port's registers or a
 * device file. Sending repeats short writes, polling the host between waits, until all is taken,
 * an error comes or the printer stays busy too long. The simulated port plays a printer at
 * register and byte level, with trouble scheduled by the number of bytes taken.
 */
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

// What KALVERA_LPTn names, or nothing when it is unset or empty.
const char* port_variable(int n)
{
    const std::string variable = "KALVERA_LPT" + std::to_string(n);
    const char* value = std::getenv(variable.c_str());
    return value && *value ? value : nullptr;
}

}  // namespace

// Port 1 without a variable gives /dev/lp0. The USB device and a test's replacement, which
// open_port also considers, do not show here.
std::string port_target(int n)
{
    if (const char* value = port_variable(n)) return value;
    return "/dev/lp" + std::to_string(n - 1);
}

std::unique_ptr<Port> open_port(int n)
{
    // A replacement may decline a port by answering null; the choice then goes on below.
    if (lpt_state.replace)
        if (auto port = lpt_state.replace(n)) return port;
    if (const char* value = port_variable(n)) return open_target(value);
    // The parallel port's device, or the USB printer's when there is no parallel one.
    return std::make_unique<DevicePort>(std::vector<std::string>{
        "/dev/lp" + std::to_string(n - 1), "/dev/usb/lp" + std::to_string(n - 1)});
}

std::unique_ptr<Port> open_target(std::string_view target)
{
    // "cups:office" opens the queue "office"; a target without the prefix is a device path.
    if (target.starts_with(kCups)) return std::make_unique<CupsPort>(target.substr(kCups.size()));
    return open_device(target);
}

std::unique_ptr<Port> open_device(std::string_view path)
{
    return std::make_unique<DevicePort>(std::vector<std::string>{std::string(path)});
}

// taken adds up the bytes of all tries, the failing one included, so the caller can tell how far
// the data got.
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
        // The limit is on time without progress, not on the whole job: a try that takes bytes
        // starts it anew.
        if (a.taken > 0) waited_ms = 0;
        if (!a.busy) continue;
        // With a limit of 50 the waits are 20, 20 and 10, and a fourth busy answer in a row gives
        // TimeOut. With 0 the first one does.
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

// Compares ASCII ranges directly, so the locale plays no part. A slash, a space or an empty name
// is refused.
bool valid_queue_name(std::string_view queue)
{
    if (queue.empty()) return false;
    return std::all_of(queue.begin(), queue.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

// The Linux printer driver reports missing paper as ENOSPC.
uint8_t status_from_errno(int err)
{
    return err == ENOSPC ? OutOfPaper : IoError;
}

// At most one of the pair is set: registers to drive directly, or a port that takes bytes. A
// number outside 1 to 3 gives neither, unless a test supplies registers.
SpoolPort open_spool_port(int n)
{
    if (lpt_state.replace_registers)
        if (auto registers = lpt_state.replace_registers(n)) return {std::move(registers), nullptr};
    if (n < 1 || n > 3) return {};
    // What the variable names (or the test's own port) takes bytes; otherwise the parallel
    // port's registers, when the program can have them to itself.
    if (!lpt_state.replace && !port_variable(n))
        if (auto registers = claim_parallel_port(n)) return {std::move(registers), nullptr};
    return {nullptr, open_port(n)};
}

// The simulated port.

void SimulatedPort::apply_changes(bool strobe)
{
    // With at = 3, a strobe change comes as the third byte is taken, the other kind when the
    // fourth is offered. Each is applied once; if several match, the last one stands.
    for (auto c = changes_.begin(); c != changes_.end();) {
        if (c->at != taken.size() || c->at_strobe != strobe) {
            ++c;
            continue;
        }
        condition = c->condition;
        busy_lasts_ = c->lasts;
        c = changes_.erase(c);
    }
}

// A count of 2 gives two busy answers and then Ready. A count of 0 never runs down, so the printer
// stays busy until another change.
void SimulatedPort::count_busy()
{
    if (condition == Condition::Busy && busy_lasts_ > 0 && --busy_lasts_ == 0)
        condition = Condition::Ready;
}

void SimulatedPort::write_data(uint8_t b)
{
    data_ = b;
    apply_changes(false);
}

uint8_t SimulatedPort::read_status()
{
    ++status_reads;
    switch (condition) {
        case Condition::Ready:
            return kNotBusy | kSelected | kNoErrorLine;
        case Condition::Busy:
            // This answer is still busy even if the count runs out here; the next read shows
            // Ready.
            count_busy();
            return kSelected | kNoErrorLine;
        case Condition::Error:
            return kSelected;
        case Condition::OffLine:
            return kNoErrorLine;
        case Condition::PaperOut:
            return kPaperEnd | kSelected | kNoErrorLine;
    }
    return 0;
}

void SimulatedPort::write_control(uint8_t c)
{
    // A ready printer takes the data byte when the strobe is given.
    const bool strobe = (c & 1) != 0 && (control_ & 1) == 0;
    // Keeping the old value makes the strobe an edge: bit 0 held high takes one byte and must drop
    // before the next.
    control_ = c;
    if (!strobe || condition != Condition::Ready) return;
    taken.push_back(data_);
    apply_changes(true);
}

// The condition is checked before each byte, then the faults. Bytes taken before a stop still
// count, so send resumes after them.
Attempt SimulatedPort::try_write(std::span<const uint8_t> bytes)
{
    ++attempts;
    if (busy_left_ > 0) return {0, 0, true};
    Attempt a;
    for (const uint8_t b : bytes) {
        apply_changes(false);
        switch (condition) {
            case Condition::Ready:
                break;
            case Condition::Busy:
                count_busy();
                a.busy = true;
                return a;
            case Condition::Error:
            case Condition::OffLine:
                a.status = IoError;
                return a;
            case Condition::PaperOut:
                a.status = OutOfPaper;
                return a;
        }
        const auto fault = std::find_if(faults_.begin(), faults_.end(),
                                        [this](const Fault& f) { return f.at == taken.size(); });
        if (fault != faults_.end()) {
            a.status = fault->status;
            a.busy = fault->busy;
            // Only wait_ready counts this down: with 3, and one wait after each try, three tries
            // answer busy and the fourth goes on.
            busy_left_ = fault->busy ? fault->busy_waits : 0;
            // Erased before returning, or the retry would meet the same fault again.
            faults_.erase(fault);
            if (a.status != 0 || a.busy) return a;
        }
        taken.push_back(b);
        ++a.taken;
    }
    return a;
}

// No real time passes: a call counts as one wait whatever its length.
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
