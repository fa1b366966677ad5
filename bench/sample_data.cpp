/*
 * Builds the benchmarks' fixed inputs from a seeded random screen and the start-up palette. The
 * mode-1 canvas is that same screen decoded with those same pens.
 */
#include "bench/sample_data.h"

#include "codec/palette.h"
#include "platform/canvas.h"
#include "tests/support/random_bytes.h"

namespace tessel::bench {

codec::ScreenBytes sampleScreen() { return test::randomScreen(20240611); }

codec::PenPixels samplePenPixels() {
    codec::InkRgbTable inkRgb{};
    codec::PenInkTable penInk{};
    codec::InitPalette(inkRgb, penInk);
    return codec::penPixelsOf(inkRgb, penInk);
}

std::array<std::uint32_t, 4> sampleWorkingPens() {
    codec::InkRgbTable inkRgb{};
    codec::PenInkTable penInk{};
    // Fills both tables, which start zeroed, so it must run before the working pens are derived
    // from them.
    codec::InitPalette(inkRgb, penInk);
    return codec::workingPenPixelsOf(codec::workingPensFromInks(inkRgb, penInk));
}

QImage sampleMode1Canvas() {
    QImage canvas = platform::newCanvasOfMode(1);
    codec::decodeScreen(1, sampleScreen(), samplePenPixels(), platform::pixelSpanOf(canvas));
    return canvas;
}

}  // namespace tessel::bench
