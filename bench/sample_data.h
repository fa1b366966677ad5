// The buffers every benchmark works on: one screen holding every byte value in a fixed
// pseudo-random order, the default pens as Qt pixel words, and a mode-1 canvas that uses all four
// working pens.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>

#include "codec/decoders.h"
#include "codec/screen_layout.h"

namespace tessel::bench {

// The same bytes in every run, gap bytes included.
codec::ScreenBytes sampleScreen();

// Pixel words of the 16 default pens and of the four working pens at start-up.
codec::PenPixels samplePenPixels();
std::array<std::uint32_t, 4> sampleWorkingPens();

// The sample screen decoded in mode 1: every pixel matches one working pen.
QImage sampleMode1Canvas();

}  // namespace tessel::bench
