/*
 * Feeds print jobs to a device file or to a running `lp`, and drives a claimed parallel port
 * through ppdev ioctls. Both byte ports open or start themselves at the first open() or
 * try_write(), then push bytes through write_some(), which turns the result of write() into taken
 * bytes, busy or status bits. A caller that gets busy calls wait_ready() and offers the rest
 * again. Closing the descriptor ends the job: a device reports the error of its close, a CUPS job
 * the exit status of `lp`.
 */
#include "platform/lpt/ports.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <linux/ppdev.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/host.h"

extern char** environ;

namespace lpt {

namespace {

// The longest sleep between two polls of the host while lp is still running.
constexpr int kLpWaitStepMs = 20;

bool is_fifo(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A reader that goes away (lp, or whoever reads a FIFO) makes a write fail, not the program end.
void ignore_broken_pipes()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

// Lets ms pass without spinning.
void pause_ms(int ms)
{
    if (ms > 0) ::poll(nullptr, 0, ms);
}

// Writes what a non-blocking descriptor takes now.
Attempt write_some(int fd, std::span<const uint8_t> bytes, bool& refused)
{
    // Taken bytes count even when the call ends busy or in error, so the caller goes on after
    // them. Of 10 bytes with 6 accepted before EAGAIN, the answer is taken 6, busy, status 0.
    Attempt a;
    refused = false;
    while (a.taken < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + a.taken, bytes.size() - a.taken);
        if (n > 0) {
            a.taken += std::size_t(n);
            continue;
        }
        // A signal came before any byte went out, so the same bytes are offered again at once.
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
            a.busy = true;
            refused = true;
            return a;
        }
        a.status = status_from_errno(errno);
        return a;
    }
    return a;
}

}  // namespace

// Devices.

Attempt DevicePort::open_device()
{
    // The next path is tried when this one has no device behind it. Any other failure, such as a
    // denied permission, ends the search here.
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const std::string& path = paths_[i];
        const bool last = i + 1 == paths_.size();
        int fd;
        // Without O_NONBLOCK, opening a FIFO would wait for its reader. O_APPEND puts the bytes
        // after what a regular file already holds.
        do fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_APPEND);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            ignore_broken_pipes();
            fd_ = rtl::FileDescriptor(fd);
            struct stat st {};
            // A parallel printer reports its errors instead of retrying them for ever.
            if (::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode)) ::ioctl(fd, LPABORT, 1);
            return {};
        }
        // Kept now because the stat() in is_fifo() may overwrite errno.
        const int err = errno;
        // A FIFO that nobody reads yet, or a printer another program holds: not ready yet.
        if ((err == ENXIO && is_fifo(path)) || err == EBUSY) return {0, 0, true};
        // ENXIO also comes from a FIFO without a reader, so the busy test above has to come first;
        // otherwise such a FIFO would be passed over for the next path.
        if ((err == ENOENT || err == ENXIO || err == ENODEV) && !last) continue;
        return {0, err == ENOSPC ? OutOfPaper : IoError, false};
    }
    // Reached when the list of paths is empty, since the last path always returns from the loop.
    return {0, IoError, false};
}

Attempt DevicePort::open()
{
    return fd_.valid() ? Attempt{} : open_device();
}

Attempt DevicePort::try_write(std::span<const uint8_t> bytes)
{
    if (!fd_.valid()) {
        const Attempt opened = open_device();
        if (!fd_.valid()) return opened;
    }
    bool refused = false;
    const Attempt a = write_some(fd_.get(), bytes, refused);
    // A refusal in the first write after a poll that said ready shows that this device's poll
    // cannot be relied on. The flag is not cleared again, so later waits sleep instead of
    // returning at once in a tight loop.
    if (refused && said_ready_) poll_useless_ = true;
    said_ready_ = false;
    return a;
}

void DevicePort::wait_ready(int ms)
{
    // Before the device is open there is no descriptor to poll, so the time is slept away and the
    // next try_write() opens it again.
    if (!fd_.valid() || poll_useless_) {
        pause_ms(ms);
        return;
    }
    pollfd p{fd_.get(), POLLOUT, 0};
    // An error or hang-up also makes poll() answer above 0; the next write then finds out what
    // happened.
    if (::poll(&p, 1, ms) > 0) said_ready_ = true;
}

uint8_t DevicePort::finish()
{
    // A port that never got a byte has no job to end, which is no failure.
    if (!fd_.valid()) return 0;
    const int err = fd_.reset();
    return err == 0 ? 0 : status_from_errno(err);
}

// CUPS queues.

CupsPort::~CupsPort()
{
    // No lp is running: it was never started or has been waited for. The test also keeps -1 away
    // from kill(), where it would mean every process that may be signalled.
    if (pid_ <= 0) return;
    // The job was not finished: lp dies before its input ends, so the queue prints nothing.
    ::kill(pid_, SIGKILL);
    pipe_.reset();
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

// Starts lp with the read end of a pipe as its input. A failure sets failed_, so later tries
// answer IoError without starting lp again.
uint8_t CupsPort::start()
{
    if (!valid_queue_name(queue_)) {
        failed_ = true;
        return IoError;
    }
    // A job that lp gives up is a failed write, not the end of the program.
    ignore_broken_pipes();

    int fds[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile; a stray copy of the
    // write end would keep lp from seeing the end of its input.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        failed_ = true;
        return IoError;
    }
    rtl::FileDescriptor read_end(fds[0]);
    pipe_ = rtl::FileDescriptor(fds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child: the pipe becomes its input, its output and
    // errors go to /dev/null, then every descriptor from 3 up is closed.
    posix_spawn_file_actions_adddup2(&actions, read_end.get(), 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // An ignored signal stays ignored across exec, and so does the signal mask. lp therefore gets
    // SIGPIPE back at its default and starts with nothing blocked.
    sigset_t defaults, mask;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&mask);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // argv takes writable char pointers, so the words live in local strings until the spawn
    // returns. The queue name is one argument of its own.
    std::string name = "lp", d = "-d", o = "-o", raw = "raw";
    char* argv[] = {name.data(), d.data(), queue_.data(), o.data(), raw.data(), nullptr};
    pid_t pid = -1;
    const int err = ::posix_spawnp(&pid, "lp", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (err != 0) {
        pipe_.reset();
        failed_ = true;
        return IoError;
    }
    // Our copy of the read end closes on return, which leaves lp's own. If lp dies, writes then
    // fail with EPIPE instead of filling a pipe that nobody empties.
    pid_ = pid;
    ::fcntl(pipe_.get(), F_SETFL, ::fcntl(pipe_.get(), F_GETFL) | O_NONBLOCK);
    return 0;
}

Attempt CupsPort::open()
{
    if (failed_) return {0, IoError, false};
    if (pid_ < 0)
        if (const uint8_t status = start(); status != 0) return {0, status, false};
    return {};
}

Attempt CupsPort::try_write(std::span<const uint8_t> bytes)
{
    if (failed_) return {0, IoError, false};
    if (pid_ < 0)
        if (const uint8_t status = start(); status != 0) return {0, status, false};
    bool refused = false;
    Attempt a = write_some(pipe_.get(), bytes, refused);
    // lp has gone (EPIPE) or the pipe failed: the job cannot be printed.
    if (a.status != 0) a.status = IoError;
    return a;
}

void CupsPort::wait_ready(int ms)
{
    if (!pipe_.valid()) {
        pause_ms(ms);
        return;
    }
    pollfd p{pipe_.get(), POLLOUT, 0};
    ::poll(&p, 1, ms);
}

// A pidfd becomes readable when lp exits, so the poll ends at once; where the kernel gives none,
// the loop looks again after each sleep. The exit is checked before every wait, and death by a
// signal counts as -1.
int CupsPort::wait_for_lp()
{
    const int pidfd = int(::syscall(SYS_pidfd_open, pid_, 0));
    rtl::FileDescriptor exited(pidfd);
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0 && errno != EINTR) return -1;
        platform::host().poll(0);
        if (exited.valid()) {
            pollfd p{exited.get(), POLLIN, 0};
            ::poll(&p, 1, kLpWaitStepMs);
        } else {
            pause_ms(kLpWaitStepMs);
        }
    }
}

uint8_t CupsPort::finish()
{
    // With no lp to wait for, the answer is the remembered failure, or 0 for a job that never
    // began.
    if (pid_ < 0) return failed_ ? IoError : 0;
    // The end of lp's input hands the job to the queue.
    pipe_.reset();
    const int status = wait_for_lp();
    pid_ = -1;
    return status == 0 ? 0 : IoError;
}

Attempt CupsPort::try_finish()
{
    if (pid_ < 0) return {0, uint8_t(failed_ ? IoError : 0), false};
    pipe_.reset();
    int status = 0;
    pid_t r;
    do r = ::waitpid(pid_, &status, WNOHANG);
    while (r < 0 && errno == EINTR);
    // lp is still running: pid_ stays set, so the next call asks again.
    if (r == 0) return {0, 0, true};
    pid_ = -1;
    const bool done = r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Since pid_ is -1 by now, this flag is what makes a repeated call answer IoError again.
    if (!done) failed_ = true;
    return {0, uint8_t(done ? 0 : IoError), false};
}

// Parallel ports.

std::unique_ptr<ParallelPort> ParallelPort::claim(const std::string& path)
{
    int fd;
    do fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    // Owns the descriptor from here on, so a failed claim closes it on return.
    rtl::FileDescriptor port(fd);
    // Alone on the port, the claim never waits: with the printer driver or another program on
    // it, the exclusive claim fails and the port is left to them.
    if (::ioctl(fd, PPEXCL) != 0 || ::ioctl(fd, PPCLAIM) != 0) return nullptr;
    return std::unique_ptr<ParallelPort>(new ParallelPort(std::move(port)));
}

// The release needs an open descriptor; fd_ closes after this body has run.
ParallelPort::~ParallelPort()
{
    ::ioctl(fd_.get(), PPRELEASE);
}

void ParallelPort::write_data(uint8_t b)
{
    ::ioctl(fd_.get(), PPWDATA, &b);
}

uint8_t ParallelPort::read_status()
{
    uint8_t status = 0;
    return ::ioctl(fd_.get(), PPRSTATUS, &status) == 0 ? status : uint8_t(0);
}

void ParallelPort::write_control(uint8_t c)
{
    ::ioctl(fd_.get(), PPWCONTROL, &c);
}

std::unique_ptr<Registers> claim_parallel_port(int n)
{
    // Ports count from 1 and devices from 0: port 1 is /dev/parport0.
    return ParallelPort::claim("/dev/parport" + std::to_string(n - 1));
}

}  // namespace lpt
