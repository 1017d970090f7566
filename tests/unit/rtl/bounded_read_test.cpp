/*
 * Runs read_file_bounded over files around a 100-byte limit and over things that are not plain
 * files, then checks the texts io_error_line builds. The fixture gives each test its own temporary
 * directory, which put fills and TearDown deletes. One table pairs each name with the expected
 * error, byte count and longer flag, so the three are checked together.
 */
#include "rtl/bounded_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using rtl::IoError;

class BoundedReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset, so the directory then goes under /tmp.
        std::string base = (fs::path(tmp && *tmp ? tmp : "/tmp") / "rtl_bounded_XXXXXX").string();
        // mkdtemp replaces the six X's inside base itself, so dir_ may only take the name after
        // this call.
        ASSERT_NE(::mkdtemp(base.data()), nullptr);
        dir_ = base;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void put(const std::string& name, std::size_t size) const
    {
        std::ofstream(path(name), std::ios::binary) << std::string(size, 'k');
    }

    fs::path dir_;
};

// Every file ends at once: none is read past the limit and one byte, none blocks.
TEST_F(BoundedReadTest, ReadsAtMostTheLimitAndRefusesWhatIsNoPlainFile)
{
    constexpr std::size_t kLimit = 100;
    put("empty", 0);
    put("short", 99);
    put("exact", 100);
    put("longer", 101);
    {
        std::ofstream sparse(path("sparse"), std::ios::binary);
    }
    fs::resize_file(path("sparse"), std::uintmax_t{1} << 30);  // 1 GB of holes
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", path("zero"));
    fs::create_directory(path("dir"));
    struct Case {
        const char* name;
        IoError error;
        std::size_t size;
        bool longer;
    };
    // The first element names Case so that the list's type can be deduced; the bare braces after
    // it convert to it. At 100 bytes longer stays false and at 101 it turns true with 100 bytes
    // kept, so the flag tells a full file from a cut one.
    for (const Case& c : {Case{"empty", IoError::None, 0, false},
                          {"short", IoError::None, 99, false},
                          {"exact", IoError::None, 100, false},
                          {"longer", IoError::None, 100, true},
                          {"sparse", IoError::None, 100, true},
                          {"fifo", IoError::AccessDenied, 0, false},
                          {"zero", IoError::AccessDenied, 0, false},
                          {"dir", IoError::AccessDenied, 0, false},
                          {"missing", IoError::FileNotFound, 0, false},
                          {"missing/inside", IoError::PathNotFound, 0, false}}) {
        const rtl::BoundedRead f = rtl::read_file_bounded(path(c.name), kLimit);
        EXPECT_EQ(f.error, c.error) << c.name;
        EXPECT_EQ(f.bytes.size(), c.size) << c.name;
        EXPECT_EQ(f.longer, c.longer) << c.name;
    }
    // The name goes in bare because path("") would give the directory itself.
    EXPECT_EQ(rtl::read_file_bounded("", kLimit).error, IoError::FileNotFound);
    const rtl::BoundedRead whole = rtl::read_file_bounded(path("short"), kLimit);
    EXPECT_EQ(std::string(whole.bytes.begin(), whole.bytes.end()), std::string(99, 'k'));
}

TEST_F(BoundedReadTest, ErrorLinesNameTheFileAndTheRunTimesError)
{
    EXPECT_EQ(rtl::io_error_line("Ico.Pgr", IoError::DiskReadError),
              "Ico.Pgr: disk read error (run-time error 100)");
    EXPECT_EQ(rtl::io_error_line("kvbg.bmp", IoError::AccessDenied),
              "kvbg.bmp: file access denied (run-time error 5)");
    EXPECT_EQ(rtl::io_error_line("3dBtn.Pgr", IoError::FileNotFound),
              "3dBtn.Pgr: file not found (run-time error 2)");
}

}  // namespace
