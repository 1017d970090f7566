// kalvera: the program in a real window.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/program.h"
#include "platform/sdl_host/sdl_host.h"

namespace {

// Adjacent literals are joined by the compiler, so KALVERA_VERSION must be defined as a quoted
// string.
constexpr std::string_view kVersion = "Kalvera " KALVERA_VERSION;

void usage(std::FILE* to)
{
    std::fputs(
        "Usage: kalvera [options]\n"
        "Studies functions of one variable in a 640x480, 16-colour window.\n"
        "\n"
        "  --scale N      show every screen pixel as NxN window pixels (default 2 when the\n"
        "                 display has room, else 1)\n"
        "  --fullscreen   start full screen (Alt+Enter switches back and forth)\n"
        "  --version      print the version and exit\n"
        "  --help         print this text and exit\n",
        to);
}

bool read_scale(std::string_view text, int& scale)
{
    // The end pointer must reach the end of the text, so "2x" fails although 2 was parsed; empty
    // text and overflow fail through ec. A number out of range, such as 17, is still stored in
    // scale, so callers must not use it after false.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
    return ec == std::errc() && end == text.data() + text.size() && scale >= 1 && scale <= 16;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::SdlOptions options;
    // Arguments are handled in order, so --help or --version acts at once, and an earlier bad
    // option ends the run first.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("%.*s\n", int(kVersion.size()), kVersion.data());
            return 0;
        }
        if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--scale" || arg.starts_with("--scale=")) {
            std::string_view value;
            // The separate form consumes the next argument. When --scale comes last, value stays
            // empty and read_scale rejects it, giving the same message as a bad number.
            if (arg == "--scale" && i + 1 < argc) value = argv[++i];
            if (arg.starts_with("--scale=")) value = arg.substr(8);
            if (!read_scale(value, options.scale)) {
                std::fprintf(stderr, "kalvera: --scale takes a whole number from 1 to 16\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "kalvera: unknown option %s\n\n", argv[i]);
            usage(stderr);
            return 2;
        }
    }
    std::string error;
    auto host = platform::SdlHost::open(options, error);
    if (!host) {
        std::fprintf(stderr, "kalvera: %s\n", error.c_str());
        return 2;
    }
    // The host may settle on a smaller scale than requested; this is only reported, and the
    // program still runs.
    if (options.scale > host->scale())
        std::fprintf(stderr, "kalvera: a window at --scale %d does not fit the display; using %d\n",
                     options.scale, host->scale());
    return run_program(*host);
}
