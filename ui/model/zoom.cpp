/*
 * Works out zoom steps and preview sizes without keeping any state. A picture's size goes through
 * shapeOf first and then zoomedSize, so scaling applies to the corrected shape. A key press
 * becomes a step, which zoomAfter applies to the scale on show rather than to a zoom, so stepping
 * also works from a fractional fit scale.
 */
#include "ui/model/zoom.h"

#include <algorithm>
#include <cmath>

namespace tessel::ui {

namespace {

// Must stay in ascending order: a step up takes the first larger entry, a step down the last
// smaller one.
constexpr Zoom kFixedZooms[] = {Zoom::One, Zoom::Two, Zoom::Three};

}  // namespace

double scaleOf(Zoom zoom) { return zoom == Zoom::Two ? 2.0 : zoom == Zoom::Three ? 3.0 : 1.0; }

std::optional<ZoomStep> zoomStepOfKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!modifiers.testFlag(Qt::ControlModifier)) return std::nullopt;
    switch (key) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return ZoomStep::In;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return ZoomStep::Out;
        case Qt::Key_0:
            return ZoomStep::Reset;
        default:
            return std::nullopt;
    }
}

Zoom zoomAfter(ZoomStep step, double scale) {
    switch (step) {
        case ZoomStep::In:
            // From a fit at 2.4, up gives 3x and down gives 2x. The 1e-9 margin makes a scale a
            // rounding error below 2 count as 2, so up moves on to 3x.
            for (Zoom fixed : kFixedZooms)
                if (scaleOf(fixed) > scale + 1e-9) return fixed;
            return Zoom::Three;
        case ZoomStep::Out: {
            Zoom next = Zoom::One;
            for (Zoom fixed : kFixedZooms)
                if (scaleOf(fixed) < scale - 1e-9) next = fixed;
            return next;
        }
        case ZoomStep::Reset:
            break;
    }
    return Zoom::One;
}

QSize shapeOf(QSize size, PixelShape pixels) {
    switch (pixels) {
        case PixelShape::Wide:
            return {size.width() * 2, size.height()};
        case PixelShape::Narrow:
            // Halving a width of 1 would give 0, which zoomedSize could not divide by.
            return {std::max(1, size.width() / 2), size.height()};
        case PixelShape::Square:
            break;
    }
    return size;
}

QSize zoomedSize(Zoom zoom, QSize shape, QSize area) {
    switch (zoom) {
        case Zoom::One:
            return shape;
        case Zoom::Two:
            return shape * 2;
        case Zoom::Three:
            return shape * 3;
        case Zoom::Fit:
            break;
    }
    // The tighter side decides: a 320x200 shape in 800x400 gets min(2.5, 2) = 2, so 640x400.
    // Neither side of the shape may be 0.
    const double scale = std::min(static_cast<double>(area.width()) / shape.width(),
                                  static_cast<double>(area.height()) / shape.height());
    return {std::max(1, static_cast<int>(std::floor(shape.width() * scale))),
            std::max(1, static_cast<int>(std::floor(shape.height() * scale)))};
}

}  // namespace tessel::ui
