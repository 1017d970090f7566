#pragma once
// The CP437 characters of the stroked fonts, composed from Hershey glyphs: the roman set for
// ASCII, accented letters as a roman letter and an accent, the Greek letters and maths signs of
// the code page from the Greek and maths sets, and box drawing, shades and a few signs from
// plain strokes. Everything is in Hershey units (y down, baseline at 9, capitals up to -12).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chr.h"
#include "hershey.h"
#include "outcome.h"

namespace fontgen {

struct Pt {
    double x = 0;
    double y = 0;
};

struct Shape {
    double left = 0;
    double right = 0;
    std::vector<std::vector<Pt>> strokes;
};

struct HersheySets {
    std::vector<Glyph> roman;  // ASCII order from the space on
    std::vector<Glyph> greek;  // Greek letters on the Latin letters that name them
    std::vector<Glyph> maths;  // the lower maths set
};

// Reads the three sets from a folder of .jhf files.
Outcome<HersheySets> read_hershey_sets(const std::string& folder);

// Shapes of the codes 32..255; nothing for a code the sets cannot give.
Outcome<std::array<std::optional<Shape>, 256>> compose_cp437(const HersheySets& sets);

// A stroked font of codes 32..255 at `units` font units per Hershey unit. Missing codes are
// blanks as wide as an "n". Strokes are simplified for the pen: repeated and collinear points
// dropped after rounding.
ChrFont scale_font(const std::array<std::optional<Shape>, 256>& shapes, double units,
                   std::string name, std::string description);

}  // namespace fontgen
