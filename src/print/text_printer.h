#pragma once
// The plain text printer of the list reports: lines of code page 437 bytes, sent unconverted
// with CR LF, always to the port of `Porta` (whatever the printing type says). The device is
// opened at the first byte and closed at the end of each report, so a CUPS job starts only
// then; a failed open, write or close shows "Printing error" in window 24.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lpt/lpt.h"

namespace Stampa {

class TextPrinter {
public:
    explicit TextPrinter(uint16_t porta);
    TextPrinter(TextPrinter&&) = default;
    TextPrinter& operator=(TextPrinter&&) = default;
    ~TextPrinter();

    void Write(std::string_view text);
    void WriteLn(std::string_view text = {});
    // Sends the report and closes the device; false (and the error window) when it failed.
    bool Close();

private:
    std::unique_ptr<lpt::Port> port_;
    std::string pending_;
    bool closed_ = false;
};

// The text printer on the port of the printing options.
TextPrinter OpenTextPrinter();

}  // namespace Stampa
