// Paths cross from Qt to the plain C++ libraries here, and nowhere else.
#pragma once

#include <filesystem>
#include <string>

#include <QString>

namespace tessel::platform {

std::filesystem::path toFsPath(const QString& path);
std::string toNativeString(const QString& path);
QString fromNativeString(const std::string& path);

}  // namespace tessel::platform
