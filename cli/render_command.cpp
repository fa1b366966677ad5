// `tessel render FILE... [-o OUT] [--mode M] [--at POS] [--hardware] [-j N]`: the canvas that
// selecting FILE shows, FILE's bytes from POS decoded in mode M, or the area the machine displays,
// written as PNG, or as a 24-bit BMP when OUT ends in ".bmp". Without -o the picture is FILE
// followed by ".bmp", as "BIN to BMP" names it.
#include "cli/file_arguments.h"
#include "cli/option_words.h"
#include "cli/selected_file.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "codec/decoders.h"
#include "codec/file_kind.h"
#include "formats/bmp_file.h"
#include "formats/file_access.h"
#include "platform/error_text.h"
#include "platform/paths.h"

namespace tessel::cli {

namespace {

// Picks the output format by name alone, ignoring case: "A.BMP" gives a BMP, and any other target,
// even one with no extension, gives a PNG. The name used without -o ends in ".bmp", so it selects
// BMP here.
bool isBmpName(const QString& path) {
    return path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive);
}

// The resolution Qt gives a picture that no screen has told it about, which every BMP the command
// wrote through Qt carried: 100 dots per inch.
constexpr formats::BmpResolution kBmpResolution{3937, 3937};

// Builds the whole BMP in memory, then hands it to replaceFile. Like writePng, it gives empty text
// for success and the reason otherwise. It takes no Pictures, so writing a BMP does not need the
// picture functions loaded, while writing a PNG does.
QString writeBmp(const codec::Canvas& canvas, const QString& path) {
    const auto written = formats::replaceFile(platform::toFsPath(path),
                                              formats::bmpFileBytes(canvas.span(), kBmpResolution));
    if (!written) return platform::errorText(written.error());
    return {};
}

// Both branches share one contract, which the callers test with isEmpty(): empty text means the
// target was written.
QString writeCanvas(const Pictures& pictures, const codec::Canvas& canvas, const QString& target) {
    return isBmpName(target) ? writeBmp(canvas, target) : writePng(pictures, canvas, target);
}

Outcome<QString> renderHardware(const Conversion& conversion, const Pictures& pictures) {
    const auto file = selectFile(conversion.input(), pictures, PictureUse::Read, std::nullopt,
                                 selection::View::Hardware);
    if (!file) return file.refusal();
    const auto canvas = drawHardware(*file);
    if (!canvas) return canvas.refusal();
    const QString& target = conversion.target;
    const QString problem = writeCanvas(pictures, *canvas, target);
    // The refusal is wrapped in an Outcome by hand because only an Outcome can carry warnings.
    // What the view passed over is thus still reported when the write fails.
    if (!problem.isEmpty())
        return Outcome<QString>(refusal(target, QStringLiteral("cannot be written: ") + problem))
            .warn(canvas.warnings());
    return Outcome<QString>(target).warn(canvas.warnings());
}

Outcome<QString> renderFile(const Conversion& conversion, std::optional<int> rawMode,
                            std::optional<std::int64_t> rawPosition, const Pictures& pictures) {
    // It is the presence of the options that counts, not their values: "--mode 0" and "--at 0"
    // both make the run raw.
    const bool raw = rawMode || rawPosition;
    // Read raw, a picture's bytes are a screen from position 129 like any other file's; a
    // snapshot's screen is its memory at 0xC000, wherever it is kept, unless --at says otherwise.
    std::optional<std::int64_t> screenAt = rawPosition;
    // The kind comes from the file's name, not its content. With "--mode 0" a .png is read from
    // position 129, while a snapshot leaves screenAt empty so that the selection finds its screen.
    // A given --at skips this step, for a picture too.
    if (raw && !screenAt &&
        codec::kindOfName(platform::toNativeString(conversion.source)) == codec::FileKind::Picture)
        screenAt = codec::kAmsdosScreenPosition;
    // ByName keeps a raw run from reading the picture as a picture, since its bytes are wanted as
    // a screen.
    const auto file = selectFile(conversion.input(), pictures,
                                 raw ? PictureUse::ByName : PictureUse::Read, screenAt);
    if (!file) return file.refusal();
    // Either of --mode and --at defaults to what selecting the file uses.
    const auto canvas = raw ? drawSelected(*file, rawMode.value_or(file->selected.mode.value_or(1)))
                            : drawSelected(*file);
    // selectFile refuses only a snapshot it cannot read at all, so a file whose screen or picture
    // could not be read gets this far and is refused here, before the target is touched.
    if (!canvas) return canvas.refusal();
    const QString& target = conversion.target;
    const QString problem = writeCanvas(pictures, *canvas, target);
    if (!problem.isEmpty()) return refusal(target, QStringLiteral("cannot be written: ") + problem);
    return target;
}

}  // namespace

// Checks every option before convertFiles starts, so a usage error ends the command with no file
// converted.
int runRender(const QStringList& arguments, Console& console, const Pictures& pictures) {
    SubcommandParser command(
        QStringLiteral("render"), QStringLiteral("FILE..."),
        QStringLiteral("Decodes FILE as selecting it in the window does and writes the picture at "
                       "the canvas's own size (320x200, 160x200 or 640x200): a snapshot (.sna) in "
                       "its mode with its inks, a picture (.bmp, .gif, .jpg, .png) on the white "
                       "320x200 canvas, any other file as an AMSDOS screen in mode 1 from "
                       "position 129 with the default inks."));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Writes to OUT (PNG; BMP when OUT ends in .bmp) instead of FILE followed "
                       "by \".bmp\"; with several files, into the folder OUT."),
        QStringLiteral("OUT"));
    // The help and the usage error below both take their list from kModeWords, so the two texts
    // name the same modes.
    const QCommandLineOption mode(
        QStringLiteral("mode"),
        QStringLiteral("Decodes FILE's bytes in mode M (%1).").arg(listedWords(codec::kModeWords)),
        QStringLiteral("M"));
    const QCommandLineOption at(
        QStringLiteral("at"),
        QStringLiteral("Decodes FILE's bytes from the 1-based position POS (default: 49409 in a "
                       "snapshot, 129 otherwise), with the snapshot's inks or the default inks."),
        QStringLiteral("POS"));
    command.addOption(output);
    command.addOption(mode);
    const QCommandLineOption jobs = jobsOption();
    command.addOption(at);
    const QCommandLineOption hardware(
        QStringLiteral("hardware"),
        QStringLiteral("Writes what the CPC shows instead: a snapshot's screen as its CRTC "
                       "registers display it, in the Gate Array's colours (or a Plus "
                       "snapshot's palette); a screen file from its first byte unless it has a "
                       "valid AMSDOS header, with the mode and inks of a .PAL file beside it or "
                       "of the palette kept in the screen; one pixel per CPC pixel. Pictures are "
                       "written as without it."));
    command.addOption(hardware);
    command.addOption(jobs);
    command.addArguments(
        QStringLiteral("FILE"),
        QStringLiteral(
            "The files to decode. A file in a disk image is named DISK.dsk:NAME or DISK.dsk:U:NAME "
            "(user U); its output goes beside the disk, named after its CPC name."));
    if (const auto end = command.parse(arguments, console)) return *end;

    std::optional<int> rawMode;
    if (command.isSet(mode)) {
        bool ok = false;
        rawMode = command.value(mode).toInt(&ok);
        // toInt gives 0 for text that is not a number, so ok must be tested as well to tell such
        // text from a real mode 0. Past this block rawMode is either empty or a drawable mode.
        if (!ok || !codec::isDrawableMode(*rawMode))
            return command.usageError(
                QStringLiteral("--mode takes ") + listedWords(codec::kModeWords), console);
    }
    std::optional<std::int64_t> rawPosition;
    if (command.isSet(at)) {
        bool ok = false;
        // ok is also false for a number too large for 64 bits, which gets the same usage error.
        rawPosition = command.value(at).toLongLong(&ok);
        if (!ok) return command.usageError(QStringLiteral("--at takes a whole number"), console);
    }

    const bool machineView = command.isSet(hardware);
    // renderHardware has no parameter for a mode or a position, so the combination is refused here
    // rather than silently dropped.
    if (machineView && (rawMode || rawPosition))
        return command.usageError(QStringLiteral("--hardware takes neither --mode nor --at"),
                                  console);

    // The suffix is added after the whole name, so "A.bin" and "A.scr" give "A.bin.bmp" and
    // "A.scr.bmp" and do not collide, and a source "A.bmp" is not its own target. The second
    // function holds references to locals of runRender, so it must not be called after this
    // returns.
    return convertFiles(
        command, output, jobs, [](const QString& path) { return path + QStringLiteral(".bmp"); },
        [&](const Conversion& conversion) {
            return machineView ? renderHardware(conversion, pictures)
                               : renderFile(conversion, rawMode, rawPosition, pictures);
        },
        console);
}

}  // namespace tessel::cli
