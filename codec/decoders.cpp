#include "codec/decoders.h"

#include <bit>
#include <cstring>

#include "codec/byte_pixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessel::codec {

namespace {

// Modes 1 and 2: each byte's pixels are one 16- or 32-byte copy from the table.
template <int PixelsPerByte, int (*PenOf)(std::uint8_t, int)>
void decodeByBytes(const ScreenBytes& screen, const PenPixels& pens, PixelSpan out) {
    alignas(64) const ByteTable<PixelsPerByte> table = wordsOfByte<PixelsPerByte, PenOf>(pens);
    for (int line = 0; line < kScreenLines; ++line) {
        std::uint32_t* dst = out.line(line);
        const std::uint8_t* src = screen.data() + screenIndex(line, 0);
        for (int c = 0; c < kBytesPerLine; ++c, dst += PixelsPerByte)
            std::memcpy(dst, table[src[c]].data(), sizeof(table[0]));
    }
}

// Eight screen bytes from one load; byte i in bits 8i to 8i+7.
std::uint64_t eightBytes(const std::uint8_t* src) {
    std::uint64_t bytes = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bytes, src, sizeof(bytes));
    } else {
        for (int i = 7; i >= 0; --i) bytes = bytes << 8 | src[i];
    }
    return bytes;
}

// The four pixels of two mode-0 bytes as one 16-byte store: a decode waits on its stores, and
// two 8-byte stores per 16 bytes take half again as long as one.
void writeMode0Pair(std::uint32_t* dst, const ByteTable<2>& table, unsigned first,
                    unsigned second) {
#if defined(__SSE2__)
    const __m128d low = _mm_load_sd(reinterpret_cast<const double*>(table[first].data()));
    const __m128d both = _mm_loadh_pd(low, reinterpret_cast<const double*>(table[second].data()));
    _mm_storeu_pd(reinterpret_cast<double*>(dst), both);
#else
    std::memcpy(dst, table[first].data(), sizeof(table[0]));
    std::memcpy(dst + 2, table[second].data(), sizeof(table[0]));
#endif
}

// Four bytes as two pairs.
void writeMode0Quad(std::uint32_t* dst, const ByteTable<2>& table, std::uint32_t bytes) {
    writeMode0Pair(dst, table, bytes & 0xFF, (bytes >> 8) & 0xFF);
    writeMode0Pair(dst + 4, table, (bytes >> 16) & 0xFF, bytes >> 24);
}

void decodeMode0(const ScreenBytes& screen, const PenPixels& pens, PixelSpan out) {
    static_assert(kBytesPerLine % 8 == 0);
    alignas(64) const ByteTable<2> table = wordsOfByte<2, mode0Pen>(pens);
    for (int line = 0; line < kScreenLines; ++line) {
        std::uint32_t* dst = out.line(line);
        const std::uint8_t* src = screen.data() + screenIndex(line, 0);
        for (int c = 0; c < kBytesPerLine; c += 8, dst += 16) {
            const std::uint64_t bytes = eightBytes(src + c);
            writeMode0Quad(dst, table, static_cast<std::uint32_t>(bytes));
            writeMode0Quad(dst + 8, table, static_cast<std::uint32_t>(bytes >> 32));
        }
    }
}

}  // namespace

bool decodeScreen(int mode, const ScreenBytes& screen, const PenPixels& pens, PixelSpan out) {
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
