#pragma once
// What the printed-graph tests share: a page of a chosen size in dots on a drawer, its display
// list read back record by record, the bytes a text leaves in it, and the page rasterised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "../print/support.h"
#include "plot/state.h"
#include "print/display_list.h"
#include "print/drawer.h"

namespace pagina {

using printtest::MemoryChannel;
using printtest::Page;
using printtest::PageCapture;

struct Record {
    uint8_t code = 0;
    std::vector<int16_t> v;
};

// The list record by record; a list that ends inside a record fails the test.
inline std::vector<Record> records(std::span<const uint8_t> list)
{
    std::vector<Record> out;
    std::size_t at = 0;
    while (at < list.size()) {
        Record r{list[at++], {}};
        std::size_t words = 0;
        switch (r.code) {
            case GPrint::kDot:
                words = 2;
                break;
            case GPrint::kLine:
            case GPrint::kRect:
            case GPrint::kClip:
                words = 4;
                break;
            case GPrint::kLineStyle:
                words = 1;
                break;
            case GPrint::kArc:
                words = 5;
                break;
            case GPrint::kPolyline:
            case GPrint::kPolyClear:
            case GPrint::kPolyInk:
            case GPrint::kPolyOutlined:
                words = 1 + 2 * std::size_t(uint16_t(GPrint::word_at(list, at)));
                break;
            default:
                break;
        }
        if (at + 2 * words > list.size()) {
            ADD_FAILURE() << "the list ends inside record " << int(r.code);
            return out;
        }
        for (std::size_t i = 0; i < words; ++i) r.v.push_back(GPrint::word_at(list, at + 2 * i));
        at += 2 * words;
        out.push_back(std::move(r));
    }
    return out;
}

// The records outside text: text is the polylines between a text's two markers.
inline std::vector<Record> drawing(std::span<const uint8_t> list)
{
    std::vector<Record> out;
    bool in_text = false;
    for (auto& r : records(list)) {
        if (r.code == GPrint::kTextBegin) in_text = true;
        if (!in_text) out.push_back(r);
        if (r.code == GPrint::kTextEnd) in_text = false;
    }
    return out;
}

inline std::vector<Record> of_code(const std::vector<Record>& all, uint8_t code)
{
    std::vector<Record> out;
    for (const auto& r : all)
        if (r.code == code) out.push_back(r);
    return out;
}

// The polylines outside text that hold vertices: the curves.
inline std::vector<Record> tratti(std::span<const uint8_t> list)
{
    std::vector<Record> out;
    for (auto& r : of_code(drawing(list), GPrint::kPolyline))
        if (r.v[0] > 0) out.push_back(r);
    return out;
}

// Function n's text and its tree.
inline void funzione(int n, const std::string& testo)
{
    std::string message;
    Math::plot.Funzione[std::size_t(n)].F = testo;
    Math::plot.Fun[std::size_t(n)] = Parse::ParseExpr(testo, message);
    ASSERT_TRUE(Math::plot.Fun[std::size_t(n)]) << testo << ": " << message;
}

// The vertices of a polygon record, as (x, y) pairs.
inline std::vector<std::pair<int, int>> vertices(const Record& r)
{
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 1; i + 1 < r.v.size(); i += 2) out.emplace_back(r.v[i], r.v[i + 1]);
    return out;
}

// A page of width x height dots at the given dots per inch (whole inches keep the size exact),
// on a channel that keeps everything.
class Foglio {
public:
    Foglio(int width, int height, int16_t res_x = 100, int16_t res_y = 100, uint16_t list = 32768,
           bool landscape = false)
        : capture(channel, res_x, res_y, 1, 16384, 1),
          d(capture, list, GPrint::Real(landscape ? height : width) / res_x,
            GPrint::Real(landscape ? width : height) / res_y, landscape)
    {
    }
    std::vector<Record> all() const { return records(d.list()); }
    // The page rasterised; the drawer is done with.
    Page rasterise()
    {
        EXPECT_TRUE(d.DoPrinting()) << d.LastError;
        return capture.page;
    }

    MemoryChannel channel;
    PageCapture capture;
    GPrint::TDrawer d;
};

// The bytes OutTextXY records for a text at (x, y) with the text settings `like` has now.
inline std::vector<uint8_t> text_bytes(const GPrint::TDrawer& like, int64_t x, int64_t y,
                                       std::string_view text)
{
    GPrint::TDrawer d(*like.Printer, 32768, 1, 1, like.LandScape);
    d.XWidth = like.XWidth, d.YHeight = like.YHeight;
    d.SetFont(like.Font);
    d.SetUserCharSize(like.CScaleX, like.CScaleY);
    d.SetTextJustify(like.HorizAlign, like.VertAlign);
    d.Direction = like.Direction;
    d.OutTextXY(x, y, text);
    const auto l = d.list();
    return {l.begin(), l.end()};
}

// A text expected at a point.
struct Label {
    int x, y;
    const char* text;
};

inline bool holds(std::span<const uint8_t> list, const std::vector<uint8_t>& bytes)
{
    return std::search(list.begin(), list.end(), bytes.begin(), bytes.end()) != list.end();
}

}  // namespace pagina
