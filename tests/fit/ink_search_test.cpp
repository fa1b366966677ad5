/*
 * Compares the ink search with exhaustive searches written as plainly as possible. Pixels go
 * through histogramOfPixels into bins with a count and a mean colour; bestInks picks four inks for
 * them, and bestInksOf any number from 1 to 27, some of them fixed to pens. bruteForce is the
 * reference for the first and bruteForceOf for the second. Both references visit sets in
 * lexicographic order and keep the first least error, the same rule for ties that the search is
 * held to. The remaining tests cover pictures drawn in few inks, repeated runs and refused
 * arguments.
 */
#include "fit/ink_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "fit/colour_histogram.h"

namespace tessel::fit {
namespace {

// The error starts at infinity so that the first set tried replaces the empty one.
struct Best {
    InkSet inks{};
    double error = std::numeric_limits<double>::infinity();
};

// Tries every four-ink set in lexicographic order, each bin on its own, in the plainest way.
Best bruteForce(const ColourHistogram& histogram) {
    // Distances are worked out once per bin and ink; the loops below then only look them up for
    // each set.
    std::vector<std::array<double, 27>> distance(histogram.size());
    for (std::size_t k = 0; k < histogram.size(); ++k)
        for (int ink = 0; ink < 27; ++ink)
            distance[k][ink] =
                squaredDistance(histogram[k].mean, oklabOf(codec::firmwareColourRgb(ink)));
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
                        // A bin counts as `count` pixels of its mean colour, each going to the
                        // nearest of the four inks.
                        error += histogram[k].count *
                                 std::min(std::min(to[a], to[b]), std::min(to[c], to[d]));
                    }
                    // Strictly less, so that a later set of equal error does not displace an
                    // earlier one.
                    if (error < best.error)
                        best = {{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                 static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d)},
                                error};
                }
    // 27 * 26 * 25 * 24 / 24 = 17,550 sets; this ties the constant to what the loops really visit.
    EXPECT_EQ(sets, kInkSetCount);
    return best;
}

// histogramOf takes the pixels and their OKLab colours as two lists in the same order, entry by
// entry.
ColourHistogram histogramOfPixels(const std::vector<codec::Rgb>& pixels) {
    std::vector<Oklab> labs;
    for (codec::Rgb p : pixels) labs.push_back(oklabOf(p));
    return histogramOf(pixels, labs);
}

// Pictures of a few hundred pixels: colours from the whole cube, colours around a few centres
// (several pixels per bin, so the means matter), and dark colours close together.
std::vector<codec::Rgb> randomPixels(int kind, unsigned seed) {
    std::mt19937 random(seed);
    // Seed 1 gives 350 pixels, seed 3 gives 800 and seed 12 gives 2000, so the seed changes the
    // size as well as the colours.
    std::vector<codec::Rgb> pixels(200 + 150 * seed);
    std::uniform_int_distribution<int> level(0, 255), jitter(-20, 20), dark(0, 60);
    std::vector<codec::Rgb> centres;
    for (int i = 0; i < 5; ++i)
        centres.push_back(codec::makeRgb(level(random), level(random), level(random)));
    // The sum is unsigned and wraps below zero, but clamp<int> turns it back into a signed number
    // first: 5 with a jitter of -20 becomes -15 and is clamped to 0, not to 255.
    auto near = [&](std::uint32_t v) {
        return static_cast<std::uint32_t>(std::clamp<int>(v + jitter(random), 0, 255));
    };
    // Kinds 0, 1 and 2 each match one branch; any other kind would leave the pixels at zero.
    for (codec::Rgb& p : pixels) {
        if (kind == 0) p = codec::makeRgb(level(random), level(random), level(random));
        if (kind == 1) {
            const codec::Rgb c = centres[random() % centres.size()];
            p = codec::makeRgb(near(codec::redOf(c)), near(codec::greenOf(c)),
                               near(codec::blueOf(c)));
        }
        // Red and green stay within 0 to 60 and blue within 40 to 100, so many pixels compete for
        // the few dark inks.
        if (kind == 2) p = codec::makeRgb(dark(random), dark(random), dark(random) + 40);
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
            // The tolerance is relative, as the error grows with the number of pixels; it leaves
            // room for summing in another order, not for a worse set.
            EXPECT_NEAR(histogramError(histogram, found), expected.error, 1e-9 * expected.error);
        }
}

TEST(InkSearch, BinsHoldTheMeanOfTheirPixels) {
    // Two colours in one bin, one in another; bins come in bin order.
    const std::vector<codec::Rgb> pixels{
        codec::makeRgb(0x21, 0x40, 0x8F), codec::makeRgb(0x00, 0, 0),
        codec::makeRgb(0x2E, 0x4F, 0x80), codec::makeRgb(0x21, 0x40, 0x8F)};
    // 0x21 and 0x2E, 0x40 and 0x4F, 0x8F and 0x80 agree in their high four bits, so these colours
    // share a bin. Black has zero in all three channels and comes first, although it is second in
    // the list.
    const ColourHistogram histogram = histogramOfPixels(pixels);
    ASSERT_EQ(histogram.size(), 2u);
    EXPECT_EQ(histogram[0].count, 1u);
    EXPECT_EQ(histogram[0].mean.L, 0.0f);
    EXPECT_EQ(histogram[1].count, 3u);
    // The first colour occurs twice among the bin's three pixels, so it weighs two thirds in the
    // mean.
    const Oklab first = oklabOf(pixels[0]), second = oklabOf(pixels[2]);
    EXPECT_NEAR(histogram[1].mean.L, (2 * first.L + second.L) / 3, 1e-6);
    EXPECT_NEAR(histogram[1].mean.a, (2 * first.a + second.a) / 3, 1e-6);
    EXPECT_NEAR(histogram[1].mean.b, (2 * first.b + second.b) / 3, 1e-6);
}

TEST(InkSearch, EqualErrorsGoToTheLexicographicallyFirstSet) {
    // Four pens are more than most of these pictures need. For ink 26 alone, each set that holds
    // 26 has error 0, and {0, 1, 2, 26} is the first of them.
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
        std::vector<codec::Rgb> pixels;
        for (int ink : c.inksUsed) pixels.insert(pixels.end(), 7, codec::firmwareColourRgb(ink));
        const ColourHistogram histogram = histogramOfPixels(pixels);
        EXPECT_EQ(bestInks(histogram), c.expected);
        // Exactly zero, so the mean of seven equal pixels must come out as their own colour,
        // without rounding.
        EXPECT_EQ(histogramError(histogram, c.expected), 0.0);
    }
}

using Fixed = std::vector<std::optional<std::uint8_t>>;

std::vector<std::uint8_t> inksOf(std::initializer_list<int> inks) {
    return std::vector<std::uint8_t>(inks.begin(), inks.end());
}

// The least error over every way of giving the free pens different inks that are none of the
// fixed ones, tried one by one; the free inks ascending. Returns the error; `found` gets the set
// of the first least error in lexicographic order.
double bruteForceOf(const ColourHistogram& histogram, int count, const Fixed& fixed,
                    std::vector<std::uint8_t>& found) {
    std::vector<std::uint8_t> inks(count);
    std::vector<int> freePens;
    std::vector<int> candidates;
    // Marked by ink, not by pen: an ink fixed on two pens is left out of the candidates once, and
    // both pens keep it.
    bool isFixed[27] = {};
    // Pens past the end of `fixed` are free, as are those with an empty entry, so the list may be
    // shorter than `count`.
    for (int pen = 0; pen < count; ++pen) {
        if (pen < static_cast<int>(fixed.size()) && fixed[pen])
            inks[pen] = *fixed[pen], isFixed[*fixed[pen]] = true;
        else
            freePens.push_back(pen);
    }
    for (int i = 0; i < 27; ++i)
        if (!isFixed[i]) candidates.push_back(i);
    // `pick` holds k ascending positions in `candidates`, not ink numbers. It starts at 0, 1, ...,
    // k - 1, the first combination in lexicographic order.
    const int k = static_cast<int>(freePens.size());
    std::vector<int> pick(k);
    for (int i = 0; i < k; ++i) pick[i] = i;
    double best = std::numeric_limits<double>::infinity();
    // Each bin's distance to the nearest fixed ink, and to every ink.
    std::vector<std::array<double, 27>> distance(histogram.size());
    // Stays infinite when no pen is fixed, so that the minimum then comes from the picks alone.
    std::vector<double> toFixed(histogram.size(), std::numeric_limits<double>::infinity());
    for (std::size_t b = 0; b < histogram.size(); ++b)
        for (int ink = 0; ink < 27; ++ink) {
            distance[b][ink] =
                squaredDistance(histogram[b].mean, oklabOf(codec::firmwareColourRgb(ink)));
            if (isFixed[ink]) toFixed[b] = std::min(toFixed[b], distance[b][ink]);
        }
    // The minima over the fixed inks and all picks but the last, for as long as only the last
    // pick moves.
    std::vector<double> prefix(histogram.size());
    // True at first so that the prefix is built before its first use.
    bool prefixStale = true;
    for (;;) {
        if (prefixStale) {
            for (std::size_t b = 0; b < histogram.size(); ++b) {
                prefix[b] = toFixed[b];
                // Stops before the last pick, which is added to the sum separately below.
                for (int i = 0; i + 1 < k; ++i)
                    prefix[b] = std::min(prefix[b], distance[b][candidates[pick[i]]]);
            }
            prefixStale = false;
        }
        double error = 0;
        for (std::size_t b = 0; b < histogram.size(); ++b) {
            // With no free pen there is no last pick; infinity leaves the minimum to the fixed
            // inks.
            const double last = k > 0 ? distance[b][candidates[pick[k - 1]]]
                                      : std::numeric_limits<double>::infinity();
            error += histogram[b].count * std::min(prefix[b], last);
        }
        if (error < best) {
            best = error;
            // The ascending picks go to the free pens in pen order, between the fixed ones: with
            // pen 1 fixed, picks 0 and 1 land on pens 0 and 2.
            for (int i = 0; i < k; ++i) inks[freePens[i]] = candidates[pick[i]];
            found = inks;
        }
        // Finds the rightmost pick that can still move up; pick i may reach size - k + i at most.
        // With five candidates and picks {0, 3, 4}, the last two are at their limits, so the first
        // moves and the rest follow it: {1, 2, 3}.
        int i = k - 1;
        while (i >= 0 && pick[i] == static_cast<int>(candidates.size()) - k + i) --i;
        // No pick can move: the last combination is done. With k = 0 this ends the loop after its
        // single pass over the fixed inks.
        if (i < 0) break;
        // Must be set before the picks change hands: if only the last one moves, the prefix still
        // holds, which saves most of the work.
        prefixStale = i < k - 1;
        ++pick[i];
        for (int j = i + 1; j < k; ++j) pick[j] = pick[j - 1] + 1;
    }
    return best;
}

TEST(BestInksOf, FourInksAreExactlyBestInks) {
    for (int kind = 0; kind < 3; ++kind)
        for (unsigned seed = 1; seed <= 12; ++seed) {
            const ColourHistogram histogram = histogramOfPixels(randomPixels(kind, seed));
            const InkSet four = bestInks(histogram);
            EXPECT_EQ(bestInksOf(histogram, 4), std::vector<std::uint8_t>(four.begin(), four.end()))
                << "kind " << kind << " seed " << seed;
            // Compared exactly, not within a tolerance: both functions must give the very same
            // number for four inks.
            EXPECT_EQ(histogramErrorOf(histogram, four), histogramError(histogram, four));
        }
}

// Exhaustive counts against the plain brute force: every pair for two inks, and sets with fixed
// pens in every mode (with 9 pens of 16 fixed, the 31,824 ways to fill the others are more than
// the search tries one by one).
TEST(BestInksOf, FindsTheBruteForceOptimumWithAndWithoutFixedPens) {
    // An empty optional, which marks a free pen in the lists below.
    const std::optional<std::uint8_t> free;
    // The 16-pen list with 15 entries leaves pen 15 free too: three free pens and 14 candidates
    // make 364 sets. In {6, 6, free, free} one ink sits on two pens, which leaves 26 candidates
    // for the other two, 325 pairs.
    struct Case {
        int count;
        Fixed fixed;
    } const cases[] = {
        {2, {}},
        {2, {free, 26}},
        {2, {13}},
        {4, {free, 0, free, 26}},
        {4, {6, 6, free, free}},
        {16, {0, 26, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, free, free}},
        {16, {free, 26, free, 3, free, 20, free, 11, free, 0, free, 2, free, 24, 15, 8}},
        {16, {free, free, free, free, free, free, free, 18, 9, 10, 11, 12, 14, 15, 16, 17}},
    };
    for (const Case& c : cases)
        for (int kind = 0; kind < 3; ++kind)
            for (unsigned seed = 1; seed <= 2; ++seed) {
                const ColourHistogram histogram = histogramOfPixels(randomPixels(kind, seed));
                std::vector<std::uint8_t> expected;
                const double least = bruteForceOf(histogram, c.count, c.fixed, expected);
                const std::vector<std::uint8_t> found = bestInksOf(histogram, c.count, c.fixed);
                ASSERT_EQ(found.size(), static_cast<std::size_t>(c.count));
                for (std::size_t pen = 0; pen < c.fixed.size(); ++pen)
                    if (c.fixed[pen]) {
                        EXPECT_EQ(found[pen], *c.fixed[pen]);
                    }
                EXPECT_NEAR(histogramErrorOf(histogram, found), least, 1e-9 * least)
                    << "count " << c.count << " kind " << kind << " seed " << seed;
                // With sixteen pens only the error is checked, so another set of the same error
                // passes; smaller counts must also match the first set in lexicographic order.
                if (c.count < 16) {
                    EXPECT_EQ(found, expected);
                }
            }
}

// Random subsets of the 216 web colours, 1 to 5 pixels each, with eight pens fixed: on these the
// exchanges of one ink for another end 1 to 2.3 % above the optimum, which the search must still
// find.
TEST(BestInksOf, SixteenInksAreOptimalWhereExchangesAloneStopShort) {
    struct Case {
        unsigned seed;
        std::array<int, 8> fixedOnPens8To15;
    } const cases[] = {
        {279, {10, 12, 23, 14, 20, 8, 0, 4}},
        {218, {10, 12, 23, 14, 20, 8, 0, 4}},
        {51, {9, 13, 8, 11, 12, 7, 5, 21}},
        {164, {9, 13, 8, 11, 12, 7, 5, 21}},
    };
    for (const Case& c : cases) {
        // The raw output of mt19937 is fixed by the standard for each seed, unlike that of the
        // distributions. The pictures of these particular seeds are therefore the same with every
        // library, which matters as they were picked for being hard.
        std::mt19937 random(c.seed);
        std::vector<codec::Rgb> pixels;
        // Six levels per channel in steps of 51, from 0 to 255; about one colour in three is kept.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    if (random() % 3 == 0)
                        pixels.insert(pixels.end(), 1 + random() % 5,
                                      codec::makeRgb(r * 51, g * 51, b * 51));
        const ColourHistogram histogram = histogramOfPixels(pixels);
        // Pens 0 to 7 stay free. With eight different inks fixed, 19 candidates remain and the
        // brute force goes through 75,582 sets.
        Fixed fixed(16);
        for (int i = 0; i < 8; ++i) fixed[8 + i] = static_cast<std::uint8_t>(c.fixedOnPens8To15[i]);
        std::vector<std::uint8_t> expected;
        const double least = bruteForceOf(histogram, 16, fixed, expected);
        const std::vector<std::uint8_t> found = bestInksOf(histogram, 16, fixed);
        // Dereferencing f needs no check, since the loop above has filled the entries for pens 8
        // to 15.
        EXPECT_TRUE(std::equal(found.begin() + 8, found.end(), fixed.begin() + 8,
                               [](std::uint8_t ink, auto f) { return ink == *f; }));
        EXPECT_NEAR(histogramErrorOf(histogram, found), least, 1e-9 * least) << "seed " << c.seed;
    }
}

// A picture drawn in at most sixteen inks gets exactly those (error 0); the rest are the lowest
// inks left, as are the free inks of equal error in the smaller modes.
TEST(BestInksOf, PicturesInFewInksGetTheirInksAndTiesTheLowest) {
    const std::optional<std::uint8_t> free;
    // In the second case eight inks are drawn, and the other eight pens get the lowest inks left:
    // 0, 2, 4, 5, 7, 8, 10 and 12. With {26, free, 26} the repeated ink uses up two pens, so 14
    // are left for ink 2 and the lowest others.
    struct Case {
        std::vector<int> inksUsed;
        int count;
        Fixed fixed;
        std::vector<std::uint8_t> expected;
    } const cases[] = {
        {{5}, 16, {}, inksOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
        {{26, 20, 18, 11, 9, 6, 3, 1},
         16,
         {},
         inksOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 20, 26})},
        {{26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11},
         16,
         {},
         inksOf({11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26})},
        {{26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12},
         16,
         {free, 0},
         inksOf({12, 0, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26})},
        {{26, 2},
         16,
         {26, free, 26},
         inksOf({26, 0, 26, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})},
        {{20, 5, 10}, 4, {}, inksOf({0, 5, 10, 20})},
        {{20, 5, 10}, 4, {free, 20}, inksOf({0, 20, 5, 10})},
        {{7}, 2, {}, inksOf({0, 7})},
        {{7, 3}, 2, {}, inksOf({3, 7})},
        {{7, 3}, 2, {free, 3}, inksOf({7, 3})},
    };
    for (const Case& c : cases) {
        std::vector<codec::Rgb> pixels;
        for (int ink : c.inksUsed) pixels.insert(pixels.end(), 5, codec::firmwareColourRgb(ink));
        const ColourHistogram histogram = histogramOfPixels(pixels);
        const std::vector<std::uint8_t> found = bestInksOf(histogram, c.count, c.fixed);
        EXPECT_EQ(found, c.expected) << "first ink " << c.inksUsed[0] << " count " << c.count;
        const bool allDrawn = std::all_of(c.inksUsed.begin(), c.inksUsed.end(), [&](int ink) {
            return std::find(found.begin(), found.end(), ink) != found.end();
        });
        // Checked in both directions: the error is exactly 0 when each ink drawn has a pen, and
        // above 0 when one is missing.
        EXPECT_EQ(histogramErrorOf(histogram, found) == 0.0, allDrawn);
    }
}

TEST(BestInksOf, SameHistogramSameInks) {
    const ColourHistogram histogram = histogramOfPixels(randomPixels(1, 5));
    // Sixteen inks with no pen fixed, the widest choice in these tests; the repeated runs must
    // return the same inks on the same pens.
    const std::vector<std::uint8_t> first = bestInksOf(histogram, 16);
    for (int run = 0; run < 3; ++run) EXPECT_EQ(bestInksOf(histogram, 16), first);
}

TEST(BestInksOf, RefusesCountsAndInksOutOfRange) {
    const ColourHistogram histogram = histogramOfPixels(randomPixels(0, 1));
    const Fixed tooHigh{std::optional<std::uint8_t>{}, 27};
    // An empty list is the refusal. Zero pens and more pens than the 27 inks are both refused.
    EXPECT_TRUE(bestInksOf(histogram, 0).empty());
    EXPECT_TRUE(bestInksOf(histogram, 28).empty());
    EXPECT_TRUE(bestInksOf(histogram, 4, tooHigh).empty());
    // Entries past the count are not looked at.
    EXPECT_EQ(bestInksOf(histogram, 1, tooHigh).size(), 1u);
    // Without bins each pair has error 0, so the tie goes to the lowest inks.
    EXPECT_EQ(bestInksOf({}, 2), inksOf({0, 1}));
    // No bins give a sum of 0 even without inks; with bins but no inks, no pixel has an ink to go
    // to and the error is infinite.
    EXPECT_EQ(histogramErrorOf({}, {}), 0.0);
    EXPECT_EQ(histogramErrorOf(histogram, {}), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace tessel::fit
