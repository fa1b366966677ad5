/*
 * Collects Qt's messages of all types while a QtWarnings object lives; handler and list are
 * global, so such objects must not overlap.
 */
#include "tests/reliability/qt_warnings.h"

#include <QStringList>
#include <mutex>

namespace tessel::reliability {

namespace {

std::mutex gMutex;
QStringList gWarnings;

void record(QtMsgType, const QMessageLogContext&, const QString& text) {
    std::lock_guard lock(gMutex);
    gWarnings << text;
}

}  // namespace

QtWarnings::QtWarnings() {
    {
        // Cleared before the handler is installed, so that its first message is kept.
        std::lock_guard lock(gMutex);
        gWarnings.clear();
    }
    previous_ = qInstallMessageHandler(record);
}

QtWarnings::~QtWarnings() { qInstallMessageHandler(previous_); }

int QtWarnings::containing(const QString& text) const {
    std::lock_guard lock(gMutex);
    int count = 0;
    for (const QString& warning : gWarnings) count += warning.contains(text) ? 1 : 0;
    return count;
}

}  // namespace tessel::reliability
