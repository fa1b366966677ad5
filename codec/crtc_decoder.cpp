#include "codec/crtc_decoder.h"

#include <algorithm>
#include <cstring>

#include "codec/byte_pixels.h"

namespace tessel::codec {

namespace {

constexpr std::size_t kMemorySize = 0x10000;

template <int PixelsPerByte>
void writeBytes(const std::uint8_t* src, int count, const ByteTable<PixelsPerByte>& table,
                std::uint32_t* dst) {
    for (int i = 0; i < count; ++i, dst += PixelsPerByte)
        std::memcpy(dst, table[src[i]].data(), sizeof(table[0]));
}

// Each line in runs of characters: within a run MA's low ten bits do not wrap, so its bytes follow
// each other in memory and are decoded straight from there.
template <int PixelsPerByte, int (*PenOf)(std::uint8_t, int)>
void decodeLines(std::span<const std::uint8_t> memory, const CrtcScreen& screen,
                 const PenPixels& pens, PixelSpan out) {
    alignas(64) const ByteTable<PixelsPerByte> table = wordsOfByte<PixelsPerByte, PenOf>(pens);
    for (int line = 0; line < screen.shownLines; ++line) {
        const int ra = line % screen.linesPerRow;
        std::uint32_t* dst = out.line(line);
        int c = 0;
        while (c < screen.shownCharacters) {
            const int ma = screen.characterAddress(line, c);
            const int run = std::min(screen.shownCharacters - c, 0x400 - (ma & 0x3FF));
            writeBytes<PixelsPerByte>(memory.data() + crtcByteAddress(ma, ra), run * 2, table,
                                      dst + 2 * c * PixelsPerByte);
            c += run;
        }
    }
}

}  // namespace

int crtcCanvasWidth(int mode, const CrtcScreen& screen) {
    return screen.widthBytes() * pixelsPerByteOfMode(shownModeOf(mode));
}

int crtcCanvasHeight(const CrtcScreen& screen) { return screen.shownLines; }

bool decodeCrtcScreen(int mode, std::span<const std::uint8_t> memory, const CrtcScreen& screen,
                      const PenPixels& pens, PixelSpan out) {
    const int shown = shownModeOf(mode);
    if (memory.size() < kMemorySize || screen.shownCharacters <= 0 ||
        screen.shownCharacters > kMaxShownCharacters || screen.shownLines <= 0 ||
        screen.shownLines > kMaxShownLines || screen.linesPerRow <= 0 || out.pixels == nullptr ||
        out.width < crtcCanvasWidth(shown, screen) || out.height < screen.shownLines ||
        out.stride < out.width)
        return false;
    switch (shown) {
        case 0:
            decodeLines<2, mode0Pen>(memory, screen, pens, out);
            break;
        case 1:
            decodeLines<4, mode1Pen>(memory, screen, pens, out);
            break;
        default:
            decodeLines<8, mode2Pen>(memory, screen, pens, out);
            break;
    }
    return true;
}

}  // namespace tessel::codec
