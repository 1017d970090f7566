#pragma once
// Window 34, "Video Setup": the screen saver's picture and delay, and the toolkit's three delays
// (cursor blink, window explosion, title bar), read back into the video block of kalvr.cfg after
// every command; "salvacfgvideo" saves that block, "testss" shows the saver at once.
#include <cstdint>
#include <string_view>

namespace Scelta {

// A delay of the window goes to the toolkit only within 0 .. 100 ms; the toolkit keeps its own
// for any other (-1), its delays being 8-bit.
int8_t Ritardo_Per_Toolkit(int16_t ms);

void Bingo_Bongo34(std::string_view command);

}  // namespace Scelta
