#include "bench/sample_data.h"

#include <random>

#include "codec/palette.h"
#include "platform/canvas.h"

namespace tessel::bench {

codec::ScreenBytes sampleScreen() {
    std::minstd_rand random(20240611);
    codec::ScreenBytes screen{};
    for (auto& byte : screen) byte = static_cast<std::uint8_t>(random() >> 8);
    return screen;
}

codec::PenPixels samplePenPixels() {
    codec::InkRgbTable inkRgb{};
    codec::PenInkTable penInk{};
    codec::InitPalette(inkRgb, penInk);
    return codec::penPixelsOf(inkRgb, penInk);
}

std::array<std::uint32_t, 4> sampleWorkingPens() {
    codec::InkRgbTable inkRgb{};
    codec::PenInkTable penInk{};
    codec::InitPalette(inkRgb, penInk);
    return codec::workingPenPixelsOf(codec::workingPensFromInks(inkRgb, penInk));
}

QImage sampleMode1Canvas() {
    QImage canvas = platform::newCanvasOfMode(1);
    codec::decodeScreen(1, sampleScreen(), samplePenPixels(), platform::pixelSpanOf(canvas));
    return canvas;
}

}  // namespace tessel::bench
