// The picture reading and writing that the command line needs (BMP, GIF, JPEG and PNG files read,
// PNG written), as a table of functions. Its implementation needs Qt's GUI library, which
// commands on screens and snapshots never load, so the command line only ever holds this table:
// the program gets it from its window module, tests and drivers from platform/qt_picture_access.h.
#pragma once

#include <QString>

#include "codec/pixel_buffer.h"

namespace tessel::platform {

struct PictureAccess {
    // Each gives why it failed, or empty text.

    // The 320x200 canvas that selecting the picture leaves, in Qt's pixel words: white, with the
    // picture's pixels at its top-left corner, cut off at its edges.
    QString (*loadScreenCanvas)(const QString& path, codec::Canvas& canvas);
    // The picture's pixels at its own size as codec::Rgb words, transparent pixels laid on black.
    QString (*loadRgb)(const QString& path, codec::Canvas& picture);
    // The canvas (Qt's pixel words) written as a PNG file, replacing an existing one only once
    // the new one is complete.
    QString (*writePng)(const codec::Canvas& canvas, const QString& path);
};

}  // namespace tessel::platform
