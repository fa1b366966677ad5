// Gives every pixel of a screen-sized picture one of the mode's inks (16, 4 or 2): the nearest
// one, or a deterministic dither that keeps the mean colour of an area.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "codec/option_words.h"
#include "codec/pixel_buffer.h"
#include "fit/ink_search.h"
#include "fit/oklab.h"

namespace tessel::fit {

enum class Dither {
    None,            // every pixel takes its nearest ink in OKLab
    Bayer4,          // ordered, 4x4 threshold matrix
    Bayer8,          // ordered, 8x8 threshold matrix
    FloydSteinberg,  // error diffusion
};

inline constexpr std::array<codec::OptionWord<Dither>, 4> kDitherWords{{
    {Dither::None, "none"},
    {Dither::Bayer4, "bayer4"},
    {Dither::Bayer8, "bayer8"},
    {Dither::FloydSteinberg, "fs"},
}};
constexpr std::string_view wordOf(Dither dither) { return codec::wordIn(kDitherWords, dither); }
constexpr std::optional<Dither> ditherNamed(std::string_view word) {
    return codec::valueIn(kDitherWords, word);
}

// The pen (an index into `inks`, which holds 1 to 16 firmware inks) of every pixel of `picture`, in
// line order. The picture holds codec::Rgb words; `labs` are their OKLab colours, in the same
// order. Equally near inks go to the lower pen.
//
// Ordered dithering mixes in linear light: for each pixel a plan of N = 16 (4x4) or 64 (8x8)
// pens is made by repeatedly taking the ink nearest (in linear light) to the colour plus the
// error the plan has gathered so far, so the plan's mean is as near the pixel's colour as N pixels
// allow; the plan's pens are ranked by lightness and the Bayer threshold of the pixel's position
// picks one. An area of one colour thus shows its plan spread over the matrix, and no spread needs
// tuning.
//
// Floyd-Steinberg runs serpentine (even lines left to right, odd lines right to left) and spreads
// the error 7/16 ahead, 3/16 behind below, 5/16 below and 1/16 ahead below, in linear light; the
// ink is the nearest in OKLab to the pixel plus its received error, clipped to -0.1 .. 1.1.
std::vector<std::uint8_t> choosePens(codec::ConstPixelSpan picture, std::span<const Oklab> labs,
                                     std::span<const std::uint8_t> inks, Dither dither);

}  // namespace tessel::fit
