// Takes typed values from the front of a fuzzer's input. Past the end every value reads 0, so any
// input, however short, is a complete case.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace tessel::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}

    std::uint8_t byte() { return integer<std::uint8_t>(); }

    // sizeof(T) bytes, little-endian; a signed T takes the two's-complement value.
    template <class T>
    T integer() {
        static_assert(std::is_integral_v<T>);
        std::make_unsigned_t<T> value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |=
                static_cast<std::make_unsigned_t<T>>(static_cast<std::uint64_t>(next()) << (8 * i));
        return static_cast<T>(value);
    }

    // Up to `count` bytes; fewer where the input ends first.
    std::span<const std::uint8_t> take(std::size_t count) {
        const auto part = rest_.first(std::min(count, rest_.size()));
        rest_ = rest_.subspan(part.size());
        return part;
    }

    std::span<const std::uint8_t> rest() { return take(rest_.size()); }

private:
    std::uint8_t next() {
        if (rest_.empty()) return 0;
        const std::uint8_t b = rest_.front();
        rest_ = rest_.subspan(1);
        return b;
    }

    std::span<const std::uint8_t> rest_;
};

}  // namespace tessel::fuzz
