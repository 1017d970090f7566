#pragma once
// What the PC's printer ports gave the program: port N takes bytes and answers the BIOS status
// bits of the printer service when it takes no more. Port N is the device or CUPS queue named by
// KALVERA_LPTn, else /dev/lp(N-1), else /dev/usb/lp(N-1). A device is opened at its first byte,
// without blocking and never created or truncated; a CUPS queue ("cups:QUEUE") is fed through
// `lp -d QUEUE -o raw`. The background spooler drives a parallel port's registers instead when it
// can claim /dev/parport(N-1) (open_spool_port).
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
    // Opens the port now rather than at its first byte, never waiting: 0, busy (not ready yet),
    // or the status bits of why it cannot be had.
    virtual Attempt open() { return {}; }
    // Hands over what the port takes at once, never waiting.
    virtual Attempt try_write(std::span<const uint8_t> bytes) = 0;
    // Waits at most ms for the port to take more (a wait, never a spin).
    virtual void wait_ready(int ms) = 0;
    // Ends the job once every byte went out: closes the device, or ends the input of `lp` and
    // waits for it (polling the host). Answers 0 or the status bits of a failure. A port dropped
    // without finish() abandons its job: a CUPS job that has not been handed over is cancelled.
    virtual uint8_t finish() = 0;
    // finish() without waiting: busy while the job is still being handed over (called again
    // until it is not), else 0 or the status bits of a failure.
    virtual Attempt try_finish() { return {0, finish(), false}; }
    // True when a job that failed cannot go on where it stopped and is sent again from its start
    // (a CUPS job: the bytes lp had are lost with it).
    virtual bool restarts_whole_job() const { return false; }
};

// The parallel port's three registers, as the background spooler drives them: data at the
// port's base address, status at base + 1, control at base + 2.
class Registers {
public:
    virtual ~Registers() = default;
    virtual void write_data(uint8_t b) = 0;
    virtual uint8_t read_status() = 0;
    virtual void write_control(uint8_t c) = 0;
};

// Status register bits.
inline constexpr uint8_t kNoErrorLine = 0x08;  // 0: the printer reports a fault
inline constexpr uint8_t kSelected = 0x10;     // 0: off line
inline constexpr uint8_t kPaperEnd = 0x20;
inline constexpr uint8_t kNotBusy = 0x80;
// Control register values: the strobe given and taken back (init and select held).
inline constexpr uint8_t kStrobeOn = 0x0D, kStrobeOff = 0x0C;

// What the background spooler prints on: the registers of a parallel port it claimed, or a port
// that takes bytes. Neither: there is no such port.
struct SpoolPort {
    std::unique_ptr<Registers> registers;
    std::unique_ptr<Port> bytes;
};
// The spooler's port for n (1..3): KALVERA_LPTn when set; else /dev/parport(n-1) when it can be
// claimed for the program alone; else the device of open_port(n).
SpoolPort open_spool_port(int n);
// /dev/parport(n-1) claimed for the program alone, or nothing (no such port, or another driver
// or program has it).
std::unique_ptr<Registers> claim_parallel_port(int n);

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
    // The spooler's registers for n, or nothing for the real port (tests).
    std::function<std::unique_ptr<Registers>(int n)> replace_registers;
};

inline State lpt_state;  // reset in tests with `lpt_state = {};`

// A port that keeps what it takes and fails on demand, for tests, taking bytes or driven through
// its registers (a byte is taken at its strobe). Each fault is given once, at the byte number it
// names (counting every byte taken so far). The printer's condition shows on both sides: busy,
// a fault, off line and out of paper, held until the test or a change sets another.
class SimulatedPort final : public Port, public Registers {
public:
    struct Fault {
        std::size_t at = 0;
        uint8_t status = 0;  // 0 with busy set: the port stays busy for `busy_waits` waits
        bool busy = false;
        int busy_waits = 0;
    };
    enum class Condition { Ready, Busy, Error, OffLine, PaperOut };
    // When byte number `at` is offered (its data written, or handed over) the printer is in
    // `condition`; with `at_strobe` it gets there at the strobe that took byte `at` - 1 (the
    // printer had that byte). A Busy with `lasts` > 0 is Ready again after that many status
    // readings (or refused tries).
    struct Change {
        std::size_t at = 0;
        Condition condition = Condition::Ready;
        int lasts = 0;
        bool at_strobe = false;
    };

    explicit SimulatedPort(std::vector<Fault> faults = {}, std::vector<Change> changes = {})
        : faults_(std::move(faults)), changes_(std::move(changes))
    {
    }

    Attempt try_write(std::span<const uint8_t> bytes) override;
    void wait_ready(int ms) override;
    uint8_t finish() override;

    void write_data(uint8_t b) override;
    uint8_t read_status() override;
    void write_control(uint8_t c) override;

    Condition condition = Condition::Ready;
    std::vector<uint8_t> taken;  // every byte in order
    int attempts = 0;            // calls of try_write
    int waits = 0;               // calls of wait_ready
    int status_reads = 0;        // calls of read_status
    bool finished = false;
    uint8_t finish_status = 0;  // what finish() answers

private:
    // The changes due now that taken.size() bytes went out, at a strobe or not.
    void apply_changes(bool strobe);
    // One look at a busy printer: counts down a Busy that lasts.
    void count_busy();

    std::vector<Fault> faults_;
    std::vector<Change> changes_;
    int busy_left_ = 0;
    int busy_lasts_ = 0;
    uint8_t data_ = 0;
    uint8_t control_ = kStrobeOff;
};

}  // namespace lpt
