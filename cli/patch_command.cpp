// `tessel patch SNAPSHOT SOURCE [--pens ... | --fit ...]`: what "Change Memory screen." does:
// SOURCE's screen put into the mode-1 SNAPSHOT at CPC address 0xC000. A picture is matched against
// the snapshot's first four ink colours (or --pens), or with --fit drawn in those four inks first,
// since a patch changes the screen memory only; a screen file (.bin, .scr) or another snapshot
// (.sna) is decoded in mode 1 with the snapshot's inks and encoded again. The gap bytes between the
// screen's blocks keep what the snapshot holds there; nothing else of the file changes.
#include "cli/fit_options.h"
#include "cli/pens_option.h"
#include "cli/selected_file.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "formats/snapshot_file.h"
#include "platform/paths.h"
#include "codec/screen_pixels.h"
#include "platform/error_text.h"

namespace tessel::cli {

namespace {

// The mode-1 canvas of the source, as the command leaves it before encoding.
Outcome<codec::Canvas> sourceCanvas(const QString& source, codec::SourceKind kind,
                                    const codec::PenInkTable& targetInks,
                                    const Pictures& pictures) {
    switch (kind) {
        case codec::SourceKind::Picture:
            return pictureCanvas(source, pictures);
        case codec::SourceKind::AmsdosScreen:
            return drawFileScreen(source, 1, codec::kAmsdosScreenPosition, targetInks);
        case codec::SourceKind::Snapshot:
            return drawSnapshotScreen(source, 1, targetInks);
        case codec::SourceKind::None:
            break;
    }
    return refusal(source,
                   QStringLiteral("not a source for a snapshot's screen: a picture "
                                  "(.bmp, .gif, .jpg, .png), a screen file (.bin, .scr) or a "
                                  "snapshot (.sna) is"));
}

// The snapshot must be one whose screen the window shows in mode 1, and that screen must be
// readable: otherwise there is no screen memory to replace.
std::optional<Refusal> unfitTarget(const SelectedFile& target) {
    if (target.kind != codec::FileKind::Snapshot)
        return refusal(target.path,
                       QStringLiteral("not a snapshot (its name does not end in .sna)"));
    if (target.mode != 1)
        return notModeOneSnapshot(target, QStringLiteral("Change Memory screen."));
    const auto screen = formats::readSnapshotScreen(platform::toFsPath(target.path));
    if (!screen)
        return refusal(target.path, QStringLiteral("the snapshot's own screen cannot be read: %1")
                                        .arg(platform::errorText(screen.error())));
    return std::nullopt;
}

// The inks of pens 0 to 3, which a patch keeps.
codec::InkSet snapshotPens(const codec::PenInkTable& penInks) {
    return {penInks[0], penInks[1], penInks[2], penInks[3]};
}

// The new screen: a picture fitted to the snapshot's four inks, or the source's mode-1 canvas
// matched against `pens` (the colours of those inks when none are given).
Outcome<codec::ScreenBytes> patchScreen(const QString& source, codec::SourceKind kind,
                                        const codec::PenInkTable& targetInks,
                                        const std::optional<codec::PenRgbTable>& pens,
                                        const FitOptionSet& fit, const Pictures& pictures) {
    if (fit.options()) {
        codec::FitOptions options = *fit.options();
        options.fixedInks = snapshotPens(targetInks);
        const auto fitted = fittedPicture(source, options, pictures);
        if (!fitted) return fitted.refusal();
        return encodeFitted(*fitted);
    }
    const auto canvas = sourceCanvas(source, kind, targetInks, pictures);
    if (!canvas) return canvas.refusal();
    return codec::encodePixels(canvas->span(), pens.value_or(penColoursOf(targetInks)));
}

}  // namespace

int runPatch(const QStringList& arguments, Console& console, const Pictures& pictures) {
    SubcommandParser command(
        QStringLiteral("patch"), QStringLiteral("SNAPSHOT SOURCE"),
        QStringLiteral("Puts the screen of SOURCE into the mode-1 SNAPSHOT at CPC address "
                       "0xC000 (file position 49409), as \"Change Memory screen.\" does. A "
                       "picture (.bmp, .gif, .jpg, .png) is matched exactly against the colours "
                       "of the snapshot's pens 0 to 3, or with --fit first drawn in those four "
                       "inks; a screen file (.bin, .scr, from position 129) or a snapshot (.sna, "
                       "from 49409) is decoded in mode 1 with the snapshot's inks. The bytes "
                       "between the screen's blocks that hold no pixel keep their values, and "
                       "nothing else of SNAPSHOT changes."));
    const QCommandLineOption pens = pensOption();
    FitOptionSet fit(false);
    command.addOption(pens);
    fit.addTo(command);
    command.addArgument(QStringLiteral("SNAPSHOT"), QStringLiteral("The snapshot to change."));
    command.addArgument(QStringLiteral("SOURCE"),
                        QStringLiteral("The picture, screen file or snapshot to take the screen "
                                       "from."));
    if (const auto end = command.parse(arguments, console)) return *end;

    const QString targetPath = command.argument(0);
    const QString source = command.argument(1);
    const codec::SourceKind sourceKind = codec::sourceKindOfName(platform::toNativeString(source));
    const bool picture = sourceKind == codec::SourceKind::Picture;
    std::optional<codec::PenRgbTable> penColours;
    if (const auto end = readPens(command, pens, picture,
                                  QStringLiteral("--pens applies to a picture source; a screen is "
                                                 "matched against the colours of the snapshot's "
                                                 "inks"),
                                  console, penColours))
        return *end;
    if (const auto end = fit.read(command, picture, penColours.has_value(), console)) return *end;

    const auto target = selectFile(targetPath);
    if (!target) return report(console, target.refusal());
    if (const auto refused = unfitTarget(*target)) return report(console, *refused);
    const auto screen = patchScreen(source, sourceKind, target->penInks, penColours, fit, pictures);
    if (!screen) return report(console, screen.refusal());
    if (fit.options() && !fit.paletteOut().isEmpty())
        if (const auto refused = writeInkListing(fit.paletteOut(), snapshotPens(target->penInks)))
            return report(console, *refused);

    const auto written = formats::patchSnapshotScreen(platform::toFsPath(targetPath), *screen);
    if (!written) return report(console, notALegalPicture(targetPath, written.error()));
    if (fit.options()) writeLine(console.out, inksLine(snapshotPens(target->penInks)));
    writeLine(console.out, targetPath);
    return 0;
}

}  // namespace tessel::cli
