/*
 * Recognises a header by recomputing its checksum and returns the data as a view into the caller's
 * bytes, which must outlive it.
 */
#include "formats/amsdos_header.h"

#include <numeric>

namespace tessel::formats {

namespace {
constexpr std::size_t kHeaderSize = 128;
}

bool hasAmsdosHeader(std::span<const std::uint8_t> file) {
    if (file.size() < kHeaderSize) return false;
    // 67 bytes of at most 255 add up to 17085 at most, so the sum fits the 16-bit field without
    // wrapping.
    const unsigned sum =
        std::accumulate(file.begin(), file.begin() + kAmsdosChecksumOffset, 0u) & 0xFFFFu;
    const unsigned stored =
        file[kAmsdosChecksumOffset] | static_cast<unsigned>(file[kAmsdosChecksumOffset + 1]) << 8;
    const unsigned length = file[kAmsdosLengthOffset] |
                            static_cast<unsigned>(file[kAmsdosLengthOffset + 1]) << 8 |
                            static_cast<unsigned>(file[kAmsdosLengthOffset + 2]) << 16;
    return sum == stored && length != 0;
}

std::span<const std::uint8_t> amsdosData(std::span<const std::uint8_t> file) {
    return hasAmsdosHeader(file) ? file.subspan(kHeaderSize) : file;
}

}  // namespace tessel::formats
