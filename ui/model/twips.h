// Control positions and sizes are laid out in twips (1/1440 inch) for 15 twips per pixel; Qt
// places widgets in pixels.
#pragma once

#include <QPoint>
#include <QRect>

namespace tessel::ui {

inline constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel, halves away from zero.
constexpr int toPixels(int twips) {
    return twips >= 0 ? (2 * twips + kTwipsPerPixel) / (2 * kTwipsPerPixel)
                      : -((-2 * twips + kTwipsPerPixel) / (2 * kTwipsPerPixel));
}

inline QPoint twipsPoint(int left, int top) { return {toPixels(left), toPixels(top)}; }

inline QRect twipsRect(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

}  // namespace tessel::ui
