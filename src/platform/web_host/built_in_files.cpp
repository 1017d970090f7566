#include "platform/web_host/built_in_files.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace platform {

std::string install_built_in_files(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) return "cannot make " + to + ": " + ec.message();
    fs::directory_iterator it(from, ec);
    if (ec) return "cannot read " + from + ": " + ec.message();
    // A whole second of the file clock's own, alike for every file and every start.
    const fs::file_time_type stamp{
        std::chrono::duration_cast<fs::file_time_type::duration>(std::chrono::seconds(1))};
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return "cannot read " + from + ": " + ec.message();
        if (!it->is_regular_file(ec)) continue;
        const fs::path target = fs::path(to) / it->path().filename();
        fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
        if (ec) return "cannot copy " + it->path().string() + ": " + ec.message();
        fs::last_write_time(target, stamp, ec);
        if (ec) return "cannot date " + target.string() + ": " + ec.message();
    }
    return {};
}

}  // namespace platform
