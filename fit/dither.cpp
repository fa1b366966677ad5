/*
 * Chooses a pen for each pixel of a picture, line by line, by nearest colour, ordered dithering or
 * error diffusion. The inks are first turned into one table holding each colour twice: in OKLab
 * for judging likeness, and in linear light for mixing and error sums. Nearest colour works from
 * the OKLab values the caller supplies, while the two dithering methods read the picture itself.
 */
#include "fit/dither.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "fit/mixing_planner.h"

namespace tessel::fit {

namespace {

using Linear = std::array<float, 3>;

// Neighbouring dots blend in the eye by their light, so averages and errors are only meaningful in
// linear values, not in sRGB levels.
Linear linearOf(codec::Rgb c) {
    return {srgbToLinear(codec::redOf(c)), srgbToLinear(codec::greenOf(c)),
            srgbToLinear(codec::blueOf(c))};
}

constexpr int kMostPens = codec::kPenCount;

// Inks past the sixteenth are ignored, and entries from count on stay zero, so loops must stop at
// count. Ink numbers must be below 27: 27 / 9 = 3 would index past the three colour levels.
struct Inks {
    int count = 0;
    std::array<Oklab, kMostPens> lab{};
    std::array<Linear, kMostPens> linear{};

    explicit Inks(std::span<const std::uint8_t> inks)
        : count(static_cast<int>(std::min<std::size_t>(inks.size(), kMostPens))) {
        for (int p = 0; p < count; ++p) {
            lab[p] = firmwareInkOklab()[inks[p]];
            linear[p] = linearOf(codec::firmwareColourRgb(inks[p]));
        }
    }

    // Expects at least one ink, which choosePens ensures. The strict comparison keeps the lowest
    // pen on a tie, so an ink given twice is used through its first pen.
    std::uint8_t nearestInOklab(Oklab c) const {
        std::uint8_t pen = 0;
        float best = squaredDistance(c, lab[0]);
        for (std::uint8_t p = 1; p < count; ++p) {
            const float d = squaredDistance(c, lab[p]);
            if (d < best) best = d, pen = p;
        }
        return pen;
    }
};

std::vector<std::uint8_t> nearestPens(std::span<const Oklab> labs, const Inks& inks) {
    std::vector<std::uint8_t> pens(labs.size());
    for (std::size_t i = 0; i < labs.size(); ++i) pens[i] = inks.nearestInOklab(labs[i]);
    return pens;
}

// Threshold of (x, y) in the recursive Bayer matrix of side 2^bits: 0 to 4^bits - 1.
int bayerThreshold(int x, int y, int bits) {
    // The lowest coordinate bits set the highest threshold bits, which puts neighbours far apart.
    // With 2 bits, (0,0), (1,0), (0,1) and (1,1) give 0, 8, 12 and 4.
    int t = 0;
    for (int bit = 0; bit < bits; ++bit) {
        const int xb = (x >> bit) & 1, yb = (y >> bit) & 1;
        t |= ((xb ^ yb) << 1 | yb) << (2 * (bits - 1 - bit));
    }
    return t;
}

std::vector<std::uint8_t> orderedPens(codec::ConstPixelSpan picture, const Inks& inks, int bits) {
    // The plan has as many places as the matrix has thresholds, 16 or 64, so a pen's count in a
    // plan is the number of matrix cells it gets.
    const int side = 1 << bits, planSize = side * side;
    std::vector<std::uint8_t> byLightness(static_cast<std::size_t>(inks.count));
    for (int p = 0; p < inks.count; ++p) byLightness[p] = static_cast<std::uint8_t>(p);
    // Walking the pens from dark to light gives high thresholds to the lighter pens in every plan,
    // so the pattern stays aligned where colours change slowly.
    std::stable_sort(byLightness.begin(), byLightness.end(),
                     [&](int p, int q) { return inks.lab[p].L < inks.lab[q].L; });

    const MixingPlanner planner(std::span(inks.linear).first(static_cast<std::size_t>(inks.count)));
    // One plan for each run of equal colours along the lines, made four at a time.
    const std::size_t pixelCount = static_cast<std::size_t>(picture.width) * picture.height;
    std::vector<std::uint32_t> runOf(pixelCount);
    std::vector<codec::Rgb> runColours;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // The top byte is dropped so that it can neither split a run nor reach the planner.
            const codec::Rgb c = picture.line(y)[x] & 0xFFFFFF;
            // Only the previous run is compared, so the colours A A B A make runs 0 0 1 2 and A is
            // planned twice. A run may continue onto the next line.
            if (runColours.empty() || c != runColours.back()) runColours.push_back(c);
            runOf[static_cast<std::size_t>(y) * picture.width + x] =
                static_cast<std::uint32_t>(runColours.size() - 1);
        }
    std::vector<MixingPlanner::Plan> plans(runColours.size());
    constexpr int kLanes = MixingPlanner::kLanes;
    for (std::size_t first = 0; first < runColours.size(); first += kLanes) {
        std::array<codec::Rgb, kLanes> colours{};
        // The last group may be smaller; its unused lanes stay zero and their plans are not
        // copied.
        const std::size_t n = std::min<std::size_t>(kLanes, runColours.size() - first);
        std::copy_n(runColours.begin() + static_cast<std::ptrdiff_t>(first), n, colours.begin());
        const auto made = planner.plans(colours, planSize);
        std::copy_n(made.begin(), n, plans.begin() + static_cast<std::ptrdiff_t>(first));
    }

    std::vector<std::uint8_t> pens(pixelCount);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * picture.width + x;
            const MixingPlanner::Plan& plan = plans[runOf[i]];
            // The masks repeat the matrix across the picture, which works because the side is a
            // power of two.
            int rank = bayerThreshold(x & (side - 1), y & (side - 1), bits);
            std::uint8_t pen = byLightness[0];
            for (std::uint8_t p : byLightness) {
                pen = p;
                // The threshold is spent against each pen's count in turn. With 12 places for a
                // dark pen and 4 for a light one, thresholds 0 to 11 take the dark pen and 12 to
                // 15 the light one. Should the counts run out, the lightest pen stays.
                if (rank < plan[p]) break;
                rank -= plan[p];
            }
            pens[i] = pen;
        }
    return pens;
}

// The colour plus its received error is kept within a small margin around the colour cube:
// clipping at the cube drops the error that a dark or pale colour needs paid back by its
// neighbours, while a wide margin lets a colour far from the four inks pile up error that smears
// across the picture (measured on the quality pictures: 0.1 is near the best for both).
constexpr float kLeastWanted = -0.1f;
constexpr float kMostWanted = 1.1f;

// Diffuses errors in linear light but picks each pen in OKLab. Only two rows of errors are held:
// those due on this line and those being gathered for the next.
std::vector<std::uint8_t> floydSteinbergPens(codec::ConstPixelSpan picture, const Inks& inks) {
    const int w = picture.width;
    // Error rows with one spare column on each side, so the spread needs no edge tests.
    std::vector<Linear> here(static_cast<std::size_t>(w) + 2), below(here.size());
    std::vector<std::uint8_t> pens(static_cast<std::size_t>(w) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const bool forward = y % 2 == 0;
        // Lines alternate in direction, and the step mirrors the weights with them, so the 7/16
        // share goes to a pixel not yet visited.
        const int step = forward ? 1 : -1;
        // After the swap this row still holds the errors already used on the line before, which
        // would otherwise be added again.
        std::fill(below.begin(), below.end(), Linear{});
        for (int i = 0; i < w; ++i) {
            const int x = forward ? i : w - 1 - i;
            // Shifted by one for the spare column. Errors that land in the spare columns are never
            // read, so they are lost at the picture's sides.
            const std::size_t e = static_cast<std::size_t>(x) + 1;
            const Linear source = linearOf(picture.line(y)[x]);
            Linear wanted{};
            for (int ch = 0; ch < 3; ++ch)
                wanted[ch] = std::clamp(source[ch] + here[e][ch], kLeastWanted, kMostWanted);
            const std::uint8_t pen =
                inks.nearestInOklab(linearToOklab(wanted[0], wanted[1], wanted[2]));
            pens[static_cast<std::size_t>(y) * w + x] = pen;
            for (int ch = 0; ch < 3; ++ch) {
                // Measured from the clamped colour, so whatever the clamp cut off is not passed
                // on. An error of 0.5 splits into 0.21875, 0.09375, 0.15625 and 0.03125, which add
                // up to 0.5 again.
                const float error = wanted[ch] - inks.linear[pen][ch];
                here[e + step][ch] += error * (7.0f / 16);
                below[e - step][ch] += error * (3.0f / 16);
                below[e][ch] += error * (5.0f / 16);
                below[e + step][ch] += error * (1.0f / 16);
            }
        }
        std::swap(here, below);
    }
    return pens;
}

}  // namespace

// `labs` should hold one entry per pixel, line by line: it sets the result's length for nearest
// colour and for an empty ink list, while the dithering methods take the length from the picture.
std::vector<std::uint8_t> choosePens(codec::ConstPixelSpan picture, std::span<const Oklab> labs,
                                     std::span<const std::uint8_t> inks, Dither dither) {
    if (inks.empty()) return std::vector<std::uint8_t>(labs.size(), 0);
    const Inks chosen(inks);
    switch (dither) {
        case Dither::None:
            return nearestPens(labs, chosen);
        case Dither::Bayer4:
            return orderedPens(picture, chosen, 2);
        case Dither::Bayer8:
            return orderedPens(picture, chosen, 3);
        case Dither::FloydSteinberg:
            return floydSteinbergPens(picture, chosen);
    }
    // Reached only by a value outside the enumerators handled above, which is treated as no
    // dithering.
    return nearestPens(labs, chosen);
}

}  // namespace tessel::fit
