// `tessel txt FILE... [--format hex|db|c] [-o OUT] [--hardware] [-j N]`: the assembler hex listing
// that "BIN/SNA to TXT" writes for a mode-1 snapshot or a screen file, titled with FILE's file
// name, or the same screen as assembler "db" lines or a C array named after it; with --hardware
// the listing of what the machine displays. Without -o it is FILE followed by ".txt", ".asm" or
// ".c".
#include "cli/exported_screen.h"
#include "cli/file_arguments.h"
#include "cli/option_words.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "platform/paths.h"
#include "selection/screen_export.h"

namespace tessel::cli {

namespace {

using selection::ListingFormat;

// Of the output without -o.
QString suffixOf(ListingFormat format) {
    // The suffix is added to the whole file name and replaces no extension: title.scr listed as Db
    // goes to title.scr.asm.
    switch (format) {
        case ListingFormat::Hex:
            return QStringLiteral(".txt");
        case ListingFormat::Db:
            return QStringLiteral(".asm");
        case ListingFormat::C:
            return QStringLiteral(".c");
    }
    // Reached only by a format without a case above. Its empty suffix would make the default
    // output path the same as the path it is built from, so a new format needs its case here.
    return {};
}

QString word(ListingFormat format) { return wordText(selection::wordOf(format)); }

// Converts one file in stages: select it, export its screen, write the listing. Each stage returns
// its own refusal at once, and since writing comes last, a file refused earlier never reaches
// writeListing.
Outcome<QString> listFile(const Conversion& conversion, selection::ListingFormat format,
                          selection::View view, const Pictures& pictures) {
    const QString& path = conversion.source;
    const InputFile input = conversion.input();
    // The view given here also picks the export function below; the two have to agree, or the
    // screen would be exported for another view than the one selected.
    const auto file = selectFile(input, pictures, PictureUse::ByName, std::nullopt, view);
    if (!file) return file.refusal();
    if (file->selected.kind == codec::FileKind::Picture)
        return refusal(path, QStringLiteral("a picture has no screen to list; convert it with "
                                            "\"tessel bin\" first"));
    const QString caption = QStringLiteral("BIN/SNA to TXT");
    const auto screen = view == selection::View::Hardware
                            ? hardwareExportedScreen(*file, std::nullopt, caption)
                            : exportedScreen(*file, std::nullopt, caption);
    if (!screen) return screen.refusal();
    // The listing is given the path in input.readFrom, whereas refusals about the input name
    // conversion.source; keep the two apart.
    const auto written = selection::writeListing(format, platform::toFsPath(input.readFrom),
                                                 *screen, platform::toFsPath(conversion.target));
    // The export's warnings go along with a failed write as well as a successful one, so they are
    // not lost when the target cannot be written.
    if (!written)
        return Outcome<QString>(notALegalPicture(conversion.target, written.error()))
            .warn(screen.warnings());
    return Outcome<QString>(conversion.target).warn(screen.warnings());
}

}  // namespace

// Sets up the options, parses, settles the format and the view once for all files, then lets
// convertFiles call listFile for the conversions. Usage errors end it before convertFiles is
// called.
int runTxt(const QStringList& arguments, Console& console, const Pictures& pictures) {
    // The dots in "FILE..." only go into the usage line; addArguments below is what lets the
    // command take several files.
    SubcommandParser command(
        QStringLiteral("txt"), QStringLiteral("FILE..."),
        QStringLiteral("Writes the mode-1 screen of FILE as an assembler hex listing (ORG &C000, "
                       "eight bytes a line, CR LF line ends), or with --format as assembler or C "
                       "data: a mode-1 snapshot with its inks, or any other file read as a mode-1 "
                       "screen from position 129. The screen is encoded again from its pixels, so "
                       "the gap bytes between the screen's blocks list as 00. OUT is replaced as "
                       "a whole."));
    // The last argument is the default value, so command.value(format) gives the Hex word when the
    // option is absent and the look-up after parsing needs no separate case for that.
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("%1: the hex listing (the default). %2: \"org $C000\", a label made from "
                       "FILE's name (TITLE.SCR gives title_scr) and lines \"db $XX,...\" of 16 "
                       "bytes, for Z80 assemblers such as pasmo and z80asm. %3: \"const unsigned "
                       "char title_scr[16384] = {\", lines of 16 bytes 0xXX, \"};\". %2 and %3 "
                       "list the whole 16 KB from &C000 to &FFFF: the screen's 16383 bytes, then "
                       "00 for &FFFF, a gap byte; LF line ends.")
            .arg(word(ListingFormat::Hex), word(ListingFormat::Db), word(ListingFormat::C)),
        QStringLiteral("F"), word(ListingFormat::Hex));
    // The suffixes and format words are filled in from the functions that the conversion and the
    // other help text use, so this text follows a change to them.
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Writes to OUT instead of FILE followed by \"%1\" (\"%2\" with "
                       "--format %3, \"%4\" with --format %5); with several files, into the "
                       "folder OUT.")
            .arg(suffixOf(ListingFormat::Hex), suffixOf(ListingFormat::Db), word(ListingFormat::Db),
                 suffixOf(ListingFormat::C), word(ListingFormat::C)),
        QStringLiteral("OUT"));
    const QCommandLineOption jobs = jobsOption();
    const QCommandLineOption hardware(
        QStringLiteral("hardware"),
        QStringLiteral("Lists what the CPC shows of FILE instead (as \"render --hardware\" "
                       "shows it), laid out as a standard screen at &C000: in mode 1 the "
                       "displayed pixels matched against the pens 0 to 3 shown, in mode 0 or 2 "
                       "the displayed bytes as they are. A displayed area larger than the "
                       "standard screen gives its top-left part, a smaller one leaves the rest "
                       "zero, each with a warning."));
    // Options have to be added before parse(), which would otherwise take them for unknown ones;
    // the same objects later serve to ask for their values.
    command.addOption(format);
    command.addOption(output);
    command.addOption(hardware);
    command.addOption(jobs);
    command.addArguments(QStringLiteral("FILE"),
                         QStringLiteral("The snapshots or screens. A file in a disk image is named "
                                        "DISK.dsk:NAME or DISK.dsk:U:NAME (user U); its output "
                                        "goes beside the disk, named after its CPC name."));
    // Tests whether there is a status, not whether it is nonzero: after --help the status is 0 and
    // the command must still end here.
    if (const auto end = command.parse(arguments, console)) return *end;

    // The parser accepts any text as the value of --format, so the word is looked up here; an
    // unknown one ends with status 2 and the list of accepted words.
    const auto listing = valueNamed(selection::kListingFormatWords, command.value(format));
    if (!listing)
        return command.usageError(
            QStringLiteral("--format takes ") + listedWords(selection::kListingFormatWords),
            console);
    const selection::View view =
        command.isSet(hardware) ? selection::View::Hardware : selection::View::Designed;
    // The first function names the output used without -o and holds its own copy of the format.
    // The second refers to this function's locals, which works only as long as convertFiles makes
    // its last call before returning. Both may dereference `listing` because an empty one has
    // already returned above.
    return convertFiles(
        command, output, jobs, [listing](const QString& path) { return path + suffixOf(*listing); },
        [&](const Conversion& conversion) {
            return listFile(conversion, *listing, view, pictures);
        },
        console);
}

}  // namespace tessel::cli
