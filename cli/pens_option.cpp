#include "cli/pens_option.h"

#include <QStringList>

namespace tessel::cli {

QCommandLineOption pensOption() {
    return {QStringLiteral("pens"),
            QStringLiteral("The colours of pens 0 to 3 that the picture's pixels are matched "
                           "against, as hex RGB (default: the colours of the pens' inks, "
                           "00007F,FFFF00,00FFFF,FF0000 for the default inks)."),
            QStringLiteral("RRGGBB,RRGGBB,RRGGBB,RRGGBB")};
}

std::optional<codec::PenRgbTable> parsePens(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != codec::kWorkingPenCount) return std::nullopt;
    codec::PenRgbTable pens{};
    for (int i = 0; i < codec::kWorkingPenCount; ++i) {
        QString hex = parts[i].trimmed();
        if (hex.startsWith(QLatin1Char('#'))) hex.remove(0, 1);
        bool ok = false;
        const uint rgb = hex.toUInt(&ok, 16);
        if (!ok || hex.size() != 6) return std::nullopt;
        pens[i] = codec::makeRgb(rgb >> 16, rgb >> 8, rgb);
    }
    return pens;
}

}  // namespace tessel::cli
