// CPC screen memory: 200 lines of 80 bytes in eight interleaved 2048-byte blocks.
#pragma once

#include <array>
#include <cstdint>

namespace tessel::codec {

// One byte less than the CPC's 16 KB screen; the missing last byte holds no pixel.
inline constexpr int kScreenByteCount = 16383;
using ScreenBytes = std::array<std::uint8_t, kScreenByteCount>;

inline constexpr int kScreenLines = 200;
inline constexpr int kBytesPerLine = 80;
inline constexpr int kBlockSize = 2048;
inline constexpr int kShownBytesPerBlock = 2000;  // the other 48 bytes of a block are not shown
inline constexpr int kLastShownIndex = 16335;

// 1-based file positions of the first screen byte (CPC address 0xC000).
inline constexpr std::int32_t kAmsdosScreenPosition = 129;
inline constexpr std::int32_t kSnapshotScreenPosition = 49409;

constexpr int screenIndex(int line, int column) {
    return (line % 8) * kBlockSize + (line / 8) * kBytesPerLine + column;
}

// True for the indices that hold pixels; the rest (the gaps at the end of each block) are free
// memory that CPC programs use for code and data.
constexpr bool isShownIndex(int index) {
    return index >= 0 && index < kScreenByteCount && index % kBlockSize < kShownBytesPerBlock;
}

}  // namespace tessel::codec

namespace tessel::codec {

// The pixel bytes of `pixels` with the gap bytes (not shown) taken from `kept`.
constexpr ScreenBytes withGapBytesOf(const ScreenBytes& pixels, const ScreenBytes& kept) {
    ScreenBytes merged = pixels;
    for (int i = 0; i < kScreenByteCount; ++i)
        if (!isShownIndex(i)) merged[i] = kept[i];
    return merged;
}

}  // namespace tessel::codec
