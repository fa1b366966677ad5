#include "codec/ink_search.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tessel::codec {

namespace {

// The sums run over four interleaved lanes so the compiler can vectorise them; the lane order is
// fixed, so the result does not depend on the machine.
constexpr std::size_t kLanes = 4;

double sumOfMinima(const double* x, const double* y, std::size_t n) {
    double s[kLanes] = {};
    for (std::size_t k = 0; k < n; k += kLanes)
        for (std::size_t l = 0; l < kLanes; ++l) s[l] += std::min(x[k + l], y[k + l]);
    return (s[0] + s[1]) + (s[2] + s[3]);
}

void minima(const double* x, const double* y, double* out, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) out[k] = std::min(x[k], y[k]);
}

}  // namespace

const std::array<Oklab, kInkCount>& firmwareInkOklab() {
    static const std::array<Oklab, kInkCount> table = [] {
        std::array<Oklab, kInkCount> labs{};
        for (int n = 0; n < kInkCount; ++n) labs[n] = oklabOf(firmwareColourRgb(n));
        return labs;
    }();
    return table;
}

double histogramError(const ColourHistogram& histogram, const InkSet& inks) {
    const auto& ink = firmwareInkOklab();
    double sum = 0;
    for (const HistogramBin& bin : histogram) {
        float nearest = std::numeric_limits<float>::infinity();
        for (std::uint8_t n : inks) nearest = std::min(nearest, squaredDistance(bin.mean, ink[n]));
        sum += bin.count * static_cast<double>(nearest);
    }
    return sum;
}

InkSet bestInks(const ColourHistogram& histogram) {
    // cost[i][k]: the error of bin k drawn in ink i. The error of a set is the sum over the bins
    // of the least of its four rows; the minima of the first two and three inks are shared by all
    // sets that start with them. Padding bins cost 0 in every ink.
    const std::size_t n = (histogram.size() + kLanes - 1) / kLanes * kLanes;
    const auto& ink = firmwareInkOklab();
    std::vector<double> cost(kInkCount * n, 0.0);
    for (int i = 0; i < kInkCount; ++i)
        for (std::size_t k = 0; k < histogram.size(); ++k)
            cost[i * n + k] = histogram[k].count *
                              static_cast<double>(squaredDistance(histogram[k].mean, ink[i]));
    auto row = [&](int i) { return &cost[i * n]; };

    std::vector<double> two(n), three(n);
    double best = std::numeric_limits<double>::infinity();
    InkSet bestSet{0, 1, 2, 3};
    for (int a = 0; a < kInkCount; ++a)
        for (int b = a + 1; b < kInkCount; ++b) {
            minima(row(a), row(b), two.data(), n);
            for (int c = b + 1; c < kInkCount; ++c) {
                minima(two.data(), row(c), three.data(), n);
                for (int d = c + 1; d < kInkCount; ++d) {
                    const double error = sumOfMinima(three.data(), row(d), n);
                    if (error < best) {
                        best = error;
                        bestSet = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                   static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d)};
                    }
                }
            }
        }
    return bestSet;
}

}  // namespace tessel::codec
