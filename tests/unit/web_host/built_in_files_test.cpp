/*
 * Runs the installer of built-in files on real folders and reads the results back from disk. Each
 * test gets a temporary folder of its own, with an empty "data" folder as the source, and the
 * helpers take names relative to it. The installer reports through a string, where empty means
 * success and anything else is a message.
 */
#include "platform/web_host/built_in_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class BuiltInFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp overwrites the six X characters in place with a unique name, so base must be a
        // writable string, and it holds the real path only after the call. A TMPDIR that is unset
        // or empty falls back to /tmp.
        std::string base = (fs::path(tmp && *tmp ? tmp : "/tmp") / "web_files_XXXXXX").string();
        ASSERT_NE(::mkdtemp(base.data()), nullptr);
        dir_ = base;
        fs::create_directory(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void put(const fs::path& p, const std::string& bytes) const
    {
        // The stream is a temporary, closed at the end of the statement, so the bytes are written
        // before the installer looks.
        std::ofstream(dir_ / p, std::ios::binary) << bytes;
    }
    std::string get(const fs::path& p) const
    {
        std::ifstream in(dir_ / p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string at(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(BuiltInFiles, ReplaceTheirCopiesAndLeaveTheProgramsOwnFiles)
{
    put("data/Ico.Pgr", "icons, new");
    put("data/kvbg.bmp", "picture");
    put("data/empty", "");
    fs::create_directory(dir_ / "data" / "sub");
    fs::create_directory(dir_ / "kalvera");
    put("kalvera/Ico.Pgr", "icons, old");
    put("kalvera/Math_01.Mth", "a set");
    EXPECT_EQ(platform::install_built_in_files(at("data"), at("kalvera")), "");
    EXPECT_EQ(get("kalvera/Ico.Pgr"), "icons, new");
    EXPECT_EQ(get("kalvera/kvbg.bmp"), "picture");
    EXPECT_EQ(get("kalvera/Math_01.Mth"), "a set");
    // get() returns an empty string for a missing file too, so existence needs its own check.
    EXPECT_TRUE(fs::exists(dir_ / "kalvera" / "empty"));
    EXPECT_EQ(get("kalvera/empty"), "");
    EXPECT_FALSE(fs::exists(dir_ / "kalvera" / "sub")) << "only plain files";
    // The same stamp every time: the storage sees nothing new at the next start.
    const auto stamp = fs::last_write_time(dir_ / "kalvera" / "Ico.Pgr");
    EXPECT_EQ(fs::last_write_time(dir_ / "kalvera" / "kvbg.bmp"), stamp);
    EXPECT_EQ(platform::install_built_in_files(at("data"), at("kalvera")), "");
    EXPECT_EQ(fs::last_write_time(dir_ / "kalvera" / "Ico.Pgr"), stamp);
}

TEST_F(BuiltInFiles, SayWhatWentWrong)
{
    EXPECT_NE(platform::install_built_in_files(at("missing"), at("kalvera")), "");
    put("plain", "a file where the folder should be");
    // Here the source folder exists and the target is a plain file, so the failure comes from the
    // other side than above.
    EXPECT_NE(platform::install_built_in_files(at("data"), at("plain")), "");
}

}  // namespace
