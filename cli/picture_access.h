// What the command line does with PC pictures needs Qt's GUI library, which screens and snapshots
// do not: loading it is most of a command's start-up. So a run of the command line is handed the
// picture functions as a loader that gives them the first time a command meets a picture: the
// program loads them with its window module, tests and drivers give Qt's directly.
#pragma once

#include <QString>
#include <mutex>

#include "cli/input_file.h"
#include "cli/outcome.h"
#include "codec/pixel_buffer.h"
#include "platform/picture_access.h"

namespace tessel::cli {

using platform::PictureAccess;

// Gives the functions, or null and why there are none.
using PictureAccessLoader = const PictureAccess* (*)(QString& problem);

class Pictures {
public:
    // Without a loader every picture is refused: "this program was built without picture
    // support".
    explicit Pictures(PictureAccessLoader loader = nullptr) : loader_(loader) {}
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // The functions, loaded on the first call; the threads of a batch may ask at once. Null, with
    // `problem` set, when they cannot be had.
    const PictureAccess* access(QString& problem) const;

private:
    PictureAccessLoader loader_;
    mutable std::once_flag once_;
    mutable const PictureAccess* access_ = nullptr;
    mutable QString problem_;
};

// How a picture is read: placed on the 320x200 canvas, or its own pixels as codec::Rgb words.
enum class PictureReading { OnScreenCanvas, Rgb };

// The picture read through the functions, or the refusal "PATH: cannot be loaded as a picture:
// WHY" (also when there are no functions).
Outcome<codec::Canvas> readPicture(const Pictures& pictures, const InputFile& file,
                                   PictureReading reading);

// The canvas (Qt's pixel words) written as a PNG file; why it failed, or empty text.
QString writePng(const Pictures& pictures, const codec::Canvas& canvas, const QString& path);

}  // namespace tessel::cli
