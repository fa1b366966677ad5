// The CRTC's displayed area on arbitrary registers, modes and canvas shapes. Input: 18 register
// bytes, one mode byte, a canvas shape (canvas_shape.h) around the area's size, then bytes that
// fill the 64 KB memory (repeated, each copy offset by its page so no two pages look alike).
// Registers that display nothing are refused; otherwise the area has the bounded size of the
// registers, and on a canvas big enough every pixel is the pen of its byte at the CRTC's address
// and nothing else is touched; any other call refuses and touches nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas_shape.h"
#include "codec/crtc_decoder.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

using namespace tessel;

namespace {

int referencePen(int mode, std::uint8_t byte, int k) {
    const auto bit = [byte](int b) { return (byte >> b) & 1; };
    if (mode == 0)
        return k == 0 ? bit(7) | bit(3) << 1 | bit(5) << 2 | bit(1) << 3
                      : bit(6) | bit(2) << 1 | bit(4) << 2 | bit(0) << 3;
    if (mode == 1) return bit(7 - k) | bit(3 - k) << 1;
    return bit(7 - k);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    codec::CrtcRegisters registers{};
    for (auto& r : registers) r = input.byte();
    const int mode = input.byte();

    const int r1 = registers[1], r6 = registers[6] & 127, r9 = registers[9] & 31;
    const auto screen = codec::crtcScreen(registers);
    FUZZ_CHECK(screen.ok() == (r1 != 0 && r6 != 0));
    if (!screen.ok()) {
        FUZZ_CHECK(screen.error() == codec::Error::NothingDisplayed);
        return 0;
    }

    const int shownMode = (mode & 3) == 3 ? 0 : mode & 3;
    const int perByte = shownMode == 0 ? 2 : shownMode == 1 ? 4 : 8;
    const int width = std::min(r1, 64) * 2 * perByte;
    const int height = std::min(r6 * (r9 + 1), 312);
    FUZZ_CHECK(codec::crtcCanvasWidth(mode, screen.value()) == width);
    FUZZ_CHECK(codec::crtcCanvasHeight(screen.value()) == height);

    const fuzz::CanvasShape shape = fuzz::takeCanvasShape(input, width, height);
    const auto fill = input.rest();
    std::vector<std::uint8_t> memory(0x10000);
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] =
            static_cast<std::uint8_t>((fill.empty() ? i : fill[i % fill.size()]) + (i >> 8));
    codec::PenPixels pens{};
    for (int p = 0; p < 16; ++p) pens[p] = 0x5A000000u + static_cast<std::uint32_t>(p);

    const std::vector<std::uint32_t> before = fuzz::patternedBuffer(shape.footprint());
    std::vector<std::uint32_t> canvas = before;
    const bool painted = codec::decodeCrtcScreen(mode, memory, screen.value(), pens,
                                                 fuzz::spanOver(canvas.data(), shape));
    const bool fits = !shape.nullPixels && shape.width >= width && shape.height >= height;
    FUZZ_CHECK(painted == fits);
    if (!painted) {
        FUZZ_CHECK(canvas == before);
        return 0;
    }

    const int start = (registers[12] & 63) * 256 + registers[13];
    std::vector<bool> inArea(canvas.size(), false);
    for (int y = 0; y < height; ++y) {
        const int row = y / (r9 + 1), ra = y % (r9 + 1);
        for (int x = 0; x < width; ++x) {
            const int ma = (start + row * r1 + x / (2 * perByte)) % 16384;
            const int address =
                ((ma & 0x3000) << 2) | ((ra & 7) << 11) | ((ma & 0x3FF) << 1) | (x / perByte) % 2;
            const std::size_t at = shape.offsetOf(x, y);
            FUZZ_CHECK(canvas[at] == pens[referencePen(shownMode, memory[address], x % perByte)]);
            inArea[at] = true;
        }
    }
    for (std::size_t i = 0; i < canvas.size(); ++i)
        if (!inArea[i]) FUZZ_CHECK(canvas[i] == before[i]);
    return 0;
}
