// What the command line does with PC pictures (reading BMP, GIF, JPEG and PNG files, writing PNG)
// needs Qt's GUI library, which screens and snapshots do not: loading it is most of a command's
// start-up. So the command line reaches pictures through these functions, which the program loads
// with its window module the first time a command meets a picture, and which tests and drivers
// that link the module's code give directly.
#pragma once

#include <QString>

#include "cli/outcome.h"
#include "codec/pixel_buffer.h"

namespace tessel::cli {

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

// How a picture is read: placed on the 320x200 canvas, or its own pixels as codec::Rgb words.
enum class PictureReading { OnScreenCanvas, Rgb };

// The picture read through the functions, or the refusal "PATH: cannot be loaded as a picture:
// WHY" (also when there are no functions).
Outcome<codec::Canvas> readPicture(const QString& path, PictureReading reading);

// Gives the functions, or why there are none.
using PictureAccessLoader = const PictureAccess* (*)(QString& problem);

// Set once, before the command line runs.
void setPictureAccessLoader(PictureAccessLoader loader);

// The functions, loaded on the first call; several threads may ask at once. Null, with `problem`
// set, when they cannot be had.
const PictureAccess* pictureAccess(QString& problem);

}  // namespace tessel::cli
