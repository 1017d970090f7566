#pragma once
// The control sequences and resolutions of the dot-matrix printers. The last two characters of
// every InitLineCode stand for the number of dot columns of a pass, filled in as it is sent.
#include <cstdint>

#include "rtl/shortstring.h"

namespace GPrint {

struct TPinPrinterData {
    int16_t XRes = 0;                   // dots per inch across
    int16_t YRes = 0;                   // dots per inch down
    rtl::ShortString<20> InitAllCode;   // once at the start of the page
    rtl::ShortString<20> InitLineCode;  // before every pass
    rtl::ShortString<20> DoneAllCode;   // once at the end of the page
};

// IBM Proprinter (9 pins).
inline const TPinPrinterData Data_IBMPro_50{50, 60, "\x1B\x33\x18", "\x1B\x4B\x30\x30", ""};
inline const TPinPrinterData Data_IBMPro_100{100, 60, "\x1B\x33\x18", "\x1B\x4C\x30\x30", ""};
inline const TPinPrinterData Data_IBMPro_200{200, 60, "\x1B\x33\x18", "\x1B\x5A\x30\x30", ""};
// Epson with 9 pins.
inline const TPinPrinterData Data_EpsonLQ9_60{60, 60, "\x1B\x41\x08\x1B\x32",
                                              "\x1B\x2A\x05\x30\x30", ""};
inline const TPinPrinterData Data_EpsonLQ9_90{90, 60, "\x1B\x41\x08\x1B\x32",
                                              "\x1B\x2A\x06\x30\x30", ""};
inline const TPinPrinterData Data_EpsonLQ9_100{100, 60, "\x1B\x41\x08\x1B\x32",
                                               "\x1B\x2A\x01\x30\x30", ""};
inline const TPinPrinterData Data_EpsonLQ9_200{200, 60, "\x1B\x41\x08\x1B\x32",
                                               "\x1B\x2A\x03\x30\x30", ""};
// Epson with 24 pins.
inline const TPinPrinterData Data_EpsonLQ24_60{60, 180, "\x1B\x33\x18", "\x1B\x2A\x20\x30\x30", ""};
inline const TPinPrinterData Data_EpsonLQ24_120{120, 180, "\x1B\x33\x18", "\x1B\x2A\x21\x30\x30",
                                                ""};
inline const TPinPrinterData Data_EpsonLQ24_180{180, 180, "\x1B\x33\x18", "\x1B\x2A\x27\x30\x30",
                                                ""};
inline const TPinPrinterData Data_EpsonLQ24_360{360, 180, "\x1B\x33\x18", "\x1B\x2A\x28\x30\x30",
                                                ""};

}  // namespace GPrint
