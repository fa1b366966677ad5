// The command line's picture functions on Qt's image plugins, handed over as the window module
// hands them to the program, for tests and drivers that run the command line in their process.
#pragma once

#include "cli/picture_access.h"
#include "platform/qt_picture_access.h"

namespace tessel::test {

inline const platform::PictureAccess* loadQtPictures(QString& /*problem*/) {
    return &platform::qtPictureAccess();
}

inline const cli::Pictures& qtPictures() {
    static const cli::Pictures pictures(loadQtPictures);
    return pictures;
}

}  // namespace tessel::test
