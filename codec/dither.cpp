#include "codec/dither.h"

#include <algorithm>
#include <array>

namespace tessel::codec {

namespace {

using Linear = std::array<float, 3>;

Linear linearOf(Rgb c) {
    return {srgbToLinear(redOf(c)), srgbToLinear(greenOf(c)), srgbToLinear(blueOf(c))};
}

constexpr int kMostPens = kPenCount;

struct Inks {
    int count = 0;
    std::array<Oklab, kMostPens> lab{};
    std::array<Linear, kMostPens> linear{};

    // Inks after the sixteenth are dropped. The values index the ink table directly, so each must
    // be a valid firmware ink number.
    explicit Inks(std::span<const std::uint8_t> inks)
        : count(static_cast<int>(std::min<std::size_t>(inks.size(), kMostPens))) {
        for (int p = 0; p < count; ++p) {
            lab[p] = firmwareInkOklab()[inks[p]];
            linear[p] = linearOf(firmwareColourRgb(inks[p]));
        }
    }

    // The strict comparison keeps the lower pen on a tie. Pen 0 is read without a test, so there
    // must be at least one ink; choosePens returns early when there is none.
    std::uint8_t nearestInOklab(Oklab c) const {
        std::uint8_t pen = 0;
        float best = squaredDistance(c, lab[0]);
        for (std::uint8_t p = 1; p < count; ++p) {
            const float d = squaredDistance(c, lab[p]);
            if (d < best) best = d, pen = p;
        }
        return pen;
    }
};

std::vector<std::uint8_t> nearestPens(std::span<const Oklab> labs, const Inks& inks) {
    std::vector<std::uint8_t> pens(labs.size());
    for (std::size_t i = 0; i < labs.size(); ++i) pens[i] = inks.nearestInOklab(labs[i]);
    return pens;
}

// The pens of N pixels whose mean in linear light comes nearest to a colour: each step takes the
// ink nearest to the colour plus the error gathered so far.
class MixingPlanner {
public:
    using Plan = std::array<int, kMostPens>;  // how many of the N pixels each pen gets

    explicit MixingPlanner(const Inks& inks) : count_(inks.count) {
        for (int p = 0; p < count_; ++p) {
            red_[p] = inks.linear[p][0], green_[p] = inks.linear[p][1],
            blue_[p] = inks.linear[p][2];
            halfNorm_[p] = (red_[p] * red_[p] + green_[p] * green_[p] + blue_[p] * blue_[p]) / 2;
        }
    }

    Plan plan(Rgb c, int size) const {
        const float r = srgbToLinear(redOf(c)), g = srgbToLinear(greenOf(c)),
                    b = srgbToLinear(blueOf(c));
        float er = 0, eg = 0, eb = 0;
        Plan counts{};
        for (int i = 0; i < size; ++i) {
            // Not clipped to the colour cube: an error that cannot be paid back on one channel
            // must keep weighing against the inks that would add to it.
            const float ar = r + er, ag = g + eg, ab = b + eb;
            // |a - ink|^2 / 2 less the part that is the same for every ink.
            int pen = 0;
            float best = halfNorm_[0] - (ar * red_[0] + ag * green_[0] + ab * blue_[0]);
            for (int p = 1; p < count_; ++p) {
                const float d = halfNorm_[p] - (ar * red_[p] + ag * green_[p] + ab * blue_[p]);
                if (d < best) best = d, pen = p;
            }
            ++counts[pen];
            er += r - red_[pen], eg += g - green_[pen], eb += b - blue_[pen];
        }
        return counts;
    }

private:
    int count_;
    float red_[kMostPens], green_[kMostPens], blue_[kMostPens];
    float halfNorm_[kMostPens];
};

// Threshold of (x, y) in the recursive Bayer matrix of side 2^bits: 0 to 4^bits - 1.
int bayerThreshold(int x, int y, int bits) {
    int t = 0;
    for (int bit = 0; bit < bits; ++bit) {
        const int xb = (x >> bit) & 1, yb = (y >> bit) & 1;
        // The lowest coordinate bits get the highest weight, which sets neighbours far apart: with
        // bits = 2, (0, 0), (1, 0), (0, 1) and (1, 1) give 0, 8, 12 and 4.
        t |= ((xb ^ yb) << 1 | yb) << (2 * (bits - 1 - bit));
    }
    return t;
}

std::vector<std::uint8_t> orderedPens(ConstPixelSpan picture, const Inks& inks, int bits) {
    const int side = 1 << bits, planSize = side * side;
    std::vector<std::uint8_t> byLightness(static_cast<std::size_t>(inks.count));
    for (int p = 0; p < inks.count; ++p) byLightness[p] = static_cast<std::uint8_t>(p);
    std::stable_sort(byLightness.begin(), byLightness.end(),
                     [&](int p, int q) { return inks.lab[p].L < inks.lab[q].L; });

    const MixingPlanner planner(inks);
    MixingPlanner::Plan plan{};
    Rgb planned = 0;
    bool havePlan = false;

    std::vector<std::uint8_t> pens(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = picture.line(y)[x] & 0xFFFFFF;
            if (!havePlan || c != planned)
                plan = planner.plan(c, planSize), planned = c, havePlan = true;
            int rank = bayerThreshold(x & (side - 1), y & (side - 1), bits);
            std::uint8_t pen = byLightness[0];
            for (std::uint8_t p : byLightness) {
                pen = p;
                if (rank < plan[p]) break;
                rank -= plan[p];
            }
            pens[static_cast<std::size_t>(y) * picture.width + x] = pen;
        }
    return pens;
}

// The colour plus its received error is kept within a small margin around the colour cube:
// clipping at the cube drops the error that a dark or pale colour needs paid back by its
// neighbours, while a wide margin lets a colour far from the four inks pile up error that smears
// across the picture (measured on the quality pictures: 0.1 is near the best for both).
constexpr float kLeastWanted = -0.1f;
constexpr float kMostWanted = 1.1f;

std::vector<std::uint8_t> floydSteinbergPens(ConstPixelSpan picture, const Inks& inks) {
    const int w = picture.width;
    // Error rows with one spare column on each side, so the spread needs no edge tests.
    std::vector<Linear> here(static_cast<std::size_t>(w) + 2), below(here.size());
    std::vector<std::uint8_t> pens(static_cast<std::size_t>(w) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const bool forward = y % 2 == 0;
        const int step = forward ? 1 : -1;
        // After the swap this row still holds errors that have been used, so it is cleared before
        // it gathers new ones.
        std::fill(below.begin(), below.end(), Linear{});
        for (int i = 0; i < w; ++i) {
            const int x = forward ? i : w - 1 - i;
            // Column x is kept at x + 1, so its neighbours stay within 0 and w + 1 in both
            // directions.
            const std::size_t e = static_cast<std::size_t>(x) + 1;
            const Linear source = linearOf(picture.line(y)[x]);
            Linear wanted{};
            for (int ch = 0; ch < 3; ++ch)
                wanted[ch] = std::clamp(source[ch] + here[e][ch], kLeastWanted, kMostWanted);
            const std::uint8_t pen =
                inks.nearestInOklab(linearToOklab(wanted[0], wanted[1], wanted[2]));
            pens[static_cast<std::size_t>(y) * w + x] = pen;
            for (int ch = 0; ch < 3; ++ch) {
                // Measured from the clamped colour, so whatever the clamp cut off is not passed
                // on.
                const float error = wanted[ch] - inks.linear[pen][ch];
                // `step` mirrors the weights on backward lines. They add up to 16/16, so the whole
                // error is handed on, apart from what lands in the spare columns and below the
                // last line.
                here[e + step][ch] += error * (7.0f / 16);
                below[e - step][ch] += error * (3.0f / 16);
                below[e][ch] += error * (5.0f / 16);
                below[e + step][ch] += error * (1.0f / 16);
            }
        }
        // The errors gathered for the next line become the current ones without a copy.
        std::swap(here, below);
    }
    return pens;
}

}  // namespace

std::vector<std::uint8_t> choosePens(ConstPixelSpan picture, std::span<const Oklab> labs,
                                     std::span<const std::uint8_t> inks, Dither dither) {
    if (inks.empty()) return std::vector<std::uint8_t>(labs.size(), 0);
    const Inks chosen(inks);
    switch (dither) {
        case Dither::None:
            return nearestPens(labs, chosen);
        // The dithers read their colours from `picture` and not from `labs`, which may be empty
        // for them when there are inks.
        case Dither::Bayer4:
            return orderedPens(picture, chosen, 2);
        case Dither::Bayer8:
            return orderedPens(picture, chosen, 3);
        case Dither::FloydSteinberg:
            return floydSteinbergPens(picture, chosen);
    }
    // Reached only by a value that is none of the enumerators.
    return nearestPens(labs, chosen);
}

}  // namespace tessel::codec
