// Turns one screen of CPC memory into the pixels of mode 0 (160x200, 16 pens), mode 1 (320x200,
// 4 pens) or mode 2 (640x200, 2 pens).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "codec/option_words.h"
#include "codec/pixel_buffer.h"
#include "codec/screen_layout.h"

namespace tessel::codec {

constexpr bool bitOf(std::uint8_t byte, int bit) { return (byte >> bit) & 1; }

// Pen of pixel k (0 = leftmost) of one screen byte.
constexpr int mode0Pen(std::uint8_t b, int k) {
    return k == 0 ? bitOf(b, 7) + 2 * bitOf(b, 3) + 4 * bitOf(b, 5) + 8 * bitOf(b, 1)
                  : bitOf(b, 6) + 2 * bitOf(b, 2) + 4 * bitOf(b, 4) + 8 * bitOf(b, 0);
}
constexpr int mode1Pen(std::uint8_t b, int k) { return bitOf(b, 7 - k) + 2 * bitOf(b, 3 - k); }
constexpr int mode2Pen(std::uint8_t b, int k) { return bitOf(b, 7 - k); }

constexpr bool isDrawableMode(int mode) { return mode >= 0 && mode <= 2; }
constexpr int canvasWidthOfMode(int mode) { return mode == 0 ? 160 : mode == 1 ? 320 : 640; }
constexpr int pixelsPerByteOfMode(int mode) { return mode == 0 ? 2 : mode == 1 ? 4 : 8; }

// The drawable modes as options name them.
inline constexpr std::array<OptionWord<int>, 3> kModeWords{{{0, "0"}, {1, "1"}, {2, "2"}}};
constexpr std::string_view modeWord(int mode) { return wordIn(kModeWords, mode); }
constexpr std::optional<int> modeNamed(std::string_view word) { return valueIn(kModeWords, word); }

// Pixel words for each pen; only the first 16, 4 or 2 are used in mode 0, 1 or 2.
using PenPixels = std::array<std::uint32_t, 16>;

// Paints the mode's canvas (160, 320 or 640 x 200) at the top left of `out`, which must be at
// least that size, with a stride of at least its width. Returns false (and paints nothing) for a
// mode other than 0, 1, 2, or a canvas too small or whose lines overlap.
bool decodeScreen(int mode, const ScreenBytes& screen, const PenPixels& pens, PixelSpan out);

}  // namespace tessel::codec
