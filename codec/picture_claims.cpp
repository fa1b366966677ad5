/*
 * Picks a header walker by the file's signature and compares the sizes found there with the number
 * of bytes present. The walkers only read the span and keep no state between calls. An overclaim
 * is reported only when a size is shown to be too large; a file that breaks off early or has an
 * unexpected structure gives no verdict, which leaves it to the decoder. Sizes are compared with
 * the bytes left after the current position, so each walker must keep that position within the
 * file before it subtracts.
 */
#include "codec/picture_claims.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>

namespace tessel::codec {

namespace {

using Bytes = std::span<const std::uint8_t>;
using Verdict = std::optional<PictureOverclaim>;

// The four readers check no bounds: the caller must already know that the last byte read, here at
// + 3, lies in the file.
std::uint32_t bigEndian32(Bytes bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

std::uint32_t bigEndian16(Bytes bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 8 | bytes[at + 1];
}

std::uint32_t littleEndian16(Bytes bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
}

std::uint32_t littleEndian32(Bytes bytes, std::size_t at) {
    return littleEndian16(bytes, at) | littleEndian16(bytes, at + 2) << 16;
}

// The length is compared first, so a file shorter than the signature is a mismatch and is not read
// past its end.
bool startsWith(Bytes bytes, std::initializer_list<std::uint8_t> signature) {
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin());
}

Verdict checkPng(Bytes file) {
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kChunkFrame = 12;  // length, type, then the checksum after the data
    std::size_t at = kSignature;
    // The subtraction cannot wrap: the matched signature guarantees the first 8 bytes, and the
    // check below lets `at` advance only over chunks that fit. Fewer than 8 bytes left over end
    // the walk without a verdict.
    while (file.size() - at >= 8) {
        // Held in 64 bits so that adding the frame to a length near the 32-bit maximum cannot wrap
        // to a small number. With 12 bytes left, a length of 0 just fits and a length of 1 is an
        // overclaim.
        const std::uint64_t length = bigEndian32(file, at);
        if (length + kChunkFrame > file.size() - at) return PictureOverclaim::ChunkPastEnd;
        const bool end = bigEndian32(file, at + 4) == 0x49454E44u;  // IEND
        at += kChunkFrame + static_cast<std::size_t>(length);
        if (end) break;
    }
    return std::nullopt;
}

Verdict checkGif(Bytes file) {
    constexpr std::size_t kScreenDescriptorEnd = 13;
    if (file.size() < kScreenDescriptorEnd) return std::nullopt;
    // Counted from the whole file, headers included, so the limit errs on the generous side.
    const std::uint64_t capacity = lzwPixelCapacity(file.size());
    const auto tooMany = [capacity](std::uint64_t width, std::uint64_t height) {
        return width * height > capacity;
    };
    if (tooMany(littleEndian16(file, 6), littleEndian16(file, 8)))
        return PictureOverclaim::PixelsPastData;

    const auto tableSize = [](std::uint8_t flags) {
        // Three bytes per entry and 2^(n+1) entries, n being the low three bits: flags 0x80 give 6
        // bytes, 0x87 give 768. Without the top bit there is no table.
        return (flags & 0x80) != 0 ? std::size_t{3} << ((flags & 7) + 1) : 0;
    };
    std::size_t at = kScreenDescriptorEnd + tableSize(file[10]);
    // Skips sub-blocks up to their terminator; false when the file ends first.
    const auto skipSubBlocks = [&file, &at] {
        while (at < file.size()) {
            const std::size_t size = file[at];
            ++at;
            if (size == 0) return true;
            // `at` is at most the file size here, so the subtraction cannot wrap. A sub-block may
            // end exactly at the end of the file, but the missing terminator then makes the result
            // false.
            if (size > file.size() - at) return false;
            at += size;
        }
        return false;
    };
    // The images that the file holds before it ends or breaks off.
    while (at < file.size()) {
        const std::uint8_t block = file[at];
        if (block == 0x21) {  // an extension: its label, then sub-blocks
            at += 2;
            if (at > file.size() || !skipSubBlocks()) break;
        } else if (block == 0x2C) {  // an image: its descriptor, table, code size, sub-blocks
            // Ten bytes of introducer and descriptor plus the code size byte; this covers the
            // reads up to at + 9 below.
            if (file.size() - at < 11) break;
            if (tooMany(littleEndian16(file, at + 5), littleEndian16(file, at + 7)))
                return PictureOverclaim::PixelsPastData;
            const std::size_t table = tableSize(file[at + 9]);
            at += 10;
            // The extra byte is the LZW code size, which stands between the colour table and the
            // sub-blocks.
            if (table + 1 > file.size() - at) break;
            at += table + 1;
            if (!skipSubBlocks()) break;
        } else {
            break;  // the trailer, or bytes the decoder will refuse
        }
    }
    return std::nullopt;
}

Verdict checkJpeg(Bytes file) {
    std::size_t at = 2;
    while (file.size() - at >= 4) {
        if (file[at] != 0xFF) return std::nullopt;  // the decoder's to refuse
        const std::uint8_t marker = file[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end, or the coded data
        // The length counts its own two bytes but not the marker's, hence the 2 added when
        // stepping on. Even a length of 0 moves `at` forward, so the loop always ends.
        const std::size_t length = bigEndian16(file, at + 2);
        // Markers 0xC0 to 0xCF start a frame, except 0xC4 (Huffman tables), 0xC8 (reserved) and
        // 0xCC (arithmetic coding conditions).
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker, length, sample precision, height and width take 2 + 2 + 1 + 2 + 2 bytes.
            if (file.size() - at < 9) return std::nullopt;
            const std::uint64_t height = bigEndian16(file, at + 5);
            const std::uint64_t width = bigEndian16(file, at + 7);
            // A 100-byte file may claim up to 409,600 pixels, so 640x640 just passes.
            if (width * height > kJpegPixelsPerByte * file.size())
                return PictureOverclaim::PixelsPastData;
            return std::nullopt;
        }
        at += 2 + length;
        if (at > file.size()) return std::nullopt;
    }
    return std::nullopt;
}

Verdict checkBmp(Bytes file) {
    constexpr std::size_t kFileHeader = 14;
    // Four bytes beyond the file header, because the info header's size decides which layout
    // follows.
    if (file.size() < kFileHeader + 4) return std::nullopt;
    const std::uint64_t dataOffset = littleEndian32(file, 10);
    const std::uint32_t infoSize = littleEndian32(file, 14);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) {  // the OS/2 header: 16-bit sizes, never compressed
        if (file.size() < kFileHeader + 12) return std::nullopt;
        width = littleEndian16(file, 18);
        height = littleEndian16(file, 20);
        bitsPerPixel = littleEndian16(file, 24);
    } else if (infoSize >= 40) {
        if (file.size() < kFileHeader + 40) return std::nullopt;
        // Signed; a negative height is a picture stored top line first.
        width = static_cast<std::uint64_t>(std::abs(
            static_cast<std::int64_t>(static_cast<std::int32_t>(littleEndian32(file, 18)))));
        // Widened to 64 bits before the sign is dropped, since the magnitude of the lowest 32-bit
        // value does not fit in a signed 32-bit integer.
        height = static_cast<std::uint64_t>(std::abs(
            static_cast<std::int64_t>(static_cast<std::int32_t>(littleEndian32(file, 22)))));
        bitsPerPixel = littleEndian16(file, 28);
        compression = littleEndian32(file, 30);
    } else {
        return std::nullopt;
    }
    // Run-length data (1, 2) may end the picture early by design; other codings go to Qt as
    // they are. Plain rows (0) and rows with bit-field masks (3, 6) are stored whole.
    const bool plainRows = compression == 0 || compression == 3 || compression == 6;
    if (!plainRows || bitsPerPixel == 0 || bitsPerPixel > 32) return std::nullopt;
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, which take 12
    // bytes.
    const std::uint64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    // The offset is tested first; otherwise one beyond the end would make the subtraction wrap to
    // a huge remainder.
    if (dataOffset > file.size() || rowBytes * height > file.size() - dataOffset)
        return PictureOverclaim::PixelsPastData;
    return std::nullopt;
}

}  // namespace

std::uint64_t lzwPixelCapacity(std::uint64_t bytes) {
    constexpr std::uint64_t kLongestCode = 4096;
    const std::uint64_t codes = bytes * 4;  // 2-bit codes at the least
    // The i-th code gives at most i pixels, so the total is 1 + 2 + ... + codes: 13 bytes make 52
    // codes and 1,378 pixels.
    if (codes <= kLongestCode) return codes * (codes + 1) / 2;
    // Past 4096 codes each further one adds a flat 4096 pixels: 1024 bytes give 8,390,656, and one
    // byte more adds 16,384.
    return kLongestCode * (kLongestCode + 1) / 2 + (codes - kLongestCode) * kLongestCode;
}

std::optional<PictureOverclaim> pictureOverclaim(std::span<const std::uint8_t> file) {
    // The match also guarantees the bytes that checkPng and checkJpeg skip before their first
    // subtraction.
    if (startsWith(file, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return checkPng(file);
    if (startsWith(file, {'G', 'I', 'F', '8'})) return checkGif(file);
    if (startsWith(file, {0xFF, 0xD8})) return checkJpeg(file);
    if (startsWith(file, {'B', 'M'})) return checkBmp(file);
    return std::nullopt;
}

}  // namespace tessel::codec
