// `--pens RRGGBB,RRGGBB,RRGGBB,RRGGBB`: the four working pen colours a picture is matched against
// (sixteen in mode 0, two in mode 2).
#pragma once

#include <QCommandLineOption>
#include <QString>
#include <optional>
#include <vector>

#include "cli/console.h"
#include "cli/subcommand_parser.h"
#include "codec/palette.h"

namespace tessel::cli {

QCommandLineOption pensOption();

// Four colours in hex RGB (red first, as a user writes them, "#" allowed), separated by commas;
// nothing when the text is not that.
std::optional<codec::PenRgbTable> parsePens(const QString& text);

// `count` such colours.
std::optional<std::vector<codec::Rgb>> parsePenColours(const QString& text, int count);

// Reads `--pens` into `pens` (left empty when it is not given). A usage error when it is given
// for a source that is not a picture (`notForThisSource` says why) or is not four colours: then
// the exit status to end with.
std::optional<int> readPens(const SubcommandParser& command, const QCommandLineOption& option,
                            bool sourceIsPicture, const QString& notForThisSource, Console& console,
                            std::optional<codec::PenRgbTable>& pens);

// As readPens, for the 16, 4 or 2 pens of `mode`.
std::optional<int> readPensOfMode(const SubcommandParser& command, const QCommandLineOption& option,
                                  bool sourceIsPicture, const QString& notForThisSource, int mode,
                                  Console& console, std::optional<std::vector<codec::Rgb>>& pens);

}  // namespace tessel::cli
