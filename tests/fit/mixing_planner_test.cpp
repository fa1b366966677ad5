// The ordered dither plans four colours at once; each lane must give exactly the plan of its colour
// alone, for any number of inks, ties included.
#include "fit/mixing_planner.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "codec/palette.h"

namespace tessel::fit {
namespace {

std::vector<std::array<float, 3>> linearInks(std::span<const std::uint8_t> inks) {
    std::vector<std::array<float, 3>> linear;
    for (const std::uint8_t ink : inks) {
        const codec::Rgb c = codec::firmwareColourRgb(ink);
        linear.push_back({srgbToLinear(codec::redOf(c)), srgbToLinear(codec::greenOf(c)),
                          srgbToLinear(codec::blueOf(c))});
    }
    return linear;
}

TEST(MixingPlanner, FourColoursAtOnceGiveEachColoursOwnPlan) {
    std::mt19937 random(7);
    const std::vector<std::vector<std::uint8_t>> inkSets = {
        {0, 26},
        {0, 13, 26, 6},
        {13, 13, 0, 26},  // equal inks: the lower pen wins every tie
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
        {26, 25, 24, 20, 18, 17, 16, 15, 13, 11, 9, 7, 5, 3, 1, 0},
    };
    for (const auto& inks : inkSets) {
        const MixingPlanner planner(linearInks(inks));
        for (const int size : {16, 64}) {
            for (int batch = 0; batch < 200; ++batch) {
                std::array<codec::Rgb, MixingPlanner::kLanes> colours{};
                // Ink colours themselves, greys and random colours.
                for (codec::Rgb& c : colours) {
                    const int kind = static_cast<int>(random() % 3);
                    c = kind == 0
                            ? codec::firmwareColourRgb(static_cast<std::uint8_t>(random() % 27))
                        : kind == 1 ? codec::makeRgb(random() % 256, random() % 256, random() % 256)
                                    : codec::makeRgb(batch % 256, batch % 256, batch % 256);
                }
                const auto plans = planner.plans(colours, size);
                for (int k = 0; k < MixingPlanner::kLanes; ++k)
                    ASSERT_EQ(plans[k], planner.plan(colours[k], size))
                        << "colour " << std::hex << colours[k] << " of " << inks.size() << " inks";
            }
        }
    }
}

}  // namespace
}  // namespace tessel::fit
