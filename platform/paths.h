// Paths cross from Qt to the plain C++ libraries here, and nowhere else.
#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace tessel::platform {

std::filesystem::path toFsPath(const QString& path);
std::string toNativeString(const QString& path);
QString fromNativeString(const std::string& path);

}  // namespace tessel::platform
