/*
 * Gathers report text in memory and sends it to a printer port in blocks. Write fills the buffer
 * and sends it once it is large enough; Close must end each report, because it sends the remainder
 * and shows the error.
 */
#include "print/text_printer.h"

#include <algorithm>

#include "print/stampa.h"

namespace Stampa {

namespace {

// Bytes gathered before they go to the port.
constexpr std::size_t kBlocco = 4096;

}  // namespace

// Port numbers outside 1 to 3 move to the nearer end: 0 opens port 1 and 7 opens port 3.
TextPrinter::TextPrinter(uint16_t porta) : port_(lpt::open_port(std::clamp<uint16_t>(porta, 1, 3)))
{
}

TextPrinter::~TextPrinter() = default;

void TextPrinter::Write(std::string_view text)
{
    if (closed_ || !port_) return;
    pending_.append(text);
    if (pending_.size() < kBlocco) return;
    const auto bytes =
        std::span(reinterpret_cast<const uint8_t*>(pending_.data()), pending_.size());
    // After a failure the rest of the report is dropped; Close tells the user.
    if (lpt::send(*port_, bytes).status != 0) port_.reset();
    pending_.clear();
}

void TextPrinter::WriteLn(std::string_view text)
{
    Write(text);
    Write("\r\n");
}

bool TextPrinter::Close()
{
    if (closed_) return true;
    closed_ = true;
    // The port is also null here when a send failed in Write.
    bool sound = port_ != nullptr;
    if (sound && !pending_.empty()) {
        const auto bytes =
            std::span(reinterpret_cast<const uint8_t*>(pending_.data()), pending_.size());
        sound = lpt::send(*port_, bytes).status == 0;
    }
    pending_.clear();
    if (sound) sound = port_->finish() == 0;
    port_.reset();
    if (!sound) Segnala("Printing error");
    return sound;
}

TextPrinter OpenTextPrinter()
{
    return TextPrinter(st.Config_Stampa.Porta);
}

}  // namespace Stampa
