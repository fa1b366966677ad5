// A busy 320x200 picture fitted end to end, as `tessel bin --fit` fits it once the file is
// loaded: scaled to the mode's canvas, its inks searched, dithered and encoded, on one core. Beside
// it, the scaling of the same picture to the same canvas alone.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/photo_like.h"
#include "bench/targets.h"
#include "codec/colour.h"
#include "codec/encoder.h"
#include "fit/fitter.h"
#include "fit/picture_scaling.h"

namespace tessel::bench {

namespace {

const codec::Canvas& busyPicture() {
    static const codec::Canvas picture = [] {
        codec::Canvas made(fit::kFitWidth, fit::kFitHeight);
        made.pixels = photoLikePixels(made.width, made.height);
        return made;
    }();
    return picture;
}

void fitPicture(benchmark::State& state, int mode, fit::Dither dither) {
    fit::FitOptions options;
    options.mode = mode;
    options.dither = dither;
    for (auto _ : state) {
        const auto fitted = fit::fitPicture(busyPicture().span(), options);
        if (!fitted) {
            state.SkipWithError("the picture could not be fitted");
            return;
        }
        codec::PenPixels pens{};
        for (std::size_t pen = 0; pen < fitted.value().inks.size(); ++pen)
            pens[pen] = codec::firmwareColourRgb(fitted.value().inks[pen]);
        const codec::ScreenBytes screen =
            codec::encodeScreen(mode, fitted.value().screen.span(), pens);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
}

void scalePicture(benchmark::State& state, int mode) {
    for (auto _ : state) {
        const codec::Canvas scaled =
            fit::scaleToMode(busyPicture().span(), fit::Scaling::Fit, mode);
        benchmark::DoNotOptimize(scaled.pixels.data());
        benchmark::ClobberMemory();
    }
}

// FitPicture/mode:M/dither:D for D none, bayer8 and fs; ScaleToMode/mode:M.
const bool registered = [] {
    for (int mode = 0; mode <= 2; ++mode) {
        const std::string inMode = "/mode:" + std::to_string(mode);
        for (const fit::Dither dither : kBenchedDithers)
            benchmark::RegisterBenchmark(
                ("FitPicture" + inMode + "/dither:" + std::string(fit::wordOf(dither))).c_str(),
                fitPicture, mode, dither)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ScaleToMode" + inMode).c_str(), scalePicture, mode)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

}  // namespace tessel::bench
