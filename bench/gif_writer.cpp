#include "bench/gif_writer.h"

#include <algorithm>
#include <utility>

namespace tessel::bench {

namespace {

constexpr int kMinCodeSize = 8;
constexpr unsigned kClearCode = 1u << kMinCodeSize;
constexpr unsigned kEndCode = kClearCode + 1;
constexpr int kCodeWidth = kMinCodeSize + 1;
// Each code after a clear adds a table entry; the width grows to 10 bits after 254 of them.
constexpr int kCodesPerClear = 128;

void putWord(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// LZW codes packed least significant bit first.
class CodeStream {
public:
    void put(unsigned code) {
        bits_ |= code << count_;
        count_ += kCodeWidth;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    std::vector<std::uint8_t> finish() {
        if (count_ > 0) bytes_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
        return std::move(bytes_);
    }

private:
    std::vector<std::uint8_t> bytes_;
    unsigned bits_ = 0;
    int count_ = 0;
};

}  // namespace

std::vector<std::uint8_t> gifFileBytes(int width, int height, std::span<const std::uint8_t> indices,
                                       const GifPalette& palette) {
    std::vector<std::uint8_t> out{'G', 'I', 'F', '8', '9', 'a'};
    putWord(out, width);
    putWord(out, height);
    out.push_back(0xF7);  // global colour table of 256 entries, 8 bits per primary
    out.push_back(0);     // background colour index
    out.push_back(0);     // no aspect ratio
    for (const auto& colour : palette) out.insert(out.end(), colour.begin(), colour.end());

    out.push_back(0x2C);  // image descriptor
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, width);
    putWord(out, height);
    out.push_back(0);  // no local table, not interlaced
    out.push_back(kMinCodeSize);

    CodeStream codes;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i % kCodesPerClear == 0) codes.put(kClearCode);
        codes.put(indices[i]);
    }
    codes.put(kEndCode);
    const std::vector<std::uint8_t> data = codes.finish();
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t size = std::min<std::size_t>(255, data.size() - at);
        out.push_back(static_cast<std::uint8_t>(size));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    out.push_back(0);     // end of the image data
    out.push_back(0x3B);  // trailer
    return out;
}

}  // namespace tessel::bench
