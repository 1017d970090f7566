// libFuzzer entry: any bytes as a function text. Parsing and evaluation must never crash, a parse
// without error must give a tree, every value must be finite, and the compiled form must give the
// tree walk's bits.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "expr/eval.h"
#include "expr/parse.h"
#include "expr/program.h"

namespace {

// The first 16 bytes, when there are that many, also give x and y.
Parse::Real argument(const uint8_t* data, std::size_t size, std::size_t offset)
{
    uint64_t bits = 0;
    if (size >= offset + 8) std::memcpy(&bits, data + offset, 8);
    const Parse::Real v = std::bit_cast<Parse::Real>(bits);
    return std::isfinite(v) ? v : 0.5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string message;
    const Parse::Tree tree = Parse::ParseExpr(text, message);
    if (message.empty() != static_cast<bool>(tree)) __builtin_trap();
    if (!tree) return 0;
    const Parse::Program program(tree);
    if (program.empty()) __builtin_trap();
    const Parse::Real points[][2] = {{0, 0},
                                     {1, -1},
                                     {-2.5, 3.75},
                                     {1e-9, 1e15},
                                     {Parse::BigValue, -Parse::BigValue},
                                     {argument(data, size, 0), argument(data, size, 8)}};
    Parse::Real xs[6];
    Parse::Real block[6];
    for (int i = 0; i < 6; ++i) xs[i] = points[i][0];
    program.Eval(xs, 0.25, block);
    for (int i = 0; i < 6; ++i) {
        const auto [x, y] = points[i];
        const Parse::Real value = Parse::EvalTree(tree, x, y);
        if (!std::isfinite(value)) __builtin_trap();
        if (std::bit_cast<uint64_t>(program.Eval(x, y)) != std::bit_cast<uint64_t>(value))
            __builtin_trap();
        if (std::bit_cast<uint64_t>(Parse::Eval(tree, x, y)) != std::bit_cast<uint64_t>(value))
            __builtin_trap();
        if (std::bit_cast<uint64_t>(block[i]) !=
            std::bit_cast<uint64_t>(Parse::EvalTree(tree, x, 0.25)))
            __builtin_trap();
    }
    return 0;
}
