/*
 * Converts sRGB levels to linear light and back through two tables built together on first use,
 * and linear light to OKLab. The way back is a binary search, with no power to compute.
 */
#include "fit/oklab.h"

#include <algorithm>
#include <cmath>

namespace tessel::fit {

namespace {

double decodeSrgb(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

struct SrgbTables {
    std::array<float, 256> toLinear{};
    // Linear light half-way between two neighbouring levels: level k+1 starts at threshold[k].
    std::array<double, 255> threshold{};

    SrgbTables() {
        for (int k = 0; k < 256; ++k) toLinear[k] = static_cast<float>(decodeSrgb(k / 255.0));
        // The midpoint is taken between encoded levels and then decoded, so linearToSrgb rounds to
        // the nearest level, not the nearest linear value.
        for (int k = 0; k < 255; ++k) threshold[k] = decodeSrgb((k + 0.5) / 255.0);
    }
};

const SrgbTables& srgbTables() {
    static const SrgbTables tables;
    return tables;
}

}  // namespace

const std::array<float, 256>& srgbToLinearTable() { return srgbTables().toLinear; }

std::uint8_t linearToSrgb(double linear) {
    const auto& t = srgbTables().threshold;
    // Counts the thresholds at or below the value, which must ascend: 0 or less gives 0, 1 passes
    // all 255 and gives 255.
    return static_cast<std::uint8_t>(std::upper_bound(t.begin(), t.end(), linear) - t.begin());
}

// Björn Ottosson's matrices: linear sRGB to cone responses, and cube-rooted cones to Lab.
Oklab linearToOklab(float red, float green, float blue) {
    const float l = 0.4122214708f * red + 0.5363325363f * green + 0.0514459929f * blue;
    const float m = 0.2119034982f * red + 0.6806995451f * green + 0.1073969566f * blue;
    const float s = 0.0883024619f * red + 0.2817188376f * green + 0.6299787005f * blue;
    // cbrt also accepts negative responses, where pow would give NaN.
    const float l3 = std::cbrt(l), m3 = std::cbrt(m), s3 = std::cbrt(s);
    return {0.2104542553f * l3 + 0.7936177850f * m3 - 0.0040720468f * s3,
            1.9779984951f * l3 - 2.4285922050f * m3 + 0.4505937099f * s3,
            0.0259040371f * l3 + 0.7827717662f * m3 - 0.8086757660f * s3};
}

}  // namespace tessel::fit
