// The fitter in modes 0 and 2 beside mode 1: the mode's canvas and number of inks, inks fixed in
// part, and a picture that keeps its shape on the CPC in every mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "codec/decoders.h"
#include "codec/encoder.h"
#include "fit/fitter.h"
#include "fit/oklab.h"

namespace tessel::fit {
namespace {

using Inks = std::vector<std::uint8_t>;

constexpr Dither kAllDithers[] = {Dither::None, Dither::Bayer4, Dither::Bayer8,
                                  Dither::FloydSteinberg};

FittedScreen fit(const codec::Canvas& picture, const FitOptions& options) {
    codec::Result<FittedScreen> fitted = fitPicture(picture.span(), options);
    EXPECT_TRUE(fitted.ok()) << codec::describe(fitted.error());
    return fitted.ok() ? std::move(fitted).value() : FittedScreen{};
}

FitOptions inMode(int mode, Dither dither = Dither::None, Scaling scaling = Scaling::Fit) {
    FitOptions options;
    options.mode = mode;
    options.dither = dither;
    options.scaling = scaling;
    return options;
}

// A 320x200 picture of vertical stripes, each 8 pixels wide, in the given inks in turn: every
// mode's canvas holds exactly those colours.
codec::Canvas stripes(const Inks& inks) {
    codec::Canvas picture(320, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            picture.pixels[y * 320 + x] =
                codec::firmwareColourRgb(inks[(x / 8 + y / 50) % inks.size()]);
    return picture;
}

// The picture in mode-1 units, as the mode's canvas shows it on a CPC.
codec::Canvas inModeOneUnits(const codec::Canvas& screen, int mode) {
    codec::Canvas shown(320, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int source = mode == 0 ? x / 2 : mode == 2 ? 2 * x : x;
            shown.pixels[y * 320 + x] = screen.at(source, y);
        }
    return shown;
}

TEST(FitterModes, PictureInTheModesInksComesBackExactlyOnTheModesCanvas) {
    struct Case {
        int mode;
        Inks used;
        Inks ascending;
    } const cases[] = {
        {0,
         {20, 3, 14, 9, 0, 26, 1, 2, 4, 6, 8, 10, 12, 16, 18, 24},
         {0, 1, 2, 3, 4, 6, 8, 9, 10, 12, 14, 16, 18, 20, 24, 26}},
        {1, {14, 3, 20, 9}, {3, 9, 14, 20}},
        {2, {24, 6}, {6, 24}},
    };
    for (const Case& c : cases) {
        const codec::Canvas picture = stripes(c.used);
        for (Dither dither : kAllDithers)
            for (Scaling scaling : {Scaling::Fit, Scaling::Crop}) {
                SCOPED_TRACE(testing::Message()
                             << "mode " << c.mode << " dither " << static_cast<int>(dither));
                const FittedScreen fitted = fit(picture, inMode(c.mode, dither, scaling));
                EXPECT_EQ(fitted.mode, c.mode);
                EXPECT_EQ(fitted.inks, c.ascending);
                EXPECT_EQ(fitted.error, 0.0);
                ASSERT_EQ(fitted.screen.width, codec::canvasWidthOfMode(c.mode));
                ASSERT_EQ(fitted.screen.height, 200);
                EXPECT_EQ(inModeOneUnits(fitted.screen, c.mode).pixels, picture.pixels);
            }
    }
}

TEST(FitterModes, ModeTwoTakesTheBestOfAllPairs) {
    // Colours far apart, each pixel of its own histogram bin, enlarged by whole numbers: the
    // fitted error is the pixel count per picture pixel times the picture's own least error.
    codec::Canvas picture(16, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 16; ++x)
            picture.pixels[y * 16 + x] = codec::makeRgb(x * 16 + 3, y * 25 + 5, (x * y * 7) % 256);
    double least = std::numeric_limits<double>::infinity();
    Inks expected;
    for (int a = 0; a < 27; ++a)
        for (int b = a + 1; b < 27; ++b) {
            double error = 0;
            for (codec::Rgb p : picture.pixels)
                error += std::min(squaredDistance(oklabOf(p), firmwareInkOklab()[a]),
                                  squaredDistance(oklabOf(p), firmwareInkOklab()[b]));
            if (error < least)
                least = error,
                expected = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)};
        }
    const FittedScreen fitted = fit(picture, inMode(2));
    EXPECT_EQ(fitted.inks, expected);
    const double perPixel = 640.0 / 16 * (200.0 / 10);
    EXPECT_NEAR(fitted.error, perPixel * least, 1e-5 * perPixel * least);
}

TEST(FitterModes, FixedInksKeepTheirPensAndTheSearchFillsTheRest) {
    const Inks mode0{20, 3, 14, 9, 0, 26, 1, 2, 4, 6, 8, 10, 12, 16, 18, 24};
    struct Case {
        int mode;
        Inks used;
        FixedInks fixed;
        Inks expected;
    } const cases[] = {
        // The picture's own inks: the free pens get the rest of them, in ascending order.
        {1, {14, 3, 20, 9}, {20, std::nullopt, std::nullopt, std::nullopt}, {20, 3, 9, 14}},
        {1, {14, 3, 20, 9}, {std::nullopt, std::nullopt, 3}, {9, 14, 3, 20}},
        {2, {24, 6}, {24, std::nullopt}, {24, 6}},
        {0,
         mode0,
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 26},
         {0, 1, 2, 3, 4, 26, 6, 8, 9, 10, 12, 14, 16, 18, 20, 24}},
        // A fixed ink that the picture does not use takes a pen away from it: the search still
        // finds the best of the others.
        {2, {24, 6}, {std::nullopt, 13}, {24, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        FitOptions options = inMode(c.mode, Dither::FloydSteinberg);
        options.fixedInks = c.fixed;
        const FittedScreen fitted = fit(stripes(c.used), options);
        EXPECT_EQ(fitted.inks, c.expected);
        std::set<codec::Rgb> allowed;
        for (std::uint8_t ink : fitted.inks) allowed.insert(codec::firmwareColourRgb(ink));
        for (codec::Rgb p : fitted.screen.pixels) ASSERT_TRUE(allowed.count(p)) << std::hex << p;
    }
}

TEST(FitterModes, RefusesUnknownModesTooManyInksAndInksOutOfRange) {
    const codec::Canvas picture(10, 10);
    struct Case {
        int mode;
        FixedInks fixed;
        codec::Error error;
    } const cases[] = {
        {3, {}, codec::Error::NotAScreenMode},
        {-1, {}, codec::Error::NotAScreenMode},
        {2, {0, std::nullopt, 1}, codec::Error::TooManyInks},
        {1, {0, 1, 2, 3, 4}, codec::Error::TooManyInks},
        {0, {std::nullopt, 27}, codec::Error::InkOutOfRange},
    };
    for (const Case& c : cases) {
        FitOptions options = inMode(c.mode);
        options.fixedInks = c.fixed;
        EXPECT_EQ(fitPicture(picture.span(), options).error(), c.error) << c.mode;
    }
}

// Width and height, in mode-1 units, of what is not the background's colour.
struct Extent {
    double width = 0;
    int height = 0;
};

Extent extentOfShape(const codec::Canvas& screen, int mode, codec::Rgb background) {
    int left = screen.width, right = -1, top = screen.height, bottom = -1;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if (screen.at(x, y) != background)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
    const double unit = mode == 0 ? 2.0 : mode == 2 ? 0.5 : 1.0;
    return {(right - left + 1) * unit, bottom - top + 1};
}

TEST(FitterModes, ACircleStaysRoundOnTheCpcInEveryMode) {
    struct Case {
        int width, height, radius;
        Scaling scaling;
    } const cases[] = {
        {400, 400, 150, Scaling::Fit},  // shrunk to 200x200
        {90, 70, 30, Scaling::Fit},     // enlarged about 2.9 times
        {121, 101, 45, Scaling::Crop},  // at its own size in mode-1 pixels
    };
    for (const Case& c : cases) {
        codec::Canvas picture(c.width, c.height, codec::makeRgb(0, 0, 0));
        const double cx = c.width / 2.0, cy = c.height / 2.0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <=
                    c.radius * c.radius)
                    picture.pixels[y * c.width + x] = codec::makeRgb(255, 255, 255);
        for (int mode = 0; mode <= 2; ++mode) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode " << mode);
            FitOptions options = inMode(mode, Dither::None, c.scaling);
            options.fixedInks = FixedInks(penCountOfMode(mode), std::nullopt);
            options.fixedInks[0] = 0;  // black
            options.fixedInks[1] = 26;
            const FittedScreen fitted = fit(picture, options);
            // Through the screen bytes and back, as the CPC shows it.
            codec::PenPixels pens{};
            for (std::size_t p = 0; p < fitted.inks.size(); ++p)
                pens[p] = codec::firmwareColourRgb(fitted.inks[p]);
            codec::Canvas shown(codec::canvasWidthOfMode(mode), 200);
            ASSERT_TRUE(codec::decodeScreen(
                mode, codec::encodeScreen(mode, fitted.screen.span(), pens), pens, shown.span()));
            EXPECT_EQ(shown.pixels, fitted.screen.pixels);
            const Extent extent = extentOfShape(shown, mode, codec::firmwareColourRgb(0));
            // Within one pixel of the mode: a mode-0 pixel is two mode-1 units wide.
            EXPECT_NEAR(extent.width, extent.height, mode == 0 ? 2.0 : 1.0);
            EXPECT_GT(extent.height, 50);
        }
    }
}

}  // namespace
}  // namespace tessel::fit
