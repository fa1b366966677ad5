// `tessel dsk list|get|put`: the files of a CPC disk image (.dsk) listed, taken out as PC files
// as they are stored (AMSDOS header included), and PC files put on a disk, a new DATA-format disk
// when it does not exist yet. A disk is rewritten through a temporary file and a rename, once for
// all the files of one `put`, so that a refusal or a failure leaves it byte-identical.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>

#include "cli/disk_files.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "formats/basic_loader.h"
#include "formats/file_access.h"
#include "platform/error_text.h"
#include "platform/paths.h"

namespace tessel::cli {

namespace {

// Larger than any image of 2 sides of 255 tracks of the largest track the extended container
// describes: refused before anything is read.
constexpr std::uint64_t kLargestDiskImage = 40ull * 1024 * 1024;

// The bound for both ways to give a user: the prefix of a NAME in get and the --user option of
// put.
constexpr std::uint8_t kLastUser = 15;

// Each step that can fail (length, size limit, reading, parsing) ends in a refusal that names the
// path as it was given, so list, get and put just report what they receive. The image is held in
// memory afterwards and the file is not kept open.
Outcome<formats::DiskImage> readDisk(const QString& path) {
    const std::filesystem::path disk = platform::toFsPath(path);
    const auto length = formats::fileLength(disk);
    if (!length) return refusal(path, platform::errorText(length.error()));
    if (length.value() > kLargestDiskImage)
        return refusal(
            path, QStringLiteral("too large to be a disk image (%1 bytes)").arg(length.value()));
    const auto bytes = formats::readAt(disk, 1, static_cast<std::size_t>(length.value()));
    if (!bytes) return refusal(path, platform::errorText(bytes.error()));
    auto image = formats::DiskImage::read(bytes.value());
    if (!image) return refusal(path, QString::fromStdString(image.error().text));
    return std::move(image).value();
}

// The name without its user number, so files of two users can share it. That suits the JSON list,
// which has a user key, but get has to check for two files with one output name.
QString shownName(const formats::DiskFile& file) {
    return QString::fromStdString(selection::safeFileName(file.name));
}

// A number outside 0 to 3 is shown in hexadecimal padded to two digits, 22 as 16. The longest
// name, "protected binary", has 16 characters, which is the width writeList() gives this column.
QString typeName(std::uint8_t type) {
    switch (type) {
        case 0:
            return QStringLiteral("BASIC");
        case 1:
            return QStringLiteral("protected BASIC");
        case 2:
            return QStringLiteral("binary");
        case 3:
            return QStringLiteral("protected binary");
        default:
            break;
    }
    return QStringLiteral("type &%1").arg(type, 2, 16, QLatin1Char('0')).toUpper();
}

// Padding to four digits keeps all addresses five characters long with the ampersand: 49152 gives
// &C000 and 368 gives &0170. The Load column of writeList() relies on that width.
QString address(std::uint16_t value) {
    return QLatin1Char('&') + QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// The words are values of the JSON output that the help of "dsk list" promises, so changing one
// breaks programs that read it. A container other than Extended counts as standard.
QString containerName(formats::DiskContainer container) {
    return container == formats::DiskContainer::Extended ? QStringLiteral("extended")
                                                         : QStringLiteral("standard");
}

// Also part of the JSON output: a format other than System is given as data.
QString formatName(formats::DiskFormat format) {
    return format == formats::DiskFormat::System ? QStringLiteral("system")
                                                 : QStringLiteral("data");
}

// Builds what --json prints. Numbers stay numbers here, unlike in the text list: a load address
// shown there as &C000 is 49152 in the object, and the type is its code instead of its name.
QJsonObject listObject(const formats::DiskImage& image) {
    QJsonArray files;
    for (const formats::DiskFile& file : image.files()) {
        // Values that a file may lack start as null and are overwritten below when known, so each
        // entry has the same nine keys and a reader need not test whether a key is there.
        QJsonObject entry{{QStringLiteral("name"), shownName(file)},
                          {QStringLiteral("user"), file.user},
                          {QStringLiteral("size"), static_cast<qint64>(file.size)},
                          {QStringLiteral("type"), QJsonValue::Null},
                          {QStringLiteral("load"), QJsonValue::Null},
                          {QStringLiteral("entry"), QJsonValue::Null},
                          {QStringLiteral("read_only"), file.readOnly},
                          {QStringLiteral("hidden"), file.hidden},
                          {QStringLiteral("problem"), QJsonValue::Null}};
        if (const auto& header = file.header) {
            entry[QStringLiteral("type")] = header->type;
            entry[QStringLiteral("load")] = header->load;
            entry[QStringLiteral("entry")] = header->entry;
        }
        if (!file.problem.empty())
            entry[QStringLiteral("problem")] = QString::fromStdString(file.problem);
        files.append(entry);
    }
    return {{QStringLiteral("container"), containerName(image.container())},
            {QStringLiteral("format"), formatName(image.format())},
            {QStringLiteral("tracks"), image.tracks()},
            {QStringLiteral("sides"), image.sides()},
            {QStringLiteral("free"), static_cast<qint64>(image.freeBytes())},
            {QStringLiteral("files"), files}};
}

// One line a file under a line of column names, then what is free.
void writeList(const formats::DiskImage& image, Console& console) {
    const QString nameTitle = QStringLiteral("Name");
    qsizetype width = nameTitle.size();
    // Measures the same text that the rows print, user number included. The width starts from the
    // column title, so a disk with no file still gets a proper title line.
    for (const formats::DiskFile& file : image.files())
        width =
            std::max<qsizetype>(width, QString::fromStdString(selection::listedName(file)).size());
    const auto line = [&](const QString& name, const QString& user, const QString& size,
                          const QString& type, const QString& load, const QString& entry) {
        // A negative width pads on the right and a positive one on the left, so names, types and
        // load addresses are left-aligned while users and sizes line up at their last digit. The
        // title line goes through the same lambda, which keeps it over its columns.
        return QStringLiteral("%1  %2  %3  %4  %5  %6")
            .arg(name, -static_cast<int>(width))
            .arg(user, 4)
            .arg(size, 6)
            .arg(type, -16)
            .arg(load, -5)
            .arg(entry)
            .trimmed();
    };
    writeLine(console.out,
              line(nameTitle, QStringLiteral("User"), QStringLiteral("Size"),
                   QStringLiteral("Type"), QStringLiteral("Load"), QStringLiteral("Entry")));
    const QString none = QStringLiteral("-");
    for (const formats::DiskFile& file : image.files()) {
        const auto& header = file.header;
        QString text =
            line(QString::fromStdString(selection::listedName(file)), QString::number(file.user),
                 QString::number(file.size), header ? typeName(header->type) : none,
                 header ? address(header->load) : none, header ? address(header->entry) : none);
        // The reason goes after the finished row, so its length cannot shift a column. The row
        // still shows the size and the header values, if there are any.
        if (!file.problem.empty())
            text += QStringLiteral("  damaged: ") + QString::fromStdString(file.problem);
        writeLine(console.out, text);
    }
    const auto count = image.files().size();
    writeLine(console.out, QStringLiteral("%1 %2, %3 bytes free")
                               .arg(count)
                               .arg(count == 1 ? QStringLiteral("file") : QStringLiteral("files"))
                               .arg(image.freeBytes()));
}

// The image is read in full before anything is printed, so a disk that is refused leaves standard
// output empty. A damaged file inside a readable disk does not change the exit status: it is just
// marked in the list.
int runList(const QStringList& arguments, Console& console) {
    SubcommandParser command(
        QStringLiteral("dsk list"), QStringLiteral("DISK"),
        QStringLiteral("Lists the files of the disk image DISK (.dsk, in the standard or the "
                       "extended container, in DATA or SYSTEM format), one a line: its name as "
                       "the window lists it (with its user number when not 0), its user, its "
                       "size in bytes as stored, and where it starts with a valid AMSDOS header "
                       "its type and its load and entry addresses (\"-\" otherwise). A file that "
                       "cannot be taken out of the disk is listed with the reason (\"damaged: "
                       "...\"). The last line tells the number of files and the bytes free."));
    const QCommandLineOption json(
        QStringLiteral("json"),
        QStringLiteral("Writes a JSON object instead, with the keys container (standard or "
                       "extended), format (data or system), tracks, sides, free (bytes) and "
                       "files: for each file name, user, size, type, load and entry (null "
                       "without a valid header), read_only, hidden and problem (null when it "
                       "can be taken out)."));
    command.addOption(json);
    command.addArgument(QStringLiteral("DISK"), QStringLiteral("The disk image."));
    // A value here is the exit status of a run that ends with the parsing; the arguments are read
    // only once that is ruled out.
    if (const auto end = command.parse(arguments, console)) return *end;

    const auto image = readDisk(command.argument(0));
    if (!image) return report(console, image.refusal());
    // The compact form has no line end of its own, so one is added. The text is written as UTF-8
    // directly, without going through writeLine().
    if (command.isSet(json))
        console.out
            << QJsonDocument(listObject(*image)).toJson(QJsonDocument::Compact).toStdString()
            << '\n';
    else
        writeList(*image, console);
    return 0;
}

// "3:TITLE.SCR" names TITLE.SCR of user 3; without a user, the file of user 0 or else of the
// lowest user that has it.
struct NameInDisk {
    QString name;
    std::optional<std::uint8_t> user;
};

// A prefix counts as a user only when it has one or two digits and is at most 15. "15:A.SCR" gives
// A.SCR of user 15, but "16:A.SCR" and "003:A.SCR" stay whole and are looked up as names with no
// user.
NameInDisk splitUser(const QString& argument) {
    static const QRegularExpression withUser(QStringLiteral("^([0-9]{1,2}):(.+)$"));
    const auto match = withUser.match(argument);
    if (match.hasMatch()) {
        const int user = match.captured(1).toInt();
        if (user <= kLastUser) return {match.captured(2), static_cast<std::uint8_t>(user)};
    }
    return {argument, std::nullopt};
}

// Whether two names name one file, as far as the names and the links on the way tell.
bool sameFile(const QString& a, const QString& b) {
    // canonicalFilePath() follows links but is empty for a file that does not exist, as an output
    // often does not yet. The cleaned absolute path then stands in, so "./A.SCR" and "A.SCR" still
    // compare equal.
    const auto resolved = [](const QString& path) {
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    return resolved(a) == resolved(b);
}

// The folder files are written into: -o's, which must exist, or the current one.
std::optional<Refusal> unfitFolder(const QString& folder) {
    // No value means that the folder will do. A link to a folder passes too, since QFileInfo
    // follows it.
    const QFileInfo info(folder);
    if (info.isDir()) return std::nullopt;
    return refusal(
        folder, info.exists() ? QStringLiteral("not a folder") : QStringLiteral("no such folder"));
}

// Reads the disk once and takes each NAME from that image in memory. Troubles with the disk or the
// folder end the run, while a trouble with one NAME is reported at once and the loop goes on, so
// status 1 can come with some files written.
int runGet(const QStringList& arguments, Console& console) {
    SubcommandParser command(
        QStringLiteral("dsk get"), QStringLiteral("DISK NAME..."),
        QStringLiteral("Takes the files NAME out of the disk image DISK, each as it is stored "
                       "(with its AMSDOS header, if it has one, and as long as that header says; "
                       "otherwise as the whole 128-byte records the disk keeps), into the current "
                       "folder under its CPC name (NAME.EXT, upper case as on the disk; a slash, "
                       "a backslash or a control character becomes \"_\", and an empty name, "
                       "\".\" or \"..\" gets a \"_\" before it). A file already there is replaced, "
                       "as every output of "
                       "tessel is. A NAME the disk does not hold, or a file that cannot be taken "
                       "out of it, is refused and the others are written."));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Writes the files into the existing folder DIR instead."),
        QStringLiteral("DIR"));
    command.addOption(output);
    command.addArgument(QStringLiteral("DISK"), QStringLiteral("The disk image."));
    command.addArguments(QStringLiteral("NAME"),
                         QStringLiteral("A file of the disk: NAME.EXT in any letter case, or "
                                        "U:NAME.EXT for the file of user U (0 to 15); without "
                                        "U, the file of user 0, or else of the lowest user that "
                                        "has it."));
    if (const auto end = command.parse(arguments, console)) return *end;

    const QString diskPath = command.argument(0);
    const QString folder = command.isSet(output) ? command.value(output) : QString();
    // Tested before the disk is read, so a wrong -o is told without that work. An empty -o value
    // is treated like none and means the current folder.
    if (!folder.isEmpty())
        if (const auto refused = unfitFolder(folder)) return report(console, *refused);
    const auto image = readDisk(diskPath);
    if (!image) return report(console, image.refusal());

    const QDir into = folder.isEmpty() ? QDir() : QDir(folder);
    QHash<QString, QString> writtenFor;  // output -> the file given for it
    // Adds up what report() returns; at the end it matters only whether the sum is zero.
    int refused = 0;
    const QStringList names = command.arguments().mid(1);
    for (const QString& given : names) {
        // Messages name the file as DISK:NAME, the form in which the other commands take it, so
        // the user sees which disk is meant.
        const QString argument = diskPath + QLatin1Char(':') + given;
        const NameInDisk name = splitUser(given);
        const formats::DiskFile* file = image->find(name.name.toStdString(), name.user);
        if (file == nullptr) {
            refused += report(
                console, refusal(argument, noSuchFile(*image, name.name.toStdString(), name.user)));
            continue;
        }
        // Without -o the target stays a bare name, and so does the line printed for it: TITLE.SCR,
        // against out/TITLE.SCR with "-o out".
        const QString target =
            folder.isEmpty() ? shownName(*file) : into.filePath(shownName(*file));
        // The user number is not part of the output name, so 0:A.SCR and 3:A.SCR both lead to
        // A.SCR. The second is refused, as it would replace what the first one has just written.
        // The same NAME given twice ends here too.
        if (const auto earlier = writtenFor.constFind(target); earlier != writtenFor.cend()) {
            refused += report(
                console,
                refusal(argument,
                        QStringLiteral("its output %1 is also that of %2").arg(target, *earlier)));
            continue;
        }
        // A disk can hold a file with the name of its own image. Written into the folder of that
        // image, it would replace the disk and lose the other files on it.
        if (sameFile(target, diskPath)) {
            refused += report(console, refusal(argument, QStringLiteral("its output %1 is the disk "
                                                                        "itself")
                                                             .arg(target)));
            continue;
        }
        // Entered before the bytes are taken out, so a file that fails below still holds its
        // output name, and a later NAME with the same output is refused even though nothing was
        // written.
        writtenFor.insert(target, argument);
        const auto bytes = image->fileBytes(*file);
        if (!bytes) {
            refused +=
                report(console, refusal(argument, QString::fromStdString(bytes.error().text)));
            continue;
        }
        // From here on the trouble lies with the PC file, so the refusal below names the target
        // and not the file in the disk.
        const auto written = formats::replaceFile(platform::toFsPath(target), bytes.value());
        if (!written) {
            refused += report(console, refusal(target, QStringLiteral("cannot be written: ") +
                                                           platform::errorText(written.error())));
            continue;
        }
        // Reached only after a successful write, so standard output lists exactly the files that
        // were written.
        writeLine(console.out, target);
    }
    return refused == 0 ? 0 : 1;
}

// The file name of the PC file a CPC name is made from: for a file in a disk image its CPC name.
QString fileNameOf(const InputFile& file) { return QFileInfo(file.namesake).fileName(); }

bool sameIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Works on the image in memory and touches the disk with one write at the end. A refused FILE does
// not stop the loop, so one run tells about each FILE that is unfit, but a single refusal is
// enough to drop the whole image.
int runPut(const QStringList& arguments, Console& console) {
    SubcommandParser command(
        QStringLiteral("dsk put"), QStringLiteral("DISK FILE..."),
        QStringLiteral(
            "Puts the files FILE on the disk image DISK as they are (a file that is to "
            "be loaded with LOAD or RUN needs its AMSDOS header, as the screen files "
            "of \"tessel bin\" have). Each gets its CPC name: the file name upper-cased, "
            "cut to 8 characters before the dot and 3 after it (\"FILE: stored as "
            "NAME.EXT\" tells when that changes more than the letter case); a name "
            "with a character a CPC disc cannot hold is refused. A DISK that does not "
            "exist is made: a DATA-format disk of 40 tracks on one side, as a CPC "
            "formats one. All the files go on the disk or none does: a name the disk "
            "already holds (without --replace), a file that does not fit in the space "
            "or the directory entries left, or a FILE that cannot be read leaves DISK "
            "byte-identical. The disk is rewritten through a temporary file and a "
            "rename."));
    const QCommandLineOption replace(
        QStringLiteral("replace"),
        QStringLiteral("Replaces a file of the same name and user that the disk holds."));
    const QCommandLineOption userOption(
        QStringLiteral("user"), QStringLiteral("Puts the files in user U (0 to 15; default 0)."),
        QStringLiteral("U"), QStringLiteral("0"));
    command.addOption(replace);
    command.addOption(userOption);
    command.addArgument(QStringLiteral("DISK"), QStringLiteral("The disk image."));
    command.addArguments(QStringLiteral("FILE"),
                         QStringLiteral("The files to put on it (a FILE may be a file in a "
                                        "disk image, OTHER.DSK:NAME)."));
    if (const auto end = command.parse(arguments, console)) return *end;

    bool ok = false;
    const int userNumber = command.value(userOption).toInt(&ok);
    // The range is tested on the int, before the cast below narrows it to 8 bits: 256 would
    // otherwise become user 0. A wrong number is a usage error, which has another exit status than
    // a refusal.
    if (!ok || userNumber < 0 || userNumber > kLastUser)
        return command.usageError(QStringLiteral("--user takes a number from 0 to 15"), console);
    const auto user = static_cast<std::uint8_t>(userNumber);

    const QString diskPath = command.argument(0);
    const std::filesystem::path disk = platform::toFsPath(diskPath);
    std::error_code unknown;
    // symlink_status() looks at the link itself, so a link whose target is gone does not count as
    // a new disk and goes to readDisk(). The error code can be ignored: when the status cannot be
    // told, the type is not not_found, and readDisk() deals with the path.
    const bool isNew = std::filesystem::symlink_status(disk, unknown).type() ==
                       std::filesystem::file_type::not_found;
    // A new disk exists only in memory until the write at the end, so a refused run leaves no
    // empty image behind.
    auto opened = isNew ? Outcome<formats::DiskImage>(formats::DiskImage::blankDataDisk())
                        : readDisk(diskPath);
    if (!opened) return report(console, opened.refusal());
    formats::DiskImage& image = *opened;

    // Lives outside the loop, so several FILEs from one disk image share one opened disk and their
    // copies remain until they have been read.
    DiskFiles disks;
    QStringList stored;
    QStringList refusals;
    QHash<QString, QString> fileFor;  // CPC name -> the FILE given for it
    for (const QString& path : command.arguments().mid(1)) {
        const auto input = disks.take(path);
        if (!input) {
            refusals << input.refusal().message;
            continue;
        }
        // The name comes from the namesake and not from the file that is read: OTHER.DSK:A.SCR is
        // stored as A.SCR, whatever its copy on the PC is called.
        const auto name = formats::cpcNameOf(platform::toFsPath(fileNameOf(*input)));
        if (!name) {
            refusals << refusal(path, QStringLiteral("a CPC disc cannot hold this name: it needs "
                                                     "a name before the dot, and letters, digits "
                                                     "and -_!#$%&'()@^{}~ only"))
                            .message;
            continue;
        }
        const QString cpcName = QString::fromStdString(formats::cpcFileName(*name));
        // LONGFILENAME.SCR is noted as stored as LONGFILE.SCR, while title.scr becoming TITLE.SCR
        // passes silently. The note is printed at once, so it comes before the refusals, which are
        // gathered, and can appear in a run that stores nothing.
        if (!sameIgnoringCase(cpcName, fileNameOf(*input)))
            writeLine(console.err, QStringLiteral("%1: stored as %2").arg(path, cpcName));
        // Cutting can make two names one: LONGFILE1.SCR and LONGFILE2.SCR both become
        // LONGFILE.SCR. This is checked apart from what the disk holds, since --replace is meant
        // for files of the disk and would otherwise let the second FILE take the place of the
        // first.
        if (const auto earlier = fileFor.constFind(cpcName); earlier != fileFor.cend()) {
            refusals << refusal(path, QStringLiteral("its CPC name %1 is also that of %2")
                                          .arg(cpcName, *earlier))
                            .message;
            continue;
        }
        // Entered before the file is read, so a later FILE with the same CPC name is reported in
        // this run even when this one fails below.
        fileFor.insert(cpcName, path);
        const std::filesystem::path source = platform::toFsPath(input->readFrom);
        const auto length = formats::fileLength(source);
        if (!length) {
            refusals << refusal(path, platform::errorText(length.error())).message;
            continue;
        }
        // Tested before reading, so that a huge file is not loaded just to be refused. 1048576
        // bytes pass and 1048577 do not; a file that passes may still be refused by add().
        if (length.value() > kLargestDiskFile) {
            refusals << refusal(path, QStringLiteral("%1 bytes are more than a file on a CPC "
                                                     "disc can hold (%2)")
                                          .arg(length.value())
                                          .arg(kLargestDiskFile))
                            .message;
            continue;
        }
        const auto bytes = formats::readAt(source, 1, static_cast<std::size_t>(length.value()));
        if (!bytes) {
            refusals << refusal(path, platform::errorText(bytes.error())).message;
            continue;
        }
        // The image already holds the FILEs before this one, so their order can decide which of
        // them finds no room left.
        const auto added =
            image.add(formats::cpcFileName(*name), user, bytes.value(), command.isSet(replace));
        if (!added) {
            refusals << refusal(path, QString::fromStdString(added.error().text)).message;
            continue;
        }
        // Kept until the disk is written. User 0 is left out, as in DISK:TITLE.SCR, while user 3
        // gives DISK:3:TITLE.SCR; both can be handed to another command as they are.
        stored << diskPath + QLatin1Char(':') +
                      (user == 0 ? cpcName : QStringLiteral("%1:%2").arg(user).arg(cpcName));
    }
    // The closing line about the disk tells that the FILEs without a message were not stored
    // either. The changed image is dropped on return.
    if (!refusals.isEmpty()) {
        for (const QString& message : refusals) writeLine(console.err, message);
        return report(console, refusal(diskPath, isNew ? QStringLiteral("not made")
                                                       : QStringLiteral("not changed")));
    }
    const auto written = formats::replaceFile(disk, image.bytes());
    if (!written)
        return report(console, refusal(diskPath, QStringLiteral("cannot be written: ") +
                                                     platform::errorText(written.error())));
    // Printed only after the write succeeded, since until then none of the files is on the disk.
    for (const QString& line : stored) writeLine(console.out, line);
    return 0;
}

// Ends with its own line end and is therefore streamed without writeLine(). It serves both as help
// on standard output and after a wrong action on standard error.
const char kDskUsage[] = R"(Usage: tessel dsk list DISK [--json]
       tessel dsk get DISK NAME... [-o DIR]
       tessel dsk put DISK FILE... [--replace] [--user U]

Lists the files of a CPC disk image (.dsk), takes files out of it, or puts files on it.
"tessel dsk ACTION --help" shows the options of one action. Every other command takes a file in
a disk image as DISK:NAME (DISK:U:NAME for user U), e.g. "tessel render GAMES.DSK:TITLE.SCR".

Exit status: 0 done, 1 refused (the reason on standard error), 2 wrong arguments.
)";

}  // namespace

// value(0) gives an empty string when there are no arguments, so no length check is needed. mid(1)
// drops the action, which makes DISK argument 0 for the three parsers.
int runDsk(const QStringList& arguments, Console& console, const Pictures&) {
    const QString action = arguments.value(0);
    if (action == QLatin1String("list")) return runList(arguments.mid(1), console);
    if (action == QLatin1String("get")) return runGet(arguments.mid(1), console);
    if (action == QLatin1String("put")) return runPut(arguments.mid(1), console);
    if (action == QLatin1String("-h") || action == QLatin1String("--help")) {
        console.out << kDskUsage;
        return 0;
    }
    // The line end in each message adds to the one from writeLine(), which leaves an empty line
    // before the usage text.
    writeLine(console.err, action.isEmpty()
                               ? QStringLiteral("tessel dsk: no action given\n")
                               : QStringLiteral("tessel dsk: '%1' is not an action: list, get "
                                                "or put\n")
                                     .arg(action));
    console.err << kDskUsage;
    return kUsageErrorStatus;
}

}  // namespace tessel::cli
