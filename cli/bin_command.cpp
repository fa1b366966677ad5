// `tessel bin FILE [-o OUT] [--pens ...]`: the AMSDOS screen file that "BMP to BIN" writes for a
// picture and "SNA to BIN" for a mode-1 snapshot; any other file is decoded as a mode-1 screen
// and written again. Without -o the file is FILE's upper-cased name followed by ".BIN", beside it.
#include "cli/exported_screen.h"
#include "cli/pens_option.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "formats/amsdos_file.h"
#include "formats/file_access.h"
#include "platform/paths.h"

namespace tessel::cli {

int runBin(const QStringList& arguments, Console& console) {
    SubcommandParser command(
        QStringLiteral("bin"), QStringLiteral("FILE"),
        QStringLiteral("Writes FILE as a mode-1 AMSDOS screen file (128-byte header, then the "
                       "16383 screen bytes). A picture (.bmp, .gif, .jpg) is placed on the white "
                       "320x200 canvas and its pixels matched exactly against the four pen "
                       "colours (no match gives pen 0); a mode-1 snapshot is taken with its inks; "
                       "any other file is read as a mode-1 screen from position 129. An existing "
                       "OUT is overwritten from its start and not shortened."));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Writes to OUT instead of FILE's upper-cased name followed by \".BIN\"."),
        QStringLiteral("OUT"));
    const QCommandLineOption pens = pensOption();
    command.addOption(output);
    command.addOption(pens);
    command.addArgument(QStringLiteral("FILE"), QStringLiteral("The picture, snapshot or screen."));
    if (const auto end = command.parse(arguments, console)) return *end;

    const QString path = command.argument(0);
    const auto file = selectFile(path);
    if (!file) return report(console, file.refusal());
    std::optional<codec::PenRgbTable> penColours;
    if (command.isSet(pens)) {
        if (file->kind != codec::FileKind::Picture)
            return command.usageError(
                QStringLiteral("--pens applies to a picture; a screen is matched against the "
                               "colours of its own inks"),
                console);
        penColours = parsePens(command.value(pens));
        if (!penColours)
            return command.usageError(
                QStringLiteral("--pens takes four hex RGB colours: RRGGBB,RRGGBB,RRGGBB,RRGGBB"),
                console);
    }

    const QString caption = QStringLiteral("SNA to BIN");
    const auto screen = exportedScreen(*file, penColours, caption);
    if (!screen) return report(console, screen.refusal());
    const QString target =
        command.isSet(output)
            ? command.value(output)
            : platform::fromNativeString(formats::binOutputPath(platform::toFsPath(path)).string());
    const auto written = formats::writeFromStartCreatingWhole(platform::toFsPath(target),
                                                              formats::amsdosFileBytes(*screen));
    if (!written) return report(console, notALegalPicture(target, written.error()));
    writeLine(console.out, target);
    return 0;
}

}  // namespace tessel::cli
