// Measures the inks chosen for dithering: for each test picture and dither, the picture fitted as
// `tessel bin --fit --dither D` fits it with the inks nearest to its colours, and fitted with
// bestInksForDither's inks; prints the mean OKLab error per pixel after a 3x3 box blur in linear
// light of both, in modes 1, 0 and 2, and with --time the time of the whole fit with the new
// inks. --save DIR writes every result as a PNG to look at.
//
//   dither_quality [--time] [--save DIR] [PICTURE...]
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "codec/colour.h"
#include "fit/dither_inks.h"
#include "fit/fitter.h"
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

// The timing table's header names its columns in this order, so a change here needs one there.
constexpr std::array<Dither, 3> kDithers{Dither::Bayer4, Dither::Bayer8, Dither::FloydSteinberg};

std::string nameOf(Dither dither) { return std::string(fit::wordOf(dither)); }

using tools::blurred;
using tools::LinearPicture;

// Mean squared OKLab distance per pixel after the blur, and the mean OKLab a and b of the blurred
// result less those of the blurred picture (a cast: pink is a > 0).
struct Measured {
    double error = 0;
    double castA = 0, castB = 0;
};

// Both canvases must have the same size, as pixels are compared index by index, and at least one
// pixel, as the sums are divided by their number. Blurring both sides keeps the blur's own loss of
// detail out of the error.
Measured measure(const Canvas& scaled, const Canvas& fitted) {
    const LinearPicture a = blurred(scaled), b = blurred(fitted);
    Measured m;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const fit::Oklab p = fit::linearToOklab(a[i][0], a[i][1], a[i][2]);
        const fit::Oklab q = fit::linearToOklab(b[i][0], b[i][1], b[i][2]);
        m.error += fit::squaredDistance(p, q);
        // Signed, so opposite shifts cancel: +0.01 at one pixel and -0.01 at another give no cast,
        // though both add to the error.
        m.castA += q.a - p.a;
        m.castB += q.b - p.b;
    }
    const double n = static_cast<double>(a.size());
    m.error /= n, m.castA /= n, m.castB /= n;
    return m;
}

// Inks 26, 0 and 6 become "26,0,6", and an empty list an empty string.
std::string inksText(const std::vector<std::uint8_t>& inks) {
    std::string text;
    for (std::uint8_t ink : inks) {
        if (!text.empty()) text += ',';
        text += std::to_string(ink);
    }
    return text;
}

// An empty folder means that --save was not given, so callers need not check for it.
void save(const Canvas& screen, const QString& folder, const std::string& name) {
    if (folder.isEmpty()) return;
    QString file = QString::fromStdString(name);
    file.replace(QLatin1Char(' '), QLatin1Char('-'));
    platform::imageOf(screen).save(QDir(folder).filePath(file + QStringLiteral(".png")));
}

// The whole fit as it runs once the inks come from bestInksForDither: scaling to the mode's
// canvas, the OKLab colours, the ink choice, the dither.
double medianMilliseconds(const Canvas& picture, int mode, Dither dither) {
    // Odd, so that one run lies exactly in the middle.
    constexpr int kRuns = 11;
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const Canvas scaled = fit::scaleToMode(picture.span(), fit::Scaling::Fit, mode);
        std::vector<fit::Oklab> labs;
        labs.reserve(scaled.pixels.size());
        for (codec::Rgb p : scaled.pixels) labs.push_back(fit::oklabOf(p));
        const auto inks = fit::bestInksForDither(scaled.span(), dither, fit::penCountOfMode(mode));
        const auto pens = fit::choosePens(scaled.span(), labs, inks, dither);
        const auto end = std::chrono::steady_clock::now();
        // Checked after the clock has stopped. A wrong number of pens shows in the table as -1.0
        // instead of a time.
        if (pens.size() != scaled.pixels.size()) return -1;
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    // Puts the sixth smallest of the 11 times at index 5 without sorting the rest. A median is not
    // moved by a single slow run, as a mean would be.
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool time = false;
    QString folder;
    // The built-in pictures are measured on every run; files named as arguments are added after
    // them, not used in their place.
    std::vector<tools::NamedPicture> pictures = tools::ditherTestPictures();
    for (auto& p : tools::drawnTestPictures()) pictures.push_back(std::move(p));
    // No measuring starts until all arguments are read, so options may come before or after the
    // pictures.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QStringLiteral("--time")) {
            time = true;
            continue;
        }
        // Needs a folder after it; as the last argument, --save is taken for a picture's name.
        if (argument == QStringLiteral("--save") && i + 1 < argc) {
            folder = QString::fromLocal8Bit(argv[++i]);
            QDir().mkpath(folder);
            continue;
        }
        // One picture that cannot be loaded ends the program here, before any table is printed.
        const platform::LoadedPicture loaded = platform::loadPicture(argument);
        if (loaded.image.isNull()) {
            std::fprintf(stderr, "%s: %s\n", argv[i], loaded.problem.toLocal8Bit().constData());
            return 2;
        }
        // The name is used for the table row and also for the files that --save writes.
        pictures.push_back({QFileInfo(argument).completeBaseName().toStdString(),
                            platform::rgbCanvasOf(loaded.image)});
    }

    std::printf(
        "Mean OKLab error per pixel x 1000 after a 3x3 box blur in linear light, on the mode's "
        "canvas; cast: mean OKLab a,b x 1000 of the result less the picture's.\n");
    for (int mode : {1, 0, 2}) {
        std::printf(
            "\nMode %d:\n\n| picture | dither | nearest inks | error | cast | dither inks "
            "| error | cast | change |\n|---|---|---|---:|---|---|---:|---|---:|\n",
            mode);
        // Sums of the errors over the pictures, one for each dither, started again at zero for
        // each mode.
        std::array<double, kDithers.size()> before{}, after{};
        // Below any real change, which cannot be less than -100 %, so the first picture measured
        // replaces it. The largest change is kept, which is the smallest gain.
        double worst = -1e9;
        std::string worstName;
        for (const auto& [name, picture] : pictures) {
            // The reference for both results and the pixels the dither's inks are chosen from. The
            // fits themselves start from the unscaled picture, so their screens must come out at
            // this canvas's size to be compared.
            const Canvas scaled = fit::scaleToMode(picture.span(), fit::Scaling::Fit, mode);
            for (std::size_t d = 0; d < kDithers.size(); ++d) {
                fit::FitOptions options;
                options.mode = mode;
                options.dither = kDithers[d];
                // Before the inks were chosen for the dither, a dithered fit kept the inks of the
                // undithered one.
                fit::FitOptions undithered = options;
                undithered.dither = Dither::None;
                const auto plain = fit::fitPicture(picture.span(), undithered);
                // Takes over the inks of the undithered fit. The two dithered fits then share
                // mode, dither and picture and differ only in their fixed inks, so a change in
                // error comes from the inks.
                options.fixedInks = fit::allFixed(plain->inks);
                const auto today = fit::fitPicture(picture.span(), options);
                options.fixedInks = fit::allFixed(fit::bestInksForDither(
                    scaled.span(), options.dither, fit::penCountOfMode(mode)));
                const auto chosen = fit::fitPicture(picture.span(), options);
                const Measured b = measure(scaled, today->screen),
                               a = measure(scaled, chosen->screen);
                // Negative is a gain: an error going from 2.0 to 1.5 is a change of -25 %.
                const double change = 100 * (a.error - b.error) / b.error;
                std::printf(
                    "| %s | %s | %s | %.2f | %+.1f,%+.1f | %s | %.2f | %+.1f,%+.1f | %+.1f %% |\n",
                    name.c_str(), nameOf(kDithers[d]).c_str(), inksText(today->inks).c_str(),
                    1000 * b.error, 1000 * b.castA, 1000 * b.castB, inksText(chosen->inks).c_str(),
                    1000 * a.error, 1000 * a.castA, 1000 * a.castB, change);
                before[d] += b.error, after[d] += a.error;
                if (change > worst) worst = change, worstName = name + " " + nameOf(kDithers[d]);
                const std::string file =
                    name + "-mode" + std::to_string(mode) + "-" + nameOf(kDithers[d]);
                save(today->screen, folder, file + "-nearest");
                save(chosen->screen, folder, file + "-dither");
            }
            // Saved once for each picture and mode, outside the dither loop, as the picture that
            // the results are compared with.
            save(scaled, folder, name + "-mode" + std::to_string(mode));
        }
        std::printf(
            "\nMode %d, mean over the %zu pictures, x 1000:\n\n| dither | nearest inks | "
            "dither inks | change |\n|---|---:|---:|---:|\n",
            mode, pictures.size());
        double allBefore = 0, allAfter = 0;
        const double n = static_cast<double>(pictures.size());
        // The change is taken from the summed errors, so pictures with large errors weigh more.
        // Errors going from 10 to 5 and from 1 to 2 give 11 to 7, or -36.4 %, while the mean of
        // the two single changes would be +25 %.
        for (std::size_t d = 0; d < kDithers.size(); ++d) {
            std::printf("| %s | %.2f | %.2f | %+.1f %% |\n", nameOf(kDithers[d]).c_str(),
                        1000 * before[d] / n, 1000 * after[d] / n,
                        100 * (after[d] - before[d]) / before[d]);
            allBefore += before[d], allAfter += after[d];
        }
        // The totals run over pictures and dithers, so they are divided by both counts; 10
        // pictures with 3 dithers make 30 results.
        std::printf("| all | %.2f | %.2f | %+.1f %% |\n", 1000 * allBefore / (n * kDithers.size()),
                    1000 * allAfter / (n * kDithers.size()),
                    100 * (allAfter - allBefore) / allBefore);
        // A positive figure here means that the dither's inks made at least one result worse.
        std::printf("\nLeast gain: %s, %+.1f %%\n", worstName.c_str(), worst);
    }

    if (time) {
        std::printf(
            "\nThe whole fit with the dither's inks, median of 11 runs on one core, ms:\n\n"
            "| picture | mode 1 bayer4 | bayer8 | fs | mode 0 bayer4 | bayer8 | fs | mode 2 bayer4 "
            "| bayer8 | fs |\n|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
        // Each row takes 99 whole fits: three modes, three dithers and 11 runs. The loops must
        // keep the order of the header's columns, modes 1, 0 and 2 with the dithers inside each.
        for (const auto& [name, picture] : pictures) {
            std::printf("| %s |", name.c_str());
            for (int mode : {1, 0, 2})
                for (const Dither d : kDithers)
                    std::printf(" %.1f |", medianMilliseconds(picture, mode, d));
            std::printf("\n");
        }
    }
    return 0;
}
