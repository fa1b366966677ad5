// The mode-1 encoder on arbitrary canvases and pens. Input: a canvas shape (canvas_shape.h) around
// 320x200, 4 pen words of 4 bytes, then a pixel pattern repeated over the canvas: a byte below
// 0xC0 is the word of pen (byte AND 3), any other byte a word of its own, which may or may not
// equal a pen.
// The bytes are what the packing rule gives for the first pen equal to each pixel, pen 0 for none;
// only the 320x200 area is read; the bytes not shown stay 0; a canvas too small gives 16383 zero
// bytes. And decoding the bytes in mode 1 with 4 distinct pens, then encoding again, gives them
// back.
#include "codec/encoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "canvas_shape.h"
#include "codec/decoders.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

using namespace tessel;

namespace {

using Pens = std::array<std::uint32_t, 4>;

// Bits of pen p at pixel k, from the packing table: bit 0 of p at 0x80 >> k, bit 1 at 0x08 >> k.
std::uint8_t referenceBits(int pen, int k) {
    return static_cast<std::uint8_t>(((pen & 1) ? 0x80 >> k : 0) | ((pen & 2) ? 0x08 >> k : 0));
}

codec::ScreenBytes referenceEncode(const std::vector<std::uint32_t>& canvas,
                                   const fuzz::CanvasShape& shape, const Pens& pens) {
    codec::ScreenBytes screen{};
    for (int y = 0; y < 200; ++y) {
        for (int c = 0; c < 80; ++c) {
            std::uint8_t byte = 0;
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t pixel = canvas[shape.offsetOf(4 * c + k, y)];
                const auto first = std::find(pens.begin(), pens.end(), pixel);
                byte |= referenceBits(first == pens.end() ? 0 : int(first - pens.begin()), k);
            }
            screen[(y % 8) * 2048 + (y / 8) * 80 + c] = byte;
        }
    }
    return screen;
}

// The same pens made pairwise different, keeping the first of each equal pair.
Pens distinctPens(Pens pens) {
    for (int i = 1; i < 4; ++i)
        while (std::find(pens.begin(), pens.begin() + i, pens[i]) != pens.begin() + i)
            pens[i] += 0x01000193u;
    return pens;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const fuzz::CanvasShape shape = fuzz::takeCanvasShape(input, 320, 200);
    Pens pens{};
    for (auto& pen : pens) pen = input.integer<std::uint32_t>();
    const auto pattern = input.rest();

    std::vector<std::uint32_t> canvas(shape.footprint());
    for (std::size_t i = 0; i < canvas.size(); ++i) {
        const std::uint8_t b = pattern.empty() ? 0 : pattern[i % pattern.size()];
        canvas[i] = b < 0xC0 ? pens[b & 3] : (b * 0x01010101u) ^ 0x5A00A500u;
    }

    const codec::ScreenBytes screen =
        codec::encodeMode1(fuzz::spanOver<const std::uint32_t>(canvas.data(), shape), pens);
    const bool fits = !shape.nullPixels && shape.width >= 320 && shape.height >= 200;
    FUZZ_CHECK(screen == (fits ? referenceEncode(canvas, shape, pens) : codec::ScreenBytes{}));
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        if (!codec::isShownIndex(i)) FUZZ_CHECK(screen[i] == 0);

    const Pens distinct = distinctPens(pens);
    codec::PenPixels decodePens{};
    std::copy(distinct.begin(), distinct.end(), decodePens.begin());
    codec::Canvas decoded(320, 200);
    FUZZ_CHECK(codec::decodeScreen(1, screen, decodePens, decoded.span()));
    FUZZ_CHECK(codec::encodeMode1(std::as_const(decoded).span(), distinct) == screen);
    return 0;
}
