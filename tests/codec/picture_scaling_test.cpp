/*
 * Checks how a picture of any size is brought to the 320 by 200 screen. placementOf is tested
 * alone for the rectangle the picture takes; scaleToScreen is then tested on whole pictures, where
 * Fit scales by one factor for both axes and centres on black, while Crop copies from the top left
 * without scaling. Random pictures reveal a misplaced pixel, and checkerboards reveal shrinking
 * that picks pixels or averages them in the wrong light.
 */
#include "codec/picture_scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "codec/colour.h"
#include "codec/oklab.h"

namespace tessel::codec {
namespace {

constexpr Rgb kBlack = makeRgb(0, 0, 0);

// The mask keeps the top byte clear, so these pixels can be compared directly with those of the
// screen.
Canvas randomPicture(int width, int height, unsigned seed) {
    Canvas picture(width, height);
    std::mt19937 random(seed);
    for (auto& pixel : picture.pixels) pixel = random() & 0xFFFFFF;
    return picture;
}

Canvas checkerboard(int width, int height, Rgb first, Rgb second) {
    Canvas picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[static_cast<std::size_t>(y) * width + x] = (x + y) % 2 ? second : first;
    return picture;
}

// The colour the eye sees in a fine pattern of two colours in equal parts.
Rgb linearMean(Rgb first, Rgb second) {
    // Averaging happens in linear light, before the return to sRGB: black and white give about
    // 188, where a mean of the sRGB values would give about 128.
    auto mean = [](std::uint32_t p, std::uint32_t q) {
        return linearToSrgb((double{srgbToLinear(p)} + srgbToLinear(q)) / 2);
    };
    return makeRgb(mean(redOf(first), redOf(second)), mean(greenOf(first), greenOf(second)),
                   mean(blueOf(first), blueOf(second)));
}

TEST(PictureScaling, PlacementKeepsTheAspectAndCentres) {
    // Fit uses the smaller of 320 / width and 200 / height, and an odd pixel left over goes to the
    // right or bottom. For 333x1000 the factor is 0.2, the width 67, and x is (320 - 67) / 2 =
    // 126. For 4000x10 the height of 0.8 becomes 1 and y is 199 / 2 = 99.
    struct Case {
        int width, height;
        Scaling scaling;
        Placement expected;
    } const cases[] = {
        {320, 200, Scaling::Fit, {0, 0, 320, 200}},
        {640, 400, Scaling::Fit, {0, 0, 320, 200}},
        {100, 100, Scaling::Fit, {60, 0, 200, 200}},
        {640, 200, Scaling::Fit, {0, 50, 320, 100}},
        {160, 100, Scaling::Fit, {0, 0, 320, 200}},
        {333, 1000, Scaling::Fit, {126, 0, 67, 200}},  // 66.6 rounds to 67
        {1, 1000, Scaling::Fit, {159, 0, 1, 200}},     // never narrower than one pixel
        {4000, 10, Scaling::Fit, {0, 99, 320, 1}},
        {1000, 50, Scaling::Crop, {0, 0, 320, 50}},
        {100, 300, Scaling::Crop, {0, 0, 100, 200}},
    };
    for (const Case& c : cases) {
        const Placement p = placementOf(c.width, c.height, c.scaling);
        EXPECT_EQ(p.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(p.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(p.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_EQ(p.height, c.expected.height) << c.width << "x" << c.height;
    }
}

TEST(PictureScaling, ScreenSizedPictureComesThroughUnchanged) {
    Canvas picture = randomPicture(320, 200, 1);
    for (auto& pixel : picture.pixels) pixel |= 0xFF000000;  // the top byte is not a colour
    // At this size Fit has factor 1 and Crop cuts nothing off, so both must return the same
    // colours, exact to the last bit.
    for (Scaling scaling : {Scaling::Fit, Scaling::Crop}) {
        const Canvas screen = scaleToScreen(picture.span(), scaling);
        ASSERT_EQ(screen.width, 320);
        ASSERT_EQ(screen.height, 200);
        for (std::size_t i = 0; i < screen.pixels.size(); ++i)
            ASSERT_EQ(screen.pixels[i], picture.pixels[i] & 0xFFFFFF) << "pixel " << i;
    }
}

TEST(PictureScaling, DoubleSizePictureFillsTheScreen) {
    const Rgb colour = makeRgb(201, 37, 90);
    // The unnamed canvas lives until the end of this statement, so its span stays valid throughout
    // the call.
    const Canvas screen = scaleToScreen(Canvas(640, 400, colour).span(), Scaling::Fit);
    EXPECT_TRUE(std::all_of(screen.pixels.begin(), screen.pixels.end(),
                            [&](Rgb p) { return p == colour; }));
}

TEST(PictureScaling, SmallSquareIsEnlargedAndCentredOnBlack) {
    const Canvas picture = randomPicture(100, 100, 2);
    const Canvas screen = scaleToScreen(picture.span(), Scaling::Fit);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // The factor is 2, so the square covers columns 60 to 259 and each picture pixel
            // becomes a 2 by 2 block without blending: screen columns 60 and 61 both show picture
            // column 0. Testing for the bars first also keeps the picture from being read outside
            // its columns.
            const Rgb expected = x < 60 || x >= 260 ? kBlack : picture.at((x - 60) / 2, y / 2);
            ASSERT_EQ(screen.at(x, y), expected) << x << "," << y;
        }
}

TEST(PictureScaling, CropTakesTheTopLeftAtItsOwnSize) {
    const Canvas large = randomPicture(400, 300, 3);
    const Canvas small = randomPicture(100, 50, 4);
    const Canvas fromLarge = scaleToScreen(large.span(), Scaling::Crop);
    const Canvas fromSmall = scaleToScreen(small.span(), Scaling::Crop);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(fromLarge.at(x, y), large.at(x, y)) << x << "," << y;
            ASSERT_EQ(fromSmall.at(x, y), x < 100 && y < 50 ? small.at(x, y) : kBlack)
                << x << "," << y;
        }
}

TEST(PictureScaling, FinePatternShrinksToItsMeanWithoutSparkle) {
    const std::pair<Rgb, Rgb> pairs[] = {
        {makeRgb(0, 0, 0), makeRgb(255, 255, 255)},
        {makeRgb(255, 0, 0), makeRgb(0, 0, 255)},
        {makeRgb(12, 200, 77), makeRgb(250, 3, 140)},
    };
    for (const auto& [first, second] : pairs) {
        const Rgb mean = linearMean(first, second);
        // Halving puts a 2 by 2 block under each screen pixel, two of each colour, so the mean
        // must be met exactly.
        const Canvas exact =
            scaleToScreen(checkerboard(640, 400, first, second).span(), Scaling::Fit);
        for (std::size_t i = 0; i < exact.pixels.size(); ++i)
            ASSERT_EQ(exact.pixels[i], mean)
                << std::hex << first << " " << second << " at " << std::dec << i;

        // At 3.125 picture pixels per screen pixel the areas are not all balanced, but every
        // screen pixel stays near the mean instead of taking one of the two colours.
        const Canvas uneven =
            scaleToScreen(checkerboard(1000, 625, first, second).span(), Scaling::Fit);
        // An area 3.125 pixels square holds the two colours at worst about 54 to 46. For black and
        // white that gives roughly 181 or 194 against a mean of 188, within the 8 levels allowed;
        // picking a single pixel would give 0 or 255 and fail.
        for (Rgb p : uneven.pixels) {
            ASSERT_NEAR(static_cast<int>(redOf(p)), static_cast<int>(redOf(mean)), 8);
            ASSERT_NEAR(static_cast<int>(greenOf(p)), static_cast<int>(greenOf(mean)), 8);
            ASSERT_NEAR(static_cast<int>(blueOf(p)), static_cast<int>(blueOf(mean)), 8);
        }
    }
}

}  // namespace
}  // namespace tessel::codec
