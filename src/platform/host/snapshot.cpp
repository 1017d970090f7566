/*
 * Turns the VGA screen into an RGB PNG on disk. The frame's palette indices become 32-bit pixels,
 * libpng writes them to a temporary file beside the target, and a rename puts that in place once
 * the flush has succeeded. A failure on the way removes the temporary file and leaves the target
 * alone.
 */
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/host/script_host.h"
#include "platform/video/video.h"

namespace platform {

namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Writes rows of 0xAARRGGBB pixels as an RGB PNG; false on any failure.
bool write_png(std::FILE* f, const std::vector<uint32_t>& rgba, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Set up before setjmp, so a jump back finds it alive and the return frees it.
    std::vector<png_byte> row(size_t(width) * 3);
    // libpng reports its errors by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = rgba[size_t(y) * size_t(width) + size_t(x)];
            // The top byte is dropped: 0xFF112233 becomes 0x11, 0x22, 0x33.
            row[size_t(x) * 3 + 0] = png_byte(p >> 16);
            row[size_t(x) * 3 + 1] = png_byte(p >> 8);
            row[size_t(x) * 3 + 2] = png_byte(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string write_snapshot(const std::string& path)
{
    const video::Framebuffer& fb = video::vga.screen;
    std::vector<uint32_t> rgba(fb.pixels.size());
    video::to_rgba(fb, rgba);
    const std::string temp = path + ".part";
    {
        std::unique_ptr<std::FILE, FileCloser> f(std::fopen(temp.c_str(), "wb"));
        if (!f) return "cannot write " + temp;
        const bool written = write_png(f.get(), rgba, fb.width, fb.height);
        // stdio holds data back, so a full disk may show only at the flush.
        if (!written || std::fflush(f.get()) != 0 || std::ferror(f.get())) {
            f.reset();
            std::remove(temp.c_str());
            return "cannot write " + path;
        }
    }
    // The block above has closed the file, so the rename moves a finished one.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        return "cannot write " + path + ": " + ec.message();
    }
    return {};
}

}  // namespace platform
