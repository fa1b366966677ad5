/*
 * Checks the choice of inks for a dithered picture by the result a viewer would see. Small
 * synthetic pictures go through bestInksForDither, choosePens then dithers them with the chosen
 * inks, and the outcome is judged either by its mean colour in linear light or by blurredError.
 * The plain nearest inks from the colour histogram serve as the yardstick: with a dither the
 * choice may not be worse than they are, and without one it must equal them. Further tests cover
 * fixed pens, repeatable results and the error measure itself.
 */
#include "fit/dither_inks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "fit/colour_histogram.h"
#include "fit/ink_search.h"
#include "fit/oklab.h"
#include "tests/fit/dithered_pens.h"

namespace tessel::fit {
namespace {

using Fixed = std::vector<std::optional<std::uint8_t>>;
using test::labsOf;
using test::pensOf;

// Dither::None is left out because the bounds on casts and blurred error are set for real dithers;
// the tests that want it name it themselves.
constexpr Dither kDithers[] = {Dither::Bayer4, Dither::Bayer8, Dither::FloydSteinberg};

// Small pictures: below 64 lines the function measures its candidates on the whole picture.
codec::Canvas flat(codec::Rgb colour) { return codec::Canvas(64, 40, colour); }

// Greys spread at random between two levels, no hue at all: the inks nearest to these colours
// include a pink whose dither leaves the stone pink.
codec::Canvas greyStone(int lo, int hi) {
    codec::Canvas picture(64, 40);
    // A fixed seed gives the same picture on each call. The standard defines the numbers mt19937
    // yields but not those of its distributions, so the range is made with a remainder instead.
    std::mt19937 random(7);
    for (codec::Rgb& p : picture.pixels) {
        // Both ends are included: for 40 and 200 the remainder is taken by 161, which gives 0 to
        // 160 and so levels 40 to 200.
        const int v = lo + static_cast<int>(random() % (hi - lo + 1));
        p = codec::makeRgb(v, v, v);
    }
    return picture;
}

codec::Canvas randomColours() {
    codec::Canvas picture(64, 40);
    std::mt19937 random(3);
    // Keeps the low 24 bits, 8 for each of the three channels.
    for (codec::Rgb& p : picture.pixels) p = random() & 0xFFFFFF;
    return picture;
}

codec::Canvas sunset() {
    codec::Canvas picture(64, 40);
    // Red runs from 40 to 229 across, while green rises from 20 to 176 and blue falls from 120 to
    // 42 going down, so no channel leaves 0 to 255.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x)
            picture.pixels[y * 64 + x] = codec::makeRgb(40 + x * 3, 20 + y * 4, 120 - y * 2);
    return picture;
}

// Turns the vector into the four-ink array that pensOf and bestInks work with, so it fits only
// results asked for with a count of 4.
InkSet inkSetOf(const std::vector<std::uint8_t>& inks) {
    EXPECT_EQ(inks.size(), 4u);
    InkSet set{};
    std::copy_n(inks.begin(), 4, set.begin());
    return set;
}

// The OKLab colour of the mean of the pens' inks in linear light: what is left of a dither
// after a wide blur.
Oklab seenMean(const std::vector<std::uint8_t>& pens, std::span<const std::uint8_t> inks) {
    // The average is taken in linear light, because light is what mixes when dots blur together;
    // averaging the sRGB values would give too dark a colour. Only the mean is turned into OKLab.
    const std::array<double, 3> mean = test::meanLinear(pens, inks);
    return linearToOklab(static_cast<float>(mean[0]), static_cast<float>(mean[1]),
                         static_cast<float>(mean[2]));
}

TEST(DitherInks, FlatGreyIsDitheredToGreyWithoutACast) {
    // A flat grey between the mid grey and white: its nearest inks have one grey and others no
    // mixture needs (among them a pink), so the dither can only draw it in that one grey.
    for (int level : {150, 190, 225})
        for (Dither dither : kDithers)
            for (int count : {2, 4, 16}) {
                SCOPED_TRACE(testing::Message() << "level " << level << ", dither " << int(dither)
                                                << ", count " << count);
                const codec::Canvas picture = flat(codec::makeRgb(level, level, level));
                const auto inks = bestInksForDither(picture.span(), dither, count);
                const Oklab seen =
                    seenMean(choosePens(picture.span(), labsOf(picture), inks, dither), inks);
                // The picture is flat, so its first pixel stands for the whole of it.
                const Oklab wanted = oklabOf(picture.pixels[0]);
                EXPECT_NEAR(seen.L, wanted.L, 0.01);
                // In OKLab a neutral grey has a and b at 0, so these two bounds limit the colour
                // cast, apart from the lightness.
                EXPECT_NEAR(seen.a, 0, 0.005);
                EXPECT_NEAR(seen.b, 0, 0.005);
            }
}

// Only the hue is checked here, not the lightness: the mean of a and b must stay near 0 even with
// just four inks to share among all the greys.
TEST(DitherInks, GreyStoneStaysGrey) {
    for (Dither dither : kDithers) {
        SCOPED_TRACE(int(dither));
        const codec::Canvas picture = greyStone(40, 200);
        const InkSet inks = inkSetOf(bestInksForDither(picture.span(), dither, 4));
        const Oklab seen = seenMean(pensOf(picture, inks, dither), inks);
        EXPECT_NEAR(seen.a, 0, 0.005);
        EXPECT_NEAR(seen.b, 0, 0.005);
    }
}

TEST(DitherInks, NeverWorseThanTheNearestInksWhenDithered) {
    const codec::Canvas pictures[] = {greyStone(40, 200), greyStone(120, 255), randomColours(),
                                      sunset(), flat(codec::makeRgb(190, 190, 190))};
    for (const codec::Canvas& picture : pictures)
        for (Dither dither : kDithers)
            for (int count : {2, 4, 16}) {
                SCOPED_TRACE(testing::Message() << "picture " << &picture - pictures << ", dither "
                                                << int(dither) << ", count " << count);
                // The yardstick: the inks that fit the histogram best when each colour simply
                // takes its nearest ink, with no regard to the dither.
                const auto nearest =
                    bestInksOf(histogramOf(picture.pixels, labsOf(picture)), count);
                const auto chosen = bestInksForDither(picture.span(), dither, count);
                const auto labs = labsOf(picture);
                // Both ink sets are dithered the same way and measured against the same picture,
                // so the two errors differ through the inks alone.
                const double before = blurredError(
                    picture.span(), choosePens(picture.span(), labs, nearest, dither), nearest);
                const double after = blurredError(
                    picture.span(), choosePens(picture.span(), labs, chosen, dither), chosen);
                // Equal is allowed, since the nearest inks can already be the best choice.
                EXPECT_LE(after, before);
            }
}

TEST(DitherInks, WithoutDitherTheInksAreTheNearest) {
    for (const codec::Canvas& picture : {greyStone(40, 200), randomColours(), sunset()}) {
        const InkSet nearest = bestInks(histogramOf(picture.pixels, labsOf(picture)));
        EXPECT_EQ(inkSetOf(bestInksForDither(picture.span(), Dither::None, 4)), nearest);
    }
}

// The position in the fixed list is the pen number; an empty entry, or a list shorter than the
// count, leaves the pen free. So {26} with four pens fixes pen 0 and leaves pens 1 to 3 to the
// search.
TEST(DitherInks, KeepsFixedPensAndGivesTheFreeOnesDifferentInksInAscendingOrder) {
    struct Case {
        int count;
        Fixed fixed;
    };
    // The row 3, 2, 1, 0 fixes all four pens in falling order, which must survive because only
    // free pens are sorted. In the row with six entries, 5 and 6 would belong to pens 4 and 5,
    // which do not exist with a count of 4.
    const Case cases[] = {
        {4, {26}},
        {4, {std::nullopt, 0, std::nullopt, 16}},
        {4, {3, 2, 1, 0}},
        {4, {std::nullopt, std::nullopt, std::nullopt, 13, 5, 6}},  // past the count: ignored
        {2, {std::nullopt, 13}},
        {2, {}},
        {16, {std::nullopt, 26, std::nullopt, std::nullopt, 0}},
    };
    const codec::Canvas picture = greyStone(40, 200);
    for (const Case& c : cases)
        for (Dither dither : {Dither::None, Dither::Bayer4, Dither::FloydSteinberg}) {
            SCOPED_TRACE(testing::Message() << "count " << c.count << ", case " << &c - cases
                                            << ", dither " << int(dither));
            const auto inks = bestInksForDither(picture.span(), dither, c.count, c.fixed);
            // Ends the test on a wrong size, because the loop below indexes the inks by pen.
            ASSERT_EQ(inks.size(), static_cast<std::size_t>(c.count));
            std::vector<std::uint8_t> freeInks;
            for (int pen = 0; pen < c.count; ++pen) {
                EXPECT_LT(inks[pen], codec::kInkCount);
                if (pen < static_cast<int>(c.fixed.size()) && c.fixed[pen])
                    EXPECT_EQ(inks[pen], *c.fixed[pen]) << "pen " << pen;
                else
                    freeInks.push_back(inks[pen]);
            }
            EXPECT_TRUE(std::is_sorted(freeInks.begin(), freeInks.end()));
            // Sorting a copy brings equal inks side by side, so the search for equal neighbours
            // also finds a free pen that repeats a fixed one.
            std::vector<std::uint8_t> all = inks;
            std::sort(all.begin(), all.end());
            EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "an ink twice";
        }
}

TEST(DitherInks, SamePictureGivesTheSameInks) {
    for (const codec::Canvas& picture : {greyStone(40, 200), randomColours()})
        for (Dither dither : kDithers)
            for (int count : {2, 4, 16}) {
                const auto first = bestInksForDither(picture.span(), dither, count);
                // The copy has equal pixels at another address, so the result must depend on the
                // picture's content alone.
                codec::Canvas copy = picture;
                EXPECT_EQ(bestInksForDither(copy.span(), dither, count), first);
            }
}

TEST(DitherInks, BlurredErrorSeesADitherAsItsMean) {
    // Black and white in a checkerboard against a grey of half the light: after a 3x3 blur each
    // pixel is 4/9 or 5/9 white, far nearer than either ink alone.
    const std::uint8_t halfLight = linearToSrgb(0.5);
    // Half of the linear light, turned back into an sRGB level; a level of 128 would be much less
    // than half the light.
    const codec::Canvas picture = flat(codec::makeRgb(halfLight, halfLight, halfLight));
    const std::vector<std::uint8_t> inks{0, 26};
    // The vectors start filled with 0, so black draws the whole picture with pen 0.
    std::vector<std::uint8_t> checkerboard(picture.pixels.size()), black(picture.pixels.size());
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) checkerboard[y * picture.width + x] = (x + y) % 2;
    // The error is a sum over the picture, so it is divided by the 2560 pixels to get bounds that
    // do not depend on the size.
    const double pixels = static_cast<double>(picture.pixels.size());
    const double mixed = blurredError(picture.span(), checkerboard, inks) / pixels;
    // On OKLab's lightness scale half the light is about 0.79, 4/9 about 0.76 and black 0. The
    // squares of those distances are about 0.001 and 0.63, which lie well on either side of the
    // bounds 0.002 and 0.5.
    EXPECT_GT(mixed, 0);
    EXPECT_LT(mixed, 0.002);
    EXPECT_GT(blurredError(picture.span(), black, inks) / pixels, 0.5);
    // With ink 13 on both pens the checkerboard is one flat grey, just like the picture drawn with
    // pen 0 alone, so the error must follow the inks and not the pen numbers.
    EXPECT_EQ(blurredError(picture.span(), checkerboard, std::vector<std::uint8_t>{13, 13}),
              blurredError(picture.span(), black, std::vector<std::uint8_t>{13, 26}));
    // Pens that do not cover the picture, or no inks, are no result at all.
    black.pop_back();
    // With 2559 pens for 2560 pixels the result is infinity, which loses against any finite error
    // when candidates are compared.
    EXPECT_EQ(blurredError(picture.span(), black, inks), std::numeric_limits<double>::infinity());
    EXPECT_EQ(blurredError(picture.span(), checkerboard, {}),
              std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace tessel::fit
