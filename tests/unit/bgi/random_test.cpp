/*
 * Throws 3000 random drawing calls at a busy canvas with a fixed clip, then compares the canvas
 * with a copy made before. Styles, colours and modes are drawn anew at each step, while the
 * current position and the picture build up over the whole run. The pixels are examined only after
 * the last step, so a failure names the pixel but not the call that changed it.
 */
#include <gtest/gtest.h>

#include <random>

#include "canvas.h"
#include "platform/video/planar.h"

namespace {

using namespace bgi;
using Random = Canvas;

// Whatever is drawn, with whatever arguments, nothing outside the clip rectangle changes.
TEST_F(Random, NothingEverLandsOutsideTheClip)
{
    // The fixed seed makes a run repeatable with the same build. Another compiler or library may
    // give other calls, as the distribution's algorithm and the order in which arguments are
    // evaluated are left to them.
    std::mt19937 rng(1234);
    const auto any = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    // A quarter of the coordinates are huge, a quarter large and half near the screen. The huge
    // ones can lie 4000000000 apart, more than a 32-bit int holds, so clipping has to cope with
    // that; the near ones make sure that something is hit.
    const auto coord = [&] {
        switch (any(0, 3)) {
            case 0:
                return any(-2000000000, 2000000000);
            case 1:
                return any(-100000, 100000);
            default:
                return any(-20, 40);
        }
    };
    const std::vector<uint8_t> image = video::encode_planar(5, 3, std::vector<uint8_t>(15, 11));
    // On a black canvas a stray pixel of colour 0 would go unseen.
    scramble();
    const auto before = fb;
    SetViewPort(3, 2, 12, 9, true);
    for (int step = 0; step < 3000; ++step) {
        // The viewport is not set again in the loop, so coordinates are relative only until the
        // first patch; later patches must change nothing.
        if (any(0, 1)) ViewPortPatch();
        SetColor(any(0, 15));
        SetWriteMode(any(0, 1));
        SetLineStyle(any(0, 4), uint16_t(any(0, 0xFFFF)), any(0, 1) ? NormWidth : ThickWidth);
        SetFillStyle(any(0, 12), any(0, 15));
        SetTextStyle(any(0, 1) ? DefaultFont : SmallFont, any(0, 1), any(0, 10));
        SetTextJustify(any(0, 2), any(0, 2));
        const PointType poly[] = {
            {coord(), coord()}, {coord(), coord()}, {coord(), coord()}, {coord(), coord()}};
        switch (any(0, 11)) {
            case 0:
                Line(coord(), coord(), coord(), coord());
                break;
            case 1:
                Rectangle(coord(), coord(), coord(), coord());
                break;
            case 2:
                Bar(coord(), coord(), coord(), coord());
                break;
            case 3:
                FillPoly(poly);
                break;
            case 4:
                DrawPoly(poly);
                break;
            case 5:
                // Angles go beyond a full turn both ways, and the radius may be negative.
                Arc(coord(), coord(), any(-720, 720), any(-720, 720), any(-5, 30));
                break;
            case 6:
                PieSlice(coord(), coord(), any(-720, 720), any(-720, 720), any(-5, 30));
                break;
            case 7:
                FillEllipse(coord(), coord(), any(-5, 30), any(-5, 30));
                break;
            case 8:
                // The last two bytes are above 127 and so negative where char is signed; they must
                // not become a negative index.
                OutTextXY(coord(), coord(), "Ab\xDB\xE3");
                break;
            case 9:
                PutImage(coord(), coord(), image, any(0, 4));
                break;
            case 10:
                PutPixel(coord(), coord(), any(0, 15));
                break;
            default:
                LineTo(coord(), coord());
                break;
        }
    }
    int changed_inside = 0;
    for (int y = 0; y < fb.height; ++y)
        for (int x = 0; x < fb.width; ++x) {
            const bool inside = x >= 3 && x <= 12 && y >= 2 && y <= 9;
            if (inside) changed_inside += fb.at(x, y) != before.at(x, y);
            if (!inside) {
                ASSERT_EQ(fb.at(x, y), before.at(x, y)) << x << "," << y;
            }
            // No mix of colours and modes may leave more than four bits in a pixel.
            ASSERT_LT(fb.at(x, y), 16) << x << "," << y;
        }
    // Guards the test itself: if nothing at all were drawn, the checks above would pass too.
    EXPECT_GT(changed_inside, 0);
}

}  // namespace
