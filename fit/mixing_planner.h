// The ordered dither's plan of a colour: how many of the N pixels of a threshold matrix each ink
// gets so that their mean comes nearest to the colour. Kept apart from the dither so that the
// batched form can be checked against the plain one.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "codec/colour.h"
#include "codec/palette.h"
#include "fit/oklab.h"

namespace tessel::fit {

// The pens of N pixels whose mean in linear light comes nearest to a colour: each step takes the
// ink nearest to the colour plus the error gathered so far.
class MixingPlanner {
public:
    static constexpr int kMostPens = codec::kPenCount;
    using Plan = std::array<int, kMostPens>;  // how many of the N pixels each pen gets
    static constexpr int kLanes = 4;
    using Lanes = float __attribute__((vector_size(4 * kLanes)));
    using LaneCounts = std::int32_t __attribute__((vector_size(4 * kLanes)));

    // The inks' colours in linear light, red, green and blue; at most kMostPens of them.
    explicit MixingPlanner(std::span<const std::array<float, 3>> inks)
        : count_(static_cast<int>(std::min<std::size_t>(inks.size(), kMostPens))) {
        for (int p = 0; p < count_; ++p) {
            red_[p] = inks[p][0], green_[p] = inks[p][1], blue_[p] = inks[p][2];
            halfNorm_[p] = (red_[p] * red_[p] + green_[p] * green_[p] + blue_[p] * blue_[p]) / 2;
        }
    }

    Plan plan(codec::Rgb c, int size) const {
        const float r = srgbToLinear(codec::redOf(c)), g = srgbToLinear(codec::greenOf(c)),
                    b = srgbToLinear(codec::blueOf(c));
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

    // plan() of four colours at once, one in each lane of the same operations in the same order,
    // so each plan is exactly the one plan() makes.
    std::array<Plan, kLanes> plans(const std::array<codec::Rgb, kLanes>& colours, int size) const {
        Lanes r, g, b;
        for (int k = 0; k < kLanes; ++k) {
            r[k] = srgbToLinear(codec::redOf(colours[k]));
            g[k] = srgbToLinear(codec::greenOf(colours[k]));
            b[k] = srgbToLinear(codec::blueOf(colours[k]));
        }
        Lanes er{}, eg{}, eb{};
        std::array<LaneCounts, kMostPens> counts{};
        for (int i = 0; i < size; ++i) {
            const Lanes ar = r + er, ag = g + eg, ab = b + eb;
            Lanes best = halfNorm_[0] - (ar * red_[0] + ag * green_[0] + ab * blue_[0]);
            LaneCounts pen{};
            Lanes chosenRed = Lanes{} + red_[0], chosenGreen = Lanes{} + green_[0],
                  chosenBlue = Lanes{} + blue_[0];
            for (int p = 1; p < count_; ++p) {
                const Lanes d = halfNorm_[p] - (ar * red_[p] + ag * green_[p] + ab * blue_[p]);
                const LaneCounts nearer = d < best;
                best = nearer ? d : best;
                pen = nearer ? LaneCounts{} + p : pen;
                chosenRed = nearer ? Lanes{} + red_[p] : chosenRed;
                chosenGreen = nearer ? Lanes{} + green_[p] : chosenGreen;
                chosenBlue = nearer ? Lanes{} + blue_[p] : chosenBlue;
            }
            for (int p = 0; p < count_; ++p) counts[p] -= pen == p;
            er += r - chosenRed, eg += g - chosenGreen, eb += b - chosenBlue;
        }
        std::array<Plan, kLanes> result{};
        for (int k = 0; k < kLanes; ++k)
            for (int p = 0; p < count_; ++p) result[k][p] = counts[p][k];
        return result;
    }

private:
    int count_;
    float red_[kMostPens], green_[kMostPens], blue_[kMostPens];
    float halfNorm_[kMostPens];
};

}  // namespace tessel::fit
