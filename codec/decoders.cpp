/*
 * Checks the mode and the canvas, then draws the screen line by line, asking screenIndex where
 * each line starts. Modes 1 and 2 copy ready pixel words from a 256-entry table, while mode 0
 * hands whole lines to Mode0Row; either helper is built from the pens once per call.
 */
#include "codec/decoders.h"

#include <cstring>

#include "codec/byte_pixels.h"
#include "codec/mode0_row.h"

namespace tessel::codec {

namespace {

// Modes 1 and 2: each byte's pixels are one 16- or 32-byte copy from the table.
template <int PixelsPerByte, int (*PenOf)(std::uint8_t, int)>
void decodeByBytes(const ScreenBytes& screen, const PenPixels& pens, PixelSpan out) {
    alignas(64) const ByteTable<PixelsPerByte> table = wordsOfByte<PixelsPerByte, PenOf>(pens);
    for (int line = 0; line < kScreenLines; ++line) {
        std::uint32_t* dst = out.line(line);
        // Only the line's first index is worked out, so the loop relies on a line's bytes being
        // adjacent in `screen`.
        const std::uint8_t* src = screen.data() + screenIndex(line, 0);
        for (int c = 0; c < kBytesPerLine; ++c, dst += PixelsPerByte)
            std::memcpy(dst, table[src[c]].data(), sizeof(table[0]));
    }
}

void decodeMode0(const ScreenBytes& screen, const PenPixels& pens, PixelSpan out) {
    const Mode0Row row(pens);
    for (int line = 0; line < kScreenLines; ++line)
        row.write(screen.data() + screenIndex(line, 0), kBytesPerLine, out.line(line));
}

}  // namespace

bool decodeScreen(int mode, const ScreenBytes& screen, const PenPixels& pens, PixelSpan out) {
    // The mode is tested before the width, as canvasWidthOfMode gives 640 for any value but 0 and
    // 1.
    if (!isDrawableMode(mode) || out.pixels == nullptr || out.width < canvasWidthOfMode(mode) ||
        out.height < kScreenLines || out.stride < out.width)
        return false;
    switch (mode) {
        case 0:
            decodeMode0(screen, pens, out);
            break;
        case 1:
            decodeByBytes<4, mode1Pen>(screen, pens, out);
            break;
        default:
            decodeByBytes<8, mode2Pen>(screen, pens, out);
            break;
    }
    return true;
}

}  // namespace tessel::codec
