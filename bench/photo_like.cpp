/*
 * Computes each pixel's channels from slow sine, cosine and linear fields over its relative
 * position, then adds random grain to each.
 */
#include "bench/photo_like.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace tessel::bench {

std::vector<codec::Rgb> photoLikePixels(int width, int height) {
    // The fixed seed restarts the same sequence on every call.
    std::mt19937 random(3);
    std::normal_distribution<double> grain(0, 10);
    std::vector<codec::Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = x / double(width), v = y / double(height);
            auto level = [&](double value) {
                // Clamping comes before the unsigned cast, which would wrap negatives: 0.95 with
                // grain 20 rounds to 262 and becomes 255.
                return static_cast<std::uint32_t>(
                    std::clamp(std::lround(value * 255 + grain(random)), 0L, 255L));
            };
            pixels.push_back(codec::makeRgb(level(0.5 + 0.45 * std::sin(6 * u + 2 * v)),
                                            level(0.2 + 0.7 * v * (1 - u / 2)),
                                            level(0.5 + 0.4 * std::cos(9 * u * v + 1))));
        }
    return pixels;
}

}  // namespace tessel::bench
