// The exhaustive search for the four of the 27 CPC inks that draw a picture's colours with the
// least error: every one of the 17,550 four-ink sets is tried on the picture's colour histogram.
#pragma once

#include <array>
#include <cstdint>

#include "codec/colour_histogram.h"
#include "codec/oklab.h"
#include "codec/palette.h"

namespace tessel::codec {

// Firmware ink numbers of pens 0 to 3.
using InkSet = std::array<std::uint8_t, kWorkingPenCount>;

inline constexpr int kInkSetCount = 17550;  // 27 choose 4

// OKLab colours of the 27 firmware inks.
const std::array<Oklab, kInkCount>& firmwareInkOklab();

// Sum over the bins of count x squared OKLab distance from the bin's mean to the nearest of the
// four inks (all below 27).
double histogramError(const ColourHistogram& histogram, const InkSet& inks);

// The four different inks, in ascending order, whose histogramError is least. Among sets with
// equal error the one that comes first in lexicographic order wins.
InkSet bestInks(const ColourHistogram& histogram);

}  // namespace tessel::codec
