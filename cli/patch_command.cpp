// `tessel patch SNAPSHOT SOURCE [--pens ... | --fit ...] [--hardware]`: what "Change Memory
// screen." does: SOURCE's screen put into the mode-1 SNAPSHOT at CPC address 0xC000. A picture is
// matched against the snapshot's first four ink colours (or --pens); with --fit it is drawn first
// in the inks of the snapshot's own pens of its mode (16, 4 or 2), in any mode, since a patch
// changes the screen memory only; a screen file (.bin, .scr) or another snapshot (.sna) is
// decoded in mode 1 with the snapshot's inks and encoded again. The gap bytes between the
// screen's blocks keep what the snapshot holds there; nothing else of the file changes. With
// --hardware the screen goes where the snapshot's CRTC displays it, and a screen file or snapshot
// source gives the screen the machine shows of it.
#include "cli/disk_files.h"
#include "cli/fit_options.h"
#include "cli/pens_option.h"
#include "cli/selected_file.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "codec/file_kind.h"
#include "formats/file_access.h"
#include "platform/error_text.h"
#include "platform/paths.h"
#include "selection/hardware_export.h"
#include "selection/hardware_patch.h"
#include "selection/screen_export.h"

namespace tessel::cli {

namespace {

// The source's screen, from where "Change Memory screen." takes it.
Outcome<SelectedFile> selectSource(const InputFile& source, codec::SourceKind kind,
                                   const Pictures& pictures) {
    if (kind == codec::SourceKind::None)
        return refusal(source.given,
                       QStringLiteral("not a source for a snapshot's screen: a picture "
                                      "(.bmp, .gif, .jpg, .png), a screen file (.bin, .scr) or a "
                                      "snapshot (.sna) is"));
    return takeFile(source, pictures);
}

// The snapshot must be one whose screen the window shows in mode 1 (any mode for a fit, which is
// drawn in the snapshot's mode), and that screen must be readable: otherwise there is no screen
// memory to replace.
std::optional<Refusal> unfitTarget(const SelectedFile& target, bool anyMode) {
    const selection::Selection& selected = target.selected;
    if (!anyMode && selected.mode != 1)
        return notModeOneSnapshot(target, QStringLiteral("Change Memory screen."));
    if (!selected.screen)
        return refusal(target.path, QStringLiteral("the snapshot's own screen cannot be read: %1")
                                        .arg(platform::errorText(selected.screen.error())));
    return std::nullopt;
}

// The mode a fit is drawn in: the snapshot's as the window shows it, or with --hardware the one
// the CPC displays (mode 3 is shown as mode 0 in both).
int fitModeOf(const SelectedFile& target, bool machineView) {
    if (machineView) return target.selected.hardware->value().mode;
    return target.selected.mode.value_or(1);
}

// The inks of the mode's pens (0 to 15, 3 or 1), which a patch keeps.
std::vector<std::uint8_t> snapshotPens(const codec::PenInkTable& penInks, int mode) {
    return {penInks.begin(), penInks.begin() + fit::penCountOfMode(mode)};
}

// The new screen: a picture fitted to the inks of the snapshot's pens of `mode`, or the source's
// mode-1 canvas matched against `pens` (the colours of those inks when none are given).
Outcome<codec::ScreenBytes> patchScreen(const InputFile& source, codec::SourceKind kind,
                                        const codec::PenInkTable& targetInks, int mode,
                                        const std::optional<codec::PenRgbTable>& pens,
                                        const FitOptionSet& fit, const Pictures& pictures) {
    if (fit.options()) {
        fit::FitOptions options = *fit.options();
        options.mode = mode;
        options.fixedInks = fit::allFixed(snapshotPens(targetInks, mode));
        const auto fitted = fittedPicture(source, options, pictures);
        if (!fitted) return fitted.refusal();
        return encodeFitted(*fitted);
    }
    const auto file = selectSource(source, kind, pictures);
    if (!file) return file.refusal();
    const selection::Selection& selected = file->selected;
    const codec::PenRgbTable matched = pens.value_or(selection::penColoursOf(targetInks));
    if (selected.isPicture()) {
        if (!selected.picture.canvas) return pictureRefusal(*file);
        return selection::encodeCanvas(selected.picture.canvas->span(), matched);
    }
    // Decoded in mode 1 with the snapshot's inks, whatever mode the source was made for.
    if (!selected.screen) return notALegalPicture(source.given, selected.screen.error());
    return selection::throughModeOneCanvas(selected.screen.value(), targetInks, matched);
}

// What the hardware-view patch refuses, as the command line says it.
Refusal hardwarePatchRefusal(const selection::HardwarePatchRefusal& refused, const QString& target,
                             const QString& source) {
    using Reason = selection::HardwarePatchReason;
    switch (refused.reason) {
        case Reason::NoHardwareView:
            return refusal(target, QStringLiteral("not a snapshot"));
        case Reason::TargetNotShown:
            return notALegalPicture(target, refused.error);
        case Reason::NotStandardScreen:
            return refusal(target, platform::notStandardScreenText(
                                       selection::displayedSizeText(refused.crtc)));
        case Reason::SourceNotShown:
            return notALegalPicture(source, refused.error);
        case Reason::ModeDiffers:
            return refusal(source, platform::patchModeText(refused.sourceMode, refused.targetMode));
    }
    return refusal(target, QString());
}

// The source's screen as the machine shows it, for a snapshot or screen file patched with
// --hardware, with what the view passed over and the size warning.
Outcome<codec::ScreenBytes> shownSource(const InputFile& source, codec::SourceKind kind,
                                        const SelectedFile& target,
                                        const selection::HardwarePatchTarget& place,
                                        const Pictures& pictures) {
    if (kind == codec::SourceKind::None) return selectSource(source, kind, pictures).refusal();
    const auto file =
        selectFile(source, pictures, PictureUse::Read, std::nullopt, selection::View::Hardware);
    if (!file) return file.refusal();
    const auto patch = selection::hardwarePatchScreen(file->selected, place);
    if (!patch) return hardwarePatchRefusal(patch.error(), target.path, file->path);
    Outcome<codec::ScreenBytes> screen(patch->screen);
    screen.warn(viewNotes(*file));
    if (patch->warning)
        screen.warn({file->path + QStringLiteral(": ") + QString::fromStdString(*patch->warning)});
    return screen;
}

// The patched copy of a snapshot in a disk image put back in the disk in place of the snapshot,
// through a temporary file and a rename: when it does not fit, or the disk cannot be written,
// the disk stays as it was.
std::optional<Refusal> putBack(const DiskFiles::Found& inDisk, const QString& targetPath) {
    const auto bytes = formats::readAt(platform::toFsPath(inDisk.copy), 1, kLargestDiskFile);
    if (!bytes) return notALegalPicture(targetPath, bytes.error());
    formats::DiskImage image = inDisk.folder->image();
    const auto added = image.add(inDisk.file->name, inDisk.file->user, bytes.value(), true);
    if (!added)
        return refusal(targetPath, QStringLiteral("the patched snapshot cannot be put back in the "
                                                  "disk: %1")
                                       .arg(QString::fromStdString(added.error().text)));
    const auto stored = formats::replaceFile(inDisk.folder->disk(), image.bytes());
    if (!stored)
        return refusal(
            platform::fromNativeString(inDisk.folder->disk().string()),
            QStringLiteral("cannot be written: %1").arg(platform::errorText(stored.error())));
    return std::nullopt;
}

}  // namespace

int runPatch(const QStringList& arguments, Console& console, const Pictures& pictures) {
    SubcommandParser command(
        QStringLiteral("patch"), QStringLiteral("SNAPSHOT SOURCE"),
        QStringLiteral("Puts the screen of SOURCE into the mode-1 SNAPSHOT at CPC address "
                       "0xC000 (file position 49409), as \"Change Memory screen.\" does. A "
                       "picture (.bmp, .gif, .jpg, .png) is matched exactly against the colours "
                       "of the snapshot's pens 0 to 3, or with --fit first drawn in the inks of "
                       "the snapshot's pens of its mode (16, 4 or 2) and written in that mode, so "
                       "that SNAPSHOT may then be in any mode; a screen file (.bin, .scr, from "
                       "position 129) or a snapshot (.sna, from 49409) is decoded in mode 1 with "
                       "the snapshot's inks. The bytes between the screen's blocks that hold no "
                       "pixel keep their values, and nothing else of SNAPSHOT changes."));
    const QCommandLineOption pens = pensOption();
    FitOptionSet fit(false);
    const QCommandLineOption hardware(
        QStringLiteral("hardware"),
        QStringLiteral("Puts the screen where the CPC displays it instead: the byte of each line "
                       "and column of a standard screen goes to the address the snapshot's CRTC "
                       "registers fetch it from, so exactly the 16000 displayed bytes change and "
                       "every other byte of SNAPSHOT stays as it was. SNAPSHOT must display 40x25 "
                       "characters of 8 lines. A screen file or snapshot SOURCE is taken as the "
                       "CPC shows it (as \"bin --hardware\" writes it) and must be shown in "
                       "SNAPSHOT's mode, which may then be any; a picture is taken as without "
                       "it, into a mode-1 SNAPSHOT, or with --fit drawn in the mode the CPC "
                       "displays."));
    command.addOption(pens);
    command.addOption(hardware);
    fit.addTo(command);
    command.addArgument(
        QStringLiteral("SNAPSHOT"),
        QStringLiteral(
            "The snapshot to change; a snapshot in a disk image (DISK.dsk:NAME or DISK.dsk:U:NAME "
            "for user U) is changed in the disk, which is rewritten through a temporary file and a "
            "rename and stays byte-identical when the patch is refused."));
    command.addArgument(QStringLiteral("SOURCE"),
                        QStringLiteral("The picture, screen file or snapshot to take the screen "
                                       "from; it may be a file in a disk image, DISK.dsk:NAME."));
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

    if (codec::kindOfName(platform::toNativeString(targetPath)) != codec::FileKind::Snapshot)
        return report(console, refusal(targetPath, QStringLiteral("not a snapshot (its name does "
                                                                  "not end in .sna)")));
    // A snapshot in a disk image is patched in its copy, which then replaces it in the disk.
    DiskFiles disks;
    std::optional<DiskFiles::Found> inDisk;
    if (auto found = disks.find(targetPath)) {
        if (!*found) return report(console, found->refusal());
        inDisk = **found;
    }
    const InputFile targetFile =
        inDisk ? InputFile(targetPath, inDisk->copy, targetPath) : InputFile(targetPath);
    const bool machineView = command.isSet(hardware);
    const auto target =
        selectFile(targetFile, pictures, PictureUse::Read, std::nullopt,
                   machineView ? selection::View::Hardware : selection::View::Designed);
    if (!target) return report(console, target.refusal());
    std::optional<selection::HardwarePatchTarget> place;
    if (machineView) {
        const auto checked = selection::hardwarePatchTarget(target->selected);
        if (!checked)
            return report(console, hardwarePatchRefusal(checked.error(), target->path, {}));
        place = checked.value();
    }
    // A picture is matched against the snapshot's mode-1 pens in either view; a fit is drawn in
    // the snapshot's mode, in the hardware view the one the CPC displays.
    const bool shown = machineView && !picture;
    const bool fitting = fit.options().has_value();
    if (!shown)
        if (const auto refused = unfitTarget(*target, fitting)) return report(console, *refused);
    const codec::PenInkTable& targetInks = target->selected.penInks;
    const int mode = fitting ? fitModeOf(*target, machineView) : 1;
    const auto sourceFile = disks.take(source);
    if (!sourceFile) return report(console, sourceFile.refusal());
    const auto screen =
        shown ? shownSource(*sourceFile, sourceKind, *target, *place, pictures)
              : patchScreen(*sourceFile, sourceKind, targetInks, mode, penColours, fit, pictures);
    for (const QString& warning : screen.warnings()) writeLine(console.err, warning);
    if (!screen) return report(console, screen.refusal());
    if (fitting && !fit.paletteOut().isEmpty())
        if (const auto refused = writeInkListing(fit.paletteOut(), snapshotPens(targetInks, mode)))
            return report(console, *refused);

    const std::filesystem::path patched = platform::toFsPath(targetFile.readFrom);
    const auto written =
        machineView ? selection::patchScreenThroughCrtc(patched, *screen)
                    : selection::patchScreen(patched, codec::kSnapshotScreenPosition, *screen);
    if (!written) return report(console, notALegalPicture(targetPath, written.error()));
    if (inDisk)
        if (const auto refused = putBack(*inDisk, targetPath)) return report(console, *refused);
    if (fitting) writeLine(console.out, inksLine(snapshotPens(targetInks, mode)));
    writeLine(console.out, targetPath);
    return 0;
}

}  // namespace tessel::cli
