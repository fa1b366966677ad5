// Views of 32-bit pixel memory, and an owning canvas. The codec never interprets a pixel word: the
// caller chooses the encoding (the window uses Qt's 0xFFRRGGBB), and every pen maps to one word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tessel::codec {

template <class Word>
struct BasicPixelSpan {
    Word* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // in pixels, from one line to the next

    Word* line(int y) const { return pixels + y * stride; }

    // A view for writing is also a view for reading.
    operator BasicPixelSpan<const Word>() const  // NOLINT(google-explicit-constructor)
        requires(!std::is_const_v<Word>) {
        return {pixels, width, height, stride};
    }
};

using PixelSpan = BasicPixelSpan<std::uint32_t>;
using ConstPixelSpan = BasicPixelSpan<const std::uint32_t>;

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Canvas() = default;
    Canvas(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

    PixelSpan span() { return {pixels.data(), width, height, width}; }
    ConstPixelSpan span() const { return {pixels.data(), width, height, width}; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace tessel::codec
