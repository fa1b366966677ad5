// `tessel info FILE [--json]`: what the window shows after selecting FILE at start-up: the kind,
// the screen mode (255 for a picture), the 16 pen inks as firmware colour numbers, and for a
// snapshot its border ink, version and memory dump size.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "cli/selected_file.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "formats/file_access.h"
#include "platform/paths.h"
#include "platform/error_text.h"

namespace tessel::cli {

namespace {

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
std::optional<Refusal> unreadable(const SelectedFile& file, const Pictures& pictures) {
    if (file.kind == codec::FileKind::Picture) {
        const auto canvas = pictureCanvas(file.path, pictures);
        if (!canvas) return canvas.refusal();
    } else if (file.kind == codec::FileKind::Screen) {
        const auto length = formats::fileLength(platform::toFsPath(file.path));
        if (!length)
            return refusal(file.path, platform::errorText(length.error()));
    }
    return std::nullopt;
}

QJsonObject infoObject(const SelectedFile& file) {
    QJsonArray inks;
    for (const auto ink : file.penInks) inks.append(ink);
    QJsonObject info{{QStringLiteral("kind"), kindName(file.kind)},
                     {QStringLiteral("mode"), file.mode},
                     {QStringLiteral("inks"), inks},
                     {QStringLiteral("border"), QJsonValue::Null},
                     {QStringLiteral("version"), QJsonValue::Null},
                     {QStringLiteral("dump_kb"), QJsonValue::Null}};
    if (file.header) {
        info[QStringLiteral("border")] = codec::snaBorderInk(*file.header);
        info[QStringLiteral("version")] = file.header->version;
        info[QStringLiteral("dump_kb")] = file.header->dumpSizeKb;
    }
    return info;
}

void writeText(const SelectedFile& file, Console& console) {
    QStringList inks;
    for (const auto ink : file.penInks) inks << QString::number(ink);
    writeLine(console.out, QStringLiteral("kind: ") + kindName(file.kind));
    writeLine(console.out, QStringLiteral("mode: %1").arg(file.mode));
    writeLine(console.out, QStringLiteral("inks: ") + inks.join(QLatin1Char(' ')));
    if (!file.header) return;
    writeLine(console.out, QStringLiteral("border: %1").arg(codec::snaBorderInk(*file.header)));
    writeLine(console.out, QStringLiteral("version: %1").arg(file.header->version));
    writeLine(console.out, QStringLiteral("dump_kb: %1").arg(file.header->dumpSizeKb));
}

}  // namespace

int runInfo(const QStringList& arguments, Console& console, const Pictures& pictures) {
    SubcommandParser command(
        QStringLiteral("info"), QStringLiteral("FILE"),
        QStringLiteral("Tells how the window shows FILE after selecting it at start-up: its kind "
                       "(picture, snapshot or screen), the screen mode (255 for a picture), the "
                       "firmware colours of the 16 pen inks, and for a snapshot its border ink, "
                       "version and memory dump size in KB."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Writes a JSON object with the keys kind, mode, "
                                                 "inks, border, version and dump_kb."));
    command.addOption(json);
    command.addArgument(QStringLiteral("FILE"), QStringLiteral("The file to look at."));
    if (const auto end = command.parse(arguments, console)) return *end;

    const auto file = selectFile(command.argument(0));
    if (!file) return report(console, file.refusal());
    if (const auto refused = unreadable(*file, pictures)) return report(console, *refused);
    if (command.isSet(json))
        console.out << QJsonDocument(infoObject(*file)).toJson(QJsonDocument::Compact).toStdString()
                    << '\n';
    else
        writeText(*file, console);
    return 0;
}

}  // namespace tessel::cli
