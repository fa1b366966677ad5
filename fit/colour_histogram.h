// The colours of a picture gathered into at most 4096 bins, one per combination of the top four
// bits of red, green and blue, so the palette search looks at bins instead of pixels.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "codec/colour.h"
#include "fit/oklab.h"

namespace tessel::fit {

inline constexpr int kHistogramBinCount = 4096;

struct HistogramBin {
    Oklab mean;  // the mean OKLab colour of the bin's pixels
    std::uint32_t count = 0;
};

// Only the bins that hold pixels, in the order of their index (red, then green, then blue bits).
using ColourHistogram = std::vector<HistogramBin>;

constexpr int histogramBinOf(codec::Rgb c) {
    return static_cast<int>((codec::redOf(c) >> 4) << 8 | (codec::greenOf(c) >> 4) << 4 |
                            codec::blueOf(c) >> 4);
}

// `labs[i]` is the OKLab colour of `pixels[i]`; both have the same length. The mean is taken in
// OKLab so a bin whose pixels all take the same ink contributes their exact error, up to a
// constant that no ink choice changes.
ColourHistogram histogramOf(std::span<const codec::Rgb> pixels, std::span<const Oklab> labs);

}  // namespace tessel::fit
