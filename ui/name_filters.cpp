/*
 * Turns a NUL-separated filter record into Qt name filters and picks one of them by its 1-based
 * index.
 */
#include "ui/name_filters.h"

namespace tessel::ui {

namespace {

QString qtPatternsOf(const QString& windowsPatterns) {
    QStringList patterns;
    for (const QString& part : windowsPatterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty()) continue;
        patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    // A part of only blanks and semicolons, such as " ; ", leaves no pattern; "*" then keeps the
    // parentheses from being empty.
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    return patterns.join(QLatin1Char(' '));
}

}  // namespace

QStringList nameFiltersOfRecord(const QString& recordFilter) {
    // "Pictures\0*.BMP;*.GIF\0\0" splits into "Pictures", "*.BMP;*.GIF" and two empty parts: i = 0
    // gives a filter, i = 2 ends the loop.
    const QStringList parts = recordFilter.split(QChar(0));
    QStringList filters;
    // An empty part is the end of the list, as the dialog reads it.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& patterns = parts[i + 1];
        if (description.isEmpty() || patterns.isEmpty()) break;
        filters << description + QStringLiteral(" (") + qtPatternsOf(patterns) + QLatin1Char(')');
    }
    return filters;
}

QString selectedNameFilter(const QStringList& filters, std::uint32_t filterIndex) {
    if (filters.isEmpty()) return {};
    // Catching 0 here keeps the subtraction below from giving -1.
    if (filterIndex == 0 || filterIndex > static_cast<std::uint32_t>(filters.size()))
        return filters.constFirst();
    return filters[static_cast<qsizetype>(filterIndex) - 1];
}

}  // namespace tessel::ui
