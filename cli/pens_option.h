// `--pens RRGGBB,RRGGBB,RRGGBB,RRGGBB`: the four working pen colours a picture is matched against.
#pragma once

#include <QCommandLineOption>
#include <QString>
#include <optional>

#include "codec/palette.h"

namespace tessel::cli {

QCommandLineOption pensOption();

// Four colours in hex RGB (red first, as a user writes them, "#" allowed), separated by commas;
// nothing when the text is not that.
std::optional<codec::PenRgbTable> parsePens(const QString& text);

}  // namespace tessel::cli
