// The picture functions of the command line on Qt's image readers and writers. The window module
// hands them to the program; tests and drivers that link this library use them directly.
#pragma once

#include "cli/picture_access.h"

namespace tessel::cli {

// A PictureAccessLoader that never fails.
const PictureAccess* qtPictureAccess(QString& problem);

}  // namespace tessel::cli
