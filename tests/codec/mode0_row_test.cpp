#include "codec/mode0_row.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessel::codec {
namespace {

constexpr std::uint32_t kUntouched = 0xDEADBEEF;

// Every byte of every pen word differs from the same byte of the other pens, so a pixel built
// from the wrong pen in any one of its four bytes shows.
PenPixels pensWithDistinctBytes() {
    PenPixels pens{};
    for (std::uint32_t p = 0; p < 16; ++p)
        pens[p] = (p * 17 + 1) | (p * 29 + 3) << 8 | (p * 53 + 7) << 16 | (250 - p * 11) << 24;
    return pens;
}

// The pen of pixel k of a byte, bit by bit as the video hardware wires mode 0.
int wiredPen(std::uint8_t byte, int k) {
    static constexpr int kBit[2][4] = {{7, 3, 5, 1}, {6, 2, 4, 0}};
    int pen = 0;
    for (int j = 0; j < 4; ++j) pen |= ((byte >> kBit[k][j]) & 1) << j;
    return pen;
}

struct StoresCase {
    const char* name;
    Mode0Row::Stores stores;
};

class Mode0RowStores : public testing::TestWithParam<StoresCase> {};

// Runs of every length up to past three of the widest blocks, together holding every byte value,
// starting anywhere against the alignment of source and destination.
TEST_P(Mode0RowStores, EveryByteValueInRunsOfEveryLengthAndAlignment) {
    const PenPixels pens = pensWithDistinctBytes();
    const Mode0Row row(pens, GetParam().stores);
    std::vector<std::uint8_t> bytes(256 + 64);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    for (int count = 0; count <= 50; ++count)
        for (int from = 0; from + count <= static_cast<int>(bytes.size()); from += count + 1)
            for (int offset = 0; offset < 8; ++offset) {
                std::vector<std::uint32_t> out(static_cast<std::size_t>(2 * count + 12),
                                               kUntouched);
                row.write(bytes.data() + from, count, out.data() + offset);
                for (int i = 0; i < static_cast<int>(out.size()); ++i) {
                    const int pixel = i - offset;
                    const std::uint32_t expected =
                        pixel >= 0 && pixel < 2 * count
                            ? pens[wiredPen(bytes[from + pixel / 2], pixel % 2)]
                            : kUntouched;
                    ASSERT_EQ(out[i], expected) << "count " << count << " from " << from
                                                << " offset " << offset << " word " << i;
                }
            }
}

INSTANTIATE_TEST_SUITE_P(BothStores, Mode0RowStores,
                         testing::Values(StoresCase{"Best", Mode0Row::Stores::Best},
                                         StoresCase{"Baseline", Mode0Row::Stores::Baseline}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessel::codec
