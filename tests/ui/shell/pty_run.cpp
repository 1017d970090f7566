// Runs a program on a pseudo-terminal of its own, as if started from a terminal window: its
// standard streams are the terminal, which is its controlling terminal with the program's
// process group in the foreground (or, with --background, another group's, as `program &` in a
// shell gives). All it writes there goes to OUTPUT; nothing is typed. Exit status: the
// program's, 128 + the signal when it was killed, 2 when it could not be run.
//   pty_run [--background] OUTPUT PROGRAM [ARGUMENT...]
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

int status_of(int status)
{
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 2;
}

int wait_for(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 2;
    return status_of(status);
}

// In the child, on the terminal: the program itself, or in the background a grandchild in a
// process group of its own while this one keeps the terminal's foreground.
[[noreturn]] void run(bool background, char** argv)
{
    if (background) {
        const pid_t pid = ::fork();
        if (pid < 0) ::_exit(2);
        if (pid > 0) ::_exit(wait_for(pid));
        ::setpgid(0, 0);
    }
    ::execvp(argv[0], argv);
    std::fprintf(stderr, "pty_run: cannot run %s: %s\n", argv[0], std::strerror(errno));
    ::_exit(2);
}

}  // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const bool background = argc > 1 && std::string_view(argv[1]) == "--background";
    if (background) ++first;
    if (argc - first < 2) {
        std::fputs("usage: pty_run [--background] OUTPUT PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    std::FILE* out = std::fopen(argv[first], "wb");
    if (!out) {
        std::perror(argv[first]);
        return 2;
    }
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        std::perror("forkpty");
        return 2;
    }
    if (pid == 0) run(background, argv + first + 1);
    // Everything written on the terminal, until the last process holding it has closed it.
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0) {
            std::fwrite(buffer, 1, size_t(n), out);
            std::fflush(out);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    std::fclose(out);
    return wait_for(pid);
}
