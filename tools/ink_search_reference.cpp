// Proves the sixteen-ink search of mode 0 against the true optimum: for every test picture,
// scaled to the mode-0 grid of 160x200, the histogram the fitter builds, then every one of the
// 13,037,895 sets of sixteen inks tried (minutes, on several threads) beside bestInksOf. Prints
// one table row per picture and fixed-ink case: the optimum, the search's error, the gap and
// both times. Exits with 1 when the search is more than 0.5 % above the optimum anywhere.
//
//   ink_search_reference [--threads N] [--quick] [PICTURE...]
//
// The pictures drawn here come first, then the files given (for instance ImageMagick's built-in
// pictures: `convert rose: rose.png`, `logo:`, `wizard:`, `granite:`, `netscape:`). --quick
// leaves out the cases with fixed inks.
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "codec/colour.h"
#include "fit/colour_histogram.h"
#include "fit/ink_search.h"
#include "fit/oklab.h"
#include "fit/picture_scaling.h"
#include "platform/canvas.h"
#include "platform/pictures.h"
#include "tools/test_pictures.h"

namespace {

using namespace tessel;
using codec::Canvas;
using Clock = std::chrono::steady_clock;
using Fixed = std::vector<std::optional<std::uint8_t>>;

constexpr int kInks = 27;
constexpr int kPens = 16;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The mode-0 grid as the fitter scales to it: 320x200 mode-1 pixels, each pair of neighbours then
// one mode-0 pixel.
Canvas modeZeroGrid(const Canvas& picture) {
    return fit::scaleToMode(picture.span(), fit::Scaling::Fit, 0);
}

fit::ColourHistogram histogramOfGrid(const Canvas& grid) {
    std::vector<fit::Oklab> labs(grid.pixels.size());
    for (std::size_t i = 0; i < labs.size(); ++i) labs[i] = fit::oklabOf(grid.pixels[i]);
    return fit::histogramOf(grid.pixels, labs);
}

// A drawing in eleven flat colours, none of them an ink, with soft edges between them.
Canvas fewColourDrawing() {
    const std::uint32_t colours[][3] = {{240, 230, 200}, {200, 40, 50},   {30, 90, 160},
                                        {250, 200, 40},  {60, 140, 60},   {120, 70, 30},
                                        {20, 20, 30},    {180, 120, 200}, {90, 200, 220},
                                        {230, 130, 90},  {140, 140, 140}};
    Canvas picture(320, 200);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            int c = 0;
            const double dx = x - 160, dy = y - 100;
            if (y > 150) c = 4;
            if (dx * dx + dy * dy < 60 * 60) c = 1;
            if (dx * dx + dy * dy < 35 * 35) c = 3;
            if (x > 20 && x < 70 && y > 20 && y < 140) c = 2;
            if (x > 250 && x < 300 && y > 60 && y < 150) c = 5 + (x / 10 + y / 10) % 6;
            if (std::abs(x - y) < 3) c = 6;
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
                codec::makeRgb(colours[c][0], colours[c][1], colours[c][2]);
        }
    // Soft edges: a 2x2 box blur.
    Canvas soft = picture;
    for (int y = 0; y + 1 < picture.height; ++y)
        for (int x = 0; x + 1 < picture.width; ++x) {
            std::uint32_t r = 0, g = 0, b = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const codec::Rgb p =
                        picture.pixels[static_cast<std::size_t>(y + j) * picture.width + x + i];
                    r += codec::redOf(p), g += codec::greenOf(p), b += codec::blueOf(p);
                }
            soft.pixels[static_cast<std::size_t>(y) * picture.width + x] =
                codec::makeRgb(r / 4, g / 4, b / 4);
        }
    return soft;
}

// Colours spread over the whole cube with a skew towards skin and foliage tones, in blobs.
Canvas photoLikeBlobs() {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(0, 1);
    struct Blob {
        double x, y, radius, r, g, b;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 40; ++i)
        blobs.push_back({unit(random) * 320, unit(random) * 200, 15 + unit(random) * 60,
                         unit(random), unit(random) * 0.8, unit(random) * 0.6});
    Canvas picture(320, 200);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            double r = 0.05, g = 0.05, b = 0.08, weight = 1;
            for (const Blob& blob : blobs) {
                const double d2 = ((x - blob.x) * (x - blob.x) + (y - blob.y) * (y - blob.y)) /
                                  (blob.radius * blob.radius);
                const double w = std::exp(-d2 * 2) * 4;
                r += w * blob.r, g += w * blob.g, b += w * blob.b, weight += w;
            }
            auto level = [&](double v) {
                return static_cast<std::uint32_t>(
                    std::lround(std::clamp(v / weight, 0.0, 1.0) * 255));
            };
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
                codec::makeRgb(level(r), level(g), level(b));
        }
    return picture;
}

struct Optimum {
    std::vector<std::uint8_t> inks;
    double error = std::numeric_limits<double>::infinity();
};

// Every way to give the free pens different inks that are none of the fixed ones. The sets are
// enumerated as increasing sequences; the minima over the first inks of a sequence are shared by
// every sequence that starts with them, so a set costs one pass over the bins. The sequences are
// split by their first two inks among the threads.
Optimum exhaustiveOptimum(const fit::ColourHistogram& histogram, const Fixed& fixed, int threads) {
    std::vector<int> freePens, candidates;
    bool isFixed[kInks] = {};
    for (int pen = 0; pen < kPens; ++pen) {
        if (pen < static_cast<int>(fixed.size()) && fixed[pen])
            isFixed[*fixed[pen]] = true;
        else
            freePens.push_back(pen);
    }
    for (int i = 0; i < kInks; ++i)
        if (!isFixed[i]) candidates.push_back(i);
    const int k = static_cast<int>(freePens.size());
    const int m = static_cast<int>(candidates.size());
    const std::size_t n = histogram.size();

    const auto& ink = fit::firmwareInkOklab();
    std::vector<std::vector<double>> cost(m, std::vector<double>(n));
    std::vector<double> base(n, std::numeric_limits<double>::infinity());
    for (std::size_t b = 0; b < n; ++b) {
        for (int c = 0; c < m; ++c)
            cost[c][b] = histogram[b].count * static_cast<double>(fit::squaredDistance(
                                                  histogram[b].mean, ink[candidates[c]]));
        for (int i = 0; i < kInks; ++i)
            if (isFixed[i])
                base[b] =
                    std::min(base[b], histogram[b].count * static_cast<double>(fit::squaredDistance(
                                                               histogram[b].mean, ink[i])));
    }

    std::vector<std::pair<int, int>> starts;
    for (int a = 0; a < m; ++a)
        for (int b = a + 1; b < m; ++b)
            if (m - b - 1 >= k - 2) starts.push_back({a, b});
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    Optimum best;
    auto work = [&] {
        std::vector<std::vector<double>> levels(k + 1, std::vector<double>(n));
        std::vector<int> chosen(k);
        Optimum mine;
        auto visit = [&](auto&& self, int depth, int start) -> void {
            const std::vector<double>& prefix = levels[depth];
            if (depth == k - 1) {
                for (int c = start; c < m; ++c) {
                    const double* row = cost[c].data();
                    double s0 = 0, s1 = 0;
                    std::size_t b = 0;
                    for (; b + 1 < n; b += 2)
                        s0 += std::min(prefix[b], row[b]),
                            s1 += std::min(prefix[b + 1], row[b + 1]);
                    if (b < n) s0 += std::min(prefix[b], row[b]);
                    if (s0 + s1 < mine.error) {
                        chosen[depth] = c;
                        mine.error = s0 + s1;
                        mine.inks.assign(chosen.begin(), chosen.end());
                    }
                }
                return;
            }
            for (int c = start; c <= m - (k - depth); ++c) {
                for (std::size_t b = 0; b < n; ++b)
                    levels[depth + 1][b] = std::min(prefix[b], cost[c][b]);
                chosen[depth] = c;
                self(self, depth + 1, c + 1);
            }
        };
        for (std::size_t s = next++; s < starts.size(); s = next++) {
            const auto [a, b] = starts[s];
            chosen[0] = a, chosen[1] = b;
            for (std::size_t i = 0; i < n; ++i)
                levels[2][i] = std::min({base[i], cost[a][i], cost[b][i]});
            visit(visit, 2, b + 1);
        }
        const std::lock_guard lock(mutex);
        if (mine.error < best.error) best = mine;
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();

    std::vector<std::uint8_t> inks(kPens);
    for (int pen = 0; pen < kPens; ++pen)
        if (pen < static_cast<int>(fixed.size()) && fixed[pen]) inks[pen] = *fixed[pen];
    for (int i = 0; i < k; ++i)
        inks[freePens[i]] = static_cast<std::uint8_t>(candidates[best.inks[i]]);
    best.inks = inks;
    best.error = fit::histogramErrorOf(histogram, inks);
    return best;
}

std::string inkList(const std::vector<std::uint8_t>& inks) {
    std::string text;
    for (std::uint8_t i : inks) {
        if (!text.empty()) text += ',';
        text += std::to_string(i);
    }
    return text;
}

std::string fixedText(const Fixed& fixed) {
    if (fixed.empty()) return "none";
    std::string text;
    for (const auto& f : fixed) {
        if (!text.empty()) text += ',';
        text += f ? std::to_string(*f) : std::string("?");
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int threads = 4;
    bool quick = false;
    std::vector<std::pair<std::string, Canvas>> pictures;
    for (const tools::NamedPicture& p : tools::drawnTestPictures())
        pictures.push_back({p.name, p.picture});
    pictures.push_back({"few-colour drawing", fewColourDrawing()});
    pictures.push_back({"photo-like blobs", photoLikeBlobs()});
    const QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--threads") && i + 1 < arguments.size()) {
            threads = std::max(1, arguments[++i].toInt());
            continue;
        }
        if (arguments[i] == QStringLiteral("--quick")) {
            quick = true;
            continue;
        }
        const platform::LoadedPicture loaded = platform::loadPicture(arguments[i]);
        if (loaded.image.isNull()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[i]), qPrintable(loaded.problem));
            return 2;
        }
        pictures.push_back({QFileInfo(arguments[i]).completeBaseName().toStdString(),
                            platform::rgbCanvasOf(loaded.image)});
    }

    const std::optional<std::uint8_t> free;
    std::vector<Fixed> cases{{}};
    if (!quick) {
        cases.push_back({0, 26});  // black and white on pens 0, 1
        cases.push_back({free, free, free, free, 1, free, 6, free, 3});  // three blues and reds
    }

    std::printf(
        "| picture | bins | fixed | optimum | search | gap %% | search ms | reference s |\n");
    std::printf("|---|---:|---|---:|---:|---:|---:|---:|\n");
    double worstGap = 0;
    for (const auto& [name, picture] : pictures) {
        const fit::ColourHistogram histogram = histogramOfGrid(modeZeroGrid(picture));
        for (const Fixed& fixed : cases) {
            // The search's time: the least of a few runs, as it would take on an idle core.
            std::vector<std::uint8_t> found;
            double searchSeconds = std::numeric_limits<double>::infinity();
            for (int run = 0; run < 5; ++run) {
                const auto start = Clock::now();
                found = fit::bestInksOf(histogram, kPens, fixed);
                searchSeconds = std::min(searchSeconds, secondsSince(start));
            }
            const auto start = Clock::now();
            const Optimum optimum = exhaustiveOptimum(histogram, fixed, threads);
            const double referenceSeconds = secondsSince(start);
            const double error = fit::histogramErrorOf(histogram, found);
            const double gap =
                optimum.error > 0 ? (error - optimum.error) / optimum.error * 100 : 0;
            worstGap = std::max(worstGap, gap);
            std::printf("| %s | %zu | %s | %.6g | %.6g | %.4f | %.1f | %.1f |\n", name.c_str(),
                        histogram.size(), fixedText(fixed).c_str(), optimum.error, error, gap,
                        searchSeconds * 1000, referenceSeconds);
            if (error != optimum.error)
                std::printf("|  | | | %s | %s | | | |\n", inkList(optimum.inks).c_str(),
                            inkList(found).c_str());
            std::fflush(stdout);
        }
    }
    std::printf("worst gap: %.4f %%\n", worstGap);
    return worstGap > 0.5 ? 1 : 0;
}
