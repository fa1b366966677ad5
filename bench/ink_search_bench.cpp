// The ink search on the histogram of a photo-like picture in the mode-0 grid (160x200): sixteen
// inks by the local search, four and two by trying every set. The four-ink search is the
// baseline of the sixteen: both pass over the same bins, so their ratio moves little with the
// machine.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/photo_like.h"
#include "codec/colour.h"
#include "fit/colour_histogram.h"
#include "fit/ink_search.h"
#include "fit/oklab.h"

namespace tessel::bench {

namespace {

// The photo-like picture's histogram.
const fit::ColourHistogram& photoLikeHistogram() {
    static const fit::ColourHistogram histogram = [] {
        const std::vector<codec::Rgb> pixels = photoLikePixels(160, 200);
        std::vector<fit::Oklab> labs;
        labs.reserve(pixels.size());
        for (const codec::Rgb p : pixels) labs.push_back(fit::oklabOf(p));
        return fit::histogramOf(pixels, labs);
    }();
    return histogram;
}

void bestInksOf(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const fit::ColourHistogram& histogram = photoLikeHistogram();
    for (auto _ : state) {
        std::vector<std::uint8_t> inks = fit::bestInksOf(histogram, count);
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
