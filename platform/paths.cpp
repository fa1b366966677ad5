/*
 * Converts paths between QString and byte strings using QFile's file-name encoding in both
 * directions.
 */
#include "platform/paths.h"

#include <QFile>

namespace tessel::platform {

std::string toNativeString(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The path is built from toNativeString's bytes, so the two forms cannot diverge.
std::filesystem::path toFsPath(const QString& path) { return toNativeString(path); }

QString fromNativeString(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace tessel::platform
