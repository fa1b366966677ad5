#include "codec/encoder.h"

namespace tessel::codec {

namespace {

int penOfPixel(std::uint32_t pixel, const std::array<std::uint32_t, 4>& pens) {
    for (int p = 0; p < 4; ++p)
        if (pixel == pens[p]) return p;
    return 0;
}

}  // namespace

ScreenBytes encodeMode1(ConstPixelSpan canvas, const std::array<std::uint32_t, 4>& pens) {
    ScreenBytes screen{};
    if (canvas.pixels == nullptr || canvas.width < 320 || canvas.height < kScreenLines ||
        canvas.stride < canvas.width)
        return screen;
    for (int line = 0; line < kScreenLines; ++line) {
        const std::uint32_t* src = canvas.line(line);
        std::uint8_t* dst = screen.data() + screenIndex(line, 0);
        for (int c = 0; c < kBytesPerLine; ++c, src += 4) {
            std::uint8_t byte = 0;
            for (int k = 0; k < 4; ++k) byte |= mode1PenBits(penOfPixel(src[k], pens), k);
            dst[c] = byte;
        }
    }
    return screen;
}

}  // namespace tessel::codec
