// The codec's and the file formats' reasons as the texts that the window and the command line put
// into their messages.
#pragma once

#include <QString>

#include "codec/result.h"
#include "formats/file_error.h"

namespace tessel::platform {

QString errorText(codec::Error error);
QString errorText(const formats::Error& error);

}  // namespace tessel::platform
