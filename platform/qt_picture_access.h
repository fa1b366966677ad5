// The picture functions of the command line on Qt's image readers and writers.
#pragma once

#include "platform/picture_access.h"

namespace tessel::platform {

const PictureAccess& qtPictureAccess();

}  // namespace tessel::platform
