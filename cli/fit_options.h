// `--fit` and its options, shared by `tessel bin` and `tessel patch`: a picture of any size and
// colours turned into a screen of one mode in its CPC inks (four in mode 1), which the exact-match
// encoder of the mode then writes as it writes any picture in those colours.
#pragma once

#include <QCommandLineOption>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "cli/console.h"
#include "cli/outcome.h"
#include "cli/picture_access.h"
#include "cli/subcommand_parser.h"
#include "codec/screen_layout.h"
#include "fit/fitter.h"

namespace tessel::cli {

class FitOptionSet {
public:
    // `withInks`: whether `--inks` is offered; a patch keeps the snapshot's own inks.
    explicit FitOptionSet(bool withInks);

    void addTo(SubcommandParser& command) const;

    // Reads the options; `options()` is empty without `--fit`. A usage error (an option of the fit
    // without `--fit`, `--fit` with `--pens` or for a source that is not a picture, a value out
    // of range) gives the exit status to end with. `mode` is the screen mode fitted to, which sets
    // how many entries `--inks` takes.
    std::optional<int> read(const SubcommandParser& command, bool sourceIsPicture, bool pensGiven,
                            Console& console, int mode = 1);

    const std::optional<fit::FitOptions>& options() const { return options_; }
    // The file to write the inks to; empty when none is asked for.
    const QString& paletteOut() const { return paletteOut_; }

private:
    bool withInks_;
    QCommandLineOption fit_;
    QCommandLineOption dither_;
    QCommandLineOption inks_;
    QCommandLineOption scale_;
    QCommandLineOption paletteOutOption_;
    std::optional<fit::FitOptions> options_;
    QString paletteOut_;
};

// The picture loaded as the window loads it and fitted.
Outcome<fit::FittedScreen> fittedPicture(const InputFile& file, const fit::FitOptions& options,
                                         const Pictures& pictures);

// The fitted picture matched exactly against the colours of its inks, in its mode.
codec::ScreenBytes encodeFitted(const fit::FittedScreen& fitted);

// Writes the inks as BASIC and assembler lines to `path`, replacing the file.
std::optional<Refusal> writeInkListing(const QString& path, std::span<const std::uint8_t> inks);

// "inks: a,b,c,d", the firmware numbers of the pens from pen 0 (4 in mode 1, 16 or 2 in mode 0 or
// 2).
QString inksLine(std::span<const std::uint8_t> inks);

}  // namespace tessel::cli
