// Seeded random bytes and screens: the same seed gives the same bytes on every run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "codec/screen_layout.h"

namespace tessel::test {

inline std::vector<std::uint8_t> randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(generator));
    return bytes;
}

inline codec::ScreenBytes randomScreen(unsigned seed) {
    const auto bytes = randomBytes(codec::kScreenByteCount, seed);
    codec::ScreenBytes screen{};
    std::copy(bytes.begin(), bytes.end(), screen.begin());
    return screen;
}

}  // namespace tessel::test
