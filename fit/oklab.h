// Perceptual colour distance: 8-bit sRGB to linear light to OKLab, the space in which the picture
// fitter measures every error.
#pragma once

#include <array>
#include <cstdint>

#include "codec/colour.h"

namespace tessel::fit {

struct Oklab {
    float L = 0;  // lightness, 0 for black to 1 for white
    float a = 0;  // green (negative) to red (positive)
    float b = 0;  // blue (negative) to yellow (positive)
};

// Linear light of the 256 sRGB levels, 0 to 1.
const std::array<float, 256>& srgbToLinearTable();

inline float srgbToLinear(std::uint32_t level) { return srgbToLinearTable()[level & 0xFF]; }

// The nearest 8-bit sRGB level of a linear-light value (clamped to 0..1); exact inverse of the
// table for the 256 levels.
std::uint8_t linearToSrgb(double linear);

// Linear-light red, green and blue (0 to 1) to OKLab.
Oklab linearToOklab(float red, float green, float blue);

inline Oklab oklabOf(codec::Rgb c) {
    return linearToOklab(srgbToLinear(codec::redOf(c)), srgbToLinear(codec::greenOf(c)),
                         srgbToLinear(codec::blueOf(c)));
}

inline float squaredDistance(Oklab x, Oklab y) {
    const float dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
    return dL * dL + da * da + db * db;
}

}  // namespace tessel::fit
