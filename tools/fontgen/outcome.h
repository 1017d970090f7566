#pragma once
// A value or the reason there is none; the generator reports, it does not throw.
#include <optional>
#include <string>
#include <utility>

namespace fontgen {

template <class T>
struct Outcome {
    std::optional<T> value;
    std::string error;

    static Outcome ok(T v) { return Outcome{std::move(v), {}}; }
    static Outcome fail(std::string why) { return Outcome{std::nullopt, std::move(why)}; }
};

}  // namespace fontgen
