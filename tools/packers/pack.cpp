/*
 * Turns parsed grids into the bytes of the output files and puts those bytes on disk. Both packers
 * leave pixel encoding to the video code and build the whole file in memory, so a rejected picture
 * is reported before the disk is touched. The writer works separately, on finished bytes.
 */
#include "packers/pack.h"

#include <fstream>
#include <system_error>

#include "platform/video/planar.h"

namespace artwork {

std::vector<uint8_t> pack_icon_records(std::span<const PixelGrid> icons)
{
    std::vector<uint8_t> file;
    for (const PixelGrid& icon : icons) {
        // Nothing is added between records, so equal sizes must be ensured by the caller.
        const auto record = video::encode_planar(icon.width, icon.height, icon.pixels);
        file.insert(file.end(), record.begin(), record.end());
    }
    return file;
}

PackOutcome pack_background(const PixelGrid& picture, int x, int y)
{
    const std::string size = std::to_string(picture.width) + "x" + std::to_string(picture.height);
    // Touching the edge is allowed: width 600 fits at x 40 (640) but not at 41.
    if (x < 0 || y < 0 || x + picture.width > max_grid_size.width ||
        y + picture.height > max_grid_size.height)
        return {{},
                "a " + size + " picture at (" + std::to_string(x) + ", " + std::to_string(y) +
                    ") leaves the 640x480 screen"};
    const size_t image_size = video::planar_image_size(picture.width, picture.height);
    if (image_size > max_background_image_size)
        return {{},
                "a " + size + " picture needs " + std::to_string(image_size) +
                    " bytes, more than " + std::to_string(max_background_image_size)};
    PackOutcome out;
    // The image therefore starts at offset 27.
    out.bytes.assign(background_prefix.begin(), background_prefix.end());
    const auto image = video::encode_planar(picture.width, picture.height, picture.pixels);
    out.bytes.insert(out.bytes.end(), image.begin(), image.end());
    return out;
}

bool write_file_replacing(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    std::filesystem::path temporary = path;
    // Appends to the name itself, keeping the temporary in the target's directory, so the rename
    // needn't cross filesystems.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered bytes, so a full disk may only show up in the check after it.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (!ec) return true;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}

}  // namespace artwork
