#pragma once
// The page as a picture instead of the printer's stream: a one-bit grey PNG of the paper as it
// goes through the printer (no blank rows past the page), ink black, at the resolution of the
// printer model it stands in for, written through the output channel band by band.
#include <zlib.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "print/drivers.h"

namespace GPrint {

class TPNGPrinter final : public TBitmapPrinter {
public:
    // Takes the resolution, the page divisors and the band buffer's size of the model.
    TPNGPrinter(TBaseOutPutter& channel, const TBasePrinter& model, UpdatingFunction progress);
    ~TPNGPrinter() override;

    int16_t GetResX() const override { return res_x_; }
    int16_t GetResY() const override { return res_y_; }
    int16_t GetYDiv() const override { return y_div_; }
    int16_t GetXDiv() const override { return x_div_; }
    // A picture has no printer to reset and no paper to eject.
    void Reset() override {}
    void FormFeed() override {}
    // The header waits for the first band, when the page's size is known.
    void InitPrinting() override {}
    int16_t OutPutBuf(Real start, Real span) override;
    void DonePrinting() override;

private:
    bool begin();
    bool compress(const uint8_t* data, std::size_t size, int flush);
    bool chunk(std::string_view type, const uint8_t* data, std::size_t size);

    int16_t res_x_, res_y_, y_div_, x_div_;
    z_stream zlib_{};
    bool started_ = false;
    int32_t rows_written_ = 0;
    std::vector<uint8_t> row_, out_;
};

// True for a print file name that asks for a picture: it ends in ".png", in any case.
bool is_png_name(std::string_view name);

}  // namespace GPrint
