/*
 * Holds bestInks to an exhaustive search that adds up, for each set of four of the 27 inks, every
 * bin's pixel count times its squared distance to the nearest ink of the set. Generated pixels
 * pass through histogramOfPixels, and the same histogram then goes to both searches, so they must
 * agree on the inks and, but for rounding, on the error. Further tests pin down how pixels are
 * gathered into bins and which set wins a tie.
 */
#include "codec/ink_search.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>
#include <vector>

#include "codec/colour_histogram.h"

namespace tessel::codec {
namespace {

// The infinite start lets the first set tried replace it. For an empty histogram that set, 0 1 2
// 3, stays, as every set then has error 0.
struct Best {
    InkSet inks{};
    double error = std::numeric_limits<double>::infinity();
};

// Tries every four-ink set in lexicographic order, each bin on its own, in the plainest way.
Best bruteForce(const ColourHistogram& histogram) {
    // Distances depend only on bin and ink, so they are worked out once here and not again for
    // each set.
    std::vector<std::array<double, 27>> distance(histogram.size());
    for (std::size_t k = 0; k < histogram.size(); ++k)
        for (int ink = 0; ink < 27; ++ink)
            distance[k][ink] = squaredDistance(histogram[k].mean, oklabOf(firmwareColourRgb(ink)));
    Best best;
    int sets = 0;
    for (int a = 0; a < 27; ++a)
        for (int b = a + 1; b < 27; ++b)
            for (int c = b + 1; c < 27; ++c)
                for (int d = c + 1; d < 27; ++d) {
                    ++sets;
                    double error = 0;
                    for (std::size_t k = 0; k < histogram.size(); ++k) {
                        const auto& to = distance[k];
                        error += histogram[k].count *
                                 std::min(std::min(to[a], to[b]), std::min(to[c], to[d]));
                    }
                    // Strictly less: on a tie the earlier set stays, which is the
                    // lexicographically first one because a < b < c < d are counted upwards.
                    if (error < best.error)
                        best = {{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                 static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d)},
                                error};
                }
    // 27 choose 4 is 17550; a loop bound that skipped or repeated sets would show here.
    EXPECT_EQ(sets, kInkSetCount);
    return best;
}

// Entry i of labs must be the colour of entry i of pixels.
ColourHistogram histogramOfPixels(const std::vector<Rgb>& pixels) {
    std::vector<Oklab> labs;
    for (Rgb p : pixels) labs.push_back(oklabOf(p));
    return histogramOf(pixels, labs);
}

// Pictures of a few hundred pixels: colours from the whole cube, colours around a few centres
// (several pixels per bin, so the means matter), and dark colours close together.
std::vector<Rgb> randomPixels(int kind, unsigned seed) {
    // The seed also sets the size: seeds 1 to 3 give 350, 500 and 650 pixels.
    std::mt19937 random(seed);
    std::vector<Rgb> pixels(200 + 150 * seed);
    std::uniform_int_distribution<int> level(0, 255), jitter(-20, 20), dark(0, 60);
    std::vector<Rgb> centres;
    for (int i = 0; i < 5; ++i)
        centres.push_back(makeRgb(level(random), level(random), level(random)));
    auto near = [&](std::uint32_t v) {
        // A negative jitter can wrap the unsigned sum; clamping it as an int brings it back. With
        // v = 5 and jitter -20 the sum reads as -15 and becomes 0.
        return static_cast<std::uint32_t>(std::clamp<int>(v + jitter(random), 0, 255));
    };
    for (Rgb& p : pixels) {
        if (kind == 0) p = makeRgb(level(random), level(random), level(random));
        if (kind == 1) {
            const Rgb c = centres[random() % centres.size()];
            p = makeRgb(near(redOf(c)), near(greenOf(c)), near(blueOf(c)));
        }
        if (kind == 2) p = makeRgb(dark(random), dark(random), dark(random) + 40);
    }
    return pixels;
}

TEST(InkSearch, FindsTheBruteForceOptimumOfTheHistogram) {
    for (int kind = 0; kind < 3; ++kind)
        for (unsigned seed = 1; seed <= 3; ++seed) {
            const ColourHistogram histogram = histogramOfPixels(randomPixels(kind, seed));
            const Best expected = bruteForce(histogram);
            const InkSet found = bestInks(histogram);
            EXPECT_EQ(found, expected.inks) << "kind " << kind << " seed " << seed;
            // The inks must match exactly, but the error only to one part in 10^9, as adding the
            // same terms in another order may round differently.
            EXPECT_NEAR(histogramError(histogram, found), expected.error, 1e-9 * expected.error);
        }
}

TEST(InkSearch, BinsHoldTheMeanOfTheirPixels) {
    // Two colours in one bin, one in another; bins come in bin order.
    const std::vector<Rgb> pixels{makeRgb(0x21, 0x40, 0x8F), makeRgb(0x00, 0, 0),
                                  makeRgb(0x2E, 0x4F, 0x80), makeRgb(0x21, 0x40, 0x8F)};
    // The first and third colours differ only in the low four bits of each channel. Black comes
    // second in the pixels yet is expected as bin 0.
    const ColourHistogram histogram = histogramOfPixels(pixels);
    ASSERT_EQ(histogram.size(), 2u);
    EXPECT_EQ(histogram[0].count, 1u);
    EXPECT_EQ(histogram[0].mean.L, 0.0f);
    EXPECT_EQ(histogram[1].count, 3u);
    const Oklab first = oklabOf(pixels[0]), second = oklabOf(pixels[2]);
    // The colour at index 0 occurs again at index 3, so it weighs two thirds of the mean, taken
    // over OKLab values.
    EXPECT_NEAR(histogram[1].mean.L, (2 * first.L + second.L) / 3, 1e-6);
    EXPECT_NEAR(histogram[1].mean.a, (2 * first.a + second.a) / 3, 1e-6);
    EXPECT_NEAR(histogram[1].mean.b, (2 * first.b + second.b) / 3, 1e-6);
}

TEST(InkSearch, EqualErrorsGoToTheLexicographicallyFirstSet) {
    struct Case {
        std::vector<int> inksUsed;
        InkSet expected;
    } const cases[] = {
        {{0}, {0, 1, 2, 3}},
        {{26}, {0, 1, 2, 26}},
        {{0, 26}, {0, 1, 2, 26}},
        {{20, 5, 10}, {0, 5, 10, 20}},
        {{14, 3, 20, 9}, {3, 9, 14, 20}},
    };
    for (const Case& c : cases) {
        std::vector<Rgb> pixels;
        // Seven equal pixels per ink must average to exactly that ink's colour, or the error below
        // would not be exactly 0. Inks left free are filled with the lowest numbers: ink 26 alone
        // gives 0 1 2 26.
        for (int ink : c.inksUsed) pixels.insert(pixels.end(), 7, firmwareColourRgb(ink));
        const ColourHistogram histogram = histogramOfPixels(pixels);
        EXPECT_EQ(bestInks(histogram), c.expected);
        EXPECT_EQ(histogramError(histogram, c.expected), 0.0);
    }
}

}  // namespace
}  // namespace tessel::codec
