#include "codec/snapshot_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessel::codec {
namespace {

// A header whose every byte holds its own offset (or, flipped, 255 minus it): a field read one
// byte off, or a word read in the wrong byte order, shows as a wrong value.
std::vector<std::uint8_t> offsetPattern(bool flipped) {
    std::vector<std::uint8_t> head(kSnaHeaderSize);
    for (std::size_t i = 0; i < head.size(); ++i)
        head[i] = static_cast<std::uint8_t>(flipped ? 255 - i : i);
    return head;
}

TEST(SnaHeader, FieldsComeFromTheirOffsets) {
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        const auto value = [&](std::size_t offset) {
            return static_cast<std::uint8_t>(flipped ? 255 - offset : offset);
        };
        const SnaHeader h = parseSnaHeader(offsetPattern(flipped));
        EXPECT_EQ(h.version, value(0x10));
        EXPECT_EQ(h.multiConfig, value(0x40));
        EXPECT_EQ(h.modeByte, value(0x6F));
        for (std::size_t i = 0; i < 17; ++i) EXPECT_EQ(h.palette[i], value(0x2F + i)) << i;
        EXPECT_EQ(h.dumpSizeKb, value(0x6B) | value(0x6C) << 8);
    }
}

TEST(SnaHeader, DumpSizeIsLittleEndian) {
    std::vector<std::uint8_t> head(kSnaHeaderSize);
    head[0x6B] = 128;
    EXPECT_EQ(parseSnaHeader(head).dumpSizeKb, 128);
    head[0x6B] = 0x34;
    head[0x6C] = 0x12;
    EXPECT_EQ(parseSnaHeader(head).dumpSizeKb, 0x1234);
}

// A short file reads every field beyond its end as 0, and the fields before it as they are.
TEST(SnaHeader, FieldsBeyondTheEndOfAShortHeaderReadZero) {
    for (std::size_t length : {0, 1, 16, 17, 47, 48, 63, 64, 65, 107, 108, 111, 112, 255}) {
        SCOPED_TRACE(length);
        std::vector<std::uint8_t> head(length, 0xAB);
        const SnaHeader h = parseSnaHeader(head);
        const auto expected = [&](std::size_t offset) { return offset < length ? 0xAB : 0; };
        EXPECT_EQ(h.version, expected(0x10));
        EXPECT_EQ(h.multiConfig, expected(0x40));
        EXPECT_EQ(h.modeByte, expected(0x6F));
        for (std::size_t i = 0; i < 17; ++i) EXPECT_EQ(h.palette[i], expected(0x2F + i)) << i;
        EXPECT_EQ(h.dumpSizeKb, expected(0x6B) | expected(0x6C) << 8);
    }
}

TEST(SnaHeader, AHeaderShorterThanThePaletteGivesGreyToEveryPenAndTheBorder) {
    for (std::size_t length : {0, 20, 47}) {
        const SnaHeader h = parseSnaHeader(std::vector<std::uint8_t>(length, 0x0B));
        PenInkTable grey;
        grey.fill(13);
        EXPECT_EQ(snaPenInks(h), grey) << length;
        EXPECT_EQ(snaBorderInk(h), 13) << length;
        EXPECT_EQ(snaScreenMode(h), 0) << length;
    }
}

// The mode lives in the multi-configuration's low two bits in snapshots of every version; the
// byte at 0x6F is 0 in real files and is never used.
TEST(SnaHeader, ModeComesFromTheMultiConfigurationInEveryVersion) {
    struct Case {
        std::uint8_t multiConfig, modeByte, mode;
    } const cases[] = {
        {0x8C, 0, 0}, {0x8D, 0, 1}, {0x8E, 0, 2}, {0x8F, 0, 0}, {0x89, 0, 1},
        {0x84, 0, 0}, {0x8D, 2, 1}, {0x8C, 1, 0}, {0x8E, 7, 2}, {0x8F, 3, 0},
    };
    for (std::uint8_t version : {1, 2, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "version " << int{version} << " config " << int{c.multiConfig}
                         << " mode byte " << int{c.modeByte});
            std::vector<std::uint8_t> head(kSnaHeaderSize);
            head[kSnaVersionOffset] = version;
            head[kSnaMultiConfigOffset] = c.multiConfig;
            head[kSnaModeByteOffset] = c.modeByte;
            EXPECT_EQ(snaScreenMode(parseSnaHeader(head)), c.mode);
        }
    }
}

TEST(SnaHeader, PaletteBytesBecomePenAndBorderInks) {
    std::vector<std::uint8_t> head(kSnaHeaderSize);
    // Pens 0..15 take hardware numbers 31, 30, ... 16; pen 1 is the chart's example, 4 -> ink 1.
    for (int i = 0; i < 16; ++i) head[kSnaPaletteOffset + i] = static_cast<std::uint8_t>(31 - i);
    head[kSnaPaletteOffset + 1] = 4;
    head[kSnaPaletteOffset + 16] = 20;
    const SnaHeader h = parseSnaHeader(head);
    const PenInkTable expected{14, 1, 5, 3, 23, 21, 22, 4, 11, 9, 2, 0, 20, 18, 0, 0};
    EXPECT_EQ(snaPenInks(h), expected);
    EXPECT_EQ(snaBorderInk(h), 0);  // hardware 20: black

    head[kSnaPaletteOffset + 16] = 11;
    EXPECT_EQ(snaBorderInk(parseSnaHeader(head)), 26);  // hardware 11: white
    EXPECT_EQ(firmwareColourRgb(26), makeRgb(255, 255, 255));
    EXPECT_EQ(firmwareColourRgb(0), makeRgb(0, 0, 0));

    InkRgbTable ink{};
    PenInkTable defaults{};
    InitPalette(ink, defaults);
    EXPECT_EQ(workingPensFromInks(ink, snaPenInks(h))[1], makeRgb(0, 0, 127));
}

TEST(SnaHeader, PaletteBytesWithHighBitsSetGiveBlack) {
    std::vector<std::uint8_t> head(kSnaHeaderSize);
    for (int i = 0; i < 17; ++i) head[kSnaPaletteOffset + i] = static_cast<std::uint8_t>(0x40 + i);
    const SnaHeader h = parseSnaHeader(head);
    PenInkTable black{};
    EXPECT_EQ(snaPenInks(h), black);
    EXPECT_EQ(snaBorderInk(h), 0);
}

}  // namespace
}  // namespace tessel::codec
