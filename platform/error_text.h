// The codec's and the file formats' reasons as the texts that the window and the command line put
// into their messages, and the texts both fronts give for the selection model's refusals.
#pragma once

#include <QString>
#include <string>

#include "codec/result.h"
#include "formats/file_error.h"

namespace tessel::platform {

QString errorText(codec::Error error);
QString errorText(const formats::Error& error);

// A patch target whose CRTC does not display a standard screen, with the size it displays (as
// selection::displayedSizeText gives it): "the snapshot's CRTC does not display a 40x25 screen
// (it displays 48x34 characters)".
QString notStandardScreenText(const std::string& displayedSize);

// A patch source that the CPC shows in another mode than the target snapshot.
QString patchModeText(int sourceMode, int targetMode);

// A self-displaying screen whose file name is not the one its loader loads: "SCREEN: on a CPC disc
// its name is to be NAME.BIN, as NAME.BAS loads it".
QString discNameWarningText(const QString& screen, const QString& discName,
                            const QString& loaderName);

}  // namespace tessel::platform
