#include "z80/screen_loader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "codec/decoders.h"
#include "codec/embedded_palette.h"
#include "codec/pixel_buffer.h"

namespace tessel::z80 {
namespace {

using namespace codec;  // the screen, its layout and its palette

const PenInkTable kInks{26, 14, 0, 13, 17, 2, 3, 4, 17, 10, 14, 16, 18, 22, 1, 5};

// Every byte a different value, the gaps included, so that a byte written in the wrong place
// shows.
ScreenBytes patternScreen() {
    ScreenBytes screen{};
    for (int i = 0; i < kScreenByteCount; ++i) screen[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return screen;
}

Canvas decoded(int mode, const ScreenBytes& screen) {
    PenPixels pens{};
    for (int pen = 0; pen < kPenCount; ++pen) pens[pen] = static_cast<std::uint32_t>(pen + 1);
    Canvas canvas(canvasWidthOfMode(mode), kScreenLines);
    decodeScreen(mode, screen, pens, canvas.span());
    return canvas;
}

TEST(ScreenLoader, FitsInTheFirstBlocksGapAndChangesNoDisplayedByte) {
    const auto routine = loaderBytes();
    // &C7D0 to &C7FF: the 48 bytes after the first block's 2000 displayed ones.
    EXPECT_LE(kEmbeddedLoaderIndex + routine.size(), std::size_t{kBlockSize});
    for (std::size_t i = 0; i < routine.size(); ++i)
        EXPECT_FALSE(isShownIndex(static_cast<int>(kEmbeddedLoaderIndex + i)));
    for (std::size_t i = kEmbeddedPaletteIndex; i <= kLoaderBorderIndex; ++i)
        EXPECT_FALSE(isShownIndex(static_cast<int>(i)));

    const ScreenBytes before = patternScreen();
    const ScreenBytes after = withLoader(before, 0, kInks, 9);
    for (int i = 0; i < kScreenByteCount; ++i) {
        if (isShownIndex(i)) {
            ASSERT_EQ(after[i], before[i]) << "displayed byte " << i;
        }
    }
    for (int mode = 0; mode <= 2; ++mode) {
        SCOPED_TRACE(mode);
        const Canvas a = decoded(mode, before);
        const Canvas b = decoded(mode, after);
        EXPECT_EQ(a.pixels, b.pixels);
    }
    // What goes where: the routine, the mode, the inks and the border; nothing else changes.
    ScreenBytes expected = before;
    std::copy(routine.begin(), routine.end(), expected.begin() + kEmbeddedLoaderIndex);
    expected[kEmbeddedPaletteIndex] = 0;
    std::copy(kInks.begin(), kInks.end(), expected.begin() + kEmbeddedPaletteIndex + 1);
    expected[kLoaderBorderIndex] = 9;
    EXPECT_EQ(after, expected);
}

TEST(ScreenLoader, TheHardwareViewFindsItsModeAndInks) {
    for (int mode = 0; mode <= 2; ++mode) {
        SCOPED_TRACE(mode);
        const ScreenBytes screen = withLoader(patternScreen(), mode, kInks, 1);
        const auto palette = embeddedPalette(screen);
        ASSERT_TRUE(palette);
        EXPECT_EQ(palette->mode, mode);
        EXPECT_EQ(palette->inks, kInks);
        // As a file saved without its last 48 bytes holds it.
        EXPECT_TRUE(embeddedPalette(std::span<const std::uint8_t>(screen.data(), 16336)));
    }
    EXPECT_FALSE(embeddedPalette(patternScreen()));
}

TEST(ScreenLoader, StartsAsTheHardwareViewExpectsAndEndsInItsReturn) {
    const Routine routine = screenLoader();
    EXPECT_EQ(routine.address, 0xC000 + kEmbeddedLoaderIndex);
    ASSERT_FALSE(routine.instructions.empty());
    const auto first = routine.instructions.front().code();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), kEmbeddedLoaderStart.begin(),
                           kEmbeddedLoaderStart.end()));
    EXPECT_EQ(routine.instructions.back().mnemonic, "ret");
    EXPECT_EQ(loaderBytes(), routine.bytes());
}

}  // namespace
}  // namespace tessel::z80
