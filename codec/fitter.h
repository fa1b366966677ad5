// Turns any picture into a 320x200 mode-1 picture in four CPC inks: scaled to the screen, the
// best four of the 27 inks (or four given ones), and optionally dithered. The result then goes
// through the exact-match encoder like any four-colour picture.
#pragma once

#include <optional>

#include "codec/dither.h"
#include "codec/ink_search.h"
#include "codec/picture_scaling.h"
#include "codec/pixel_buffer.h"
#include "codec/result.h"

namespace tessel::codec {

struct FitOptions {
    std::optional<InkSet> fixedInks;  // the inks of pens 0 to 3 as given; none: the best four
    Dither dither = Dither::None;
    Scaling scaling = Scaling::Fit;
};

struct FittedScreen {
    Canvas screen;  // 320x200 codec::Rgb words, each firmwareColourRgb of one of the four inks
    InkSet inks{};  // firmware ink numbers of pens 0 to 3
    // Sum over the 64,000 pixels of the squared OKLab distance between the scaled picture's pixel
    // and the ink it got.
    double error = 0;
};

// The picture's pixel words are codec::Rgb (red in the low byte; the top byte is ignored).
// The best four inks are those of bestInks over the scaled picture's histogram, in ascending
// order, also when dithering. Fails with EmptyPicture for a picture without pixels and with
// InkOutOfRange for a fixed ink above 26.
Result<FittedScreen> fitPicture(ConstPixelSpan picture, const FitOptions& options);

}  // namespace tessel::codec
