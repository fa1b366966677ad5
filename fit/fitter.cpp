/*
 * Checks a fitting request, scales the picture to the mode's canvas, settles the inks, gives each
 * pixel a pen and paints the result in firmware colours. The OKLab colours are worked out once
 * after scaling and shared by the ink search, the pen choice and the error sum, so they must stay
 * in the canvas's pixel order. Inks come before pens, because a pen is only an index into the
 * chosen inks.
 */
#include "fit/fitter.h"

#include <algorithm>
#include <vector>

#include "codec/decoders.h"
#include "fit/colour_histogram.h"
#include "fit/dither_inks.h"
#include "fit/oklab.h"

namespace tessel::fit {

namespace {

// Neighbouring pixels of a scaled picture often share their colour.
std::vector<Oklab> oklabOfPixels(const codec::Canvas& picture) {
    std::vector<Oklab> labs(picture.pixels.size());
    // The cached pair starts out matching, so a first pixel of 0 needs no special case.
    codec::Rgb previous = 0;
    Oklab previousLab = oklabOf(previous);
    for (std::size_t i = 0; i < labs.size(); ++i) {
        if (picture.pixels[i] != previous)
            previous = picture.pixels[i], previousLab = oklabOf(previous);
        labs[i] = previousLab;
    }
    return labs;
}

// The given inks when every pen has one; else with a dither the inks whose dithered result is
// nearest to the picture as the eye sees it, without one the nearest inks.
FittedInks inksFor(const codec::Canvas& scaled, std::span<const Oklab> labs,
                   const FitOptions& options) {
    const int count = penCountOfMode(options.mode);
    const auto& fixed = options.fixedInks;
    // A short list leaves its missing pens free: in mode 1, two set entries against a count of 4
    // still go to the search.
    const bool everyPenFixed =
        static_cast<int>(fixed.size()) == count &&
        std::all_of(fixed.begin(), fixed.end(), [](const auto& ink) { return ink.has_value(); });
    if (everyPenFixed) {
        FittedInks inks;
        for (const auto& ink : fixed) inks.push_back(*ink);
        return inks;
    }
    if (options.dither != Dither::None) {
        const std::vector<std::uint8_t> best =
            bestInksForDither(scaled.span(), options.dither, count, fixed, labs);
        return {best.begin(), best.end()};
    }
    const ColourHistogram histogram = histogramOf(scaled.pixels, labs);
    if (options.mode == 1 &&
        std::none_of(fixed.begin(), fixed.end(), [](const auto& ink) { return ink.has_value(); })) {
        const InkSet best = bestInks(histogram);
        return {best.begin(), best.end()};
    }
    const std::vector<std::uint8_t> best = bestInksOf(histogram, count, fixed);
    return {best.begin(), best.end()};
}

}  // namespace

// Fewer inks than the mode has pens leave the rest free, so two inks in mode 0 leave 14 to the
// search.
FixedInks allFixed(std::span<const std::uint8_t> inks) {
    return FixedInks(inks.begin(), inks.end());
}

codec::Result<FittedScreen> fitPicture(codec::ConstPixelSpan picture, const FitOptions& options) {
    if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0)
        return codec::Error::EmptyPicture;
    // This has to precede the count check, since penCountOfMode answers 2 for any mode other than
    // 0 and 1.
    if (!codec::isDrawableMode(options.mode)) return codec::Error::NotAScreenMode;
    if (static_cast<int>(options.fixedInks.size()) > penCountOfMode(options.mode))
        return codec::Error::TooManyInks;
    if (std::any_of(options.fixedInks.begin(), options.fixedInks.end(),
                    [](const auto& ink) { return ink && *ink >= codec::kInkCount; }))
        return codec::Error::InkOutOfRange;

    const codec::Canvas scaled = scaleToMode(picture, options.scaling, options.mode);
    const std::vector<Oklab> labs = oklabOfPixels(scaled);
    FittedScreen fitted;
    fitted.mode = options.mode;
    fitted.inks = inksFor(scaled, labs, options);
    const std::vector<std::uint8_t> pens =
        choosePens(scaled.span(), labs, fitted.inks, options.dither);

    fitted.screen = codec::Canvas(scaled.width, scaled.height);
    const auto& inkLab = firmwareInkOklab();
    for (std::size_t i = 0; i < pens.size(); ++i) {
        const std::uint8_t ink = fitted.inks[pens[i]];
        fitted.screen.pixels[i] = codec::firmwareColourRgb(ink);
        // Measured pixel by pixel without a blur, so a dithered screen can score worse here than
        // an undithered one although its areas match better.
        fitted.error += squaredDistance(labs[i], inkLab[ink]);
    }
    return fitted;
}

}  // namespace tessel::fit
