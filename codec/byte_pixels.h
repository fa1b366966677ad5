// The pixel words of every byte value in each mode, for decoders that turn whole lines of screen
// bytes into pixels with one table look-up per byte.
#pragma once

#include <array>
#include <cstdint>

#include "codec/decoders.h"

namespace tessel::codec {

template <int PixelsPerByte>
using ByteTable = std::array<std::array<std::uint32_t, PixelsPerByte>, 256>;

// The pen of every pixel of every byte value, worked out at compile time, so that a decode only
// looks up the pens' words: 256 entries per call, a small part of the 16000 bytes they serve.
template <int PixelsPerByte, int (*PenOf)(std::uint8_t, int)>
constexpr auto kPensOfByte = [] {
    std::array<std::array<std::uint8_t, PixelsPerByte>, 256> pens{};
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < PixelsPerByte; ++k)
            pens[b][k] = static_cast<std::uint8_t>(PenOf(static_cast<std::uint8_t>(b), k));
    return pens;
}();

template <int PixelsPerByte, int (*PenOf)(std::uint8_t, int)>
ByteTable<PixelsPerByte> wordsOfByte(const PenPixels& pens) {
    ByteTable<PixelsPerByte> table;
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < PixelsPerByte; ++k)
            table[b][k] = pens[kPensOfByte<PixelsPerByte, PenOf>[b][k]];
    return table;
}

}  // namespace tessel::codec
