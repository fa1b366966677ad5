// A pixel buffer of a shape taken from the fuzzer's input, allocated to exactly the memory its
// span describes, so that AddressSanitizer sees any access beyond it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "codec/pixel_buffer.h"
#include "fuzz_input.h"

namespace tessel::fuzz {

struct CanvasShape {
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    bool nullPixels = false;

    // Words the span covers: (height - 1) lines of stride, then one of width.
    std::size_t footprint() const {
        if (width <= 0 || height <= 0) return 0;
        return static_cast<std::size_t>((height - 1) * stride + width);
    }
    std::size_t offsetOf(int x, int y) const { return static_cast<std::size_t>(y * stride + x); }
};

// Four bytes: flags, width and height as signed changes of the given size, extra stride. Flag bit
// 0 asks for a null pixel pointer; bit 1 takes width and height as small signed values of their
// own, so that zero and negative sizes occur.
inline CanvasShape takeCanvasShape(FuzzInput& input, int baseWidth, int baseHeight) {
    const std::uint8_t flags = input.byte();
    const auto dw = input.integer<std::int8_t>();
    const auto dh = input.integer<std::int8_t>();
    const std::uint8_t extraStride = input.byte();
    CanvasShape shape;
    shape.nullPixels = (flags & 1) != 0;
    shape.width = (flags & 2) != 0 ? dw : baseWidth + dw;
    shape.height = (flags & 2) != 0 ? dh : baseHeight + dh;
    shape.stride = (shape.width > 0 ? shape.width : 0) + extraStride;
    return shape;
}

// A pattern in which every word differs from its neighbours, so a displaced write shows.
inline std::vector<std::uint32_t> patternedBuffer(std::size_t words) {
    std::vector<std::uint32_t> buffer(words);
    for (std::size_t i = 0; i < words; ++i)
        buffer[i] = static_cast<std::uint32_t>(i * 2654435761u) ^ 0xA5A5A5A5u;
    return buffer;
}

template <class Word>
codec::BasicPixelSpan<Word> spanOver(Word* words, const CanvasShape& shape) {
    return {shape.nullPixels ? nullptr : words, shape.width, shape.height, shape.stride};
}

}  // namespace tessel::fuzz
