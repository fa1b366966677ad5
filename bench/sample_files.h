// The CPC files the window benchmarks select: a 64 KB snapshot in each screen mode and an AMSDOS
// screen file, all holding the sample screen, written into a temporary folder the first time it
// is asked for and removed when the program ends.
#pragma once

#include <QString>

namespace tessel::bench {

// The folder; empty when the files could not be written.
QString sampleFilesFolder();

// File names inside it.
QString sampleSnapshotName(int mode);  // "mode0.sna", "mode1.sna", "mode2.sna"
inline const QString kSampleScreenFileName = QStringLiteral("screen.scr");

}  // namespace tessel::bench
