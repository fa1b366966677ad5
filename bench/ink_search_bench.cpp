// The ink search on the histogram of a photo-like picture in the mode-0 grid (160x200): sixteen
// inks by the local search, four and two by trying every set. The four-ink search is the
// baseline of the sixteen: both pass over the same bins, so their ratio moves little with the
// machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "codec/colour.h"
#include "codec/colour_histogram.h"
#include "codec/ink_search.h"
#include "codec/oklab.h"

namespace tessel::bench {

namespace {

// Smooth colour fields of every hue and lightness with grain on top, as a photo fills its bins.
const codec::ColourHistogram& photoLikeHistogram() {
    static const codec::ColourHistogram histogram = [] {
        constexpr int kWidth = 160, kHeight = 200;
        std::mt19937 random(3);
        std::normal_distribution<double> grain(0, 10);
        std::vector<codec::Rgb> pixels;
        std::vector<codec::Oklab> labs;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const double u = x / double(kWidth), v = y / double(kHeight);
                auto level = [&](double value) {
                    return static_cast<std::uint32_t>(
                        std::clamp(std::lround(value * 255 + grain(random)), 0L, 255L));
                };
                const codec::Rgb p = codec::makeRgb(level(0.5 + 0.45 * std::sin(6 * u + 2 * v)),
                                                    level(0.2 + 0.7 * v * (1 - u / 2)),
                                                    level(0.5 + 0.4 * std::cos(9 * u * v + 1)));
                pixels.push_back(p);
                labs.push_back(codec::oklabOf(p));
            }
        return codec::histogramOf(pixels, labs);
    }();
    return histogram;
}

void bestInksOf(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const codec::ColourHistogram& histogram = photoLikeHistogram();
    for (auto _ : state) {
        std::vector<std::uint8_t> inks = codec::bestInksOf(histogram, count);
        benchmark::DoNotOptimize(inks);
    }
    state.counters["bins"] = static_cast<double>(histogram.size());
}
BENCHMARK(bestInksOf)
    ->Name("BestInksOf")
    ->ArgName("inks")
    ->Arg(2)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace tessel::bench
