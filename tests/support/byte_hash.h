// A short fingerprint of bytes (FNV-1a, 32 bits), for tests that pin down a real file's screen
// without keeping a copy of it.
#pragma once

#include <cstdint>
#include <span>

namespace tessel::test {

inline std::uint32_t fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = 0x811C9DC5u;
    for (const auto b : bytes) hash = (hash ^ b) * 0x01000193u;
    return hash;
}

}  // namespace tessel::test
