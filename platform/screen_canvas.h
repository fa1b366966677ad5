// The mode-1 canvas packed back into a screen: the encoder of the codec applied to QImage pixel
// memory.
#pragma once

#include <QImage>

#include "codec/palette.h"
#include "codec/screen_layout.h"

namespace tessel::platform {

// Every pixel of the top-left 320x200 of `canvas` matched exactly against the four working pen
// colours (the first equal pen wins, no match gives pen 0); the gap bytes stay 0.
codec::ScreenBytes encodeCanvas(const QImage& canvas, const codec::PenRgbTable& penRgb);

}  // namespace tessel::platform
