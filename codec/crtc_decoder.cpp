#include "codec/crtc_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "codec/byte_pixels.h"

namespace tessel::codec {

namespace {

constexpr std::size_t kMemorySize = 0x10000;

// The bytes of one displayed line, gathered in runs: within a run MA's low ten bits do not wrap,
// so its bytes follow each other in memory.
int gatherLine(std::span<const std::uint8_t> memory, const CrtcScreen& screen, int line,
               std::uint8_t* out) {
    const int ra = line % screen.linesPerRow;
    int c = 0;
    while (c < screen.shownCharacters) {
        const int ma = screen.characterAddress(line, c);
        const int run = std::min(screen.shownCharacters - c, 0x400 - (ma & 0x3FF));
        std::memcpy(out + 2 * c, memory.data() + crtcByteAddress(ma, ra),
                    static_cast<std::size_t>(run) * 2);
        c += run;
    }
    return screen.widthBytes();
}

template <int PixelsPerByte, int (*PenOf)(std::uint8_t, int)>
void decodeLines(std::span<const std::uint8_t> memory, const CrtcScreen& screen,
                 const PenPixels& pens, PixelSpan out) {
    alignas(64) const ByteTable<PixelsPerByte> table = wordsOfByte<PixelsPerByte, PenOf>(pens);
    std::array<std::uint8_t, kMaxShownCharacters * 2> bytes{};
    for (int line = 0; line < screen.shownLines; ++line) {
        const int count = gatherLine(memory, screen, line, bytes.data());
        std::uint32_t* dst = out.line(line);
        for (int i = 0; i < count; ++i, dst += PixelsPerByte)
            std::memcpy(dst, table[bytes[i]].data(), sizeof(table[0]));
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
