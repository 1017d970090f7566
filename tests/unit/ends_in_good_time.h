#pragma once
// Work that must end however far its range: a real hang never ends, so a generous bound tells
// it apart from slow work. Under the sanitizers the same work runs about ten times slower.
#include <chrono>

#if defined(__SANITIZE_ADDRESS__)
#define KALVERA_TESTS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALVERA_TESTS_SANITIZED 1
#endif
#endif

// Runs `work` and answers whether it was over well inside a second (ten under the sanitizers).
template <class Work>
bool finisce_subito(Work&& work)
{
#ifdef KALVERA_TESTS_SANITIZED
    constexpr auto bound = std::chrono::seconds(10);
#else
    constexpr auto bound = std::chrono::seconds(1);
#endif
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start < bound;
}
