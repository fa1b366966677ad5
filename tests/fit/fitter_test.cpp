/*
 * Runs fitPicture from picture to finished screen and checks its three results: the inks on their
 * pens, the screen's pixels and the error. Most tests go through fit(), which reports a refusal as
 * a test failure; the last one calls fitPicture itself, because there the refusal is what is
 * wanted. Expected values are worked out independently, by trying each set of four inks or by
 * summing the distances between the scaled picture and the screen. Pictures are either of the
 * screen's size or enlarged by whole numbers where exact results are needed, so that scaling
 * blends no colours.
 */
#include "fit/fitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "fit/oklab.h"

namespace tessel::fit {
namespace {

// None must stay first: the error test below records its error and then holds the other dithers
// against it.
constexpr Dither kAllDithers[] = {Dither::None, Dither::Bayer4, Dither::Bayer8,
                                  Dither::FloydSteinberg};

// On a refusal the failure is recorded and an empty screen returned, so the calling test goes on.
// The message reads error() only when the check has failed.
FittedScreen fit(const codec::Canvas& picture, FitOptions options = {}) {
    codec::Result<FittedScreen> fitted = fitPicture(picture.span(), options);
    EXPECT_TRUE(fitted.ok()) << codec::describe(fitted.error());
    return fitted.ok() ? std::move(fitted).value() : FittedScreen{};
}

// A picture whose pixels are all different and each the only colour of its histogram bin.
codec::Canvas distinctBinPicture(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    // One entry per bin: four high bits from each of three channels give 16 * 16 * 16 = 4096. A
    // picture may have no more pixels than that, as each takes its own entry.
    std::vector<int> bins(4096);
    for (int i = 0; i < 4096; ++i) bins[i] = i;
    std::shuffle(bins.begin(), bins.end(), random);
    codec::Canvas picture(width, height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const int bin = bins[i];
        // Puts the bin's four bits on top and random ones below. Bin 0xA3F gives red 0xA0 to 0xAF,
        // green 0x30 to 0x3F and blue 0xF0 to 0xFF, so the pixel stays in its bin whatever is
        // drawn.
        auto level = [&](int bits) {
            return static_cast<std::uint32_t>(bits << 4 | (random() & 15));
        };
        picture.pixels[i] =
            codec::makeRgb(level(bin >> 8), level((bin >> 4) & 15), level(bin & 15));
    }
    return picture;
}

// With one pixel to a bin, the bin's mean is the pixel's own colour, so the best inks for the bins
// are also the best for the pixels.
TEST(Fitter, BestInksMatchBruteForceOverThePixels) {
    // Enlarged by whole numbers onto the screen, each picture pixel becomes a block of equal
    // pixels, so the fitted error is the block size times the picture's own error.
    struct Case {
        // Width and height must divide 320 and 200 by the same whole number, or the enlargement
        // would leave borders or unequal blocks.
        int width, height;
        unsigned seed;
    } const cases[] = {{8, 5, 1}, {16, 10, 2}, {16, 10, 3}, {32, 20, 4}};
    std::vector<Oklab> inkLab;
    for (int ink = 0; ink < 27; ++ink) inkLab.push_back(oklabOf(codec::firmwareColourRgb(ink)));
    for (const Case& c : cases) {
        const codec::Canvas picture = distinctBinPicture(c.width, c.height, c.seed);
        std::vector<std::array<double, 27>> distance;
        for (codec::Rgb p : picture.pixels) {
            std::array<double, 27> to{};
            for (int ink = 0; ink < 27; ++ink) to[ink] = squaredDistance(oklabOf(p), inkLab[ink]);
            distance.push_back(to);
        }
        InkSet expected{};
        double least = std::numeric_limits<double>::infinity();
        for (int a = 0; a < 27; ++a)
            for (int b = a + 1; b < 27; ++b)
                for (int d3 = b + 1; d3 < 27; ++d3)
                    for (int d4 = d3 + 1; d4 < 27; ++d4) {
                        double error = 0;
                        for (const auto& to : distance)
                            error += std::min(std::min(to[a], to[b]), std::min(to[d3], to[d4]));
                        // The strict comparison keeps the first of several equal sets, and the
                        // loops run in lexicographic order. The comma joins both assignments into
                        // the one statement the if governs.
                        if (error < least)
                            least = error,
                            expected = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                        static_cast<std::uint8_t>(d3),
                                        static_cast<std::uint8_t>(d4)};
                    }

        const FittedScreen fitted = fit(picture);
        EXPECT_EQ(fitted.inks, expected) << c.width << "x" << c.height << " seed " << c.seed;
        // For the 8x5 picture this is 40 * 40 = 1600 screen pixels per picture pixel; 40 picture
        // pixels then cover the 64,000 of the screen.
        const double blockSize = 320.0 / c.width * (200.0 / c.height);
        EXPECT_NEAR(fitted.error, blockSize * least, 1e-5 * blockSize * least);
    }
}

TEST(Fitter, PictureInFourInksComesBackExactly) {
    const InkSet used{14, 3, 20, 9};
    codec::Canvas picture(320, 200);
    // Blocks of 7x3 pixels that step through the inks: pixel (10, 4) has 1 + 1 = 2 and gets ink
    // 20. At 320x200 neither scaling has anything to change.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            picture.pixels[y * 320 + x] = codec::firmwareColourRgb(used[(x / 7 + y / 3) % 4]);
    for (Dither dither : kAllDithers)
        for (Scaling scaling : {Scaling::Fit, Scaling::Crop}) {
            FitOptions options;
            options.dither = dither;
            options.scaling = scaling;
            const FittedScreen fitted = fit(picture, options);
            EXPECT_EQ(fitted.inks, (InkSet{3, 9, 14, 20})) << static_cast<int>(dither);
            // Exactly zero, with dithers too: each pixel already has an ink's colour, so there is
            // no error to spread and no second ink to mix in.
            EXPECT_EQ(fitted.error, 0.0) << static_cast<int>(dither);
            EXPECT_EQ(fitted.screen.pixels, picture.pixels) << static_cast<int>(dither);
        }
}

TEST(Fitter, InksGoToThePensInAscendingOrder) {
    // Mostly white, some dark blue, a little red and yellow: whatever the counts, pen 0 gets the
    // lowest firmware number.
    codec::Canvas picture(320, 200, codec::firmwareColourRgb(26));
    // Ink 1 gets 60 rows, ink 6 ten, ink 24 five and ink 26 the other 125. Pens given out by count
    // would start with 26, so the order expected below tells the two rules apart.
    for (int x = 0; x < 320; ++x) {
        for (int y = 0; y < 60; ++y) picture.pixels[y * 320 + x] = codec::firmwareColourRgb(1);
        for (int y = 60; y < 70; ++y) picture.pixels[y * 320 + x] = codec::firmwareColourRgb(6);
        for (int y = 70; y < 75; ++y) picture.pixels[y * 320 + x] = codec::firmwareColourRgb(24);
    }
    EXPECT_EQ(fit(picture).inks, (InkSet{1, 6, 24, 26}));
}

TEST(Fitter, FixedInksKeepTheirPensAndNoOtherColourAppears) {
    codec::Canvas picture(500, 300);
    std::mt19937 random(5);
    for (auto& p : picture.pixels) p = random() & 0xFFFFFF;
    // Deliberately not ascending: fixed inks must stay on the pens they were given, unlike inks
    // found by the search.
    const InkSet given{26, 0, 18, 6};
    const std::set<codec::Rgb> allowed{codec::firmwareColourRgb(26), codec::firmwareColourRgb(0),
                                       codec::firmwareColourRgb(18), codec::firmwareColourRgb(6)};
    for (Dither dither : kAllDithers) {
        FitOptions options;
        options.fixedInks = given;
        options.dither = dither;
        const FittedScreen fitted = fit(picture, options);
        EXPECT_EQ(fitted.inks, given);
        for (codec::Rgb p : fitted.screen.pixels) ASSERT_TRUE(allowed.count(p)) << std::hex << p;
    }
}

TEST(Fitter, ErrorIsTheSumOverPixelsAndNoDitherHasTheLeast) {
    // A scene larger than the screen, so the error is measured against the scaled picture.
    codec::Canvas picture(480, 360);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 480; ++x)
            picture.pixels[y * 480 + x] = y < 200
                                              ? codec::makeRgb(90 + y / 4, 140 + y / 3, 255)
                                              : codec::makeRgb(40 + x / 8, 120, 30 + (x * y) % 40);
    // The options below leave the scaling at its default, so the scaling named here must be that
    // default, or the pixels compared would not match.
    const codec::Canvas scaled = scaleToScreen(picture.span(), Scaling::Fit);
    double noDitherError = 0;
    for (Dither dither : kAllDithers) {
        FitOptions options;
        options.dither = dither;
        const FittedScreen fitted = fit(picture, options);
        // A second fit of the same picture must give the same pixels and exactly the same error.
        const FittedScreen again = fit(picture, options);
        EXPECT_EQ(fitted.screen.pixels, again.screen.pixels)
            << "dither " << static_cast<int>(dither);
        EXPECT_EQ(fitted.error, again.error);

        const std::set<codec::Rgb> inkColours{
            codec::firmwareColourRgb(fitted.inks[0]), codec::firmwareColourRgb(fitted.inks[1]),
            codec::firmwareColourRgb(fitted.inks[2]), codec::firmwareColourRgb(fitted.inks[3])};
        double error = 0;
        for (std::size_t i = 0; i < scaled.pixels.size(); ++i) {
            ASSERT_TRUE(inkColours.count(fitted.screen.pixels[i]));
            // Measured from the scaled picture's colour to the ink shown, not to any value the
            // dither has shifted on the way.
            error += squaredDistance(oklabOf(scaled.pixels[i]), oklabOf(fitted.screen.pixels[i]));
        }
        EXPECT_NEAR(fitted.error, error, 1e-6 * error);
        if (dither == Dither::None) noDitherError = fitted.error;
        // With the same inks, None gives each pixel its nearest one, so a dither can only equal or
        // exceed its sum. On the first pass the value is compared with itself.
        EXPECT_GE(fitted.error, noDitherError);
    }
}

TEST(Fitter, RefusesEmptyPicturesAndUnknownInks) {
    const codec::Canvas empty;
    EXPECT_EQ(fitPicture(empty.span(), {}).error(), codec::Error::EmptyPicture);
    // Not empty, so that the ink is the one thing left to refuse.
    const codec::Canvas picture(10, 10);
    FitOptions options;
    // Inks run from 0 to 26; 27 is the first number out of range, and it stands last so that the
    // check has to reach the fourth pen.
    options.fixedInks = InkSet{0, 1, 2, 27};
    EXPECT_EQ(fitPicture(picture.span(), options).error(), codec::Error::InkOutOfRange);
}

}  // namespace
}  // namespace tessel::fit
