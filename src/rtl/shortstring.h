#pragma once
// The run-time's short string: at most N code page 437 bytes, cut on assignment, stored in
// records and files as a length byte followed by N bytes.
#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rtl {

template <std::size_t N>
class ShortString {
    static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");

public:
    static constexpr std::size_t capacity = N;
    static constexpr std::size_t serialised_size = N + 1;
    using Bytes = std::array<uint8_t, serialised_size>;

    ShortString() = default;
    ShortString(std::string_view text) : text_(text.substr(0, std::min(text.size(), N))) {}
    ShortString(const char* text) : ShortString(std::string_view(text)) {}
    ShortString(const std::string& text) : ShortString(std::string_view(text)) {}
    template <std::size_t M>
    ShortString(const ShortString<M>& other) : ShortString(other.view())
    {
    }

    ShortString& operator=(std::string_view text)
    {
        text_.assign(text.substr(0, std::min(text.size(), N)));
        return *this;
    }
    ShortString& operator=(const char* text) { return *this = std::string_view(text); }
    template <std::size_t M>
    ShortString& operator=(const ShortString<M>& other)
    {
        return *this = other.view();
    }
    ShortString& operator=(const std::string& text) { return *this = std::string_view(text); }

    // Appending keeps what fits.
    ShortString& operator+=(std::string_view text)
    {
        text_.append(text.substr(0, std::min(text.size(), N - text_.size())));
        return *this;
    }
    ShortString& operator+=(char c) { return *this += std::string_view(&c, 1); }

    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    const std::string& str() const { return text_; }
    std::string_view view() const { return text_; }
    operator std::string_view() const { return text_; }
    char operator[](std::size_t i) const { return text_[i]; }
    void clear() { text_.clear(); }

    // Upper case of the ASCII letters only; code page 437 letters stay as they are.
    ShortString upper_ascii() const
    {
        ShortString result = *this;
        for (char& c : result.text_)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return result;
    }

    // Length byte, the characters, and zeros in the unused bytes.
    Bytes serialise() const
    {
        Bytes bytes{};
        bytes[0] = static_cast<uint8_t>(text_.size());
        std::copy(text_.begin(), text_.end(), bytes.begin() + 1);
        return bytes;
    }
    void serialise_into(std::span<uint8_t, serialised_size> out) const
    {
        const Bytes bytes = serialise();
        std::copy(bytes.begin(), bytes.end(), out.begin());
    }

    // A length byte above N is taken as N; the bytes after the length are not looked at. A
    // field shorter than N + 1 bytes gives only the characters it holds.
    static ShortString deserialise(std::span<const uint8_t> bytes)
    {
        if (bytes.empty()) return {};
        const std::size_t length = std::min<std::size_t>({bytes[0], N, bytes.size() - 1});
        ShortString result;
        result.text_.assign(reinterpret_cast<const char*>(bytes.data() + 1), length);
        return result;
    }

    // Byte-wise, as the run-time compares strings; a ShortString converts to string_view.
    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }
    friend std::strong_ordering operator<=>(const ShortString& a, std::string_view b)
    {
        return a.view().compare(b) <=> 0;
    }

private:
    std::string text_;
};

}  // namespace rtl
