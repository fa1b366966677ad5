#include "cli/file_arguments.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>

#include "cli/disk_files.h"

namespace tessel::cli {

namespace {

// Each file's target, in `folder` when one is given. Two files that would write one output, or an
// output that is another file of the batch, would give a result that depends on which thread came
// first: the later file in the argument list is refused instead.
std::vector<Conversion> planConversions(const QStringList& sources, const QString& folder,
                                        const DefaultTarget& defaultTarget, DiskFiles& disks) {
    // The same file however it is written ("a/../b.bmp", "./b.bmp"), as far as names tell; the
    // current folder is asked for once, not for every name.
    const QDir current = QDir::current();
    const auto comparable = [&](const QString& path) {
        return QDir::cleanPath(current.absoluteFilePath(path));
    };
    const QDir into(folder);
    QHash<QString, QString> sourceOf;  // comparable target -> its source
    QSet<QString> isSource;
    for (const QString& source : sources) isSource.insert(comparable(source));
    std::vector<Conversion> conversions;
    conversions.reserve(static_cast<std::size_t>(sources.size()));
    for (const QString& source : sources) {
        // A file in a disk image is copied out once, here, before the threads start.
        const auto input = disks.take(source);
        if (!input) {
            conversions.push_back({source, {}, input.refusal()});
            continue;
        }
        Conversion conversion{source, defaultTarget(input->namesake), std::nullopt,
                              input->readFrom == source ? QString() : input->readFrom};
        if (!folder.isEmpty())
            conversion.target = into.filePath(QFileInfo(conversion.target).fileName());
        const QString target = comparable(conversion.target);
        if (const auto earlier = sourceOf.constFind(target); earlier != sourceOf.cend())
            conversion.refused = refusal(source, QStringLiteral("its output %1 is also that of %2")
                                                     .arg(conversion.target, *earlier));
        else if (isSource.contains(target))
            conversion.refused =
                refusal(source, QStringLiteral("its output %1 is another file of the batch")
                                    .arg(conversion.target));
        else
            sourceOf.insert(target, source);
        conversions.push_back(std::move(conversion));
    }
    return conversions;
}

}  // namespace

QCommandLineOption jobsOption() {
    return QCommandLineOption(
        {QStringLiteral("j"), QStringLiteral("jobs")},
        QStringLiteral("With several files, converts N at once (default: one per core)."),
        QStringLiteral("N"));
}

int convertFiles(const SubcommandParser& command, const QCommandLineOption& output,
                 const QCommandLineOption& jobs, const DefaultTarget& defaultTarget,
                 const ConvertFile& convert, Console& console) {
    int jobCount = QThread::idealThreadCount();
    if (command.isSet(jobs)) {
        bool ok = false;
        jobCount = command.value(jobs).toInt(&ok);
        if (!ok || jobCount < 1)
            return command.usageError(QStringLiteral("-j takes a whole number from 1"), console);
    }

    const QStringList sources = command.arguments();
    if (sources.size() == 1) {
        const QString& source = sources.first();
        DiskFiles disks;
        const auto input = disks.take(source);
        if (!input) return report(console, input.refusal());
        const QString target =
            command.isSet(output) ? command.value(output) : defaultTarget(input->namesake);
        const auto written = convert({source, target, std::nullopt,
                                      input->readFrom == source ? QString() : input->readFrom});
        for (const QString& warning : written.warnings()) writeLine(console.err, warning);
        if (!written) return report(console, written.refusal());
        writeLine(console.out, *written);
        return 0;
    }

    QString folder;
    if (command.isSet(output)) {
        folder = command.value(output);
        const QFileInfo info(folder);
        if (!info.isDir())
            return report(console,
                          refusal(folder, (info.exists() ? QStringLiteral("not a folder")
                                                         : QStringLiteral("no such folder")) +
                                              QStringLiteral("; with several files, -o "
                                                             "names the folder to write "
                                                             "them into")));
    }
    const BatchSettings settings{QStringLiteral("tessel ") + command.name(), jobCount};
    DiskFiles disks;
    return runBatch(planConversions(sources, folder, defaultTarget, disks), convert, settings,
                    console);
}

}  // namespace tessel::cli
