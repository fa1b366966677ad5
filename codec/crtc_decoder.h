// Turns 64 KB of CPC memory into the pixels of the area the CRTC displays, in mode 0, 1 or 2.
#pragma once

#include <cstdint>
#include <span>

#include "codec/crtc.h"
#include "codec/decoders.h"
#include "codec/pixel_buffer.h"

namespace tessel::codec {

// Mode 3 is shown as mode 0; any other value reads its low two bits.
constexpr int shownModeOf(int mode) { return (mode & 3) == 3 ? 0 : mode & 3; }

// The canvas of the displayed area: one pixel per CPC pixel, so 4, 8 or 16 pixels per character
// in mode 0, 1 or 2, and one line per raster line.
int crtcCanvasWidth(int mode, const CrtcScreen& screen);
int crtcCanvasHeight(const CrtcScreen& screen);

// Paints the displayed area at the top left of `out`. `memory` must hold 64 KB. Returns false
// (and paints nothing) for a smaller memory, or a canvas too small or whose lines overlap.
bool decodeCrtcScreen(int mode, std::span<const std::uint8_t> memory, const CrtcScreen& screen,
                      const PenPixels& pens, PixelSpan out);

}  // namespace tessel::codec
