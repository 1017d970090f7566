#pragma once
// What the PC's printer ports gave the program: port N takes bytes and answers the BIOS status
// bits of the printer service when it takes no more. Port N is the device or CUPS queue named by
// KALVERA_LPTn, else /dev/lp(N-1), else /dev/usb/lp(N-1). A device is opened at its first byte,
// without blocking and never created or truncated; a CUPS queue ("cups:QUEUE") is fed through
// `lp -d QUEUE -o raw`.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lpt {

// The status bits of the BIOS printer service that the program looks at.
inline constexpr uint8_t TimeOut = 0x01;
inline constexpr uint8_t IoError = 0x08;
inline constexpr uint8_t OutOfPaper = 0x20;
inline constexpr uint8_t StatusMask = TimeOut | IoError | OutOfPaper;

// One try at handing bytes over.
struct Attempt {
    std::size_t taken = 0;  // bytes the port took
    uint8_t status = 0;     // 0, or the status bits of why it took no more
    bool busy = false;      // it takes no more for now (status 0): the same bytes may go later
};

class Port {
public:
    virtual ~Port() = default;
    // Hands over what the port takes at once, never waiting.
    virtual Attempt try_write(std::span<const uint8_t> bytes) = 0;
    // Waits at most ms for the port to take more (a wait, never a spin).
    virtual void wait_ready(int ms) = 0;
    // Ends the job once every byte went out: closes the device, or ends the input of `lp` and
    // waits for it (polling the host). Answers 0 or the status bits of a failure. A port dropped
    // without finish() abandons its job: a CUPS job that has not been handed over is cancelled.
    virtual uint8_t finish() = 0;
};

// What port n (1..3) prints to: KALVERA_LPTn when set, else "/dev/lp(n-1)".
std::string port_target(int n);
// The port for n (1..3), nothing opened yet. Tests may put a port of their own in its place
// (State::replace).
std::unique_ptr<Port> open_port(int n);
// A port on a named target: a device path, or "cups:QUEUE".
std::unique_ptr<Port> open_target(std::string_view target);
// A port on an existing device file or FIFO (never "cups:").
std::unique_ptr<Port> open_device(std::string_view path);

// Hands bytes over, waiting for a busy port (polling the host meanwhile) until it takes more;
// a byte not taken within the time-out is TimeOut.
Attempt send(Port& port, std::span<const uint8_t> bytes);

// True for a CUPS queue name that may be handed to lp: letters, digits, "-", "_", ".".
bool valid_queue_name(std::string_view queue);

// The status bits that a failed system call on a device stands for: ENOSPC is out of paper,
// anything else an I/O error.
uint8_t status_from_errno(int err);

struct State {
    // How long a byte may wait for the port (the BIOS time-out).
    int timeout_ms = 10000;
    // The program's own port for n, or nothing for the real one (tests).
    std::function<std::unique_ptr<Port>(int n)> replace;
};

inline State lpt_state;  // reset in tests with `lpt_state = {};`

// A port that keeps what it takes and fails on demand, for tests: each fault is given once, at
// the byte number it names (counting every byte taken so far).
class SimulatedPort final : public Port {
public:
    struct Fault {
        std::size_t at = 0;
        uint8_t status = 0;  // 0 with busy set: the port stays busy for `busy_waits` waits
        bool busy = false;
        int busy_waits = 0;
    };

    explicit SimulatedPort(std::vector<Fault> faults = {}) : faults_(std::move(faults)) {}

    Attempt try_write(std::span<const uint8_t> bytes) override;
    void wait_ready(int ms) override;
    uint8_t finish() override;

    std::vector<uint8_t> taken;  // every byte in order
    int attempts = 0;            // calls of try_write
    int waits = 0;               // calls of wait_ready
    bool finished = false;
    uint8_t finish_status = 0;  // what finish() answers

private:
    std::vector<Fault> faults_;
    int busy_left_ = 0;
};

}  // namespace lpt
