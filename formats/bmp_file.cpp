#include "formats/bmp_file.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace tessel::formats {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

void put16(std::uint8_t*& out, std::uint32_t value) {
    *out++ = static_cast<std::uint8_t>(value);
    *out++ = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t*& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> bmpFileBytes(codec::ConstPixelSpan pixels, BmpResolution resolution) {
    static_assert(std::endian::native == std::endian::little, "the words are laid out as bytes");
    const auto width = static_cast<std::size_t>(pixels.width);
    const std::size_t lineBytes = (width * 3 + 3) & ~std::size_t{3};
    const std::size_t imageBytes = lineBytes * static_cast<std::size_t>(pixels.height);
    const std::size_t offset = kFileHeaderSize + kInfoHeaderSize;
    // Zero-filled, so the padding at the end of each line is already there.
    std::vector<std::uint8_t> file(offset + imageBytes);

    std::uint8_t* out = file.data();
    *out++ = 'B';
    *out++ = 'M';
    put32(out, static_cast<std::uint32_t>(file.size()));
    put32(out, 0);  // two reserved words
    put32(out, static_cast<std::uint32_t>(offset));
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(pixels.width));
    put32(out, static_cast<std::uint32_t>(pixels.height));  // positive: bottom line first
    put16(out, 1);                                          // planes
    put16(out, 24);                                         // bits per pixel
    put32(out, 0);                                          // no compression
    put32(out, static_cast<std::uint32_t>(imageBytes));
    put32(out, static_cast<std::uint32_t>(resolution.xPixelsPerMetre));
    put32(out, static_cast<std::uint32_t>(resolution.yPixelsPerMetre));
    put32(out, 0);  // colours used: no table
    put32(out, 0);  // important colours

    for (int y = pixels.height - 1; y >= 0; --y) {
        const std::uint32_t* in = pixels.line(y);
        std::uint8_t* line = out;
        std::size_t x = 0;
        // Four pixels make three whole words: B G R B | G R B G | R B G R.
        for (; x + 4 <= width; x += 4, line += 12) {
            const std::uint32_t p0 = in[x], p1 = in[x + 1], p2 = in[x + 2], p3 = in[x + 3];
            // One store per word: an array written whole makes the compiler merge the words
            // through the stack, which stalls every store.
            const std::uint32_t w0 = (p0 & 0xFFFFFF) | (p1 << 24);
            const std::uint32_t w1 = ((p1 >> 8) & 0xFFFF) | (p2 << 16);
            const std::uint32_t w2 = ((p2 >> 16) & 0xFF) | (p3 << 8);
            std::memcpy(line, &w0, 4);
            std::memcpy(line + 4, &w1, 4);
            std::memcpy(line + 8, &w2, 4);
        }
        for (; x < width; ++x, line += 3) {
            const std::uint32_t pixel = in[x];
            line[0] = static_cast<std::uint8_t>(pixel);
            line[1] = static_cast<std::uint8_t>(pixel >> 8);
            line[2] = static_cast<std::uint8_t>(pixel >> 16);
        }
        out += lineBytes;
    }
    return file;
}

}  // namespace tessel::formats
