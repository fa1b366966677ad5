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
        // Two pixels in one 64-bit word become six bytes, stored as eight: the two extra bytes
        // are overwritten by the next pair, so the last pair of a line is left to the loop below
        // (the stores would otherwise reach past the file's end).
        for (; x + 3 <= width; x += 2, line += 6) {
            std::uint64_t pair;
            std::memcpy(&pair, in + x, sizeof pair);
            const std::uint64_t bytes = (pair & 0xFFFFFF) | ((pair >> 8) & 0xFFFFFF000000);
            std::memcpy(line, &bytes, sizeof bytes);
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
