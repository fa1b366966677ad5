// The search for the CPC inks that draw a picture's colours with the least error, on the picture's
// colour histogram: exhaustive for two and four inks (351 pairs, 17,550 four-ink sets), a local
// search and a branch and bound for the sixteen of mode 0 (13,037,895 sets are too many to try
// one by one).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "codec/palette.h"
#include "fit/colour_histogram.h"
#include "fit/oklab.h"

namespace tessel::fit {

// Firmware ink numbers of pens 0 to 3.
using InkSet = std::array<std::uint8_t, codec::kWorkingPenCount>;

inline constexpr int kInkSetCount = 17550;  // 27 choose 4

// OKLab colours of the 27 firmware inks.
const std::array<Oklab, codec::kInkCount>& firmwareInkOklab();

// Sum over the bins of count x squared OKLab distance from the bin's mean to the nearest of the
// four inks (all below 27).
double histogramError(const ColourHistogram& histogram, const InkSet& inks);

// The four different inks, in ascending order, whose histogramError is least. Among sets with
// equal error the one that comes first in lexicographic order wins.
InkSet bestInks(const ColourHistogram& histogram);

// The inks of `count` pens (1 to 27; the modes use 2, 4 and 16) for the histogram. Entry i of
// `fixed` set means pen i has that ink (entries from `count` on are not looked at). The
// other pens get different inks that are none of the fixed ones, in ascending order over the free
// pens, chosen for the least histogramErrorOf.
//
// When the free inks can be chosen in at most 20,000 ways every way is tried, and among equal
// errors the lexicographically first free inks win: with nothing fixed, count 4 gives bestInks
// and count 2 the best of the 351 pairs. Otherwise (16 inks with fewer than 13 fixed) a local
// search finds a good choice (the inks added one at a time and, from all 27, removed one at a
// time, each then improved by exchanging one chosen ink for one left out until no exchange lowers
// the error), and a branch and bound over the inks left out proves it optimal or replaces it by
// the optimum; it stops early only after some 8 million bin visits, far more than any picture
// measured needed (docs/fitter.md), and then keeps the best found. Among equal errors the lower
// inks win there too, as far as exchanging one ink at a time shows. The result depends only on
// the histogram, the count and the fixed inks. An empty result for a count outside 1 to 27 or a
// fixed ink above 26.
std::vector<std::uint8_t> bestInksOf(const ColourHistogram& histogram, int count,
                                     std::span<const std::optional<std::uint8_t>> fixed = {});

// Sum over the bins of count x squared OKLab distance from the bin's mean to the nearest of the
// inks (each below 27); 0 for an empty histogram, infinity for no inks and a histogram.
double histogramErrorOf(const ColourHistogram& histogram, std::span<const std::uint8_t> inks);

}  // namespace tessel::fit
