// Deleting the selected file after a Yes to the question. The program's own file is never
// offered: neither a file named TESSEL.EXE in any letter case nor the running executable; nor is
// a file inside a disk image.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/platform.h"
#include "ui/frm_main.h"
#include "ui/widgets/file_list.h"

namespace tessel::ui {

namespace {

const QString kDeleteTitle = QStringLiteral("Delete a file");

bool isRunningProgram(const QString& path) {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    return !program.isEmpty() && QFileInfo(path).canonicalFilePath() == program;
}

}  // namespace

void FrmMain::Image3_Click() {
    if (File1->insideDisk()) return;
    const QString name = File1->fileName();
    const QString path = selectedPath();
    if (name.isEmpty() || name.toUpper() == QLatin1String("TESSEL.EXE") || isRunningProgram(path))
        return;

    QString refusal;
    if (platform_.askYesNo(this, QStringLiteral("Erase ") + name + u'?', kDeleteTitle)) {
        QFile file(path);
        if (!file.remove()) refusal = file.errorString();
    }
    File1->refresh();
    if (!refusal.isEmpty())
        platform_.showError(
            this,
            QStringLiteral("Cannot erase \"%1\": %2.").arg(QDir::toNativeSeparators(path), refusal),
            kDeleteTitle);
}

}  // namespace tessel::ui
