/*
 * Scales the picture and converts it to OKLab once; the ink search, the pen choice and the error
 * sum all share that array. Pens index the chosen inks, so the inks must be settled first. Bad
 * input returns an Error before any scaling.
 */
#include "codec/fitter.h"

#include <algorithm>
#include <vector>

#include "codec/colour_histogram.h"
#include "codec/oklab.h"

namespace tessel::codec {

namespace {

// Neighbouring pixels of a scaled picture often share their colour.
std::vector<Oklab> oklabOfPixels(const Canvas& picture) {
    std::vector<Oklab> labs(picture.pixels.size());
    Rgb previous = 0;
    // Holds the real OKLab of word 0, so the first pixel needs no special case: pixels 0, 5, 5
    // convert only once more, at the first 5.
    Oklab previousLab = oklabOf(previous);
    for (std::size_t i = 0; i < labs.size(); ++i) {
        if (picture.pixels[i] != previous)
            previous = picture.pixels[i], previousLab = oklabOf(previous);
        labs[i] = previousLab;
    }
    return labs;
}

}  // namespace

Result<FittedScreen> fitPicture(ConstPixelSpan picture, const FitOptions& options) {
    if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0)
        return Error::EmptyPicture;
    // Inks index the 27-entry OKLab table below, so 27 or more must stop here.
    if (options.fixedInks && std::any_of(options.fixedInks->begin(), options.fixedInks->end(),
                                         [](std::uint8_t ink) { return ink >= kInkCount; }))
        return Error::InkOutOfRange;

    const Canvas scaled = scaleToScreen(picture, options.scaling);
    const std::vector<Oklab> labs = oklabOfPixels(scaled);
    FittedScreen fitted;
    fitted.inks =
        options.fixedInks ? *options.fixedInks : bestInks(histogramOf(scaled.pixels, labs));
    const std::vector<std::uint8_t> pens =
        choosePens(scaled.span(), labs, fitted.inks, options.dither);

    fitted.screen = Canvas(kFitWidth, kFitHeight);
    const auto& inkLab = firmwareInkOklab();
    for (std::size_t i = 0; i < pens.size(); ++i) {
        const std::uint8_t ink = fitted.inks[pens[i]];
        fitted.screen.pixels[i] = firmwareColourRgb(ink);
        // Measured from the scaled colour itself, even when dithering chose the pen.
        fitted.error += squaredDistance(labs[i], inkLab[ink]);
    }
    return fitted;
}

}  // namespace tessel::codec
