// `tessel txt FILE... [-o OUT] [-j N]`: the assembler hex listing that "BIN/SNA to TXT" writes
// for a mode-1 snapshot or a screen file, titled with FILE's file name. Without -o it is FILE
// followed by ".txt".
#include "cli/exported_screen.h"
#include "cli/file_arguments.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "platform/paths.h"
#include "selection/screen_export.h"

namespace tessel::cli {

namespace {

Outcome<QString> listFile(const Conversion& conversion, const Pictures& pictures) {
    const QString& path = conversion.source;
    const auto file = selectFile(path, pictures, PictureUse::ByName);
    if (!file) return file.refusal();
    if (file->selected.kind == codec::FileKind::Picture)
        return refusal(path, QStringLiteral("a picture has no screen to list; convert it with "
                                            "\"tessel bin\" first"));
    const auto screen = exportedScreen(*file, std::nullopt, QStringLiteral("BIN/SNA to TXT"));
    if (!screen) return screen.refusal();
    const auto written = selection::writeHexListing(platform::toFsPath(path), *screen,
                                                    platform::toFsPath(conversion.target));
    if (!written) return notALegalPicture(conversion.target, written.error());
    return conversion.target;
}

}  // namespace

int runTxt(const QStringList& arguments, Console& console, const Pictures& pictures) {
    SubcommandParser command(
        QStringLiteral("txt"), QStringLiteral("FILE..."),
        QStringLiteral("Writes the mode-1 screen of FILE as an assembler hex listing (ORG &C000, "
                       "eight bytes a line, CR LF line ends): a mode-1 snapshot with its inks, or "
                       "any other file read as a mode-1 screen from position 129. The screen is "
                       "encoded again from its pixels, so the gap bytes between the screen's "
                       "blocks list as 00. OUT is replaced as a whole."));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Writes to OUT instead of FILE followed by \".txt\"; with several files, "
                       "into the folder OUT."),
        QStringLiteral("OUT"));
    const QCommandLineOption jobs = jobsOption();
    command.addOption(output);
    command.addOption(jobs);
    command.addArguments(QStringLiteral("FILE"), QStringLiteral("The snapshots or screens."));
    if (const auto end = command.parse(arguments, console)) return *end;

    return convertFiles(
        command, output, jobs, [](const QString& path) { return path + QStringLiteral(".txt"); },
        [&](const Conversion& conversion) { return listFile(conversion, pictures); }, console);
}

}  // namespace tessel::cli
