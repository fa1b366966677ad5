/*
 * Runs choosePens on small synthetic pictures and checks the pens it returns against properties
 * that hold whatever the exact pattern. pensOf computes the OKLab colours and calls the dither;
 * meanLinear turns the pens back into light, so a flat colour can be compared with the mix that
 * stands for it. The Bayer modes are also checked for their period and their even spread. The last
 * test repeats the mean, range and repeatability checks with two and sixteen inks on canvases 640
 * and 160 pixels wide.
 */
#include "fit/dither.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "fit/oklab.h"
#include "tests/fit/dithered_pens.h"

namespace tessel::fit {
namespace {

constexpr Dither kAllDithers[] = {Dither::None, Dither::Bayer4, Dither::Bayer8,
                                  Dither::FloydSteinberg};

using test::labsOf;
using test::meanLinear;
using test::pensOf;

TEST(Dither, NoneTakesTheNearestInkAndTheLowerPenOnATie) {
    // Pens 1 and 3 hold the same ink: its pixels go to pen 1.
    const InkSet inks{0, 13, 26, 13};
    // 64,000 pixels are 250 full runs of the 256 grey levels, so each level is tried, ties between
    // pens 1 and 3 included.
    codec::Canvas picture(320, 200);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = codec::makeRgb(i % 256, i % 256, i % 256);
    const auto pens = pensOf(picture, inks, Dither::None);
    const auto labs = labsOf(picture);
    const auto& ink = firmwareInkOklab();
    for (std::size_t i = 0; i < pens.size(); ++i) {
        ASSERT_NE(pens[i], 3) << i;
        // `other` is already a firmware ink number and indexes the table directly, while pens[i]
        // is a pen and must go through inks first.
        for (std::uint8_t other : inks)
            ASSERT_LE(squaredDistance(labs[i], ink[inks[pens[i]]]),
                      squaredDistance(labs[i], ink[other]));
    }
}

TEST(Dither, FlatAreaKeepsItsMeanColourInLinearLight) {
    // Light grey, a pinkish grey and a dark brown, each a mix of inks of the set; the brown's red
    // must come from the red ink, not from more grey.
    const InkSet inks{0, 13, 26, 6};
    for (codec::Rgb colour : {codec::makeRgb(180, 180, 180), codec::makeRgb(200, 100, 100),
                              codec::makeRgb(90, 40, 40)}) {
        const codec::Canvas flat(320, 200, colour);
        // The eye averages light, not sRGB levels, so both sides are compared in linear light:
        // level 180 is about 0.456 there, not 180 / 255 = 0.706.
        const std::array<double, 3> wanted{srgbToLinear(codec::redOf(colour)),
                                           srgbToLinear(codec::greenOf(colour)),
                                           srgbToLinear(codec::blueOf(colour))};
        // None is left out: it gives a flat picture a single ink, whose light is in general not
        // that of the colour.
        for (Dither dither : {Dither::Bayer4, Dither::Bayer8, Dither::FloydSteinberg}) {
            const auto mean = meanLinear(pensOf(flat, inks, dither), inks);
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(mean[ch], wanted[ch], 0.03)
                    << std::hex << colour << " dither " << static_cast<int>(dither) << " channel "
                    << ch;
        }
    }
}

TEST(Dither, OrderedPatternRepeatsWithTheMatrix) {
    const InkSet inks{0, 13, 26, 6};
    const codec::Canvas flat(320, 200, codec::makeRgb(150, 60, 110));
    // Floyd-Steinberg has no place here, since it carries errors from pixel to pixel and so has no
    // fixed period.
    for (auto [dither, side] : {std::pair{Dither::Bayer4, 4}, std::pair{Dither::Bayer8, 8}}) {
        const auto pens = pensOf(flat, inks, dither);
        int pensSeen = 0;
        // Looks at the first `side` pixels of row 0, one row of the matrix. With a single pen
        // there, the period check below could pass without showing anything.
        for (std::uint8_t pen = 0; pen < 4; ++pen)
            pensSeen += std::count(pens.begin(), pens.begin() + side, pen) > 0 ? 1 : 0;
        EXPECT_GT(pensSeen, 1) << "a mixed colour uses more than one ink";
        // Each pixel must equal its counterpart in the top left tile: with side 4, pixel (13, 6)
        // is compared with (1, 2).
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(pens[y * 320 + x], pens[(y % side) * 320 + x % side]) << x << "," << y;
    }
}

TEST(Dither, BayerThresholdsSpreadEachPenEvenly) {
    // Half black, half white in linear light comes out as a fine checkerboard: every 2x2 block of
    // the matrix holds two of each, which is what makes the recursive matrix look even.
    const codec::Rgb half = codec::makeRgb(linearToSrgb(0.5), linearToSrgb(0.5), linearToSrgb(0.5));
    // Pens 2 and 3 repeat the inks of pens 0 and 1. The count below takes pen 1 alone as white, so
    // it relies on ties going to the lower pen.
    const auto pens = pensOf(codec::Canvas(320, 200, half), {0, 26, 0, 26}, Dither::Bayer8);
    int white = 0;
    for (int y = 0; y < 8; y += 2)
        for (int x = 0; x < 8; x += 2) {
            const int inBlock = (pens[y * 320 + x] == 1) + (pens[y * 320 + x + 1] == 1) +
                                (pens[(y + 1) * 320 + x] == 1) + (pens[(y + 1) * 320 + x + 1] == 1);
            EXPECT_EQ(inBlock, 2) << x << "," << y;
            white += inBlock;
        }
    // 16 blocks of two white pixels each: half of the 64 cells of the matrix.
    EXPECT_EQ(white, 32);
}

TEST(Dither, EveryModeIsDeterministicAndPensStayInRange) {
    codec::Canvas picture(320, 200);
    // Red and green run over the full 0 to 255 (x = 319 and y = 199 give 255); blue wraps, so x +
    // y = 256 falls back to 0 and makes sharp edges.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            picture.pixels[y * 320 + x] =
                codec::makeRgb(x * 255 / 319, y * 255 / 199, (x + y) % 256);
    const InkSet inks{1, 11, 19, 25};
    for (Dither dither : kAllDithers) {
        const auto first = pensOf(picture, inks, dither);
        EXPECT_EQ(first, pensOf(picture, inks, dither)) << static_cast<int>(dither);
        EXPECT_EQ(first.size(), picture.pixels.size());
        for (std::uint8_t pen : first) ASSERT_LT(pen, 4);
    }
}

TEST(Dither, TwoAndSixteenInksOnTheirModesCanvasesKeepTheMeanAndTheirPens) {
    struct Case {
        int width;
        std::vector<std::uint8_t> inks;
        codec::Rgb colour;
    } const cases[] = {
        // Half of each ink in linear light.
        {640, {0, 26}, codec::makeRgb(linearToSrgb(0.5), linearToSrgb(0.5), linearToSrgb(0.5))},
        {640,
         {3, 24},
         codec::makeRgb(linearToSrgb((srgbToLinear(127) + 1) / 2), linearToSrgb(0.5), 0)},
        {160, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 26}, codec::makeRgb(90, 40, 160)},
        {160,
         {26, 24, 20, 6, 0, 1, 2, 8, 10, 12, 14, 16, 18, 22, 3, 4},
         codec::makeRgb(230, 230, 200)},
    };
    for (const Case& c : cases) {
        const codec::Canvas flat(c.width, 200, c.colour);
        const std::vector<Oklab> labs = labsOf(flat);
        for (Dither dither : kAllDithers) {
            SCOPED_TRACE(testing::Message()
                         << c.inks.size() << " inks, dither " << static_cast<int>(dither));
            // Called directly because these inks are vectors of two or sixteen, while pensOf takes
            // an InkSet. It also lets the dithers share one computation of labs.
            const auto pens = choosePens(flat.span(), labs, c.inks, dither);
            ASSERT_EQ(pens.size(), flat.pixels.size());
            EXPECT_EQ(pens, choosePens(flat.span(), labs, c.inks, dither));
            // Must come before the mean, which uses each pen as an index into c.inks.
            for (std::uint8_t pen : pens) ASSERT_LT(pen, c.inks.size());
            if (dither == Dither::None) continue;
            std::array<double, 3> mean{};
            for (std::uint8_t pen : pens) {
                const codec::Rgb ink = codec::firmwareColourRgb(c.inks[pen]);
                mean[0] += srgbToLinear(codec::redOf(ink)) / pens.size();
                mean[1] += srgbToLinear(codec::greenOf(ink)) / pens.size();
                mean[2] += srgbToLinear(codec::blueOf(ink)) / pens.size();
            }
            const std::array<std::uint32_t, 3> levels{
                codec::redOf(c.colour), codec::greenOf(c.colour), codec::blueOf(c.colour)};
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(mean[ch], srgbToLinear(levels[ch]), 0.03) << "channel " << ch;
        }
    }
}

}  // namespace
}  // namespace tessel::fit
