/*
 * Computes test pictures from formulas and fixed random seeds, so no image file is read. Most
 * scenes are a function from pixel position to a Colour, which draw() runs over the canvas and
 * toRgb() clamps and packs. The noise picture writes packed words directly, and the landscape has
 * its own loop because it averages several samples per pixel. ValueNoise supplies the grain for
 * the stone and the skin. The two functions at the end draw their scenes anew on each call and
 * return them with names.
 */
#include "tools/test_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "codec/colour.h"

namespace tessel::tools {

namespace {

using codec::Canvas;
using codec::makeRgb;
using codec::Rgb;

// Kept as doubles so that blends and sums can be formed without rounding; only toRgb() turns them
// into bytes.
struct Colour {
    double r, g, b;  // 0 to 1, sRGB
};

// Clamping comes before scaling, so a component slightly outside 0 to 1 saturates instead of
// spilling into another channel. Rounding is to the nearest level: 0.5 gives 127.5, which becomes
// 128.
Rgb toRgb(Colour c) {
    auto level = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return makeRgb(level(c.r), level(c.g), level(c.b));
}

// t is not clamped: 0 gives p, 1 gives q, and a value outside that range extrapolates. The lake's
// ripple and the grain behind the face can both go a little past the ends.
Colour mix(Colour p, Colour q, double t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t};
}

// Hue 0 to 1 around the circle, full value.
Colour hsv(double hue, double saturation, double value) {
    // Subtracting the floor wraps the hue, so 1 gives the same red as 0 and negative hues work
    // too. For example, hue 0.25 at full saturation and value gives h = 1.5, sector 1 and f = 0.5,
    // hence (0.5, 1, 0).
    const double h = (hue - std::floor(hue)) * 6;
    // A tiny negative hue can round up to a whole turn and make h exactly 6; the remainder brings
    // that back to sector 0.
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = value * (1 - saturation), q = value * (1 - saturation * f),
                 t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0:
            return {value, t, p};
        case 1:
            return {q, value, p};
        case 2:
            return {p, value, t};
        case 3:
            return {p, q, value};
        case 4:
            return {t, p, value};
        default:
            return {value, p, q};
    }
}

// paint gets whole pixel coordinates and must return a Colour. Pixels are stored row by row, so
// the index is y * width + x.
template <class Paint>
Canvas draw(int width, int height, Paint paint) {
    Canvas picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[static_cast<std::size_t>(y) * width + x] = toRgb(paint(x, y));
    return picture;
}

// Three bands: a full-saturation hue sweep, a grey ramp, and night blue to sunset orange.
Canvas gradients() {
    return draw(640, 400, [](int x, int y) {
        // Dividing by the last column, not the width, lets t reach exactly 1, so the grey ramp
        // ends in pure white and the hue sweep returns to red.
        const double t = x / 639.0;
        if (y < 133) return hsv(t, 1, 1);
        if (y < 266) return Colour{t, t, t};
        return mix({0.05, 0.08, 0.30}, {1.0, 0.55, 0.15}, t);
    });
}

// Hue by angle, saturation by distance from the centre, on a mid-grey ground.
Canvas colourWheel() {
    return draw(400, 400, [](int x, int y) {
        // 199.5 is the middle of columns 0 to 399. The radius is scaled so that 1, full
        // saturation, falls 190 pixels out, which leaves a narrow grey margin.
        const double dx = x - 199.5, dy = y - 199.5, radius = std::hypot(dx, dy) / 190;
        if (radius > 1) return Colour{0.5, 0.5, 0.5};
        // atan2 gives -pi to pi, which becomes a hue of 0 to 1: cyan lies to the right of the
        // centre, and the red seam to the left.
        return hsv(std::atan2(dy, dx) / (2 * std::numbers::pi) + 0.5, radius, 1);
    });
}

// Every pixel its own random colour: the histogram fills all 4096 bins.
Canvas noise() {
    Canvas picture(320, 200);
    // The fixed seed makes the picture repeatable, since the standard defines this generator's
    // output exactly.
    std::mt19937 random(1);
    for (auto& p : picture.pixels) p = random() & 0xFFFFFF;
    return picture;
}

// Sky, sun, hills, a house and a lake, drawn with 4x4 samples per pixel for smooth edges.
Canvas landscape() {
    constexpr int kWidth = 800, kHeight = 500, kSamples = 4;
    // The first matching test wins, so the order is the stacking order: window and door must come
    // before the wall, and the house before the hill and sky.
    auto paint = [](double x, double y) -> Colour {
        const double u = x / kWidth, v = y / kHeight;
        // 0.625 is 500/800, which puts vertical distance in the same unit as horizontal, so the
        // sun is round with a radius of 0.08 * 800 = 64 pixels.
        const double sunDistance = std::hypot(u - 0.75, (v - 0.22) * 0.625);
        // The hill line stays between 0.50 and 0.66, above the water at 0.8, so the division by
        // water - hill further down never meets zero.
        const double hill = 0.58 + 0.05 * std::sin(u * 9) + 0.03 * std::sin(u * 23 + 1);
        const double water = 0.8;
        if (v > water) {  // the lake reflects the sky, darker, with ripples
            const double ripple = 0.06 * std::sin(y * 0.9 + std::sin(x * 0.05) * 3);
            return mix({0.10, 0.20, 0.45}, {0.35, 0.55, 0.80}, (v - water) / 0.2 + ripple);
        }
        const bool wall = u > 0.22 && u < 0.40 && v > 0.52 && v < 0.74;
        // The half-width grows from 0 at the ridge to 0.12 * 0.9 = 0.108 at the eaves, a little
        // beyond the wall's 0.09.
        const bool roof = v > 0.40 && v <= 0.52 && std::abs(u - 0.31) < (v - 0.40) * 0.9;
        const bool window = u > 0.26 && u < 0.30 && v > 0.57 && v < 0.63;
        const bool door = u > 0.33 && u < 0.37 && v > 0.62 && v < 0.74;
        if (window) return {0.95, 0.85, 0.40};
        if (door) return {0.35, 0.20, 0.10};
        if (wall) return mix({0.85, 0.80, 0.70}, {0.70, 0.62, 0.50}, (u - 0.22) / 0.18);
        if (roof) return {0.65, 0.15, 0.10};
        if (v > hill)
            return mix({0.30, 0.65, 0.20}, {0.10, 0.35, 0.10}, (v - hill) / (water - hill));
        if (sunDistance < 0.08) return {1.0, 0.92, 0.55};
        return mix({0.25, 0.45, 0.85}, {0.95, 0.75, 0.60}, v / hill);
    };
    Canvas picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4x4 grid, at offsets 0.125, 0.375, 0.625 and
                    // 0.875.
                    const Colour c = paint(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            constexpr double kCount = kSamples * kSamples;
            picture.pixels[static_cast<std::size_t>(y) * kWidth + x] =
                toRgb({sum.r / kCount, sum.g / kCount, sum.b / kCount});
        }
    return picture;
}

// Smooth value noise, 0 to 1: random levels on a grid of `cell` pixels, blended with a smooth step.
class ValueNoise {
public:
    // Seeds differ between the instances so that their grains do not line up. The generator is
    // used only here; at() just reads the grid.
    ValueNoise(int cell, unsigned seed) : cell_(cell), random_(seed) {
        for (auto& v : grid_) v = std::uniform_real_distribution<double>(0, 1)(random_);
    }

    double at(double x, double y) const {
        const double gx = x / cell_, gy = y / cell_;
        const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
        // The curve is flat at both ends, so the cell borders show no creases. With cell 24, x =
        // 30 gives gx = 1.25, and the fraction 0.25 becomes about 0.156.
        auto smooth = [](double t) { return t * t * (3 - 2 * t); };
        const double fx = smooth(gx - ix), fy = smooth(gy - iy);
        // Masking with 63 wraps the indices, so any position is valid and the pattern repeats
        // every 64 cells: after 128 pixels for a cell of 2.
        auto g = [&](int i, int j) { return grid_[((j & 63) << 6) | (i & 63)]; };
        const double top = g(ix, iy) + (g(ix + 1, iy) - g(ix, iy)) * fx;
        const double bottom = g(ix, iy + 1) + (g(ix + 1, iy + 1) - g(ix, iy + 1)) * fx;
        return top + (bottom - top) * fy;
    }

private:
    int cell_;
    std::mt19937 random_;
    std::array<double, 64 * 64> grid_{};
};

// A grey stone: light and mid greys of several grains of noise, no hue at all.
Canvas greyGranite() {
    const ValueNoise coarse(24, 2), medium(6, 3), fine(2, 4);
    return draw(320, 200, [&](int x, int y) {
        // The weights add up to 1, so v stays within 0 to 1 and the level within 0.35 to 0.95.
        const double v = 0.45 * coarse.at(x, y) + 0.35 * medium.at(x, y) + 0.2 * fine.at(x, y);
        const double level = std::clamp(0.35 + 0.6 * v, 0.0, 1.0);
        return Colour{level, level, level};
    });
}

// A drawing on white paper: thin black lines, a red disc and a blue frame, pale grey shading.
Canvas whiteDrawing() {
    return draw(640, 400, [](int x, int y) {
        const double dx = x - 200, dy = y - 200, r = std::hypot(dx, dy);
        if (std::abs(r - 120) < 2) return Colour{0, 0, 0};
        if (r < 60) return Colour{0.85, 0.10, 0.10};
        // The limits are strict, so each side is 5 pixels thick: columns 381 to 385 on the left,
        // 595 to 599 on the right.
        const bool frame =
            x > 380 && x < 600 && y > 60 && y < 340 && (x < 386 || x > 594 || y < 66 || y > 334);
        if (frame) return Colour{0.10, 0.20, 0.80};
        // Tested after the frame but before the shading, so the slanted line passes under the blue
        // frame and over the grey area.
        if (std::abs(y - (x * 0.3 + 20)) < 1.5) return Colour{0, 0, 0};
        if (x > 420 && x < 560 && y > 120 && y < 280) return Colour{0.82, 0.82, 0.82};
        return Colour{1, 1, 1};
    });
}

// A photo-like blend of skin tones: a lit face-shaped oval shading into darker skin, on a warm
// grey ground.
Canvas skinTones() {
    const ValueNoise grain(8, 5);
    return draw(400, 400, [&](int x, int y) {
        // d is 1 on the edge of an oval with half-axes of 130 and 170 pixels.
        const double u = (x - 200) / 130.0, v = (y - 190) / 170.0, d = u * u + v * v;
        const Colour light{0.96, 0.80, 0.68}, mid{0.85, 0.62, 0.48}, dark{0.55, 0.36, 0.26};
        const double n = 0.04 * (grain.at(x, y) - 0.5);
        if (d > 1) return mix({0.55, 0.52, 0.50}, {0.35, 0.33, 0.32}, y / 399.0 + n);
        const double lit = std::clamp(0.5 + 0.5 * (-u * 0.6 - v * 0.4) + n, 0.0, 1.0);
        // Both halves meet at mid when lit is 0.5, so there is no step. Light comes from the upper
        // left: without grain, the left edge has lit 0.8, which is 0.6 of the way from mid to
        // light.
        return lit > 0.5 ? mix(mid, light, (lit - 0.5) * 2) : mix(dark, mid, lit * 2);
    });
}

}  // namespace

std::vector<NamedPicture> drawnTestPictures() {
    std::vector<NamedPicture> pictures;
    pictures.push_back({"gradients", gradients()});
    pictures.push_back({"colour wheel", colourWheel()});
    pictures.push_back({"noise", noise()});
    pictures.push_back({"landscape", landscape()});
    return pictures;
}

std::vector<NamedPicture> ditherTestPictures() {
    std::vector<NamedPicture> pictures;
    pictures.push_back({"grey granite", greyGranite()});
    pictures.push_back({"white drawing", whiteDrawing()});
    pictures.push_back({"skin tones", skinTones()});
    return pictures;
}

}  // namespace tessel::tools
