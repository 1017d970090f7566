#pragma once
// A small framebuffer that the graphics operations draw into, and pictures of it as text: one
// character a pixel, '.' for colour 0 and a hex digit otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/bgi/bgi.h"

class Canvas : public ::testing::Test {
protected:
    Canvas(int w = 16, int h = 12) : fb(w, h) {}
    void SetUp() override
    {
        video::vga = {};
        bgi::graph = {};
        std::fill(fb.pixels.begin(), fb.pixels.end(), uint8_t{0});
        bgi::set_target(fb);
    }
    void TearDown() override { bgi::graph = {}; }

    std::vector<std::string> picture() const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < fb.height; ++y) {
            std::string row;
            for (int x = 0; x < fb.width; ++x)
                row += fb.at(x, y) ? "0123456789ABCDEF"[fb.at(x, y)] : '.';
            rows.push_back(row);
        }
        return rows;
    }
    int count(int colour) const
    {
        return int(std::count(fb.pixels.begin(), fb.pixels.end(), uint8_t(colour)));
    }
    int lit() const { return int(fb.pixels.size()) - count(0); }
    // A busy background, so that XOR drawing and transparency are seen.
    void scramble()
    {
        for (size_t i = 0; i < fb.pixels.size(); ++i) fb.pixels[i] = uint8_t((i * 5 + i / 7) & 15);
    }

    video::Framebuffer fb;
};
