#include "fit/picture_scaling.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "codec/colour.h"
#include "fit/oklab.h"

namespace tessel::fit {

namespace {

constexpr std::uint32_t kRgbMask = 0xFFFFFF;

// Area weights along one axis. Measured in units where a source pixel is `target` long and a
// target pixel `source` long, every overlap is a whole number and each target pixel's weights add
// up to `source` exactly.
struct AxisTaps {
    struct Tap {
        int source;
        std::int64_t weight;
    };
    std::vector<Tap> taps;
    std::vector<int> first;  // taps of target i: first[i] .. first[i + 1] - 1

    AxisTaps(int source, int target) {
        first.reserve(static_cast<std::size_t>(target) + 1);
        for (std::int64_t i = 0; i < target; ++i) {
            first.push_back(static_cast<int>(taps.size()));
            const std::int64_t lo = i * source, hi = (i + 1) * source;
            for (std::int64_t j = lo / target; j * target < hi; ++j) {
                const std::int64_t overlap =
                    std::min(hi, (j + 1) * target) - std::max(lo, j * target);
                taps.push_back({static_cast<int>(j), overlap});
            }
        }
        first.push_back(static_cast<int>(taps.size()));
    }
};

using LinearRgb = std::array<double, 3>;

// The picture's pixels from its top-left corner, each `repeat` screen pixels wide; `at` is in
// screen pixels.
void copyAtOwnSize(codec::ConstPixelSpan picture, codec::Canvas& screen, Placement at,
                   int repeat = 1) {
    for (int y = 0; y < at.height; ++y) {
        const std::uint32_t* from = picture.line(y);
        std::uint32_t* to =
            &screen.pixels[static_cast<std::size_t>(at.y + y) * screen.width + at.x];
        for (int x = 0; x < at.width; ++x) to[x] = from[x / repeat] & kRgbMask;
    }
}

void resample(codec::ConstPixelSpan picture, codec::Canvas& screen, Placement at) {
    const AxisTaps across(picture.width, at.width);
    const AxisTaps down(picture.height, at.height);
    const auto& linear = srgbToLinearTable();

    // One source line summed across into the target columns; consecutive target lines share at
    // most their boundary source line when shrinking, and many when enlarging.
    std::vector<LinearRgb> summed(static_cast<std::size_t>(at.width));
    int summedLine = -1;
    auto sumAcross = [&](int sourceLine) {
        if (sourceLine == summedLine) return;
        const std::uint32_t* from = picture.line(sourceLine);
        for (int i = 0; i < at.width; ++i) {
            LinearRgb sum{};
            for (int t = across.first[i]; t < across.first[i + 1]; ++t) {
                const codec::Rgb c = from[across.taps[t].source];
                const double w = static_cast<double>(across.taps[t].weight);
                sum[0] += w * linear[codec::redOf(c)];
                sum[1] += w * linear[codec::greenOf(c)];
                sum[2] += w * linear[codec::blueOf(c)];
            }
            summed[i] = sum;
        }
        summedLine = sourceLine;
    };

    const double area = static_cast<double>(picture.width) * picture.height;
    std::vector<LinearRgb> line(static_cast<std::size_t>(at.width));
    for (int k = 0; k < at.height; ++k) {
        std::fill(line.begin(), line.end(), LinearRgb{});
        for (int t = down.first[k]; t < down.first[k + 1]; ++t) {
            sumAcross(down.taps[t].source);
            const double w = static_cast<double>(down.taps[t].weight);
            for (int i = 0; i < at.width; ++i)
                for (int ch = 0; ch < 3; ++ch) line[i][ch] += w * summed[i][ch];
        }
        std::uint32_t* to =
            &screen.pixels[static_cast<std::size_t>(at.y + k) * screen.width + at.x];
        for (int i = 0; i < at.width; ++i)
            to[i] = codec::makeRgb(linearToSrgb(line[i][0] / area), linearToSrgb(line[i][1] / area),
                                   linearToSrgb(line[i][2] / area));
    }
}

// Each pair of neighbouring pixels as one: the mean of the two in linear light.
codec::Canvas pairsAveraged(const codec::Canvas& screen) {
    codec::Canvas halved(screen.width / 2, screen.height);
    const auto& linear = srgbToLinearTable();
    auto mean = [&](std::uint32_t a, std::uint32_t b) {
        return linearToSrgb((linear[a] + linear[b]) / 2);
    };
    for (std::size_t i = 0; i < halved.pixels.size(); ++i) {
        const codec::Rgb a = screen.pixels[2 * i], b = screen.pixels[2 * i + 1];
        halved.pixels[i] = a == b ? a
                                  : codec::makeRgb(mean(codec::redOf(a), codec::redOf(b)),
                                                   mean(codec::greenOf(a), codec::greenOf(b)),
                                                   mean(codec::blueOf(a), codec::blueOf(b)));
    }
    return halved;
}

// a * b / c rounded to the nearest whole number, for positive values.
std::int64_t scaledRounded(std::int64_t a, std::int64_t b, std::int64_t c) {
    return (2 * a * b + c) / (2 * c);
}

}  // namespace

Placement placementOf(int pictureWidth, int pictureHeight, Scaling scaling) {
    if (scaling == Scaling::Crop)
        return {0, 0, std::min(pictureWidth, kFitWidth), std::min(pictureHeight, kFitHeight)};
    const std::int64_t w = pictureWidth, h = pictureHeight;
    std::int64_t width = kFitWidth, height = kFitHeight;
    if (w * kFitHeight >= h * kFitWidth)
        height = std::clamp<std::int64_t>(scaledRounded(h, kFitWidth, w), 1, kFitHeight);
    else
        width = std::clamp<std::int64_t>(scaledRounded(w, kFitHeight, h), 1, kFitWidth);
    return {static_cast<int>((kFitWidth - width) / 2), static_cast<int>((kFitHeight - height) / 2),
            static_cast<int>(width), static_cast<int>(height)};
}

codec::Canvas scaleToScreen(codec::ConstPixelSpan picture, Scaling scaling) {
    codec::Canvas screen(kFitWidth, kFitHeight, codec::makeRgb(0, 0, 0));
    const Placement at = placementOf(picture.width, picture.height, scaling);
    if (scaling == Scaling::Crop || (at.width == picture.width && at.height == picture.height))
        copyAtOwnSize(picture, screen, at);
    else
        resample(picture, screen, at);
    return screen;
}

codec::Canvas scaleToMode(codec::ConstPixelSpan picture, Scaling scaling, int mode) {
    if (mode == 0) {
        if (scaling == Scaling::Crop) return pairsAveraged(scaleToScreen(picture, scaling));
        // Placed on the grid of mode-0 pixels, so that no edge pixel is half picture and half
        // border: a centred placement can start at an odd screen pixel.
        codec::Canvas screen(kFitWidth / 2, kFitHeight, codec::makeRgb(0, 0, 0));
        const Placement at = placementOf(picture.width, picture.height, scaling);
        const int width = std::clamp((at.width + 1) / 2, 1, kFitWidth / 2);
        resample(picture, screen, {(kFitWidth / 2 - width) / 2, at.y, width, at.height});
        return screen;
    }
    if (mode != 2) return scaleToScreen(picture, scaling);
    // Half a screen pixel across: the same placement, twice as many columns, resampled from the
    // picture itself so that its detail across is kept.
    codec::Canvas screen(2 * kFitWidth, kFitHeight, codec::makeRgb(0, 0, 0));
    const Placement at = placementOf(picture.width, picture.height, scaling);
    const Placement wide{2 * at.x, at.y, 2 * at.width, at.height};
    if (scaling == Scaling::Crop || (at.width == picture.width && at.height == picture.height))
        copyAtOwnSize(picture, screen, wide, 2);
    else
        resample(picture, screen, wide);
    return screen;
}

}  // namespace tessel::fit
