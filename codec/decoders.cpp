#include "codec/decoders.h"

#include <cstring>

namespace tessel::codec {

namespace {

template <int PixelsPerByte>
using ByteTable = std::array<std::array<std::uint32_t, PixelsPerByte>, 256>;

// One screen byte becomes PixelsPerByte words by a lookup; the table costs 256 entries per call,
// a small fraction of the 16000 bytes it then serves.
template <int PixelsPerByte, int (*PenOf)(std::uint8_t, int)>
void decodeWith(const ScreenBytes& screen, const PenPixels& pens, PixelSpan out) {
    ByteTable<PixelsPerByte> table;
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < PixelsPerByte; ++k)
            table[b][k] = pens[PenOf(static_cast<std::uint8_t>(b), k)];

    for (int line = 0; line < kScreenLines; ++line) {
        std::uint32_t* dst = out.line(line);
        const std::uint8_t* src = screen.data() + screenIndex(line, 0);
        for (int c = 0; c < kBytesPerLine; ++c, dst += PixelsPerByte)
            std::memcpy(dst, table[src[c]].data(), sizeof(std::uint32_t) * PixelsPerByte);
    }
}

}  // namespace

bool decodeScreen(int mode, const ScreenBytes& screen, const PenPixels& pens, PixelSpan out) {
    if (!isDrawableMode(mode) || out.pixels == nullptr || out.width < canvasWidthOfMode(mode) ||
        out.height < kScreenLines || out.stride < out.width)
        return false;
    switch (mode) {
        case 0: decodeWith<2, mode0Pen>(screen, pens, out); break;
        case 1: decodeWith<4, mode1Pen>(screen, pens, out); break;
        default: decodeWith<8, mode2Pen>(screen, pens, out); break;
    }
    return true;
}

}  // namespace tessel::codec
