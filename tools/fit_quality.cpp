// Measures the picture fitter: for each test picture, the mean OKLab error per pixel of every
// dither option and of a naive palette, and with --time the time of fitting a 320x200 picture.
// Exits with 1 when the exhaustive palette is worse than the naive one on any picture.
//
//   fit_quality [--time] [PICTURE...]
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "codec/colour.h"
#include "fit/fitter.h"
#include "fit/ink_search.h"
#include "fit/oklab.h"
#include "fit/picture_scaling.h"
#include "platform/canvas.h"
#include "platform/pictures.h"
#include "tools/blurred_picture.h"
#include "tools/test_pictures.h"

namespace {

using namespace tessel;
using codec::Canvas;
using fit::Dither;
using fit::InkSet;

// The order is shared with the table headings and with Row::dithered: printTable reads indexes 0
// to 3 as none, bayer4, bayer8 and fs, and main takes index 0 as the undithered fit. Reordering
// this list alone would mislabel the columns and change what the exit code tests.
constexpr std::array<Dither, 4> kDithers{Dither::None, Dither::Bayer4, Dither::Bayer8,
                                         Dither::FloydSteinberg};
// The fixed divisor of both means, so the canvases given to measure must be kFitWidth by
// kFitHeight for its figures to be per pixel.
constexpr double kPixels = fit::kFitWidth * fit::kFitHeight;

struct Measured {
    double error = 0;         // mean squared OKLab distance per pixel
    double blurredError = 0;  // the same after a 3x3 box blur of both pictures in linear light
    InkSet inks{};
};

using tools::blurred;
using tools::LinearPicture;

// Both canvases are walked with the same index, so they must have the same size and pixel order.
// The inks play no part in the figures and are only carried along for the table.
Measured measure(const Canvas& scaled, const Canvas& fitted, const InkSet& inks) {
    Measured m;
    m.inks = inks;
    for (std::size_t i = 0; i < scaled.pixels.size(); ++i)
        m.error +=
            fit::squaredDistance(fit::oklabOf(scaled.pixels[i]), fit::oklabOf(fitted.pixels[i]));
    // Dithering mixes inks among neighbours, which raises the error of single pixels while
    // bringing the local average closer. Blurring both sides before comparing credits that, as the
    // eye does from a distance.
    const LinearPicture a = blurred(scaled), b = blurred(fitted);
    for (std::size_t i = 0; i < a.size(); ++i)
        m.blurredError += fit::squaredDistance(fit::linearToOklab(a[i][0], a[i][1], a[i][2]),
                                               fit::linearToOklab(b[i][0], b[i][1], b[i][2]));
    m.error /= kPixels;
    m.blurredError /= kPixels;
    return m;
}

// Each pixel to the nearest of the 27 inks, the four most used of those (ties to the lower
// number), then each pixel to the nearest of the four.
Measured naiveBaseline(const Canvas& scaled) {
    const auto& ink = fit::firmwareInkOklab();
    // The strict comparison keeps the earlier candidate on a tie, so the lower ink wins only when
    // the candidates come in ascending order.
    auto nearest = [&](fit::Oklab c, auto candidates) {
        int best = candidates[0];
        for (int n : candidates)
            if (fit::squaredDistance(c, ink[n]) < fit::squaredDistance(c, ink[best])) best = n;
        return best;
    };
    std::array<int, codec::kInkCount> all{};
    for (int n = 0; n < codec::kInkCount; ++n) all[n] = n;
    std::array<int, codec::kInkCount> uses{};
    for (codec::Rgb p : scaled.pixels) ++uses[nearest(fit::oklabOf(p), all)];
    std::array<int, codec::kInkCount> byUse = all;
    // Stability matters here: inks with equal counts stay in ascending order. With 500 uses each
    // for inks 3 and 7 and 200 for ink 1, the order starts 3, 7, 1.
    std::stable_sort(byUse.begin(), byUse.end(), [&](int p, int q) { return uses[p] > uses[q]; });
    // A picture that touches fewer than four inks is filled up with the lowest unused numbers: if
    // every pixel is nearest to ink 13, this gives 13, 0, 1, 2, sorted below to 0, 1, 2, 13.
    std::array<int, 4> four{byUse[0], byUse[1], byUse[2], byUse[3]};
    // Back to ascending order, which nearest needs to settle ties on the lower ink.
    std::sort(four.begin(), four.end());

    Canvas fitted(scaled.width, scaled.height);
    for (std::size_t i = 0; i < scaled.pixels.size(); ++i)
        fitted.pixels[i] = codec::firmwareColourRgb(nearest(fit::oklabOf(scaled.pixels[i]), four));
    InkSet inks{};
    for (int i = 0; i < 4; ++i) inks[i] = static_cast<std::uint8_t>(four[i]);
    return measure(scaled, fitted, inks);
}

std::string inksText(const InkSet& inks) {
    return std::to_string(inks[0]) + "," + std::to_string(inks[1]) + "," + std::to_string(inks[2]) +
           "," + std::to_string(inks[3]);
}

struct Row {
    std::string name;
    int width = 0, height = 0;
    // Indexed as kDithers.
    std::array<Measured, 4> dithered;
    Measured baseline;
};

Row measurePicture(const std::string& name, const Canvas& picture) {
    Row row{name, picture.width, picture.height, {}, {}};
    // The reference for every figure in the row. fitPicture gets the unscaled picture and scales
    // it itself, so the figures are meaningful only while this scaling matches the one its default
    // options give.
    const Canvas scaled = fit::scaleToScreen(picture.span(), fit::Scaling::Fit);
    for (std::size_t d = 0; d < kDithers.size(); ++d) {
        fit::FitOptions options;
        options.dither = kDithers[d];
        const auto fitted = fit::fitPicture(picture.span(), options);
        row.dithered[d] = measure(scaled, fitted->screen, fitted->inks);
    }
    row.baseline = naiveBaseline(scaled);
    return row;
}

void printTable(const std::vector<Row>& rows, bool blurredFigures) {
    std::printf("\n%s\n\n",
                blurredFigures
                    ? "Mean OKLab error per pixel x 1000, after a 3x3 box blur in linear light:"
                    : "Mean OKLab error per pixel x 1000 (squared distance):");
    std::printf(
        "| picture | size | none | bayer4 | bayer8 | fs | naive (none) | inks | naive inks |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---|---|\n");
    for (const Row& r : rows) {
        auto figure = [&](const Measured& m) {
            // Scaled up so that small errors survive two decimals: 0.00123 prints as 1.23.
            return 1000 * (blurredFigures ? m.blurredError : m.error);
        };
        // The inks column shows the undithered fit only, the counterpart of the naive palette
        // beside it.
        std::printf("| %s | %dx%d | %.2f | %.2f | %.2f | %.2f | %.2f | %s | %s |\n", r.name.c_str(),
                    r.width, r.height, figure(r.dithered[0]), figure(r.dithered[1]),
                    figure(r.dithered[2]), figure(r.dithered[3]), figure(r.baseline),
                    inksText(r.dithered[0].inks).c_str(), inksText(r.baseline.inks).c_str());
    }
}

// Returns -1 as soon as a fit fails, which printTimes prints like any other figure.
double medianMilliseconds(const Canvas& picture, Dither dither) {
    // Odd, so the median is a single run: index 10, with ten runs on either side.
    constexpr int kRuns = 21;
    fit::FitOptions options;
    options.dither = dither;
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto fitted = fit::fitPicture(picture.span(), options);
        const auto end = std::chrono::steady_clock::now();
        if (!fitted.ok()) return -1;
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    // Only the middle element needs its sorted place. A median keeps a few runs disturbed by other
    // load from shifting the result.
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

void printTimes(const std::vector<tools::NamedPicture>& pictures) {
    std::printf("\nFitting a 320x200 picture, median of 21 runs on one core, milliseconds:\n\n");
    std::printf(
        "| picture | bins | none | bayer4 | bayer8 | fs |\n|---|---:|---:|---:|---:|---:|\n");
    for (const auto& [name, picture] : pictures) {
        // Scaled before the clock starts, so the size of the source picture does not enter the
        // times.
        const Canvas screen = fit::scaleToScreen(picture.span(), fit::Scaling::Fit);
        std::vector<fit::Oklab> labs;
        for (codec::Rgb p : screen.pixels) labs.push_back(fit::oklabOf(p));
        std::printf("| %s | %zu |", name.c_str(), fit::histogramOf(screen.pixels, labs).size());
        for (Dither d : kDithers) std::printf(" %.1f |", medianMilliseconds(screen, d));
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool time = false;
    std::vector<tools::NamedPicture> pictures = tools::drawnTestPictures();
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QStringLiteral("--time")) {
            time = true;
            continue;
        }
        const platform::LoadedPicture loaded = platform::loadPicture(argument);
        if (loaded.image.isNull()) {
            std::fprintf(stderr, "%s: %s\n", argv[i], loaded.problem.toLocal8Bit().constData());
            return 2;
        }
        // One 32-bit word per pixel, whatever the file held, which the cast of each scan line
        // below relies on.
        const QImage image = loaded.image.convertToFormat(QImage::Format_RGB32);
        Canvas picture(image.width(), image.height());
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                picture.pixels[static_cast<std::size_t>(y) * image.width() + x] =
                    codec::fromQtPixel(line[x]);
        }
        pictures.push_back({QFileInfo(argument).fileName().toStdString(), std::move(picture)});
    }

    std::vector<Row> rows;
    for (const auto& [name, picture] : pictures) rows.push_back(measurePicture(name, picture));
    printTable(rows, false);
    printTable(rows, true);
    if (time) printTimes(pictures);

    int worse = 0;
    // Only the undithered fit is compared, since the naive baseline is undithered too. Equal
    // errors pass, and the loop goes on after a failure so that every such picture is named.
    for (const Row& r : rows)
        if (r.dithered[0].error > r.baseline.error) {
            std::fprintf(stderr, "%s: the exhaustive palette is worse than the naive one\n",
                         r.name.c_str());
            ++worse;
        }
    return worse == 0 ? 0 : 1;
}
