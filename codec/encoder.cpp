#include "codec/encoder.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessel::codec {

namespace {

using Pens = std::array<std::uint32_t, 4>;
using EncodeLines = void (*)(ConstPixelSpan, const Pens&, ScreenBytes&);

#if defined(__SSE2__)

// A pen whose word equals an earlier pen's word is never the first match.
bool isFirstOfItsWord(const Pens& pens, int pen) {
    for (int q = 0; q < pen; ++q)
        if (pens[q] == pens[pen]) return false;
    return true;
}

// Compares pixels with the pens that can match (bit p-1 of Live for pen p). With the hidden pens
// left out at most one pen matches a pixel, and pen 0 or no match both give no bits: bit 0 of the
// pen is "pen 1 or pen 3", bit 1 is "pen 2 or pen 3".
template <unsigned Live>
class PenMatcher {
public:
    explicit PenMatcher(const Pens& pens)
        : word1_(wordOf(pens[1])), word2_(wordOf(pens[2])), word3_(wordOf(pens[3])) {}

    // Sixteen pixels become four screen bytes, in memory order.
    std::uint32_t fourBytes(const std::uint32_t* pixels) const {
        const __m128i first = _mm_packs_epi16(penBitMasks(pixels), penBitMasks(pixels + 4));
        const __m128i second = _mm_packs_epi16(penBitMasks(pixels + 8), penBitMasks(pixels + 12));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(first)) |
               static_cast<std::uint32_t>(_mm_movemask_epi8(second)) << 16;
    }

private:
    static __m128i wordOf(std::uint32_t word) { return _mm_set1_epi32(static_cast<int>(word)); }

    template <unsigned Pen>
    static __m128i isPen(__m128i pixels, __m128i word) {
        if constexpr ((Live >> (Pen - 1)) & 1) return _mm_cmpeq_epi32(pixels, word);
        return _mm_setzero_si128();
    }

    // Four pixels become eight 16-bit masks in the order of the bits of their screen byte from
    // bit 0 up: bit 1 of the pens of pixels 3, 2, 1, 0, then bit 0 of the same pens.
    __m128i penBitMasks(const std::uint32_t* pixels) const {
        const __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        const __m128i reversed = _mm_shuffle_epi32(loaded, _MM_SHUFFLE(0, 1, 2, 3));
        const __m128i is1 = isPen<1>(reversed, word1_);
        const __m128i is2 = isPen<2>(reversed, word2_);
        const __m128i is3 = isPen<3>(reversed, word3_);
        return _mm_packs_epi32(_mm_or_si128(is2, is3), _mm_or_si128(is1, is3));
    }

    __m128i word1_, word2_, word3_;
};

template <unsigned Live>
void encodeLines(ConstPixelSpan canvas, const Pens& pens, ScreenBytes& screen) {
    const PenMatcher<Live> matcher(pens);
    for (int line = 0; line < kScreenLines; ++line) {
        const std::uint32_t* src = canvas.line(line);
        std::uint8_t* dst = screen.data() + screenIndex(line, 0);
        for (int c = 0; c < kBytesPerLine; c += 4, src += 16) {
            const std::uint32_t bytes = matcher.fourBytes(src);
            std::memcpy(dst + c, &bytes, 4);  // SSE2 means x86: little-endian
        }
    }
}

EncodeLines encoderFor(const Pens& pens) {
    static constexpr EncodeLines kEncoders[8] = {encodeLines<0>, encodeLines<1>, encodeLines<2>,
                                                 encodeLines<3>, encodeLines<4>, encodeLines<5>,
                                                 encodeLines<6>, encodeLines<7>};
    unsigned live = 0;
    for (int p = 1; p < 4; ++p)
        if (isFirstOfItsWord(pens, p)) live |= 1u << (p - 1);
    return kEncoders[live];
}

#else

int penOfPixel(std::uint32_t pixel, const Pens& pens) {
    for (int p = 0; p < 4; ++p)
        if (pixel == pens[p]) return p;
    return 0;
}

void encodeLinesOneByOne(ConstPixelSpan canvas, const Pens& pens, ScreenBytes& screen) {
    for (int line = 0; line < kScreenLines; ++line) {
        const std::uint32_t* src = canvas.line(line);
        std::uint8_t* dst = screen.data() + screenIndex(line, 0);
        for (int c = 0; c < kBytesPerLine; ++c, src += 4) {
            std::uint8_t byte = 0;
            for (int k = 0; k < 4; ++k) byte |= mode1PenBits(penOfPixel(src[k], pens), k);
            dst[c] = byte;
        }
    }
}

EncodeLines encoderFor(const Pens&) { return encodeLinesOneByOne; }

#endif

}  // namespace

ScreenBytes encodeMode1(ConstPixelSpan canvas, const std::array<std::uint32_t, 4>& pens) {
    ScreenBytes screen{};
    if (canvas.pixels == nullptr || canvas.width < 320 || canvas.height < kScreenLines ||
        canvas.stride < canvas.width)
        return screen;
    encoderFor(pens)(canvas, pens, screen);
    return screen;
}

namespace {

// The first pen whose word equals the pixel, or 0. Neighbouring pixels often share their word, so
// the last answer is kept.
template <std::size_t Count>
class FirstMatch {
public:
    explicit FirstMatch(const std::array<std::uint32_t, Count>& pens) : pens_(pens) {}

    int penOf(std::uint32_t pixel) {
        if (pixel == lastPixel_ && haveLast_) return lastPen_;
        int pen = 0;
        for (std::size_t p = 0; p < Count; ++p)
            if (pens_[p] == pixel) {
                pen = static_cast<int>(p);
                break;
            }
        lastPixel_ = pixel, lastPen_ = pen, haveLast_ = true;
        return pen;
    }

private:
    const std::array<std::uint32_t, Count>& pens_;
    std::uint32_t lastPixel_ = 0;
    int lastPen_ = 0;
    bool haveLast_ = false;
};

bool fitsCanvas(ConstPixelSpan canvas, int width) {
    return canvas.pixels != nullptr && canvas.width >= width && canvas.height >= kScreenLines &&
           canvas.stride >= canvas.width;
}

template <int PixelsPerByte, std::size_t Count, std::uint8_t (*PenBits)(int, int)>
ScreenBytes encodeByBytes(ConstPixelSpan canvas, const std::array<std::uint32_t, Count>& pens) {
    ScreenBytes screen{};
    if (!fitsCanvas(canvas, kBytesPerLine * PixelsPerByte)) return screen;
    FirstMatch<Count> match(pens);
    for (int line = 0; line < kScreenLines; ++line) {
        const std::uint32_t* src = canvas.line(line);
        std::uint8_t* dst = screen.data() + screenIndex(line, 0);
        for (int c = 0; c < kBytesPerLine; ++c, src += PixelsPerByte) {
            std::uint8_t byte = 0;
            for (int k = 0; k < PixelsPerByte; ++k) byte |= PenBits(match.penOf(src[k]), k);
            dst[c] = byte;
        }
    }
    return screen;
}

}  // namespace

ScreenBytes encodeMode0(ConstPixelSpan canvas, const std::array<std::uint32_t, 16>& pens) {
    return encodeByBytes<2, 16, mode0PenBits>(canvas, pens);
}

ScreenBytes encodeMode2(ConstPixelSpan canvas, const std::array<std::uint32_t, 2>& pens) {
    return encodeByBytes<8, 2, mode2PenBits>(canvas, pens);
}

ScreenBytes encodeScreen(int mode, ConstPixelSpan canvas, const PenPixels& pens) {
    switch (mode) {
        case 0:
            return encodeMode0(canvas, pens);
        case 1:
            return encodeMode1(canvas, {pens[0], pens[1], pens[2], pens[3]});
        case 2:
            return encodeMode2(canvas, {pens[0], pens[1]});
        default:
            return ScreenBytes{};
    }
}

}  // namespace tessel::codec
