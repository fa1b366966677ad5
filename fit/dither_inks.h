// The choice of inks for a picture that will be dithered. The inks nearest to each colour are the
// wrong choice there: a dither shows mixtures of its inks, so what counts is how near the
// mixtures come to the picture's colours (a light grey between a mid grey and white is drawn
// grey, between a mid grey and a pink it is drawn pink).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "codec/pixel_buffer.h"
#include "fit/dither.h"

namespace tessel::fit {

// The inks (count 2, 4 or 16, fixed ones kept at their pen) whose dithered result, drawn with
// `dither`, is nearest to `scaled` as the eye sees it (see docs/fitter.md).
//
// `scaled` holds codec::Rgb words, the picture as it will be dithered. Entry i of `fixed`, when
// set, is the ink of pen i (below 27); entries past `count` are ignored. The free pens get
// different inks, none of them a fixed one, in ascending order of firmware number.
//
// The search starts from the inks nearest to the colours (bestInksOf), improves them under a
// model of the dither's mixtures (single-ink swaps; every way as well for one or two free pens),
// and keeps a new set only if the picture really dithered with it (on a sample of its lines) is
// nearer than with the start. With Dither::None the result is the start. Deterministic. `labs`,
// when the caller has them, are the OKLab colours of the pixels of `scaled` in line order, so
// that they are not worked out again.
std::vector<std::uint8_t> bestInksForDither(codec::ConstPixelSpan scaled, Dither dither, int count,
                                            std::span<const std::optional<std::uint8_t>> fixed = {},
                                            std::span<const Oklab> labs = {});

// The error the eye sees of `pens` (one per pixel of `scaled`, indices into `inks`): the sum over
// the pixels of the squared OKLab distance between the two pictures after a 3x3 box blur in
// linear light, edges repeated. Pens index the inks (a pen past the last takes the last ink);
// infinity when the pens are not one per pixel or there are no inks.
double blurredError(codec::ConstPixelSpan scaled, std::span<const std::uint8_t> pens,
                    std::span<const std::uint8_t> inks);

}  // namespace tessel::fit
