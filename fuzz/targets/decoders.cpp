// The three decoders on arbitrary screen bytes, modes, canvas shapes and pen words. Input: one
// signed mode byte, a canvas shape (canvas_shape.h) around the mode's size, 16 pen words of 4
// bytes, then the screen bytes (missing ones are 0).
// A drawable mode on a canvas big enough paints exactly the mode's area as the bit rules of the
// pixel formats say, and nothing else; any other call refuses and touches nothing.
#include "codec/decoders.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "canvas_shape.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

using namespace tessel;

namespace {

// Pen of pixel k as the sum of (screen bit) * (pen value) over the bits of each format; written
// from the format tables, independently of the decoder's own functions.
struct PenBit {
    int bit;
    int value;
};

int referencePen(int mode, std::uint8_t byte, int k) {
    auto sum = [byte](std::initializer_list<PenBit> bits) {
        int pen = 0;
        for (const PenBit& b : bits) pen += ((byte >> b.bit) & 1) * b.value;
        return pen;
    };
    if (mode == 0)
        return k == 0 ? sum({{7, 1}, {3, 2}, {5, 4}, {1, 8}})
                      : sum({{6, 1}, {2, 2}, {4, 4}, {0, 8}});
    if (mode == 1) return sum({{7 - k, 1}, {3 - k, 2}});
    return sum({{7 - k, 1}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const int mode = input.integer<std::int8_t>();
    const bool drawable = mode >= 0 && mode <= 2;
    const int modeWidth = mode == 0 ? 160 : mode == 2 ? 640 : 320;
    const fuzz::CanvasShape shape = fuzz::takeCanvasShape(input, modeWidth, 200);
    codec::PenPixels pens{};
    for (auto& pen : pens) pen = input.integer<std::uint32_t>();
    codec::ScreenBytes screen{};
    const auto bytes = input.take(screen.size());
    std::copy(bytes.begin(), bytes.end(), screen.begin());

    const std::vector<std::uint32_t> before = fuzz::patternedBuffer(shape.footprint());
    std::vector<std::uint32_t> canvas = before;
    const bool painted =
        codec::decodeScreen(mode, screen, pens, fuzz::spanOver(canvas.data(), shape));

    const bool fits =
        drawable && !shape.nullPixels && shape.width >= modeWidth && shape.height >= 200;
    FUZZ_CHECK(painted == fits);
    if (!painted) {
        FUZZ_CHECK(canvas == before);
        return 0;
    }

    const int pixelsPerByte = modeWidth / 80;
    std::vector<bool> inArea(canvas.size(), false);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < modeWidth; ++x) {
            const std::uint8_t byte = screen[(y % 8) * 2048 + (y / 8) * 80 + x / pixelsPerByte];
            const std::size_t at = shape.offsetOf(x, y);
            FUZZ_CHECK(canvas[at] == pens[referencePen(mode, byte, x % pixelsPerByte)]);
            inArea[at] = true;
        }
    }
    for (std::size_t i = 0; i < canvas.size(); ++i)
        if (!inArea[i]) FUZZ_CHECK(canvas[i] == before[i]);
    return 0;
}
