// The packed icon files and pictures against their sources, and the grid reader's complaints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "artwork_paths.h"
#include "packers/grid.h"
#include "packers/pack.h"
#include "platform/video/planar.h"

namespace {

// Reads the whole file in one go. Binary mode keeps every byte as stored, with no newline
// translation. A file that cannot be opened gives an empty vector rather than an error, so callers
// notice it through their size check.
std::vector<uint8_t> read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Uses EXPECT and not ASSERT, because ASSERT returns without a value and so only works in a
// function returning void. After a failed read the caller goes on with a default grid, and the
// reader's own message is already in the log.
artwork::PixelGrid source(const char* path)
{
    auto parsed = artwork::read_grid(path);
    EXPECT_TRUE(parsed.grid) << parsed.error;
    return parsed.grid.value_or(artwork::PixelGrid{});
}

// Checks a file of N records that lie back to back, with no index in front: record i starts at i *
// record, so with 126-byte records the third one starts at byte 252. The order of the sources
// array must therefore be the order of the records in the file.
template <size_t N>
void expect_records_match(const char* file, const std::array<const char*, N>& sources,
                          artwork::GridSize size)
{
    const size_t record = video::planar_image_size(size.width, size.height);
    const auto bytes = read_file(std::filesystem::path(program_dir) / file);
    // This has to stop the helper, not just report, since subspan below has undefined behaviour
    // when it reaches past the end of the bytes.
    ASSERT_EQ(bytes.size(), N * record) << file;
    for (size_t i = 0; i < N; ++i) {
        const auto image = std::span(bytes).subspan(i * record, record);
        const auto header = video::read_planar_header(image);
        // Must be an ASSERT too: the next lines dereference the header.
        ASSERT_TRUE(header) << file << " record " << i;
        EXPECT_EQ(header->width, size.width) << file << " record " << i;
        EXPECT_EQ(header->height, size.height) << file << " record " << i;
        // The two spare bytes that end a record must both be zero; or-ing them makes one check of
        // it.
        EXPECT_EQ(image[record - 2] | image[record - 1], 0) << file << " record " << i;
        // decode_planar gives an optional. An empty one never equals a vector, so an image that
        // cannot be decoded fails here as well.
        EXPECT_EQ(video::decode_planar(image), source(sources[i]).pixels)
            << file << " record " << i << " differs from " << sources[i];
    }
}

TEST(ArtworkFiles, SmallFacesRoundTripInRecordsOf126Bytes)
{
    // The helper works out its record size with this same function, so a wrong formula could agree
    // with itself. The literal pins it: 15 pixels need 2 bytes a plane, 4 planes make 8 bytes a
    // row, 15 rows make 120, and 4 header bytes and 2 spare ones bring it to 126.
    ASSERT_EQ(video::planar_image_size(15, 15), 126u);
    expect_records_match("3dBtn.Pgr", small_icon_sources, artwork::small_icon_size);
}

TEST(ArtworkFiles, LargeIconsRoundTripInRecordsOf518Bytes)
{
    // 32 pixels are 4 bytes a plane and 16 a row, so 32 rows take 512 bytes, and the 6 bytes of
    // header and spare make 518.
    ASSERT_EQ(video::planar_image_size(32, 32), 518u);
    expect_records_match("Ico.Pgr", large_icon_sources, artwork::large_icon_size);
}

TEST(ArtworkFiles, BackgroundsAreThePrefixAndOneImageOfTheirSource)
{
    // Paired by index with background_sources, so both lists must keep the same order.
    const std::array files{"kvbg.bmp", "kvbg2.bmp"};
    for (size_t i = 0; i < files.size(); ++i) {
        const auto bytes = read_file(std::filesystem::path(program_dir) / files[i]);
        const auto picture = source(background_sources[i]);
        const size_t image_size = video::planar_image_size(picture.width, picture.height);
        // The expected size comes from the source picture's own dimensions. The check also guards
        // the code below, where std::equal reads a full prefix from bytes and subspan skips it.
        ASSERT_EQ(bytes.size(), artwork::background_prefix_size + image_size) << files[i];
        EXPECT_LE(image_size, artwork::max_background_image_size) << files[i];
        EXPECT_TRUE(std::equal(artwork::background_prefix.begin(), artwork::background_prefix.end(),
                               bytes.begin()))
            << files[i];
        // Everything after the prefix is one planar image that runs to the end of the file.
        const auto image = std::span(bytes).subspan(artwork::background_prefix_size);
        EXPECT_EQ(video::decode_planar(image), picture.pixels) << files[i];
    }
}

// The positions here are the places on the 640 by 480 screen where the pictures must fit. A
// picture may touch the edge, as x + width is one past its last column: at x = 120 it can be up to
// 520 wide, and at y = 289 up to 191 high.
TEST(ArtworkFiles, BackgroundsFitTheScreenWhereTheyAreDrawn)
{
    struct Case {
        const char* source;
        int x, y;
    };
    for (auto [path, x, y] :
         {Case{background_sources[0], 0, 0}, {background_sources[1], 120, 289}}) {
        const auto picture = source(path);
        EXPECT_LE(x + picture.width, 640) << path;
        EXPECT_LE(y + picture.height, 480) << path;
    }
}

// Compares each pair once, as j starts after i. Only the pixels are compared, so a source that was
// copied under another name, or listed twice, is reported with both paths.
template <size_t N>
void expect_all_different(const std::array<const char*, N>& sources)
{
    std::vector<artwork::PixelGrid> icons;
    for (const char* path : sources) icons.push_back(source(path));
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j)
            EXPECT_NE(icons[i].pixels, icons[j].pixels) << sources[i] << " and " << sources[j];
}

TEST(ArtworkSources, EveryIconIsItsOwnPicture)
{
    // The two sets are checked apart; a small icon is not compared with a large one.
    expect_all_different(small_icon_sources);
    expect_all_different(large_icon_sources);
}

TEST(GridReader, ReadsHeaderRowsCommentsAndBothDigitCases)
{
    // One text holds the variations a source may have: a comment before the header, a line ending
    // in CR LF, an empty line and a comment between rows, and digits in both cases. No expected
    // size is passed, so the header alone decides it.
    const auto parsed =
        artwork::parse_grid("# a test\nsize 3 2\r\n0aF\n\n# between\n9Bc\n", "t.txt");
    ASSERT_TRUE(parsed.grid) << parsed.error;
    EXPECT_EQ(parsed.grid->width, 3);
    EXPECT_EQ(parsed.grid->height, 2);
    EXPECT_EQ(parsed.grid->header_line, 2);
    // Pixels are stored row by row from the top: 0aF gives 0, 10, 15 and 9Bc gives 9, 11, 12.
    EXPECT_EQ(parsed.grid->pixels, (std::vector<uint8_t>{0, 10, 15, 9, 11, 12}));
}

TEST(GridReader, MalformedSourcesNameFileAndLine)
{
    struct Case {
        const char* text;
        const char* want;  // start of the error
    };
    // The size the caller insists on. The text with size 0 2 differs from it as well, yet must be
    // reported as out of range, so the range check has to come before the comparison.
    const std::optional<artwork::GridSize> two_by_two = artwork::GridSize{2, 2};
    for (auto [text, want] : {
             Case{"", "bad.txt:1: expected the header"},
             {"# only a comment\n", "bad.txt:1: expected the header"},
             {"12\n34\n", "bad.txt:1: expected the header"},
             {"size 2\n00\n00\n", "bad.txt:1: expected the header"},
             {"size 2 2 2\n00\n00\n", "bad.txt:1: expected the header"},
             {"sizes 2 2\n00\n00\n", "bad.txt:1: expected the header"},
             {"size 3 2\n000\n000\n", "bad.txt:1: size 3x2, expected 2x2"},
             {"size 0 2\n", "bad.txt:1: size 0x2 is outside"},
             {"\nsize 2 2\n00\n0G\n", "bad.txt:4: column 2: 'G' is not a colour digit"},
             {"size 2 2\n0-\n00\n", "bad.txt:2: column 2: '-'"},
             {"size 2 2\n000\n00\n", "bad.txt:2: row of 3 pixels, expected 2"},
             {"size 2 2\n00\n0\n", "bad.txt:3: row of 1 pixels, expected 2"},
             {"size 2 2\n00\n", "bad.txt:2: only 1 of the 2 rows"},
             {"size 2 2\n00\n00\n00\n", "bad.txt:4: more than the 2 rows"},
         }) {
        const auto parsed = artwork::parse_grid(text, "bad.txt", two_by_two);
        EXPECT_FALSE(parsed.grid) << text;
        // Only the start is compared, which leaves the wording after it free to change.
        EXPECT_TRUE(parsed.error.starts_with(want)) << text << " gave: " << parsed.error;
    }
}

TEST(GridReader, MissingFileIsNamed)
{
    const auto parsed = artwork::read_grid("/nonexistent/icon.txt");
    EXPECT_FALSE(parsed.grid);
    EXPECT_EQ(parsed.error, "/nonexistent/icon.txt:0: cannot be read");
}

// Two separate limits are tried from both sides. At 0,0 a picture of 640 by 204 takes 320 * 204 +
// 6 = 65286 bytes and packs, while one more row makes 65606 and is refused although it fits the
// screen. At 120,289 a picture of 520 by 191 ends exactly at 640 and 480, so one more column or
// row is refused although the image is smaller. Negative positions are refused too.
TEST(BackgroundPacker, RefusesPicturesTooLargeOrOffTheScreen)
{
    struct Case {
        int width, height, x, y;
        bool packs;
    };
    for (auto [w, h, x, y, packs] : {Case{640, 204, 0, 0, true},
                                     {640, 205, 0, 0, false},
                                     {520, 191, 120, 289, true},
                                     {521, 191, 120, 289, false},
                                     {520, 192, 120, 289, false},
                                     {10, 10, -1, 0, false},
                                     {10, 10, 0, -1, false}}) {
        const artwork::PixelGrid picture{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, 9)};
        const auto packed = artwork::pack_background(picture, x, y);
        // An empty error is how the packer reports success.
        EXPECT_EQ(packed.error.empty(), packs) << w << "x" << h << " at " << x << "," << y;
        if (packs) {
            EXPECT_EQ(packed.bytes.size(), 27 + video::planar_image_size(w, h)) << w << "x" << h;
        }
    }
}

TEST(FileWriter, ReplacesTheOldFileAndLeavesItWhenTheTargetCannotBeWritten)
{
    const auto dir = std::filesystem::temp_directory_path() / "kalvera_artwork_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "out.bin";
    // The second content is shorter on purpose: had the old file been overwritten in place, its
    // third byte would still be there.
    const std::vector<uint8_t> first{1, 2, 3}, second{4, 5};
    ASSERT_TRUE(artwork::write_file_replacing(path, first));
    ASSERT_TRUE(artwork::write_file_replacing(path, second));
    EXPECT_EQ(read_file(path), second);
    // The parent directory does not exist, so the write must report failure by its result.
    EXPECT_FALSE(artwork::write_file_replacing(dir / "no" / "such" / "dir.bin", first));
    // No partly written file may remain beside the target once the writes are over.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bin.part"));
    // An ASSERT that fails above returns before this line and leaves the directory behind. The
    // next run copes with that, as create_directories accepts a directory that is already there.
    std::filesystem::remove_all(dir);
}

}  // namespace
