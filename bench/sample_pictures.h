// The PC pictures the picture benchmarks load: one 320x200 picture saved as BMP, GIF and JPEG
// into a temporary folder the first time it is asked for, removed when the program ends.
#pragma once

#include <QString>

namespace tessel::bench {

// `format` is "BMP", "GIF" or "JPEG". Empty when the picture could not be written or read back.
QString samplePicturePath(const QString& format);

}  // namespace tessel::bench
