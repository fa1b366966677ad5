/*
 * Checks that sRGB levels survive the trip through linear light and back, that the curve passes
 * through known points, and that Oklab gives the expected coordinates and squared distance.
 */
#include "fit/oklab.h"

#include <gtest/gtest.h>

namespace tessel::fit {
namespace {

TEST(Oklab, EveryLevelComesBackFromLinearLight) {
    for (int level = 0; level < 256; ++level)
        EXPECT_EQ(linearToSrgb(srgbToLinear(level)), level) << "level " << level;
    // Light outside 0 to 1 must clamp to the end levels, not wrap round to the other end.
    EXPECT_EQ(linearToSrgb(-0.5), 0);
    EXPECT_EQ(linearToSrgb(1.5), 255);
}

TEST(Oklab, LinearLightFollowsTheSrgbCurve) {
    EXPECT_EQ(srgbToLinear(0), 0.0f);
    EXPECT_EQ(srgbToLinear(255), 1.0f);
    EXPECT_NEAR(srgbToLinear(10), 10 / 255.0 / 12.92, 1e-7);  // the straight part near black
    // Above the straight part the curve is ((v + 0.055) / 1.055)^2.4: level 127 is v = 0.498,
    // which gives 0.2122.
    EXPECT_NEAR(srgbToLinear(127), 0.212231, 1e-6);
    EXPECT_NEAR(srgbToLinear(188), 0.502886, 1e-6);
}

TEST(Oklab, PrimariesAndGreysHaveTheirPublishedValues) {
    struct Case {
        codec::Rgb colour;
        Oklab expected;
    } const cases[] = {
        {codec::makeRgb(0, 0, 0), {0, 0, 0}},
        {codec::makeRgb(255, 255, 255), {1, 0, 0}},
        {codec::makeRgb(255, 0, 0), {0.627955f, 0.224863f, 0.125846f}},
        {codec::makeRgb(0, 255, 0), {0.866440f, -0.233888f, 0.179498f}},
        {codec::makeRgb(0, 0, 255), {0.452014f, -0.032457f, -0.311528f}},
    };
    for (const Case& c : cases) {
        const Oklab lab = oklabOf(c.colour);
        EXPECT_NEAR(lab.L, c.expected.L, 1e-4) << std::hex << c.colour;
        EXPECT_NEAR(lab.a, c.expected.a, 1e-4) << std::hex << c.colour;
        EXPECT_NEAR(lab.b, c.expected.b, 1e-4) << std::hex << c.colour;
    }
    // Black is zero on each axis and white has next to no a and b, so the distance comes down to
    // white's L squared.
    EXPECT_FLOAT_EQ(
        squaredDistance(oklabOf(codec::makeRgb(255, 255, 255)), oklabOf(codec::makeRgb(0, 0, 0))),
        oklabOf(codec::makeRgb(255, 255, 255)).L * oklabOf(codec::makeRgb(255, 255, 255)).L);
}

}  // namespace
}  // namespace tessel::fit
