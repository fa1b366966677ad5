// `tessel info FILE [--json] [--hardware]`: what the window shows after selecting FILE at start-up:
// the kind, the screen mode (255 for a picture), the 16 pen inks as firmware colour numbers, and
// for a snapshot its border ink, version, memory dump size, whether it keeps its memory as a dump
// or in chunks, and the names of its chunks in file order. With --hardware, also what the machine
// displays: the first displayed byte's address, the CRTC registers that shape the screen, the
// size of the displayed area, where its colours come from and the colours themselves.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "cli/disk_files.h"
#include "cli/selected_file.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "platform/error_text.h"

namespace tessel::cli {

namespace {

// The names are part of the output in both forms, so scripts may depend on them. Screen leaves the
// switch and shares the return after it, which also gives the function a result on each path;
// without a default label a compiler can point out a kind added later.
QString kindName(codec::FileKind kind) {
    switch (kind) {
        case codec::FileKind::Picture:
            return QStringLiteral("picture");
        case codec::FileKind::Snapshot:
            return QStringLiteral("snapshot");
        case codec::FileKind::Screen:
            break;
    }
    return QStringLiteral("screen");
}

// A file that cannot be read at all has nothing to show; a short screen file still has its kind,
// mode and inks (the window would refuse only its picture).
std::optional<Refusal> unreadable(const SelectedFile& file) {
    const selection::Selection& selected = file.selected;
    // A picture counts as unreadable when it has no canvas, a screen file only when it could not
    // be opened. A snapshot is let through here whatever the state of its screen.
    if (selected.kind == codec::FileKind::Picture) {
        if (!selected.picture.canvas) return pictureRefusal(file);
    } else if (selected.kind == codec::FileKind::Screen && selected.unopened) {
        return refusal(file.path, platform::errorText(*selected.unopened));
    }
    return std::nullopt;
}

// The registers that shape the displayed area.
constexpr int kShownRegisters[] = {1, 6, 9, 12, 13};

// Each component is padded to two hexadecimal digits, so the text is six characters long and
// splits at fixed places: red 255, green 128 and blue 10 give "FF800A". Without the padding the
// blue would shrink to one digit.
QString rgbText(codec::Rgb colour) {
    return QStringLiteral("%1%2%3")
        .arg(codec::redOf(colour), 2, 16, QLatin1Char('0'))
        .arg(codec::greenOf(colour), 2, 16, QLatin1Char('0'))
        .arg(codec::blueOf(colour), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// The pens come in pen order and the border last, without a label, so readers of the list find the
// border by its position.
QStringList coloursOf(const selection::HardwareView& view) {
    QStringList colours;
    for (const auto pen : view.pens) colours << rgbText(pen);
    colours << rgbText(view.border);
    return colours;
}

// Gives null both when there is no hardware view and when making it failed; runInfo has refused
// the failure before it writes, so there null means just the absence. The pointer leads into
// `file` and must not outlive it.
const selection::HardwareView* hardwareOf(const SelectedFile& file) {
    const auto& hardware = file.selected.hardware;
    return hardware && hardware->ok() ? &hardware->value() : nullptr;
}

// Numbers stay JSON numbers here, so an address of 0xC000 appears as 49152, where writeHardware
// prints &C000. A key added here needs its line there too, and its name in the help of --json.
void addHardware(QJsonObject& info, const selection::HardwareView& view) {
    QJsonObject crtc;
    // The registers are keyed by name, "R1" to "R13", and QJsonObject keeps its keys sorted as
    // text, so R12 comes before R6 whatever the order of the list.
    for (const int r : kShownRegisters) crtc[QStringLiteral("R%1").arg(r)] = view.crtc[r];
    info[QStringLiteral("displayed_mode")] = view.mode;
    info[QStringLiteral("screen_address")] = view.screenAddress;
    info[QStringLiteral("crtc")] = crtc;
    info[QStringLiteral("width")] = view.canvas.width;
    info[QStringLiteral("height")] = view.canvas.height;
    info[QStringLiteral("palette")] = QString::fromLatin1(selection::paletteName(view.palette));
    info[QStringLiteral("colours")] = QJsonArray::fromStringList(coloursOf(view));
}

// Prints the same values under the same names as addHardware, one line each, in a fixed order.
void writeHardware(const selection::HardwareView& view, Console& console) {
    writeLine(console.out, QStringLiteral("displayed_mode: %1").arg(view.mode));
    // Four digits with leading zeros after the "&" that marks hexadecimal on the CPC: 0x0800 is
    // printed as &0800.
    writeLine(console.out,
              QStringLiteral("screen_address: &") +
                  QStringLiteral("%1").arg(view.screenAddress, 4, 16, QLatin1Char('0')).toUpper());
    QStringList crtc;
    // Here the registers keep the order of the list: a screen of 40x25 characters of 8 lines
    // starts with "crtc: R1=40 R6=25 R9=7".
    for (const int r : kShownRegisters) crtc << QStringLiteral("R%1=%2").arg(r).arg(view.crtc[r]);
    writeLine(console.out, QStringLiteral("crtc: ") + crtc.join(QLatin1Char(' ')));
    writeLine(console.out, QStringLiteral("width: %1").arg(view.canvas.width));
    writeLine(console.out, QStringLiteral("height: %1").arg(view.canvas.height));
    writeLine(console.out, QStringLiteral("palette: ") +
                               QString::fromLatin1(selection::paletteName(view.palette)));
    writeLine(console.out, QStringLiteral("colours: ") + coloursOf(view).join(QLatin1Char(' ')));
}

QJsonObject infoObject(const SelectedFile& file) {
    const selection::Selection& selected = file.selected;
    QJsonArray inks;
    for (const auto ink : selected.penInks) inks.append(ink);
    // The keys that only a snapshot can fill start as null and are overwritten below, so a reader
    // finds the same eight keys for each kind of file. An empty chunks array thus means a snapshot
    // without chunks, and null means no snapshot.
    QJsonObject info{{QStringLiteral("kind"), kindName(selected.kind)},
                     {QStringLiteral("mode"), selected.screenMode()},
                     {QStringLiteral("inks"), inks},
                     {QStringLiteral("border"), QJsonValue::Null},
                     {QStringLiteral("version"), QJsonValue::Null},
                     {QStringLiteral("dump_kb"), QJsonValue::Null},
                     {QStringLiteral("memory"), QJsonValue::Null},
                     {QStringLiteral("chunks"), QJsonValue::Null}};
    if (const auto& snapshot = selected.snapshot) {
        info[QStringLiteral("border")] = snapshot->borderInk;
        info[QStringLiteral("version")] = snapshot->header.version;
        info[QStringLiteral("dump_kb")] = snapshot->header.dumpSizeKb;
        info[QStringLiteral("memory")] =
            QString::fromLatin1(codec::memoryKindName(snapshot->memory));
        QJsonArray chunks;
        for (const auto& name : snapshot->chunkNames) chunks.append(QString::fromLatin1(name));
        info[QStringLiteral("chunks")] = chunks;
    }
    // Unlike the snapshot keys, those of the hardware view are left out altogether when there is
    // none.
    if (const auto* view = hardwareOf(file)) addHardware(info, *view);
    return info;
}

// The text form of what infoObject gives without the hardware view. The values of a list are
// separated by spaces, not by commas as in the "inks:" line of a fit.
void writeDesignedText(const SelectedFile& file, Console& console) {
    const selection::Selection& selected = file.selected;
    QStringList inks;
    for (const auto ink : selected.penInks) inks << QString::number(ink);
    writeLine(console.out, QStringLiteral("kind: ") + kindName(selected.kind));
    writeLine(console.out, QStringLiteral("mode: %1").arg(selected.screenMode()));
    writeLine(console.out, QStringLiteral("inks: ") + inks.join(QLatin1Char(' ')));
    const auto& snapshot = selected.snapshot;
    // For a picture or screen file the output ends after the inks; the lines for a snapshot are
    // missing, where the JSON has null.
    if (!snapshot) return;
    writeLine(console.out, QStringLiteral("border: %1").arg(snapshot->borderInk));
    writeLine(console.out, QStringLiteral("version: %1").arg(snapshot->header.version));
    writeLine(console.out, QStringLiteral("dump_kb: %1").arg(snapshot->header.dumpSizeKb));
    writeLine(console.out, QStringLiteral("memory: ") +
                               QString::fromLatin1(codec::memoryKindName(snapshot->memory)));
    QStringList chunks;
    for (const auto& name : snapshot->chunkNames) chunks << QString::fromLatin1(name);
    // Nothing after the colon for a dump with no chunks behind it.
    writeLine(console.out, (QStringLiteral("chunks: ") + chunks.join(QLatin1Char(' '))).trimmed());
}

void writeText(const SelectedFile& file, Console& console) {
    writeDesignedText(file, console);
    if (const auto* view = hardwareOf(file)) writeHardware(*view, console);
}

}  // namespace

// From the lookup in the disk image onwards, each refusal returns before the first write to
// standard output, so a refused file never leaves a partial description there. New checks belong
// before the notes are printed.
int runInfo(const QStringList& arguments, Console& console, const Pictures& pictures) {
    SubcommandParser command(
        QStringLiteral("info"), QStringLiteral("FILE"),
        QStringLiteral("Tells how the window shows FILE after selecting it at start-up: its kind "
                       "(picture, snapshot or screen), the screen mode (255 for a picture), the "
                       "firmware colours of the 16 pen inks, and for a snapshot its border ink, "
                       "version, memory dump size in KB, how it keeps its memory (a dump or "
                       "chunks) and the names of its chunks in file order."));
    const QCommandLineOption json(
        QStringLiteral("json"),
        QStringLiteral("Writes a JSON object with the keys kind, mode, "
                       "inks, border, version, dump_kb, memory and "
                       "chunks (and, with --hardware, displayed_mode, "
                       "screen_address, crtc, width, height, palette and colours)."));
    command.addOption(json);
    const QCommandLineOption hardware(
        QStringLiteral("hardware"),
        QStringLiteral("Also tells what the CPC shows of a snapshot or screen file: the mode it "
                       "is displayed in (displayed_mode), the address of the first displayed byte "
                       "(screen_address), the CRTC registers R1, R6, "
                       "R9, R12 and R13 (crtc), the width and height of the displayed area in "
                       "CPC pixels, where its colours come from (palette: header, asic, "
                       "pal-file, embedded or default) and the 16 pen colours and the border as "
                       "RRGGBB (colours)."));
    command.addOption(hardware);
    command.addArgument(QStringLiteral("FILE"),
                        QStringLiteral("The file to look at; a file in a disk image is named "
                                       "DISK.dsk:NAME or DISK.dsk:U:NAME (user U)."));
    // The test is whether a status is present, not its value, so a status of 0 ends the command as
    // well.
    if (const auto end = command.parse(arguments, console)) return *end;

    DiskFiles disks;
    // For a file in a disk image this gives the copy to read together with the name as the user
    // wrote it.
    const auto input = disks.take(command.argument(0));
    if (!input) return report(console, input.refusal());
    // The hardware view is requested only with --hardware; hardwareOf later decides from the
    // selection, not from the option, whether there is one to print.
    const auto file =
        selectFile(*input, pictures, PictureUse::Read, std::nullopt,
                   command.isSet(hardware) ? selection::View::Hardware : selection::View::Designed);
    if (!file) return report(console, file.refusal());
    // Has to come before the output: infoObject and writeText do not look at the canvas, so they
    // would describe a picture that could not be loaded as if it had been.
    if (const auto refused = unreadable(*file)) return report(console, *refused);
    // What the machine would not show cannot be described.
    if (const auto& machine = file->selected.hardware; machine && !machine->ok())
        return report(console, notALegalPicture(file->path, machine->error()));
    // The notes go to standard error, which keeps standard output parseable as JSON, and they
    // leave the exit status at 0.
    for (const auto& note : viewNotes(*file)) writeLine(console.err, note);
    // The compact form is a single line without a line end, so the newline is added by hand. The
    // string conversion gives UTF-8, as JSON readers expect.
    if (command.isSet(json))
        console.out << QJsonDocument(infoObject(*file)).toJson(QJsonDocument::Compact).toStdString()
                    << '\n';
    else
        writeText(*file, console);
    return 0;
}

}  // namespace tessel::cli
