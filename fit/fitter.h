// Turns any picture into a screen of one mode in its CPC inks: scaled to the mode's canvas keeping
// the picture's shape on the CPC (160, 320 or 640 x 200), the best 16, 4 or 2 of the 27 inks (or
// some or all of them given), and optionally dithered. The result then goes through the
// exact-match encoder of its mode like any picture in those colours.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "codec/pixel_buffer.h"
#include "codec/result.h"
#include "fit/dither.h"
#include "fit/ink_search.h"
#include "fit/picture_scaling.h"

namespace tessel::fit {

// The pens a screen of `mode` (0, 1 or 2) shows: 16, 4 or 2.
constexpr int penCountOfMode(int mode) { return mode == 0 ? 16 : mode == 1 ? 4 : 2; }

// Entry p set: pen p gets that firmware ink; the other pens (and all, when empty) are left to the
// search. Also made from no inks (std::nullopt) or four inks that are all fixed.
struct FixedInks : std::vector<std::optional<std::uint8_t>> {
    using std::vector<std::optional<std::uint8_t>>::vector;
    FixedInks() = default;
    FixedInks(std::vector<std::optional<std::uint8_t>> inks)  // NOLINT(google-explicit-constructor)
        : vector(std::move(inks)) {}
    FixedInks(std::nullopt_t) {}   // NOLINT(google-explicit-constructor)
    FixedInks(const InkSet& inks)  // NOLINT(google-explicit-constructor)
        : vector(inks.begin(), inks.end()) {}
};

// Firmware ink numbers of pens 0 to 15, 3 or 1. Mode-1 code takes them as an InkSet (pens 0 to 3;
// 0 for a pen the mode has not), and they equal an InkSet that holds the same four.
struct FittedInks : std::vector<std::uint8_t> {
    using std::vector<std::uint8_t>::vector;
    operator InkSet() const {  // NOLINT(google-explicit-constructor)
        InkSet four{};
        std::copy_n(begin(), std::min(size(), four.size()), four.begin());
        return four;
    }
    friend bool operator==(const FittedInks& inks, const InkSet& four) {
        return std::equal(inks.begin(), inks.end(), four.begin(), four.end());
    }
};

struct FitOptions {
    FixedInks fixedInks;  // at most the mode's pen count of entries
    Dither dither = Dither::None;
    Scaling scaling = Scaling::Fit;
    int mode = 1;  // 0, 1 or 2
};

struct FittedScreen {
    // The mode's canvas (160, 320 or 640 x 200) of codec::Rgb words, each firmwareColourRgb of
    // one of the inks.
    codec::Canvas screen;
    FittedInks inks;
    int mode = 1;
    // Sum over the canvas's pixels of the squared OKLab distance between the scaled picture's
    // pixel and the ink it got.
    double error = 0;
};

// Every ink fixed at its pen.
FixedInks allFixed(std::span<const std::uint8_t> inks);

// The picture's pixel words are codec::Rgb (red in the low byte; the top byte is ignored). The
// picture is placed by scaleToMode. With every pen fixed those inks are used. Otherwise, without a
// dither, mode 1 with nothing fixed takes the four of bestInks over the scaled picture's
// histogram, in ascending order, and any other case those of bestInksOf with the fixed ones at
// their pens; with a dither the inks are those of bestInksForDither, chosen for the dithered
// result. Fails with EmptyPicture for a picture
// without pixels, NotAScreenMode for a mode other than 0, 1, 2, TooManyInks for more fixed entries
// than the mode's pens, and InkOutOfRange for a fixed ink above 26.
codec::Result<FittedScreen> fitPicture(codec::ConstPixelSpan picture, const FitOptions& options);

}  // namespace tessel::fit
