/*
 * Checks where a picture lands on the 320x200 screen and which colours its pixels take there, and
 * on the canvases of modes 0, 1 and 2. Generated pictures make the right answer easy to compute:
 * random pixels where each must be copied exactly, two-colour patterns where they must average in
 * linear light, plain white where just the covered area counts. `placementOf` is first held
 * against fixed numbers, and later tests use it as the reference for what `scaleToMode` draws.
 */
#include "fit/picture_scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "codec/colour.h"
#include "fit/oklab.h"

namespace tessel::fit {
namespace {

constexpr codec::Rgb kBlack = codec::makeRgb(0, 0, 0);

// A fixed seed gives the same picture on each run. The mask leaves the top byte clear, so pixels
// can be compared directly with scaled ones, which have it clear too.
codec::Canvas randomPicture(int width, int height, unsigned seed) {
    codec::Canvas picture(width, height);
    std::mt19937 random(seed);
    for (auto& pixel : picture.pixels) pixel = random() & 0xFFFFFF;
    return picture;
}

// Neighbours differ along both axes, so a 2x2 block holds two pixels of each colour wherever it
// starts.
codec::Canvas checkerboard(int width, int height, codec::Rgb first, codec::Rgb second) {
    codec::Canvas picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[static_cast<std::size_t>(y) * width + x] = (x + y) % 2 ? second : first;
    return picture;
}

// The colour the eye sees in a fine pattern of two colours in equal parts.
codec::Rgb linearMean(codec::Rgb first, codec::Rgb second) {
    // Averaging the light instead of the levels matters: black and white give 0.5, which is about
    // level 188, while the mean of the levels would be 127.
    auto mean = [](std::uint32_t p, std::uint32_t q) {
        return linearToSrgb((double{srgbToLinear(p)} + srgbToLinear(q)) / 2);
    };
    return codec::makeRgb(mean(codec::redOf(first), codec::redOf(second)),
                          mean(codec::greenOf(first), codec::greenOf(second)),
                          mean(codec::blueOf(first), codec::blueOf(second)));
}

TEST(PictureScaling, PlacementKeepsTheAspectAndCentres) {
    // Fit scales by the smaller of 320 / width and 200 / height and splits the space left over,
    // rounding the start down. For 333x1000 the scale is 0.2, the width 67 and the start (320 -
    // 67) / 2 = 126. Crop keeps the picture's own size, cuts it at the screen's edges and starts
    // at the top left.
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
    codec::Canvas picture = randomPicture(320, 200, 1);
    for (auto& pixel : picture.pixels) pixel |= 0xFF000000;  // the top byte is not a colour
    // At this size both scalings place the picture alike, one picture pixel to one screen pixel,
    // so a single expectation serves both and no level may shift by even one.
    for (Scaling scaling : {Scaling::Fit, Scaling::Crop}) {
        const codec::Canvas screen = scaleToScreen(picture.span(), scaling);
        ASSERT_EQ(screen.width, 320);
        ASSERT_EQ(screen.height, 200);
        for (std::size_t i = 0; i < screen.pixels.size(); ++i)
            ASSERT_EQ(screen.pixels[i], picture.pixels[i] & 0xFFFFFF) << "pixel " << i;
    }
}

TEST(PictureScaling, DoubleSizePictureFillsTheScreen) {
    // Three different channel levels make a swapped channel show, as well as a rounding drift when
    // four equal pixels are averaged into one.
    const codec::Rgb colour = codec::makeRgb(201, 37, 90);
    const codec::Canvas screen =
        scaleToScreen(codec::Canvas(640, 400, colour).span(), Scaling::Fit);
    EXPECT_TRUE(std::all_of(screen.pixels.begin(), screen.pixels.end(),
                            [&](codec::Rgb p) { return p == colour; }));
}

TEST(PictureScaling, SmallSquareIsEnlargedAndCentredOnBlack) {
    const codec::Canvas picture = randomPicture(100, 100, 2);
    const codec::Canvas screen = scaleToScreen(picture.span(), Scaling::Fit);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // The square is doubled to 200x200 and starts at x = 60, so each picture pixel covers
            // 2x2 screen pixels, without blending: screen columns 60 and 61 both show picture
            // column 0.
            const codec::Rgb expected =
                x < 60 || x >= 260 ? kBlack : picture.at((x - 60) / 2, y / 2);
            ASSERT_EQ(screen.at(x, y), expected) << x << "," << y;
        }
}

TEST(PictureScaling, CropTakesTheTopLeftAtItsOwnSize) {
    // One picture is larger than the screen both ways and must be cut, the other is smaller and
    // must leave black to its right and below it.
    const codec::Canvas large = randomPicture(400, 300, 3);
    const codec::Canvas small = randomPicture(100, 50, 4);
    const codec::Canvas fromLarge = scaleToScreen(large.span(), Scaling::Crop);
    const codec::Canvas fromSmall = scaleToScreen(small.span(), Scaling::Crop);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(fromLarge.at(x, y), large.at(x, y)) << x << "," << y;
            ASSERT_EQ(fromSmall.at(x, y), x < 100 && y < 50 ? small.at(x, y) : kBlack)
                << x << "," << y;
        }
}

TEST(PictureScaling, FinePatternShrinksToItsMeanWithoutSparkle) {
    const std::pair<codec::Rgb, codec::Rgb> pairs[] = {
        {codec::makeRgb(0, 0, 0), codec::makeRgb(255, 255, 255)},
        {codec::makeRgb(255, 0, 0), codec::makeRgb(0, 0, 255)},
        {codec::makeRgb(12, 200, 77), codec::makeRgb(250, 3, 140)},
    };
    for (const auto& [first, second] : pairs) {
        // At 640x400 each screen pixel covers one 2x2 block, two pixels of each colour, so the
        // result must equal the mean exactly.
        const codec::Rgb mean = linearMean(first, second);
        const codec::Canvas exact =
            scaleToScreen(checkerboard(640, 400, first, second).span(), Scaling::Fit);
        for (std::size_t i = 0; i < exact.pixels.size(); ++i)
            ASSERT_EQ(exact.pixels[i], mean)
                << std::hex << first << " " << second << " at " << std::dec << i;

        // At 3.125 picture pixels per screen pixel the areas are not all balanced, but every
        // screen pixel stays near the mean instead of taking one of the two colours.
        const codec::Canvas uneven =
            scaleToScreen(checkerboard(1000, 625, first, second).span(), Scaling::Fit);
        // The most uneven screen pixel favours one colour by 0.875 / 3.125 = 0.28 along each axis,
        // about 0.08 over its area. In black and white that makes 0.54 or 0.46 of full light,
        // levels near 194 and 181 around 188, so a tolerance of 8 is enough but leaves little
        // room.
        for (codec::Rgb p : uneven.pixels) {
            ASSERT_NEAR(static_cast<int>(codec::redOf(p)), static_cast<int>(codec::redOf(mean)), 8);
            ASSERT_NEAR(static_cast<int>(codec::greenOf(p)), static_cast<int>(codec::greenOf(mean)),
                        8);
            ASSERT_NEAR(static_cast<int>(codec::blueOf(p)), static_cast<int>(codec::blueOf(mean)),
                        8);
        }
    }
}

// Columns of two colours in turn, `columnWidth` picture pixels each.
codec::Canvas columns(int width, int height, int columnWidth, codec::Rgb first, codec::Rgb second) {
    codec::Canvas picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[static_cast<std::size_t>(y) * width + x] =
                (x / columnWidth) % 2 ? second : first;
    return picture;
}

TEST(PictureScaling, EachModeHasItsCanvasAndKeepsTheDetailItCanShow) {
    const codec::Rgb red = codec::makeRgb(255, 0, 0), blue = codec::makeRgb(0, 0, 255);
    // One-pixel columns on 640x400: mode 2 shows each of them, modes 1 and 0 their mean.
    const codec::Canvas fine = columns(640, 400, 1, red, blue);
    const codec::Canvas mode2 = scaleToMode(fine.span(), Scaling::Fit, 2);
    ASSERT_EQ(mode2.width, 640);
    ASSERT_EQ(mode2.height, 200);
    // Each mode-2 pixel covers one picture column and two rows of the same colour, so nothing is
    // mixed.
    for (int x = 0; x < 640; ++x) ASSERT_EQ(mode2.at(x, 100), x % 2 ? blue : red) << x;
    // A mode-1 pixel spans two of the columns and a mode-0 pixel four, in both cases equal parts
    // of red and blue.
    for (int mode : {0, 1}) {
        const codec::Canvas shown = scaleToMode(fine.span(), Scaling::Fit, mode);
        ASSERT_EQ(shown.width, mode == 0 ? 160 : 320);
        for (codec::Rgb p : shown.pixels) ASSERT_EQ(p, linearMean(red, blue)) << mode;
    }
    // The same columns at their own size: mode 1 shows them, mode 0 only their mean, mode 2 gives
    // each picture pixel two.
    const codec::Canvas coarse = columns(320, 200, 1, red, blue);
    EXPECT_EQ(scaleToMode(coarse.span(), Scaling::Crop, 1).pixels, coarse.pixels);
    const codec::Canvas halved = scaleToMode(coarse.span(), Scaling::Crop, 0);
    for (codec::Rgb p : halved.pixels) ASSERT_EQ(p, linearMean(red, blue));
    const codec::Canvas doubled = scaleToMode(coarse.span(), Scaling::Crop, 2);
    for (int x = 0; x < 640; ++x) ASSERT_EQ(doubled.at(x, 7), coarse.at(x / 2, 7)) << x;
}

TEST(PictureScaling, ModesPlaceThePictureWhereModeOnePlacesIt) {
    // A white picture on black: each mode covers the same part of the CPC screen, in its pixels.
    const codec::Rgb white = codec::makeRgb(255, 255, 255);
    for (const Scaling scaling : {Scaling::Fit, Scaling::Crop}) {
        const codec::Canvas picture(100, 80, white);
        const Placement at = placementOf(100, 80, scaling);
        for (int mode = 0; mode <= 2; ++mode) {
            const codec::Canvas shown = scaleToMode(picture.span(), scaling, mode);
            // x in mode-1 units of pixel i of the mode's canvas, and the pixel's width.
            const double unit = mode == 0 ? 2 : mode == 2 ? 0.5 : 1;
            // These rows lie just outside and just inside the top and bottom edges. The modes
            // share 200 rows, so y needs no conversion, unlike x.
            for (int y : {at.y - 1, at.y, at.y + at.height - 1, at.y + at.height})
                for (int i = 0; i < shown.width; ++i) {
                    // A picture that touches the top or bottom of the screen has no row beyond
                    // that edge: Fit makes this one 200 high, so rows -1 and 200 drop out.
                    if (y < 0 || y >= 200) continue;
                    // A pixel that straddles a side edge is neither inside nor outside and is left
                    // unchecked. With Fit the picture starts at x = 35, so mode-0 pixel 17, which
                    // spans 34 to 36, is such a case; the next test deals with those.
                    const bool inside = y >= at.y && y < at.y + at.height && i * unit >= at.x &&
                                        (i + 1) * unit <= at.x + at.width;
                    const bool outside = y < at.y || y >= at.y + at.height ||
                                         (i + 1) * unit <= at.x || i * unit >= at.x + at.width;
                    if (inside) {
                        ASSERT_EQ(shown.at(i, y), white) << mode << " " << i << "," << y;
                    }
                    if (outside) {
                        ASSERT_EQ(shown.at(i, y), kBlack) << mode << " " << i << "," << y;
                    }
                }
        }
        EXPECT_EQ(scaleToMode(picture.span(), scaling, 1).pixels,
                  scaleToScreen(picture.span(), scaling).pixels);
    }
}

TEST(PictureScaling, ModeZeroFitHasNoHalfCoveredEdgePixels) {
    // 100x80 fits as 250x200 from x = 35: an odd start, which pairs of screen pixels would turn
    // into a column of half-white pixels at each side.
    const codec::Rgb white = codec::makeRgb(255, 255, 255);
    // The sizes give an odd start with an even width (250 from 35), an odd width (265 from 27) and
    // the full width (320). Row 100 crosses the picture in all three.
    for (const auto& [width, height] : {std::pair{100, 80}, {265, 200}, {7, 3}}) {
        const codec::Canvas shown =
            scaleToMode(codec::Canvas(width, height, white).span(), Scaling::Fit, 0);
        int whiteColumns = 0;
        for (int x = 0; x < shown.width; ++x) {
            const codec::Rgb p = shown.at(x, 100);
            ASSERT_TRUE(p == white || p == kBlack) << width << "x" << height << " at " << x;
            whiteColumns += p == white;
        }
        // Still the width mode 1 gives it, to a mode-0 pixel.
        EXPECT_NEAR(2 * whiteColumns, placementOf(width, height, Scaling::Fit).width, 1);
    }
}

}  // namespace
}  // namespace tessel::fit
