/*
 * Paints the displayed area line by line straight from CPU memory. decodeCrtcScreen checks memory,
 * screen and canvas, then picks a decoder by mode. Each decoder builds its pen look-up once per
 * call and hands decodeRuns a writer, which is called for each stretch of adjacent bytes, so the
 * writers need not know how addresses wrap. Neither decodeRuns nor the writers passed to it test
 * bounds here: they rely on the checks made at the start.
 */
#include "codec/crtc_decoder.h"

#include <algorithm>
#include <cstring>

#include "codec/byte_pixels.h"
#include "codec/mode0_row.h"

namespace tessel::codec {

namespace {

constexpr std::size_t kMemorySize = 0x10000;

template <int PixelsPerByte>
void writeBytes(const std::uint8_t* src, int count, const ByteTable<PixelsPerByte>& table,
                std::uint32_t* dst) {
    for (int i = 0; i < count; ++i, dst += PixelsPerByte)
        std::memcpy(dst, table[src[i]].data(), sizeof(table[0]));
}

// Within a run of characters MA's low ten bits do not wrap, so its bytes follow each other in
// memory and are decoded straight from there; `write(src, count, dst)` decodes one run.
template <class WriteRun>
void decodeRuns(const CrtcScreen& screen, int pixelsPerByte, PixelSpan out,
                std::span<const std::uint8_t> memory, const WriteRun& write) {
    for (int line = 0; line < screen.shownLines; ++line) {
        const int ra = line % screen.linesPerRow;
        std::uint32_t* dst = out.line(line);
        int c = 0;
        while (c < screen.shownCharacters) {
            const int ma = screen.characterAddress(line, c);
            // Stops where the low ten bits wrap to 0: if they start at 0x3F0, a line of 40
            // characters is split into runs of 16 and 24. The run is at least 1, so the loop
            // always advances.
            const int run = std::min(screen.shownCharacters - c, 0x400 - (ma & 0x3FF));
            // A run stays within one 2 KB block, as only the low ten bits of MA change in it, so
            // the read cannot pass the end of the 64 KB.
            write(memory.data() + crtcByteAddress(ma, ra), run * 2, dst + 2 * c * pixelsPerByte);
            c += run;
        }
    }
}

// Modes 1 and 2: each byte's pixels are one copy from the table.
template <int PixelsPerByte, int (*PenOf)(std::uint8_t, int)>
void decodeLines(std::span<const std::uint8_t> memory, const CrtcScreen& screen,
                 const PenPixels& pens, PixelSpan out) {
    alignas(64) const ByteTable<PixelsPerByte> table = wordsOfByte<PixelsPerByte, PenOf>(pens);
    decodeRuns(screen, PixelsPerByte, out, memory,
               [&table](const std::uint8_t* src, int count, std::uint32_t* dst) {
                   writeBytes<PixelsPerByte>(src, count, table, dst);
               });
}

// Mode 0 as the designed decoder writes it.
void decodeMode0Lines(std::span<const std::uint8_t> memory, const CrtcScreen& screen,
                      const PenPixels& pens, PixelSpan out) {
    const Mode0Row row(pens);
    decodeRuns(screen, 2, out, memory,
               [&row](const std::uint8_t* src, int count, std::uint32_t* dst) {
                   row.write(src, count, dst);
               });
}

}  // namespace

int crtcCanvasWidth(int mode, const CrtcScreen& screen) {
    // 40 characters are 80 bytes, so 160, 320 or 640 pixels in mode 0, 1 or 2.
    return screen.widthBytes() * pixelsPerByteOfMode(shownModeOf(mode));
}

int crtcCanvasHeight(const CrtcScreen& screen) { return screen.shownLines; }

bool decodeCrtcScreen(int mode, std::span<const std::uint8_t> memory, const CrtcScreen& screen,
                      const PenPixels& pens, PixelSpan out) {
    const int shown = shownModeOf(mode);
    // linesPerRow is tested because decodeRuns divides by it, and a default CrtcScreen holds 0
    // there.
    if (memory.size() < kMemorySize || screen.shownCharacters <= 0 ||
        screen.shownCharacters > kMaxShownCharacters || screen.shownLines <= 0 ||
        screen.shownLines > kMaxShownLines || screen.linesPerRow <= 0 || out.pixels == nullptr ||
        out.width < crtcCanvasWidth(shown, screen) || out.height < screen.shownLines ||
        out.stride < out.width)
        return false;
    switch (shown) {
        case 0:
            decodeMode0Lines(memory, screen, pens, out);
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
