/*
 * Decides between opening the window and running a subcommand, and carries out the latter.
 * runCommandLine asks asksForWindow first and returns nothing when the window is wanted; otherwise
 * it makes sure that a core application exists, decodes the arguments and hands them to
 * runArguments with a Console on the standard streams. That parses only the options before the
 * command's name, then finds the command in kSubcommands and passes on the rest. The status comes
 * back the same way.
 */
#include "cli/command_line.h"

#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <iostream>

#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "selection/disk_folder.h"

namespace tessel::cli {

namespace {

struct Subcommand {
    const char* name;
    int (*run)(const QStringList&, Console&, const Pictures&);
};

// An entry here makes a name runnable and also keeps asksForWindow from taking it for a path.
// kUsage is separate text and has to be kept in step by hand.
constexpr std::array kSubcommands{
    Subcommand{"render", runRender}, Subcommand{"info", runInfo},   Subcommand{"bin", runBin},
    Subcommand{"txt", runTxt},       Subcommand{"patch", runPatch}, Subcommand{"dsk", runDsk},
};

const char kUsage[] = R"(Usage: tessel [FOLDER | FILE | DISK.dsk:NAME]
       tessel COMMAND [options] ARGUMENTS

Shows Amstrad CPC screens and converts them. Without a command the window opens, on FOLDER when
one is given, on FILE's folder with FILE selected, or inside the disk image DISK.dsk with its
file NAME selected.

Commands:
  render FILE... [-o OUT] [--mode M] [--at POS]  Writes FILE as the window shows it (PNG, BMP).
  info FILE [--json]                             Tells FILE's kind, screen mode and inks.
  bin FILE... [-o OUT] [--pens PENS | --fit]     Writes FILE as a mode-1 AMSDOS screen file.
  txt FILE... [-o OUT] [--format hex|db|c]       Writes FILE's screen as a listing or C array.
  patch SNAPSHOT SOURCE [--pens PENS | --fit]    Puts SOURCE's screen into a mode-1 snapshot.
  dsk list DISK [--json]                         Lists the files of a disk image (.dsk).
  dsk get DISK NAME... [-o DIR]                  Takes files out of a disk image as they are.
  dsk put DISK FILE... [--replace] [--user U]    Puts files on a disk image (a new one if none).

render, bin and txt take several files at once: they are converted in parallel (-j N at a time,
one per core by default), into the existing folder OUT when -o is given. The first five commands
take --hardware: what the CPC itself shows (the screen its CRTC registers display, in its true
colours), as the window's "As the CPC shows it" does.

Every FILE, SNAPSHOT and SOURCE may be a file in a disk image: DISK.dsk:NAME, or DISK.dsk:U:NAME
for the file of user U (e.g. "tessel render GAMES.DSK:TITLE.SCR -o title.png"). It is taken as the
same file beside the disk would be; without -o its output goes beside the disk (TITLE.SCR.bmp),
and a patched snapshot goes back into the disk.

Options:
  -h, --help  Shows this text; "tessel COMMAND --help" shows the options of one command.
  --version   Shows the version.

Exit status: 0 done, 1 refused (the reason on standard error, nothing written; with several
files, those not refused are written), 2 wrong arguments.
)";

// The message ends in a newline and writeLine adds another, which leaves a blank line before the
// usage text.
int usageError(const QString& message, Console& console) {
    writeLine(console.err, QStringLiteral("tessel: %1\n").arg(message));
    console.err << kUsage;
    return kUsageErrorStatus;
}

// One folder opens the window on it; one file opens it on the file's folder with the file
// selected, as a file manager starts the program, and one file in a disk image (GAMES.DSK:NAME)
// inside the disk. A command's name or an option never does.
bool asksForWindow(int argc, char** argv) {
    if (argc <= 1) return true;
    if (argc > 2) return false;
    // Qt's checks need the decoded name, while diskFileArgument below is given the raw argument.
    const QString argument = QFile::decodeName(argv[1]);
    if (argument.startsWith(QLatin1Char('-'))) return false;
    // Names of commands win over paths: with a folder called info, "tessel info" runs the command
    // and "tessel ./info" opens the window.
    for (const Subcommand& subcommand : kSubcommands)
        if (argument == QLatin1String(subcommand.name)) return false;
    // A path that does not exist gives false, so a mistyped name ends as a usage error and not as
    // an empty window.
    const QFileInfo info(argument);
    return info.isDir() || info.isFile() || selection::diskFileArgument(argv[1]).has_value();
}

}  // namespace

int runArguments(const QStringList& arguments, Console& console, const Pictures& pictures) {
    // By default the parser would claim options anywhere, and "tessel bin --help" would show the
    // general usage instead of that of bin.
    QCommandLineParser parser;
    // Everything after the command's name belongs to the command's own parser.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    parser.addOption(help);
    parser.addOption(version);
    // The parser skips the first entry as the program's name, so one is put in front. parse only
    // reports an error, where process would end the program itself.
    if (!parser.parse(QStringList{QStringLiteral("tessel")} + arguments))
        return usageError(parser.errorText(), console);
    if (parser.isSet(help)) {
        console.out << kUsage;
        return 0;
    }
    if (parser.isSet(version)) {
        console.out << "tessel " << TESSEL_VERSION << '\n';
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) return usageError(QStringLiteral("no command given"), console);
    // mid(1) drops the command's name, so each command sees its own arguments only.
    for (const Subcommand& subcommand : kSubcommands)
        if (positional.first() == QLatin1String(subcommand.name))
            return subcommand.run(positional.mid(1), console, pictures);
    return usageError(
        QStringLiteral("'%1' is neither a command nor a folder").arg(positional.first()), console);
}

std::optional<int> runCommandLine(int argc, char** argv, const Pictures& pictures) {
    // This comes before any application object is made: Qt allows one at a time, and the window
    // needs a GUI one.
    if (asksForWindow(argc, argv)) return std::nullopt;
    // Stays empty when the caller already has an application; otherwise it lives until this
    // function returns, through the whole command.
    std::optional<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr) application.emplace(argc, argv);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    // Each stream is tested by itself, as either may be redirected: with only standard output sent
    // to a file, runBatch still shows its progress line.
    Console console{std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1,
                    ::isatty(STDERR_FILENO) == 1};
    const int status = runArguments(arguments, console, pictures);
    std::cout.flush();
    return status;
}

}  // namespace tessel::cli
