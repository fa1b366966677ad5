// `tessel info FILE [--json]`: what the window shows after selecting FILE at start-up: the kind,
// the screen mode (255 for a picture), the 16 pen inks as firmware colour numbers, and for a
// snapshot its border ink, version, memory dump size, whether it keeps its memory as a dump or in
// chunks, and the names of its chunks in file order.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "cli/selected_file.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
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
std::optional<Refusal> unreadable(const SelectedFile& file) {
    const selection::Selection& selected = file.selected;
    if (selected.kind == codec::FileKind::Picture) {
        if (!selected.picture.canvas) return pictureRefusal(file);
    } else if (selected.kind == codec::FileKind::Screen && selected.unopened) {
        return refusal(file.path, platform::errorText(*selected.unopened));
    }
    return std::nullopt;
}

QJsonObject infoObject(const SelectedFile& file) {
    const selection::Selection& selected = file.selected;
    QJsonArray inks;
    for (const auto ink : selected.penInks) inks.append(ink);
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
    return info;
}

void writeText(const SelectedFile& file, Console& console) {
    const selection::Selection& selected = file.selected;
    QStringList inks;
    for (const auto ink : selected.penInks) inks << QString::number(ink);
    writeLine(console.out, QStringLiteral("kind: ") + kindName(selected.kind));
    writeLine(console.out, QStringLiteral("mode: %1").arg(selected.screenMode()));
    writeLine(console.out, QStringLiteral("inks: ") + inks.join(QLatin1Char(' ')));
    const auto& snapshot = selected.snapshot;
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

}  // namespace

int runInfo(const QStringList& arguments, Console& console, const Pictures& pictures) {
    SubcommandParser command(
        QStringLiteral("info"), QStringLiteral("FILE"),
        QStringLiteral("Tells how the window shows FILE after selecting it at start-up: its kind "
                       "(picture, snapshot or screen), the screen mode (255 for a picture), the "
                       "firmware colours of the 16 pen inks, and for a snapshot its border ink, "
                       "version, memory dump size in KB, how it keeps its memory (a dump or "
                       "chunks) and the names of its chunks in file order."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Writes a JSON object with the keys kind, mode, "
                                                 "inks, border, version, dump_kb, memory and "
                                                 "chunks."));
    command.addOption(json);
    command.addArgument(QStringLiteral("FILE"), QStringLiteral("The file to look at."));
    if (const auto end = command.parse(arguments, console)) return *end;

    const auto file = selectFile(command.argument(0), pictures);
    if (!file) return report(console, file.refusal());
    if (const auto refused = unreadable(*file)) return report(console, *refused);
    if (command.isSet(json))
        console.out << QJsonDocument(infoObject(*file)).toJson(QJsonDocument::Compact).toStdString()
                    << '\n';
    else
        writeText(*file, console);
    return 0;
}

}  // namespace tessel::cli
