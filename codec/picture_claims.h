// What the headers of a PC picture file (PNG, GIF, JPEG, BMP) claim, weighed against the bytes
// the file holds, before any decoder sees it: a decoder allocates for what a header says, so a
// file of a hundred bytes could otherwise cost gigabytes before it is found out. Bytes in, a
// verdict out; a format that is not recognised by its signature is left to the decoders.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tessel::codec {

enum class PictureOverclaim {
    ChunkPastEnd,    // a PNG chunk whose length runs past the end of the file
    PixelsPastData,  // more pixels than any data of that size can code
};

constexpr std::string_view describe(PictureOverclaim claim) {
    switch (claim) {
        case PictureOverclaim::ChunkPastEnd:
            return "a chunk claims more bytes than the file holds";
        case PictureOverclaim::PixelsPastData:
            return "the picture claims more pixels than the file holds";
    }
    return "the picture claims more than the file holds";
}

// The bounds, per format:
// - PNG: every chunk up to IEND lies within the file.
// - GIF: the logical screen and each image hold no more pixels than LZW codes could give from
//   the whole file (codes of at least 2 bits; the i-th code after a clear gives at most i
//   pixels, and no code more than 4096).
// - JPEG: the frame holds no more than kJpegPixelsPerByte pixels per byte of the file; Huffman
//   coding spends at least one bit on each 8x8 block of the component that covers the most of
//   the frame, which covers at least a quarter of it.
// - BMP without compression: the rows of pixels lie within the file (Qt would leave the rows
//   past the end as they were in memory).
std::optional<PictureOverclaim> pictureOverclaim(std::span<const std::uint8_t> file);

inline constexpr std::uint64_t kJpegPixelsPerByte = 4096;  // twice the bound above

// The most pixels that LZW codes from `bytes` bytes of data can give.
std::uint64_t lzwPixelCapacity(std::uint64_t bytes);

}  // namespace tessel::codec
