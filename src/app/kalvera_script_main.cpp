// kalvera-script: the program driven by a script, on a virtual clock, without a window.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/program.h"
#include "platform/dos/dos.h"
#include "platform/host/script_host.h"
#include "platform/mouse/mouse.h"
#include "rtl/bounded_read.h"

namespace {

// The virtual clock's local date and time at the start of every run: Friday 1 March 2024, 09:00.
constexpr int64_t kInizioMs = 1709283600000;

void usage(std::FILE* to)
{
    std::fputs(
        "Usage: kalvera-script [--no-mouse] FILE\n"
        "Runs the program with its input from the script FILE; exit status 0 when the script\n"
        "is used up, 1 when an expect line fails, 2 when a line cannot be read or run.\n"
        "\n"
        "  --no-mouse   the program finds no mouse\n"
        "  --help       print this text and exit\n",
        to);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string file;
    bool no_mouse = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        if (arg == "--no-mouse") {
            no_mouse = true;
        } else if (!arg.starts_with("-") && file.empty()) {
            file = arg;
        } else {
            std::fprintf(stderr, "kalvera-script: unexpected argument %s\n\n", argv[i]);
            usage(stderr);
            return 2;
        }
    }
    if (file.empty()) {
        usage(stderr);
        return 2;
    }
    // A script is text of a sensible length; a FIFO, a device or a huge file is refused at once.
    constexpr std::size_t kLargestScript = 16u << 20;
    const rtl::BoundedRead in = rtl::read_file_bounded(file, kLargestScript);
    if (in.error != rtl::IoError::None || in.longer) {
        const std::string why = in.longer ? std::string("longer than 16 MB")
                                          : std::string(rtl::io_error_text(in.error));
        std::fprintf(stderr, "kalvera-script: cannot read %s: %s\n", file.c_str(), why.c_str());
        return 2;
    }
    auto parsed = platform::script::parse(
        std::string_view(reinterpret_cast<const char*>(in.bytes.data()), in.bytes.size()));
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s:%d: cannot read this line: %s\n", file.c_str(), parsed.error_line,
                     parsed.error.c_str());
        return 2;
    }
    if (no_mouse) mouse::driver.present = false;
    platform::ScriptHost host(std::move(parsed), file);
    // The program's date and time follow the virtual clock, so idle times pass at once.
    dos::sys.clock = [&host] { return kInizioMs + int64_t(host.now_ms()); };
    try {
        return run_program(host);
    } catch (const platform::ScriptEnd& end) {
        if (!end.message.empty()) std::fprintf(stderr, "%s\n", end.message.c_str());
        return end.status;
    }
}
