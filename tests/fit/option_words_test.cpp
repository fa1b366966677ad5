// The words of the fit's options and of the screen modes: what `--dither`, `--scale` and `--mode`
// take and what the window stores for its Fit options, one table each.
#include "tests/support/option_words.h"

#include <gtest/gtest.h>

#include "codec/decoders.h"
#include "fit/dither.h"
#include "fit/picture_scaling.h"

namespace tessel::fit {
namespace {

using tessel::test::expectWordsBothWays;

TEST(OptionWords, EveryDitherHasItsWordAndBack) {
    expectWordsBothWays(kDitherWords,
                        {Dither::None, Dither::Bayer4, Dither::Bayer8, Dither::FloydSteinberg},
                        {"none", "bayer4", "bayer8", "fs"});
    EXPECT_EQ(wordOf(Dither::Bayer8), "bayer8");
    EXPECT_EQ(ditherNamed("fs"), Dither::FloydSteinberg);
    EXPECT_EQ(ditherNamed("floyd"), std::nullopt);
}

TEST(OptionWords, EveryScalingHasItsWordAndBack) {
    expectWordsBothWays(kScalingWords, {Scaling::Fit, Scaling::Crop}, {"fit", "crop"});
    EXPECT_EQ(wordOf(Scaling::Crop), "crop");
    EXPECT_EQ(scalingNamed("fit"), Scaling::Fit);
    EXPECT_EQ(scalingNamed("stretch"), std::nullopt);
}

TEST(OptionWords, EveryDrawableModeHasItsNumberAndBack) {
    expectWordsBothWays(codec::kModeWords, {0, 1, 2}, {"0", "1", "2"});
    for (const auto& entry : codec::kModeWords) EXPECT_TRUE(codec::isDrawableMode(entry.value));
    EXPECT_EQ(codec::modeNamed("3"), std::nullopt);
    EXPECT_EQ(codec::modeNamed("01"), std::nullopt);
    EXPECT_EQ(codec::modeWord(3), "");
}

}  // namespace
}  // namespace tessel::fit
