// A 1-based file position taken from the fuzzer's input, aimed at the edges that matter: around
// the AMSDOS and snapshot screen positions, around the end of the file, or any 64-bit value.
#pragma once

#include <cstdint>
#include <limits>

#include "codec/screen_layout.h"
#include "fuzz_input.h"

namespace tessel::fuzz {

// Nine bytes: a choice, then a signed 64-bit value. Near a place the value counts modulo 256.
inline std::int64_t takePosition(FuzzInput& input, std::int64_t fileLength) {
    const std::uint8_t choice = input.byte();
    const auto value = input.integer<std::int64_t>();
    const auto near = static_cast<std::int8_t>(value);
    switch (choice % 4) {
        case 0:
            return codec::kAmsdosScreenPosition + near;
        case 1:
            return codec::kSnapshotScreenPosition + near;
        case 2:
            return fileLength + near;
        default:
            return value;
    }
}

}  // namespace tessel::fuzz
