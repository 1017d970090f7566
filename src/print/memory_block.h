#pragma once
// A block of the program's memory for a print job (display list, band buffer, span table),
// counted in the free-memory model: empty, and nothing held, when the memory is short.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "platform/dos/dos.h"

namespace GPrint {

// count elements of T, zeroed.
template <class T>
class MemoryBlockOf {
public:
    MemoryBlockOf() = default;
    explicit MemoryBlockOf(std::size_t count)
    {
        if (count > dos::MaxAvail() / sizeof(T)) return;
        data_.reset(new (std::nothrow) T[count]());
        if (!data_) return;
        size_ = count;
        dos::note_allocated(bytes());
    }
    MemoryBlockOf(MemoryBlockOf&& other) noexcept
        : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0))
    {
    }
    MemoryBlockOf& operator=(MemoryBlockOf&& other) noexcept
    {
        if (this != &other) {
            release();
            data_ = std::move(other.data_);
            size_ = std::exchange(other.size_, 0);
        }
        return *this;
    }
    ~MemoryBlockOf() { release(); }

    explicit operator bool() const { return data_ != nullptr; }
    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    std::size_t bytes() const { return size_ * sizeof(T); }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    void release()
    {
        if (data_) dos::note_released(bytes());
        data_.reset();
        size_ = 0;
    }

private:
    std::unique_ptr<T[]> data_;
    std::size_t size_ = 0;
};

using MemoryBlock = MemoryBlockOf<uint8_t>;

}  // namespace GPrint
