// What the dither tests measure a dithered picture by: its pixels' OKLab colours, the pens the
// dither gives it, and the mean light of the inks of those pens, which is what a wide blur leaves.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "codec/colour.h"
#include "codec/dither.h"
#include "codec/oklab.h"
#include "codec/palette.h"
#include "codec/pixel_buffer.h"

namespace tessel::codec::test {

inline std::vector<Oklab> labsOf(const Canvas& picture) {
    std::vector<Oklab> labs;
    for (Rgb p : picture.pixels) labs.push_back(oklabOf(p));
    return labs;
}

inline std::vector<std::uint8_t> pensOf(const Canvas& picture, const InkSet& inks, Dither dither) {
    return choosePens(picture.span(), labsOf(picture), inks, dither);
}

// Mean linear light of the pens' inks over the picture, per channel.
inline std::array<double, 3> meanLinear(const std::vector<std::uint8_t>& pens,
                                        std::span<const std::uint8_t> inks) {
    std::array<double, 3> sum{};
    for (std::uint8_t pen : pens) {
        const Rgb c = firmwareColourRgb(inks[pen]);
        sum[0] += srgbToLinear(redOf(c));
        sum[1] += srgbToLinear(greenOf(c));
        sum[2] += srgbToLinear(blueOf(c));
    }
    for (double& s : sum) s /= static_cast<double>(pens.size());
    return sum;
}

}  // namespace tessel::codec::test
