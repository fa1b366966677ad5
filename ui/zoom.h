// The preview's zoom: 1x is the designed view (one screen pixel per CPC pixel across a mode-1
// screen); 2x and 3x give CPC pixels their shape; Fit takes the largest scale that fits the
// window. The texts are how a chosen zoom is stored: "1", "2", "3", "fit".
#pragma once

#include <QString>
#include <optional>

namespace tessel::ui {

enum class Zoom { One, Two, Three, Fit };

inline QString zoomText(Zoom zoom) {
    switch (zoom) {
        case Zoom::One:
            return QStringLiteral("1");
        case Zoom::Two:
            return QStringLiteral("2");
        case Zoom::Three:
            return QStringLiteral("3");
        case Zoom::Fit:
            return QStringLiteral("fit");
    }
    return QStringLiteral("1");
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
    const QString t = text.trimmed().toLower();
    if (t == u"1") return Zoom::One;
    if (t == u"2") return Zoom::Two;
    if (t == u"3") return Zoom::Three;
    if (t == u"fit") return Zoom::Fit;
    return std::nullopt;
}

}  // namespace tessel::ui
