#include "fit/dither_inks.h"

#include <algorithm>
#include <array>
#include <limits>

#include "codec/palette.h"
#include "fit/colour_histogram.h"
#include "fit/ink_search.h"
#include "fit/oklab.h"

namespace tessel::fit {

namespace {

using Linear = std::array<float, 3>;
using Inks = std::vector<std::uint8_t>;

Linear linearOf(codec::Rgb c) {
    return {srgbToLinear(codec::redOf(c)), srgbToLinear(codec::greenOf(c)),
            srgbToLinear(codec::blueOf(c))};
}

const std::array<Linear, codec::kInkCount>& inkLinear() {
    static const std::array<Linear, codec::kInkCount> table = [] {
        std::array<Linear, codec::kInkCount> linear{};
        for (int n = 0; n < codec::kInkCount; ++n)
            linear[n] = linearOf(codec::firmwareColourRgb(n));
        return linear;
    }();
    return table;
}

// The pens that are given, and the inks they hold.
struct Constraint {
    int count = 0;
    std::vector<std::optional<std::uint8_t>> fixed;  // `count` entries

    bool isFree(int pen) const { return !fixed[pen].has_value(); }
};

Constraint constraintOf(int count, std::span<const std::optional<std::uint8_t>> fixed) {
    Constraint c{count, std::vector<std::optional<std::uint8_t>>(count)};
    for (int pen = 0; pen < count && pen < static_cast<int>(fixed.size()); ++pen)
        if (fixed[pen])
            c.fixed[pen] =
                static_cast<std::uint8_t>(std::min<int>(*fixed[pen], codec::kInkCount - 1));
    return c;
}

bool contains(const Inks& inks, int ink) {
    return std::find(inks.begin(), inks.end(), ink) != inks.end();
}

// The free pens' inks in ascending order, as the fitter has always given them.
Inks ordered(Inks inks, const Constraint& constraint) {
    Inks freeInks;
    for (int pen = 0; pen < constraint.count; ++pen)
        if (constraint.isFree(pen)) freeInks.push_back(inks[pen]);
    std::sort(freeInks.begin(), freeInks.end());
    auto next = freeInks.begin();
    for (int pen = 0; pen < constraint.count; ++pen)
        if (constraint.isFree(pen)) inks[pen] = *next++;
    return inks;
}

// Improves a set by changing one free pen's ink at a time, each pen taking the ink of least cost
// in turn, until no change lowers the cost or `passes` rounds are done. Ties keep the set as it is.
template <class Cost>
Inks improvedBySwaps(Inks inks, const Constraint& constraint, Cost cost, int passes) {
    double current = cost(inks);
    for (int pass = 0; pass < passes; ++pass) {
        bool changed = false;
        for (int pen = 0; pen < constraint.count; ++pen) {
            if (!constraint.isFree(pen)) continue;
            const std::uint8_t was = inks[pen];
            std::uint8_t best = was;
            for (int ink = 0; ink < codec::kInkCount; ++ink) {
                if (contains(inks, ink)) continue;
                inks[pen] = static_cast<std::uint8_t>(ink);
                const double c = cost(inks);
                if (c < current) current = c, best = static_cast<std::uint8_t>(ink);
            }
            inks[pen] = best;
            changed |= best != was;
        }
        if (!changed) break;
    }
    return inks;
}

int freePenCount(const Constraint& constraint) {
    return static_cast<int>(std::count_if(constraint.fixed.begin(), constraint.fixed.end(),
                                          [](const auto& f) { return !f; }));
}

// The least cost of all ways to give one or two free pens different inks that no fixed pen
// has (at most 351): one swap at a time can stop at a pair such as pink and cyan for a light
// grey that grey and white draw better. Ties keep the start, then the first way tried.
template <class Cost>
Inks everyWayOfTheFree(Inks inks, const Constraint& constraint, Cost cost) {
    std::vector<int> freePens;
    for (int pen = 0; pen < constraint.count; ++pen)
        if (constraint.isFree(pen)) freePens.push_back(pen);
    if (freePens.empty()) return inks;
    Inks fixedOnly;
    for (int pen = 0; pen < constraint.count; ++pen)
        if (!constraint.isFree(pen)) fixedOnly.push_back(*constraint.fixed[pen]);
    Inks best = inks, trial = inks;
    double least = cost(inks);
    const int second = freePens.size() == 2 ? codec::kInkCount : 1;
    for (int a = 0; a < codec::kInkCount; ++a) {
        if (contains(fixedOnly, a)) continue;
        for (int b = freePens.size() == 2 ? a + 1 : 0; b < second; ++b) {
            if (freePens.size() == 2 && contains(fixedOnly, b)) continue;
            trial[freePens[0]] = static_cast<std::uint8_t>(a);
            if (freePens.size() == 2) trial[freePens[1]] = static_cast<std::uint8_t>(b);
            const double c = cost(trial);
            if (c < least) least = c, best = trial;
        }
    }
    return best;
}

// The inks nearest to the picture's colours: least histogram error. `known` holds the pixels'
// OKLab colours when the caller has them already (one per pixel, in line order).
Inks nearestInks(codec::ConstPixelSpan scaled, const Constraint& constraint,
                 std::span<const Oklab> known) {
    std::vector<codec::Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(scaled.width) * scaled.height);
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x) pixels.push_back(scaled.line(y)[x] & 0xFFFFFF);
    if (known.size() == pixels.size())
        return bestInksOf(histogramOf(pixels, known), constraint.count, constraint.fixed);
    std::vector<Oklab> labs;
    labs.reserve(pixels.size());
    for (codec::Rgb p : pixels) labs.push_back(oklabOf(p));
    return bestInksOf(histogramOf(pixels, labs), constraint.count, constraint.fixed);
}

// How far the mixtures of a set of inks, as a dither draws them, are from the picture's colours,
// seen through a small blur. Each colour of the picture (gathered into bins) is drawn as the
// ordered dither plans it: 16 pixels, each the ink nearest in linear light to the colour plus the
// error gathered so far. Its cost is the squared OKLab distance from the plan's mean to the colour
// (what remains after a wide blur) plus the dither's grain that a 3x3 blur leaves: a share of the
// plan's spread around its mean, weighed by how much OKLab moves near the colour.
class MixtureModel {
public:
    MixtureModel(codec::ConstPixelSpan scaled, Dither dither) : grain_(grainOf(dither)) {
        // Linear-light sums in bins of the top 4 bits of each channel, or of fewer bits when
        // the picture fills too many bins for speed.
        std::vector<Linear> linear(static_cast<std::size_t>(scaled.width) * scaled.height);
        std::vector<codec::Rgb> pixels(linear.size());
        for (int y = 0; y < scaled.height; ++y)
            for (int x = 0; x < scaled.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * scaled.width + x;
                pixels[i] = scaled.line(y)[x];
                linear[i] = linearOf(pixels[i]);
            }
        for (int bits = 4; bits >= 2; --bits) {
            std::vector<std::array<double, 4>> bins(std::size_t{1} << (3 * bits));
            const int shift = 8 - bits;
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const codec::Rgb c = pixels[i];
                auto& bin = bins[(codec::redOf(c) >> shift) << (2 * bits) |
                                 (codec::greenOf(c) >> shift) << bits | codec::blueOf(c) >> shift];
                bin[0] += linear[i][0], bin[1] += linear[i][1], bin[2] += linear[i][2], bin[3] += 1;
            }
            const auto filled =
                std::count_if(bins.begin(), bins.end(), [](const auto& b) { return b[3] > 0; });
            if (filled > kMostColours && bits > 2) continue;
            for (const auto& bin : bins)
                if (bin[3] > 0) colours_.push_back(colourOf(bin));
            break;
        }
    }

    double cost(const Inks& inks) const {
        const auto& table = inkLinear();
        const std::size_t n = inks.size();
        std::vector<Linear> ink(n);
        std::vector<float> halfNorm(n);
        for (std::size_t p = 0; p < n; ++p) {
            ink[p] = table[inks[p]];
            halfNorm[p] =
                (ink[p][0] * ink[p][0] + ink[p][1] * ink[p][1] + ink[p][2] * ink[p][2]) / 2;
        }
        std::vector<int> counts(n);
        double sum = 0;
        for (const Colour& c : colours_) {
            std::fill(counts.begin(), counts.end(), 0);
            Linear error{};
            for (int step = 0; step < kPlanSize; ++step) {
                const float ar = c.linear[0] + error[0], ag = c.linear[1] + error[1],
                            ab = c.linear[2] + error[2];
                std::size_t pen = 0;
                float best = std::numeric_limits<float>::infinity();
                for (std::size_t p = 0; p < n; ++p) {
                    const float d =
                        halfNorm[p] - (ar * ink[p][0] + ag * ink[p][1] + ab * ink[p][2]);
                    if (d < best) best = d, pen = p;
                }
                ++counts[pen];
                for (int ch = 0; ch < 3; ++ch) error[ch] += c.linear[ch] - ink[pen][ch];
            }
            Linear mean{};
            for (std::size_t p = 0; p < n; ++p)
                for (int ch = 0; ch < 3; ++ch) mean[ch] += counts[p] * ink[p][ch];
            for (float& m : mean) m /= kPlanSize;
            const float far = squaredDistance(linearToOklab(mean[0], mean[1], mean[2]), c.lab);
            float spread = 0;
            for (std::size_t p = 0; p < n; ++p) {
                if (counts[p] == 0) continue;
                const Linear d{ink[p][0] - mean[0], ink[p][1] - mean[1], ink[p][2] - mean[2]};
                float seen = 0;
                for (const Linear& row : c.jacobian) {
                    const float v = row[0] * d[0] + row[1] * d[1] + row[2] * d[2];
                    seen += v * v;
                }
                spread += counts[p] * seen;
            }
            sum += c.count * (far + grain_ * spread / kPlanSize);
        }
        return sum;
    }

private:
    static constexpr int kPlanSize = 16;
    static constexpr std::ptrdiff_t kMostColours = 256;

    struct Colour {
        Linear linear;
        Oklab lab;
        std::array<Linear, 3> jacobian;  // rows: how L, a and b move per unit of each channel
        double count;
    };

    // The share of a mixture's per-pixel variance left after a 3x3 box blur: about 1/81 for a
    // half-and-half checkerboard, 1/20 for one pixel in 16; error diffusion spreads its grain
    // about as evenly as the ordered matrices. Larger shares for the matrices (0.1, 0.15)
    // lowered the mean error of the quality pictures a little but tinted some flat greys.
    static float grainOf(Dither dither) { return dither == Dither::None ? 0.0f : 1.0f / 24; }

    static Colour colourOf(const std::array<double, 4>& bin) {
        Colour c;
        c.count = bin[3];
        for (int ch = 0; ch < 3; ++ch) c.linear[ch] = static_cast<float>(bin[ch] / bin[3]);
        c.lab = linearToOklab(c.linear[0], c.linear[1], c.linear[2]);
        // A secant as wide as a dither's grain: the slope at black itself is infinite.
        constexpr float kStep = 0.02f;
        for (int ch = 0; ch < 3; ++ch) {
            Linear up = c.linear;
            up[ch] += kStep;
            const Oklab moved = linearToOklab(up[0], up[1], up[2]);
            c.jacobian[0][ch] = (moved.L - c.lab.L) / kStep;
            c.jacobian[1][ch] = (moved.a - c.lab.a) / kStep;
            c.jacobian[2][ch] = (moved.b - c.lab.b) / kStep;
        }
        return c;
    }

    float grain_;
    std::vector<Colour> colours_;
};

// The blurred error of a picture against dithered results of it: the blurred picture is worked
// out once.
class BlurredMeasure {
public:
    explicit BlurredMeasure(codec::ConstPixelSpan scaled)
        : width_(scaled.width), height_(scaled.height) {
        std::vector<Linear> linear(pixelCount());
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) linear[index(x, y)] = linearOf(scaled.line(y)[x]);
        const std::vector<Linear> blurred = boxBlurred(linear);
        target_.resize(blurred.size());
        for (std::size_t i = 0; i < blurred.size(); ++i)
            target_[i] = linearToOklab(blurred[i][0], blurred[i][1], blurred[i][2]);
    }

    double error(std::span<const std::uint8_t> pens, std::span<const std::uint8_t> inks) const {
        const auto& table = inkLinear();
        std::vector<Linear> linear(pixelCount());
        for (std::size_t i = 0; i < linear.size(); ++i)
            linear[i] = table[inks[std::min<std::size_t>(pens[i], inks.size() - 1)]];
        const std::vector<Linear> blurred = boxBlurred(linear);
        double sum = 0;
        // A blurred result holds few different colours: its neighbouring pixels often share one.
        Linear previous{-1, -1, -1};
        Oklab previousLab{};
        for (std::size_t i = 0; i < blurred.size(); ++i) {
            if (blurred[i] != previous)
                previous = blurred[i],
                previousLab = linearToOklab(previous[0], previous[1], previous[2]);
            sum += squaredDistance(previousLab, target_[i]);
        }
        return sum;
    }

private:
    std::size_t pixelCount() const { return static_cast<std::size_t>(width_) * height_; }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    std::vector<Linear> boxBlurred(const std::vector<Linear>& in) const {
        std::vector<Linear> across(in.size()), out(in.size());
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const Linear &l = in[index(std::max(x - 1, 0), y)], &c = in[index(x, y)],
                             &r = in[index(std::min(x + 1, width_ - 1), y)];
                for (int ch = 0; ch < 3; ++ch) across[index(x, y)][ch] = l[ch] + c[ch] + r[ch];
            }
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const Linear &u = across[index(x, std::max(y - 1, 0))], &c = across[index(x, y)],
                             &d = across[index(x, std::min(y + 1, height_ - 1))];
                for (int ch = 0; ch < 3; ++ch) out[index(x, y)][ch] = (u[ch] + c[ch] + d[ch]) / 9;
            }
        return out;
    }

    int width_, height_;
    std::vector<Oklab> target_;
};

std::vector<std::uint8_t> dithered(codec::ConstPixelSpan scaled, const Inks& inks, Dither dither) {
    std::vector<Oklab> labs;
    if (dither == Dither::None) {
        labs.reserve(static_cast<std::size_t>(scaled.width) * scaled.height);
        for (int y = 0; y < scaled.height; ++y)
            for (int x = 0; x < scaled.width; ++x) labs.push_back(oklabOf(scaled.line(y)[x]));
    }
    return choosePens(scaled, labs, inks, dither);
}

// Bands of eight lines, one below the other, every fourth of a 320x200 picture and as many of a
// picture of another size as hold about the same number of pixels (every eighth of 640x200,
// every second of 160x200). Bands start at multiples of eight lines, so the ordered dithers draw
// them as they draw the whole picture. Pictures under 64 lines are taken whole.
codec::Canvas bandsOf(codec::ConstPixelSpan scaled) {
    constexpr int kBand = 8;
    constexpr std::int64_t kSamplePixels = 320 * 200 / 4;
    const std::int64_t pixels = static_cast<std::int64_t>(scaled.width) * scaled.height;
    const int every = static_cast<int>(std::max<std::int64_t>(1, pixels / kSamplePixels));
    if (scaled.height < 64 || every == 1) {
        codec::Canvas whole(scaled.width, scaled.height);
        for (int y = 0; y < scaled.height; ++y)
            std::copy_n(scaled.line(y), scaled.width,
                        whole.pixels.begin() + static_cast<std::ptrdiff_t>(y) * scaled.width);
        return whole;
    }
    std::vector<int> lines;
    for (int y = 0; y < scaled.height; ++y)
        if (y / kBand % every == 0) lines.push_back(y);
    codec::Canvas sample(scaled.width, static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        std::copy_n(scaled.line(lines[i]), scaled.width,
                    sample.pixels.begin() + static_cast<std::ptrdiff_t>(i) * scaled.width);
    return sample;
}

}  // namespace

double blurredError(codec::ConstPixelSpan scaled, std::span<const std::uint8_t> pens,
                    std::span<const std::uint8_t> inks) {
    if (scaled.pixels == nullptr || scaled.width <= 0 || scaled.height <= 0) scaled = {};
    if (inks.empty() || pens.size() != static_cast<std::size_t>(scaled.width) * scaled.height)
        return std::numeric_limits<double>::infinity();
    return BlurredMeasure(scaled).error(pens, inks);
}

std::vector<std::uint8_t> bestInksForDither(codec::ConstPixelSpan scaled, Dither dither, int count,
                                            std::span<const std::optional<std::uint8_t>> fixed,
                                            std::span<const Oklab> labs) {
    count = std::clamp(count, 0, codec::kInkCount);
    if (scaled.pixels == nullptr || scaled.width <= 0 || scaled.height <= 0) scaled = {};
    const Constraint constraint = constraintOf(count, fixed);
    const Inks nearest = nearestInks(scaled, constraint, labs);
    if (dither == Dither::None || count == 0) return nearest;

    const MixtureModel model(scaled, dither);
    auto cost = [&](const Inks& inks) { return model.cost(inks); };
    // The sets to check: the start first, the swaps' result, and with one or two free pens the
    // model's best of every way, which swaps can miss but which the model alone may also
    // misjudge.
    std::vector<Inks> candidates{nearest};
    auto consider = [&](const Inks& inks) {
        if (std::find(candidates.begin(), candidates.end(), inks) == candidates.end())
            candidates.push_back(inks);
    };
    consider(ordered(improvedBySwaps(nearest, constraint, cost, 4), constraint));
    if (freePenCount(constraint) <= 2)
        consider(ordered(everyWayOfTheFree(nearest, constraint, cost), constraint));
    if (candidates.size() == 1) return nearest;

    // The model is quick but rough (on random noise its choice alone more than doubles the error
    // of the ordered dithers): a set it found has to beat the start when the picture is really
    // dithered with each, on a sample of the picture for speed. Ties keep the earlier set.
    const codec::Canvas sample = bandsOf(scaled);
    const BlurredMeasure measure(sample.span());
    Inks best = nearest;
    double least = std::numeric_limits<double>::infinity();
    for (const Inks& inks : candidates) {
        const double e = measure.error(dithered(sample.span(), inks, dither), inks);
        if (e < least) least = e, best = inks;
    }
    return best;
}

}  // namespace tessel::fit
