// `--pal` and `--loader` of `tessel bin`: a palette file beside the screen file, and a screen
// file that shows itself on a CPC with the BASIC program that loads it.
#pragma once

#include <QCommandLineOption>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>

#include "cli/console.h"
#include "cli/outcome.h"
#include "cli/selected_file.h"
#include "cli/subcommand_parser.h"
#include "codec/palette.h"
#include "codec/screen_layout.h"
#include "selection/self_display.h"

namespace tessel::cli {

using selection::fittedPalette;
using selection::penPalette;
using selection::ScreenPalette;

class SelfDisplayOptions {
public:
    SelfDisplayOptions();

    void addTo(SubcommandParser& command) const;

    // Reads the options. A usage error (`--loader` with several files, `--pens` colours that are
    // no CPC inks) gives the exit status to end with.
    std::optional<int> read(const SubcommandParser& command, const QStringList& files,
                            std::span<const codec::Rgb> pens, Console& console);

    bool any() const { return palette_ || loader_; }
    bool palette() const { return palette_; }
    bool loader() const { return loader_; }

    // Writes `screen` to `target` (with the routine and `shown` inside for --loader), then the
    // palette file and the BASIC loader asked for; nothing when a name does not do. The files
    // written, one a line. Without either option just the screen file, as "BMP to BIN" writes it.
    Outcome<QString> write(const QString& source, const QString& target,
                           const codec::ScreenBytes& screen, const ScreenPalette& shown) const;

private:
    QCommandLineOption paletteOption_;
    QCommandLineOption loaderOption_;
    bool palette_ = false;
    bool loader_ = false;
};

// How a selected file's exported screen is shown (selection::shownPalette), refused when the
// machine shows a colour that is no CPC ink (a CPC+ palette).
Outcome<ScreenPalette> shownPalette(const SelectedFile& file,
                                    const std::optional<codec::PenRgbTable>& pens);

}  // namespace tessel::cli
