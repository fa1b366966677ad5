// The file dialogs' filter in Qt's form. The record keeps it as description and pattern parts,
// each followed by a NUL and the list ended by an empty part ("Pictures\0*.BMP;*.GIF\0\0"); Qt
// wants one "Pictures (*.BMP *.GIF)" per pair.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace tessel::ui {

// One Qt filter per complete pair, in order. Patterns are separated by ";"; "*.*" becomes "*",
// which is what it means on Windows (every file, with or without a dot).
QStringList nameFiltersOfRecord(const QString& recordFilter);

// The filter of the 1-based pair `filterIndex`; the first one for 0 or an index past the end, an
// empty text when there are none.
QString selectedNameFilter(const QStringList& filters, std::uint32_t filterIndex);

}  // namespace tessel::ui
