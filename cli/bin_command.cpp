// `tessel bin FILE... [-o OUT] [--mode M] [--pens ... | --fit ... | --hardware] [-j N]`: the
// AMSDOS screen file that "BMP to BIN" writes for a picture (in mode 1, or with --mode in mode 0 or
// 2) and "SNA to BIN" for a mode-1 snapshot; any other file is decoded as a mode-1 screen and
// written again. With --hardware, snapshots and screen files
// give what the machine displays, laid out as a standard screen. Without -o the file is FILE's
// upper-cased name followed by ".BIN", beside it.
// --pal and --loader (cli/self_display.h) also write its palette file, and make it show itself
// on a CPC with a BASIC loader beside it.
#include <algorithm>
#include <vector>

#include "cli/disk_files.h"
#include "cli/exported_screen.h"
#include "cli/file_arguments.h"
#include "cli/fit_options.h"
#include "cli/option_words.h"
#include "cli/pens_option.h"
#include "cli/self_display.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "codec/decoders.h"
#include "codec/encoder.h"
#include "codec/file_kind.h"
#include "codec/pixel_words.h"
#include "platform/paths.h"
#include "selection/screen_export.h"

namespace tessel::cli {

namespace {

// The path for a mode-1 picture, a snapshot or a screen file: the file is selected in the given
// view, turned into screen bytes, given a palette if the extras need one, then written. Each step
// can refuse, and nothing is written before the last one. It may run on several threads at once,
// so it only reads its arguments.
Outcome<QString> writeBin(const Conversion& conversion,
                          const std::optional<codec::PenRgbTable>& penColours, selection::View view,
                          const SelfDisplayOptions& extras, const Pictures& pictures) {
    const auto file =
        selectFile(conversion.input(), pictures, PictureUse::Read, std::nullopt, view);
    if (!file) return file.refusal();
    const QString caption = QStringLiteral("SNA to BIN");
    const auto screen = view == selection::View::Hardware
                            ? hardwareExportedScreen(*file, penColours, caption)
                            : exportedScreen(*file, penColours, caption);
    // The refusal is wrapped again because this function returns a file name, not a screen. The
    // warnings gathered so far go with it, here and in the returns below; returning the bare
    // refusal would lose them.
    if (!screen) return Outcome<QString>(screen.refusal()).warn(screen.warnings());
    // --pal and --loader: the mode and inks the screen is shown in.
    ScreenPalette shown;
    // The palette is worked out only when an extra option uses it, so a file whose palette is
    // refused can still be converted without those options. Otherwise `shown` keeps its default
    // value.
    if (extras.any()) {
        const auto palette = shownPalette(*file, penColours);
        if (!palette) return Outcome<QString>(palette.refusal()).warn(screen.warnings());
        shown = *palette;
    }
    auto written = extras.write(conversion.source, conversion.target, *screen, shown);
    // Added after the write, so the warnings of the export are kept whether the write succeeded or
    // was refused.
    written.warn(screen.warnings());
    return written;
}

// A picture in mode 0 or 2: placed at the top-left of the mode's white canvas (160 or 640 x 200),
// cut at its edges, and matched exactly against the mode's pens as in mode 1.
Outcome<QString> writeModeBin(const Conversion& conversion, int mode,
                              const std::vector<codec::Rgb>& penColours,
                              const SelfDisplayOptions& extras, const Pictures& pictures) {
    const auto picture = readPicture(pictures, conversion.input(), PictureReading::Rgb);
    if (!picture) return picture.refusal();
    // The canvas starts filled with the back colour, so whatever the picture does not cover stays
    // that colour.
    codec::Canvas canvas(codec::canvasWidthOfMode(mode), codec::kScreenLines,
                         codec::kCanvasBackColour);
    const int width = std::min(picture->width, canvas.width);
    const int height = std::min(picture->height, canvas.height);
    // Copied line by line because picture and canvas can differ in width, so their lines do not
    // start at the same offsets.
    for (int y = 0; y < height; ++y)
        std::copy_n(picture->span().line(y), width, canvas.span().line(y));
    // The table has room for 16 pens. Mode 2 fills two entries and leaves the rest zero.
    // `penColours` must not hold more entries than the table, since the copy does not check.
    codec::PenPixels pens{};
    std::copy(penColours.begin(), penColours.end(), pens.begin());
    return extras.write(conversion.source, conversion.target,
                        codec::encodeScreen(mode, canvas.span(), pens),
                        penPalette(mode, penColours));
}

// The colours of the default inks of the mode's pens.
std::vector<codec::Rgb> defaultPenColours(int mode) {
    // Takes the first inks of the default list, as many as the mode has pens: 16 in mode 0, two in
    // mode 2.
    std::vector<codec::Rgb> colours;
    for (int pen = 0; pen < fit::penCountOfMode(mode); ++pen)
        colours.push_back(codec::firmwareColourRgb(codec::kDefaultPenInks[pen]));
    return colours;
}

// Serves both as the naming rule handed to convertFiles and for the single fitted picture, so
// default names follow one rule on either path.
QString binTarget(const QString& path) {
    return platform::fromNativeString(
        selection::screenFileNameFor(platform::toFsPath(path)).string());
}

// One picture drawn in the CPC inks of its mode first; prints the inks it chose before the file
// written.
int writeFittedBin(const InputFile& file, const QString& target, const FitOptionSet& fit,
                   const SelfDisplayOptions& extras, Console& console, const Pictures& pictures) {
    // Dereferences the options without a test: call this only when `fit.options()` holds a value,
    // as runBin does.
    const auto fitted = fittedPicture(file, *fit.options(), pictures);
    if (!fitted) return report(console, fitted.refusal());
    // The ink listing is written before the screen, so a refused listing means no screen file is
    // written. The reverse does not hold: if the screen is refused afterwards, the listing stays.
    if (!fit.paletteOut().isEmpty())
        if (const auto refused = writeInkListing(fit.paletteOut(), fitted->inks))
            return report(console, *refused);
    const auto written = extras.write(file.given, target, encodeFitted(*fitted),
                                      fittedPalette(fitted->mode, fitted->inks));
    if (!written) return report(console, written.refusal());
    // Printed only once the file is written, so a refused write puts no ink line on standard
    // output.
    writeLine(console.out, inksLine(fitted->inks));
    writeLine(console.out, *written);
    return 0;
}

}  // namespace

// Declares the options, checks them against each other and the kinds of the files, then takes one
// of three paths: a single fitted picture, pictures in mode 0 or 2, or everything else in mode 1.
// An engaged `end` from a helper is the exit code to return at once.
int runBin(const QStringList& arguments, Console& console, const Pictures& pictures) {
    SubcommandParser command(
        QStringLiteral("bin"), QStringLiteral("FILE..."),
        QStringLiteral("Writes FILE as a mode-1 AMSDOS screen file (128-byte header, then the "
                       "16383 screen bytes). A picture (.bmp, .gif, .jpg, .png) is placed on the "
                       "white 320x200 canvas and its pixels matched exactly against the four pen "
                       "colours (no match gives pen 0), or with --fit first drawn in four CPC "
                       "inks; with --mode 0 or 2 a picture is written as a screen of that mode "
                       "instead, on a 160x200 canvas with 16 pens or a 640x200 one with 2; a "
                       "mode-1 snapshot is taken with its inks; any other file is read as a "
                       "mode-1 screen from position 129. An existing OUT is overwritten from its "
                       "start and not shortened."));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Writes to OUT instead of FILE's upper-cased name followed by \".BIN\"; "
                       "with several files, into the folder OUT."),
        QStringLiteral("OUT"));
    const QCommandLineOption pens = pensOption();
    const QCommandLineOption modeOption(
        QStringLiteral("mode"),
        QStringLiteral("The screen mode a picture is written in: 0 (160x200, 16 pens), 1 "
                       "(320x200, 4 pens, the default) or 2 (640x200, 2 pens)."),
        QStringLiteral("M"), wordText(codec::modeWord(1)));
    const QCommandLineOption jobs = jobsOption();
    const QCommandLineOption hardware(
        QStringLiteral("hardware"),
        QStringLiteral("Writes what the CPC shows of a snapshot or screen file instead (as "
                       "\"render --hardware\" shows it), laid out as a standard screen at "
                       "&C000 so that the file shows the same picture on a CPC with the "
                       "standard CRTC registers: in mode 1 the displayed pixels matched against "
                       "the pens 0 to 3 shown, in mode 0 or 2 the displayed bytes as they are. A "
                       "displayed area larger than the standard screen gives its top-left part, "
                       "a smaller one leaves the rest zero, each with a warning. Pictures are "
                       "written as without it."));
    FitOptionSet fit(true);
    SelfDisplayOptions extras;
    command.addOption(output);
    command.addOption(pens);
    command.addOption(modeOption);
    command.addOption(hardware);
    command.addOption(jobs);
    // Both option sets add their own options to the parser, which must happen before it parses;
    // their `read` calls below pick up the values afterwards.
    fit.addTo(command);
    extras.addTo(command);
    command.addArguments(
        QStringLiteral("FILE"),
        QStringLiteral("The pictures, snapshots or screens. A file in a disk image is named "
                       "DISK.dsk:NAME or DISK.dsk:U:NAME (user U); its output goes beside the "
                       "disk, named after its CPC name."));
    if (const auto end = command.parse(arguments, console)) return *end;

    // A file's kind comes from its name, so the options are checked for every file before any
    // is read.
    const QStringList files = command.arguments();
    // One snapshot among ten pictures makes this false, and the picture-only options are then
    // refused for the whole command.
    const bool allPictures = std::all_of(files.begin(), files.end(), [](const QString& path) {
        return codec::kindOfName(platform::toNativeString(path)) == codec::FileKind::Picture;
    });
    // The option has a default, so there is a word to look up even when --mode was not given.
    const auto mode = valueNamed(codec::kModeWords, command.value(modeOption));
    if (!mode)
        return command.usageError(QStringLiteral("--mode takes ") + listedWords(codec::kModeWords),
                                  console);
    // Tests whether the option was given, not its value: `--mode 1` with a snapshot is refused
    // too, although mode 1 is the default.
    if (command.isSet(modeOption) && !allPictures)
        return command.usageError(
            QStringLiteral("--mode applies to a picture; a snapshot or screen is written as the "
                           "mode-1 screen it is read as"),
            console);
    const QString pensNotForScreens = QStringLiteral(
        "--pens applies to a picture; a screen is matched against the colours of its own inks");
    // At most one of these two is filled: the first in mode 1, the second in mode 0 or 2. Both
    // stay empty without --pens.
    std::optional<codec::PenRgbTable> penColours;
    std::optional<std::vector<codec::Rgb>> modePenColours;
    if (const auto end = *mode == 1 ? readPens(command, pens, allPictures, pensNotForScreens,
                                               console, penColours)
                                    : readPensOfMode(command, pens, allPictures, pensNotForScreens,
                                                     *mode, console, modePenColours))
        return *end;
    const bool pensGiven = penColours.has_value() || modePenColours.has_value();
    if (const auto end = fit.read(command, allPictures, pensGiven, console, *mode)) return *end;
    // The given pens are passed as a view of whichever holder is filled, or as an empty span when
    // there are none. The holders live until runBin returns, so the view stays valid.
    if (const auto end = extras.read(command, files,
                                     penColours       ? std::span<const codec::Rgb>(*penColours)
                                     : modePenColours ? std::span<const codec::Rgb>(*modePenColours)
                                                      : std::span<const codec::Rgb>(),
                                     console))
        return *end;

    const selection::View view =
        command.isSet(hardware) ? selection::View::Hardware : selection::View::Designed;
    // Checked only here because it needs the results of reading both the pens and the fit options.
    if (view == selection::View::Hardware && (pensGiven || fit.options()))
        return command.usageError(QStringLiteral("--hardware takes neither --pens nor --fit"),
                                  console);

    // Tested before the mode, so a fitted picture in mode 0 or 2 also goes this way and not
    // through writeModeBin.
    if (fit.options()) {
        if (files.size() > 1)
            return command.usageError(QStringLiteral("--fit takes one picture at a time"), console);
        // Stays in scope until the picture is written, so whatever it holds for the taken file
        // lasts that long.
        DiskFiles disks;
        const auto input = disks.take(files[0]);
        if (!input) return report(console, input.refusal());
        // With a single picture, OUT is used as the file name as it stands.
        const QString target =
            command.isSet(output) ? command.value(output) : binTarget(input->namesake);
        return writeFittedBin(*input, target, fit, extras, console, pictures);
    }
    // A mode other than 1 can only come from a given --mode, which was refused above unless every
    // file is a picture. The view is therefore not needed on this path.
    if (*mode != 1) {
        // Worked out once and then only read, so the conversions can share it by reference.
        const std::vector<codec::Rgb> colours = modePenColours.value_or(defaultPenColours(*mode));
        return convertFiles(
            command, output, jobs, binTarget,
            [&](const Conversion& conversion) {
                return writeModeBin(conversion, *mode, colours, extras, pictures);
            },
            console);
    }
    // The mode-1 path, the only one that passes on the view. `penColours` is empty unless --pens
    // was given, and writeBin hands it on in that state.
    return convertFiles(
        command, output, jobs, binTarget,
        [&](const Conversion& conversion) {
            return writeBin(conversion, penColours, view, extras, pictures);
        },
        console);
}

}  // namespace tessel::cli
