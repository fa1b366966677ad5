/*
 * Plants a loader prefix, a mode and sixteen inks in a 16384-byte screen and checks that
 * embeddedPalette reads the mode and inks back. The second test spoils that screen in one place or
 * cuts it short, and expects no palette.
 */
#include "codec/embedded_palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessel::codec {
namespace {

using Bytes = std::vector<std::uint8_t>;

const PenInkTable kInks{26, 14, 0, 13, 17, 2, 3, 4, 17, 10, 14, 16, 18, 22, 1, 14};

// A screen of 0x55 bytes with the loader's first bytes at &C7D0 and the mode and inks at &D7D0.
Bytes screenWithPalette(int mode, const PenInkTable& inks) {
    // Offsets are CPC addresses less &C000: &C7D0 is 0x7D0 and &D7D0 is 0x17D0. The inks follow
    // the mode byte, so pen 15 has its ink at 0x17E0.
    Bytes screen(16384, 0x55);
    std::copy(kEmbeddedLoaderStart.begin(), kEmbeddedLoaderStart.end(), screen.begin() + 0x7D0);
    screen[0x17D0] = static_cast<std::uint8_t>(mode);
    std::copy(inks.begin(), inks.end(), screen.begin() + 0x17D1);
    return screen;
}

Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(EmbeddedPalette, LoaderAtC7D0GivesTheModeAndInksAtD7D0) {
    for (int mode = 0; mode <= 2; ++mode) {
        const auto palette = embeddedPalette(screenWithPalette(mode, kInks));
        ASSERT_TRUE(palette);
        EXPECT_EQ(palette->mode, mode);
        EXPECT_EQ(palette->inks, kInks);
    }
    // A 16336-byte screen, as such files are saved, holds it too.
    EXPECT_TRUE(embeddedPalette(cut(screenWithPalette(0, kInks), 16336)));
}

TEST(EmbeddedPalette, NoneWithoutTheLoaderOrWithValuesOutOfRange) {
    PenInkTable tooHigh = kInks;
    // One past the highest ink, 26, and in the last pen, so a range check that stops early would
    // miss it.
    tooHigh[15] = 27;
    Bytes otherCode = screenWithPalette(0, kInks);
    otherCode[0x7D2] = 0xC7;  // LD A,(&C7D0)
    Bytes zeros(16384, 0);
    const struct {
        const char* what;
        Bytes screen;
    } kCases[] = {
        {"zeros at &C7D0", zeros},
        {"another address loaded", otherCode},
        {"mode 3", screenWithPalette(3, kInks)},
        {"ink 27", screenWithPalette(0, tooHigh)},
        {"screen ends before the last ink", cut(screenWithPalette(0, kInks), 0x17E0)},
        {"empty", {}},
    };
    for (const auto& c : kCases) EXPECT_FALSE(embeddedPalette(c.screen)) << c.what;
    // The shortest screen that still holds pen 15's ink; the cut case above is one byte shorter.
    EXPECT_TRUE(embeddedPalette(cut(screenWithPalette(0, kInks), 0x17E1)));
}

}  // namespace
}  // namespace tessel::codec
