// The preview's zoom: 1x is the designed view (one screen pixel per CPC pixel across a mode-1
// screen); 2x and 3x give CPC pixels their shape; Fit takes the largest scale that fits the
// window. Their words (kZoomWords) are how a chosen zoom is stored: "1", "2", "3", "fit".
#pragma once

#include <QString>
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

}  // namespace tessel::ui
