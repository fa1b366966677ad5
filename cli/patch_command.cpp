// `tessel patch SNAPSHOT SOURCE [--pens ...]`: what "Change Memory screen." does: SOURCE's screen
// put into the mode-1 SNAPSHOT at CPC address 0xC000. A picture is matched against the snapshot's
// first four ink colours (or --pens); a screen file (.bin, .scr) or another snapshot (.sna) is
// decoded in mode 1 with the snapshot's inks and encoded again. The gap bytes between the
// screen's blocks keep what the snapshot holds there; nothing else of the file changes.
#include "cli/pens_option.h"
#include "cli/selected_file.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "formats/snapshot_file.h"
#include "platform/paths.h"
#include "platform/screen_canvas.h"

namespace tessel::cli {

namespace {

// The mode-1 canvas of the source, as the command leaves it before encoding.
Outcome<QImage> sourceCanvas(const QString& source, codec::SourceKind kind,
                             const codec::PenInkTable& targetInks) {
    switch (kind) {
        case codec::SourceKind::Picture:
            return pictureCanvas(source);
        case codec::SourceKind::AmsdosScreen:
            return drawFileScreen(source, 1, codec::kAmsdosScreenPosition, targetInks);
        case codec::SourceKind::Snapshot:
            return drawSnapshotScreen(source, 1, targetInks);
        case codec::SourceKind::None:
            break;
    }
    return refusal(source, QStringLiteral("not a source for a snapshot's screen: a picture "
                                          "(.bmp, .gif, .jpg), a screen file (.bin, .scr) or a "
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
                                        .arg(QString::fromLatin1(codec::describe(screen.error()))));
    return std::nullopt;
}

}  // namespace

int runPatch(const QStringList& arguments, Console& console) {
    SubcommandParser command(
        QStringLiteral("patch"), QStringLiteral("SNAPSHOT SOURCE"),
        QStringLiteral("Puts the screen of SOURCE into the mode-1 SNAPSHOT at CPC address "
                       "0xC000 (file position 49409), as \"Change Memory screen.\" does. A "
                       "picture is matched exactly against the colours of the snapshot's pens 0 "
                       "to 3; a screen file (.bin, .scr, from position 129) or a snapshot (.sna, "
                       "from 49409) is decoded in mode 1 with the snapshot's inks. The bytes "
                       "between the screen's blocks that hold no pixel keep their values, and "
                       "nothing else of SNAPSHOT changes."));
    const QCommandLineOption pens = pensOption();
    command.addOption(pens);
    command.addArgument(QStringLiteral("SNAPSHOT"), QStringLiteral("The snapshot to change."));
    command.addArgument(QStringLiteral("SOURCE"),
                        QStringLiteral("The picture, screen file or snapshot to take the screen "
                                       "from."));
    if (const auto end = command.parse(arguments, console)) return *end;

    const QString targetPath = command.argument(0);
    const QString source = command.argument(1);
    const codec::SourceKind sourceKind = codec::sourceKindOfName(platform::toNativeString(source));
    std::optional<codec::PenRgbTable> penColours;
    if (command.isSet(pens)) {
        if (sourceKind != codec::SourceKind::Picture)
            return command.usageError(
                QStringLiteral("--pens applies to a picture source; a screen is matched against "
                               "the colours of the snapshot's inks"),
                console);
        penColours = parsePens(command.value(pens));
        if (!penColours)
            return command.usageError(
                QStringLiteral("--pens takes four hex RGB colours: RRGGBB,RRGGBB,RRGGBB,RRGGBB"),
                console);
    }

    const auto target = selectFile(targetPath);
    if (!target) return report(console, target.refusal());
    if (const auto refused = unfitTarget(*target)) return report(console, *refused);
    const auto canvas = sourceCanvas(source, sourceKind, target->penInks);
    if (!canvas) return report(console, canvas.refusal());

    const codec::ScreenBytes screen =
        platform::encodeCanvas(*canvas, penColours.value_or(penColoursOf(target->penInks)));
    const auto written = formats::patchSnapshotScreen(platform::toFsPath(targetPath), screen);
    if (!written) return report(console, notALegalPicture(targetPath, written.error()));
    writeLine(console.out, targetPath);
    return 0;
}

}  // namespace tessel::cli
