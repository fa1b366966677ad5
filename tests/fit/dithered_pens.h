// What the dither tests measure a dithered picture by: its pixels' OKLab colours, the pens the
// dither gives it, and the mean light of the inks of those pens, which is what a wide blur leaves.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "codec/colour.h"
#include "codec/palette.h"
#include "codec/pixel_buffer.h"
#include "fit/dither.h"
#include "fit/oklab.h"

namespace tessel::fit::test {

inline std::vector<Oklab> labsOf(const codec::Canvas& picture) {
    std::vector<Oklab> labs;
    for (codec::Rgb p : picture.pixels) labs.push_back(oklabOf(p));
    return labs;
}

inline std::vector<std::uint8_t> pensOf(const codec::Canvas& picture, const InkSet& inks,
                                        Dither dither) {
    return choosePens(picture.span(), labsOf(picture), inks, dither);
}

// Mean linear light of the pens' inks over the picture, per channel.
inline std::array<double, 3> meanLinear(const std::vector<std::uint8_t>& pens,
                                        std::span<const std::uint8_t> inks) {
    std::array<double, 3> sum{};
    for (std::uint8_t pen : pens) {
        const codec::Rgb c = codec::firmwareColourRgb(inks[pen]);
        sum[0] += srgbToLinear(codec::redOf(c));
        sum[1] += srgbToLinear(codec::greenOf(c));
        sum[2] += srgbToLinear(codec::blueOf(c));
    }
    for (double& s : sum) s /= static_cast<double>(pens.size());
    return sum;
}

}  // namespace tessel::fit::test
