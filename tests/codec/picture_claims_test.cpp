/*
 * Builds small PNG, GIF, JPEG and BMP files in memory and checks what pictureOverclaim says of
 * them: nothing, a chunk that reaches past the end, or more pixels than the data could hold. The
 * builders take the claimed sizes apart from the amount of data, so that the two can disagree.
 * cases() collects the files with their expected answers and one test runs them all. The last test
 * pins lzwPixelCapacity, from which cases() takes its GIF limits.
 */
#include "codec/picture_claims.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tessel::codec {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Claim = std::optional<PictureOverclaim>;
constexpr Claim kFits = std::nullopt;
constexpr Claim kChunkPastEnd = PictureOverclaim::ChunkPastEnd;
constexpr Claim kPixelsPastData = PictureOverclaim::PixelsPastData;

// Bytes appended one by one (growing a vector made from a list trips a false array-bounds warning
// of GCC 12).
void append(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) out.push_back(b);
}

void appendRepeated(Bytes& out, std::size_t count, std::uint8_t value) {
    for (std::size_t i = 0; i < count; ++i) out.push_back(value);
}

void putBe32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xFF);
}

// Overwrites bytes already there, lowest first, so the caller must have made out at least at +
// size long.
void putLe(Bytes& out, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out[at + i] = (value >> (8 * i)) & 0xFF;
}

// ---- PNG: chunks with a length field that may say more than the data that follows.
void pngChunk(Bytes& png, std::string_view type, std::size_t dataSize, std::uint32_t length) {
    // The stated length and the bytes appended are independent: 99 bytes under a length of 100
    // make a chunk that ends one byte past the file.
    putBe32(png, length);
    for (const char c : type) png.push_back(static_cast<std::uint8_t>(c));
    appendRepeated(png, dataSize, 0x41);
    putBe32(png, 0);  // the checksum is the decoder's business
}

Bytes png(std::initializer_list<std::pair<std::string_view, std::uint32_t>> chunks) {
    Bytes file;
    append(file, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    for (const auto& [type, length] : chunks) pngChunk(file, type, length, length);
    return file;
}

// ---- GIF: a logical screen and one image of the given sizes; `data` bytes of image data.
Bytes gif(unsigned screenWidth, unsigned screenHeight, unsigned imageWidth, unsigned imageHeight,
          std::size_t data = 4) {
    Bytes file;
    append(file, {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255});
    putLe(file, 6, screenWidth, 2);
    putLe(file, 8, screenHeight, 2);
    append(file, {0x21, 0xF9, 4, 0, 0, 0, 0, 0});  // a graphic control extension
    const std::size_t image = file.size();
    // Offsets are counted from the 0x2C that opens the image descriptor: left and top take bytes 1
    // to 4, width 5 and 6, height 7 and 8. The last byte, 2, is the LZW minimum code size.
    append(file, {0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
    putLe(file, image + 5, imageWidth, 2);
    putLe(file, image + 7, imageHeight, 2);
    // GIF image data comes in sub-blocks of at most 255 bytes, each led by its size. 2000 bytes
    // make seven blocks of 255 and one of 215; the 0 appended after the loop ends the chain.
    for (; data > 0; data -= std::min<std::size_t>(data, 255)) {
        const auto size = std::min<std::size_t>(data, 255);
        file.push_back(static_cast<std::uint8_t>(size));
        appendRepeated(file, size, 0x4C);
    }
    append(file, {0, 0x3B});
    return file;
}

// ---- JPEG: an application segment, then a frame header of the given size, then `data` bytes.
Bytes jpeg(std::uint8_t frameMarker, unsigned width, unsigned height, std::size_t data) {
    Bytes file{0xFF, 0xD8,        0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, 0xFF,  // a fill byte
               0xFF, frameMarker, 0,    11,   8,    0,    0,   0,   0,    1,    1, 0x11, 0};
    // The frame header follows the marker at byte 11: length in 12 and 13, sample precision in 14,
    // then height before width, high byte first. Another element in the list above would shift
    // these indices.
    file[15] = static_cast<std::uint8_t>(height >> 8);
    file[16] = height & 0xFF;
    file[17] = static_cast<std::uint8_t>(width >> 8);
    file[18] = width & 0xFF;
    appendRepeated(file, data, 0x00);
    return file;
}

// ---- BMP: a Windows header; `height` below 0 is stored top line first.
Bytes bmp(int width, int height, int bitsPerPixel, int compression, std::size_t data) {
    Bytes file;
    appendRepeated(file, 54, 0);
    file[0] = 'B';
    file[1] = 'M';
    putLe(file, 10, 54, 4);
    putLe(file, 14, 40, 4);
    putLe(file, 18, static_cast<std::uint32_t>(width), 4);
    putLe(file, 22, static_cast<std::uint32_t>(height), 4);
    putLe(file, 26, 1, 2);
    putLe(file, 28, static_cast<std::uint32_t>(bitsPerPixel), 2);
    putLe(file, 30, static_cast<std::uint32_t>(compression), 4);
    appendRepeated(file, data, 0x22);
    return file;
}

Bytes os2Bmp(unsigned width, unsigned height, std::size_t data) {
    Bytes file;
    appendRepeated(file, 26, 0);
    file[0] = 'B';
    file[1] = 'M';
    putLe(file, 10, 26, 4);
    putLe(file, 14, 12, 4);
    putLe(file, 18, width, 2);
    putLe(file, 20, height, 2);
    putLe(file, 22, 1, 2);
    putLe(file, 24, 24, 2);
    appendRepeated(file, data, 0x22);
    return file;
}

Bytes cutBy(Bytes bytes, std::size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

struct Case {
    const char* what;
    Bytes file;
    Claim expected;
};

std::vector<Case> cases() {
    // The 121-byte file a fuzzer found: a 3x3 header, then a chunk claiming about 1.4 GB.
    Bytes bomb = png({{"IHDR", 13}});
    // The head and checksum of a chunk take 12 bytes, and the file so far 33: 121 - 33 - 12 leaves
    // 76 bytes of data.
    pngChunk(bomb, "zTXt", 121 - bomb.size() - 12, 0x5628F0BFu);
    Bytes afterEnd = png({{"IHDR", 13}, {"IDAT", 20}, {"IEND", 0}});
    // Read as a chunk, these 8 bytes would claim 200 bytes that aren't there, so the check has to
    // stop at IEND.
    append(afterEnd, {0, 0, 0, 200, 'j', 'u', 'n', 'k'});
    Bytes pastEndByOne = png({{"IHDR", 13}});
    pngChunk(pastEndByOne, "IDAT", 99, 100);

    // The most a 45-byte GIF can hold, as one line of pixels.
    const auto gifMost = static_cast<unsigned>(lzwPixelCapacity(gif(1, 1, 1, 1).size()));
    // The size of the two limit files below, headers and 100 bytes of data. Their height is
    // jpegMost / 125 rounded down, so one more line is over the limit whatever the remainder.
    const std::size_t jpegBytes = jpeg(0xC0, 1, 1, 0).size() + 100;
    const std::uint64_t jpegMost = kJpegPixelsPerByte * jpegBytes;

    // BMP rows are padded to 4 bytes: 3 pixels of 24 bits take 9 bytes, stored as 12, and 33
    // pixels of 1 bit take 5, stored as 8. The 45-byte GIF is 180 two-bit codes, 16,290 pixels at
    // most. Cutting 12 bytes off it ends the file inside the image width, and cutting 6 off the
    // JPEG removes its width, so neither size can be judged.
    return {
        {"an empty file", {}, kFits},
        {"no signature this check knows", {'R', 'I', 'F', 'F', 1, 2, 3, 4}, kFits},
        {"PNG whose chunks fill the file", png({{"IHDR", 13}, {"IDAT", 500}, {"IEND", 0}}), kFits},
        {"PNG: the 121-byte zTXt claiming 1.4 GB", bomb, kChunkPastEnd},
        {"PNG: a chunk one byte past the end", pastEndByOne, kChunkPastEnd},
        {"PNG: a length near 4 GB",
         [] {
             // Adding the 12 bytes of head and checksum to this length in 32 bits would wrap to
             // 11, and the chunk would seem to fit.
             Bytes file = png({{"IHDR", 13}});
             pngChunk(file, "IDAT", 4, 0xFFFFFFFFu);
             return file;
         }(),
         kChunkPastEnd},
        {"PNG cut in its last checksum", cutBy(png({{"IHDR", 13}, {"IDAT", 30}, {"IEND", 0}}), 1),
         kChunkPastEnd},
        {"PNG: bytes after IEND are not chunks", afterEnd, kFits},
        {"PNG cut inside a chunk's head: the decoder's to refuse",
         [] {
             Bytes file = png({{"IHDR", 13}});
             append(file, {0, 0, 0});
             return file;
         }(),
         kFits},
        {"PNG signature only", png({}), kFits},

        {"GIF of 64000 pixels in 250 bytes of data", gif(320, 200, 320, 200, 250), kFits},
        {"GIF of 64000 pixels in 4 bytes of data", gif(320, 200, 320, 200), kPixelsPastData},
        {"GIF whose screen claims 8000x8000", gif(8000, 8000, 1, 1), kPixelsPastData},
        {"GIF whose image claims 8000x8000 on a small screen", gif(1, 1, 8000, 8000),
         kPixelsPastData},
        {"GIF screen at the capacity of its file", gif(gifMost, 1, 1, 1), kFits},
        {"GIF screen one pixel past it", gif(gifMost + 1, 1, 1, 1), kPixelsPastData},
        {"GIF image one pixel past it", gif(1, 1, gifMost + 1, 1), kPixelsPastData},
        {"GIF with much data may claim much", gif(2000, 2000, 2000, 2000, 2000), kFits},
        {"GIF cut in its image descriptor", cutBy(gif(1, 1, 8000, 8000), 12), kFits},
        {"GIF cut before its screen size", {'G', 'I', 'F', '8', '9', 'a', 0x40}, kFits},

        {"JPEG at the most pixels its size allows", jpeg(0xC0, 125, jpegMost / 125, 100), kFits},
        {"JPEG one line past them", jpeg(0xC0, 125, jpegMost / 125 + 1, 100), kPixelsPastData},
        {"progressive JPEG claiming 8000x8000 in 600 bytes", jpeg(0xC2, 8000, 8000, 577),
         kPixelsPastData},
        {"JPEG height 0 (given later, which the decoder refuses)", jpeg(0xC0, 8000, 0, 10), kFits},
        {"JPEG cut inside its frame header", cutBy(jpeg(0xC0, 8000, 8000, 0), 6), kFits},
        {"a Huffman table (0xC4) is no frame",
         [] {
             // Byte 11 is the frame marker; the 8000x8000 after it must then be ignored.
             Bytes file = jpeg(0xC0, 8000, 8000, 0);
             file[11] = 0xC4;
             return file;
         }(),
         kFits},

        {"BMP, 24 bits, rows whole", bmp(3, 2, 24, 0, 2 * 12), kFits},
        {"BMP, 24 bits, a byte short", bmp(3, 2, 24, 0, 2 * 12 - 1), kPixelsPastData},
        {"BMP stored top line first, a byte short", bmp(3, -2, 24, 0, 2 * 12 - 1), kPixelsPastData},
        {"BMP, 1 bit, rows padded to 4 bytes", bmp(33, 3, 1, 0, 3 * 8), kFits},
        {"BMP, 1 bit, padding cut", bmp(33, 3, 1, 0, 3 * 8 - 1), kPixelsPastData},
        {"BMP with bit-field masks claiming 30000x30000", bmp(30000, 30000, 32, 3, 64),
         kPixelsPastData},
        {"BMP cut in half", cutBy(bmp(320, 200, 24, 0, 320 * 3 * 200), 320 * 3 * 100),
         kPixelsPastData},
        {"run-length BMP may end early by design", bmp(30000, 30000, 8, 1, 2), kFits},
        {"OS/2 BMP, rows whole", os2Bmp(4, 4, 48), kFits},
        {"OS/2 BMP, a row short", os2Bmp(4, 4, 36), kPixelsPastData},
        {"BMP cut in its header", cutBy(bmp(3, 2, 24, 0, 0), 20), kFits},
    };
}

TEST(PictureClaims, WhatHeadersClaimIsWeighedAgainstTheFileWithoutReadingPastIt) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.what);
        // A copy of exactly the file's size, so that the sanitizers catch any read past its end.
        const auto heap = std::make_unique<std::uint8_t[]>(c.file.size());
        std::copy(c.file.begin(), c.file.end(), heap.get());
        EXPECT_EQ(pictureOverclaim({heap.get(), c.file.size()}), c.expected);
    }
}

TEST(PictureClaims, LzwCapacityGrowsByOneAPixelACodeThenByTheLongestString) {
    EXPECT_EQ(lzwPixelCapacity(0), 0u);
    EXPECT_EQ(lzwPixelCapacity(1), 1u + 2 + 3 + 4);       // four 2-bit codes
    EXPECT_EQ(lzwPixelCapacity(1024), 4096u * 4097 / 2);  // 4096 codes
    // 1024 bytes are 4096 two-bit codes, the nth adding n pixels. From there on a code adds 4096
    // at most, so the four codes of one more byte add 4 * 4096. The 121-byte file has 484 codes
    // and at most 117,370 pixels.
    EXPECT_EQ(lzwPixelCapacity(1025), 4096u * 4097 / 2 + 4 * 4096);
    // A 121-byte file cannot code more than a small picture.
    EXPECT_LT(lzwPixelCapacity(121) * 4, 1024u * 1024);
}

}  // namespace
}  // namespace tessel::codec
