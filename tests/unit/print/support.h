#pragma once
// What the printing tests share: a fresh folder, the page as the rasteriser makes it, a port of
// the test's own, and the printing module's state with its hooks recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "decoder.h"
#include "platform/lpt/lpt.h"
#include "print/drawer.h"
#include "print/drivers.h"
#include "print/stampa.h"

namespace printtest {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "kalvera_print_XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline std::vector<uint8_t> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::vector<uint8_t> bytes(std::string_view s)
{
    return {s.begin(), s.end()};
}

// The page exactly as the band rasteriser renders it, at a model's resolution and divisors.
class PageCapture final : public GPrint::TBitmapPrinter {
public:
    PageCapture(GPrint::TBaseOutPutter& channel, int16_t res_x, int16_t res_y, int16_t y_div,
                uint16_t buffer, int16_t x_div = 8)
        : TBitmapPrinter(channel, buffer, nullptr),
          res_x_(res_x),
          res_y_(res_y),
          y_div_(y_div),
          x_div_(x_div)
    {
    }
    int16_t GetResX() const override { return res_x_; }
    int16_t GetResY() const override { return res_y_; }
    int16_t GetYDiv() const override { return y_div_; }
    int16_t GetXDiv() const override { return x_div_; }
    void Reset() override {}
    void InitPrinting() override {}
    void FormFeed() override {}
    void DonePrinting() override {}
    int16_t OutPutBuf(GPrint::Real, GPrint::Real) override
    {
        page.width = int(XSize8 * 8);
        ++bands;
        for (int r = 0; r < SliceHeight && band_top() + r < Height; ++r) {
            const int y = band_top() + r;
            if (int(page.rows.size()) <= y)
                page.rows.resize(std::size_t(y) + 1, std::vector<bool>(std::size_t(page.width)));
            for (int x = 0; x < page.width; ++x)
                if (dot(x, y)) page.set(x, y);
        }
        return 0;
    }
    Page page;
    int bands = 0;

private:
    int16_t res_x_, res_y_, y_div_, x_div_;
};

// A channel that keeps every byte and never fails.
class MemoryChannel final : public GPrint::TBaseOutPutter {
public:
    MemoryChannel() : TBaseOutPutter(nullptr) {}
    bool OutputByte(uint8_t b) override
    {
        if (Stopped) return false;
        out.push_back(b);
        return true;
    }
    std::size_t OutputSeq(std::span<const uint8_t> data) override
    {
        if (Stopped) return 0;
        out.insert(out.end(), data.begin(), data.end());
        return data.size();
    }
    void finish(bool) override {}
    std::vector<uint8_t> out;
};

// The port the program opens, kept by the test: the program's job owns a forwarder to it.
inline std::shared_ptr<lpt::SimulatedPort>& simulated_port()
{
    static std::shared_ptr<lpt::SimulatedPort> port;
    return port;
}

class ForwardingPort final : public lpt::Port {
public:
    explicit ForwardingPort(std::shared_ptr<lpt::SimulatedPort> to) : to_(std::move(to)) {}
    lpt::Attempt try_write(std::span<const uint8_t> b) override { return to_->try_write(b); }
    void wait_ready(int ms) override { to_->wait_ready(ms); }
    uint8_t finish() override { return to_->finish(); }

private:
    std::shared_ptr<lpt::SimulatedPort> to_;
};

// Every port of the program becomes the simulated one.
inline void use_simulated_port(std::vector<lpt::SimulatedPort::Fault> faults = {},
                               std::vector<lpt::SimulatedPort::Change> changes = {})
{
    simulated_port() = std::make_shared<lpt::SimulatedPort>(std::move(faults), std::move(changes));
    lpt::lpt_state.replace = [](int) -> std::unique_ptr<lpt::Port> {
        return std::make_unique<ForwardingPort>(simulated_port());
    };
}

// The printing module's hooks, recorded: the errors it reports and the questions it asks,
// answered from a queue (no when it runs out).
struct Hooks {
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    std::deque<int16_t> answers;
    int16_t background_status = 1;
};
inline Hooks hooks;

inline void install_hooks(const std::string& folder)
{
    hooks = {};
    Stampa::st = {};
    Stampa::st.Cartella = folder;
    Stampa::st.Segnala_Errore = [](std::string_view text, uint16_t, uint16_t) {
        hooks.errors.emplace_back(text);
    };
    Stampa::st.Chiedi_Conferma = [](std::string_view q) -> int16_t {
        hooks.questions.emplace_back(q);
        if (hooks.answers.empty()) return 0;
        const int16_t a = hooks.answers.front();
        hooks.answers.pop_front();
        return a;
    };
    Stampa::st.GetBackPrintingError = [] { return hooks.background_status; };
}

// Sets an environment variable for the test's life.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string& value) : name_(std::move(name))
    {
        if (const char* old = std::getenv(name_.c_str())) old_ = old, had_ = true;
        ::setenv(name_.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (had_)
            ::setenv(name_.c_str(), old_.c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

}  // namespace printtest
