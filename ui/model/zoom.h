// The preview's zoom: 1x is the designed view (one screen pixel per CPC pixel across a mode-1
// screen); 2x and 3x give CPC pixels their shape; Fit takes the largest scale that fits the
// window. Their words (kZoomWords) are how a chosen zoom is stored: "1", "2", "3", "fit".
#pragma once

#include <QSize>
#include <QString>
#include <Qt>
#include <array>
#include <optional>
#include <string_view>

#include "codec/option_words.h"

namespace tessel::ui {

enum class Zoom { One, Two, Three, Fit };

inline constexpr std::array<codec::OptionWord<Zoom>, 4> kZoomWords{{
    {Zoom::One, "1"},
    {Zoom::Two, "2"},
    {Zoom::Three, "3"},
    {Zoom::Fit, "fit"},
}};

inline QString zoomText(Zoom zoom) {
    const std::string_view word = codec::wordIn(kZoomWords, zoom);
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

// The zoom control's item.
inline QString zoomCaption(Zoom zoom) {
    switch (zoom) {
        case Zoom::One:
            return QStringLiteral("1×");
        case Zoom::Two:
            return QStringLiteral("2×");
        case Zoom::Three:
            return QStringLiteral("3×");
        case Zoom::Fit:
            return QStringLiteral("Fit to window");
    }
    return QStringLiteral("1×");
}

// Nothing for a text that names no zoom.
inline std::optional<Zoom> parseZoom(const QString& text) {
    return codec::valueIn(kZoomWords, text.trimmed().toLower().toStdString());
}

// The scale of a fixed zoom; 1 for fit, whose scale depends on the window.
double scaleOf(Zoom zoom);

// Ctrl++ (or Ctrl+=), Ctrl+- and Ctrl+0: a step up, a step down, back to 1x.
enum class ZoomStep { In, Out, Reset };
std::optional<ZoomStep> zoomStepOfKey(int key, Qt::KeyboardModifiers modifiers);
// The zoom a step leads to from a preview shown at `scale`: up, the first fixed zoom above it (3x
// at most); down, the last below it (1x at least).
Zoom zoomAfter(ZoomStep step, double scale);

// How the pixels of a preview's picture are shaped, counted in mode-1 units across: a mode-0
// pixel is two of them wide, a mode-2 pixel half of one; PC pictures and mode 1 are square.
enum class PixelShape { Square, Wide, Narrow };
// A picture of `size` pixels at 1x in the shape of its pixels.
QSize shapeOf(QSize size, PixelShape pixels);
// That shape at `zoom`, in logical units; at fit the largest that fits `area`.
QSize zoomedSize(Zoom zoom, QSize shape, QSize area);

}  // namespace tessel::ui
