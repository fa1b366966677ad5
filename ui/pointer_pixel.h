// The picture pixel under the pointer: both the position and the units-per-pixel ratio are
// rounded to whole numbers (halves to even) before an integer division that truncates toward
// zero, so a position a fraction short of a pixel edge can still land in the next pixel.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace tessel::ui {

// The nearest 32-bit integer, a value halfway between two going to the even one; nothing for a
// value out of range or not a number.
inline std::optional<std::int32_t> roundHalfToEven(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double down = std::floor(value);
    const double fraction = value - down;
    double nearest = fraction < 0.5 ? down : down + 1;
    if (fraction == 0.5 && std::fmod(down, 2.0) == 0) nearest = down;
    if (nearest < std::numeric_limits<std::int32_t>::min() ||
        nearest > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(nearest);
}

// `position` counts from the picture's top-left pixel in units of which `unitsPerPixel` make one
// screen pixel. Nothing when either value cannot be rounded or the ratio rounds to zero.
inline std::optional<std::int32_t> pixelUnderPointer(double position, double unitsPerPixel) {
    const auto units = roundHalfToEven(position);
    const auto ratio = roundHalfToEven(unitsPerPixel);
    if (!units || !ratio || *ratio == 0) return std::nullopt;
    if (*units == std::numeric_limits<std::int32_t>::min() && *ratio == -1) return std::nullopt;
    return *units / *ratio;
}

}  // namespace tessel::ui
