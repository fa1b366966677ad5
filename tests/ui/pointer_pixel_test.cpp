// The pixel under the pointer: position and ratio rounded half to even, then divided with
// truncation toward zero.

#include "ui/pointer_pixel.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessel::ui::test {
namespace {

struct PixelCase {
    double position;
    double unitsPerPixel;
    std::optional<std::int32_t> pixel;
};

TEST(PointerPixel, RoundsBothOperandsHalfToEvenThenTruncates) {
    const PixelCase cases[] = {
        // At 15 twips per pixel.
        {150, 15, 10},
        {22.6, 15, 1},  // rounds to 23
        {29.6, 15, 2},  // rounds to 30
        {14.4, 15, 0},
        {14.5, 15, 0},  // halfway: to 14
        {15.5, 15, 1},  // halfway: to 16
        {29.5, 15, 2},  // halfway: to 30
        {44.5, 15, 2},  // halfway: to 44
        {45.5, 15, 3},  // halfway: to 46
        {-7.5, 15, 0},  // to -8, then toward zero
        {-22.6, 15, -1},
        // Positions in pixels.
        {0, 1, 0},
        {2.5, 1, 2},
        {3.5, 1, 4},
        {-0.5, 1, 0},
        {-1.5, 1, -2},
        {319.4, 1, 319},
        // A ratio is rounded too.
        {30, 14.5, 2},  // ratio 14
        {30, 15.5, 1},  // ratio 16
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(pixelUnderPointer(c.position, c.unitsPerPixel), c.pixel)
            << c.position << " at " << c.unitsPerPixel;
}

TEST(PointerPixel, GivesNothingWhereTheConversionFails) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const PixelCase cases[] = {
        {kNaN, 1, std::nullopt},  {kInfinity, 1, std::nullopt},      {3e9, 1, std::nullopt},
        {-3e9, 1, std::nullopt},  {10, 0.5, std::nullopt},           {10, 0.4, std::nullopt},
        {10, kNaN, std::nullopt}, {-2147483648.0, -1, std::nullopt}, {2147483647.0, 1, 2147483647},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(pixelUnderPointer(c.position, c.unitsPerPixel), c.pixel)
            << c.position << " at " << c.unitsPerPixel;
}

}  // namespace
}  // namespace tessel::ui::test
