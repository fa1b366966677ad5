/*
 * Sorts file names by comparing their lower-cased last four characters with fixed suffixes. Both
 * public functions share the same helpers and differ in what an unknown name gives: Screen from
 * one, None from the other.
 */
#include "codec/file_kind.h"

#include <string>

namespace tessel::codec {

namespace {

// The last four characters, lower-cased; only ASCII letters matter, since every suffix compared
// is ASCII.
std::string lowerSuffix(std::string_view name) {
    // A name shorter than four characters is taken whole, because name.size() - 4 would wrap
    // around; it then matches no suffix.
    std::string suffix(name.size() >= 4 ? name.substr(name.size() - 4) : name);
    for (char& c : suffix)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return suffix;
}

bool isPictureSuffix(const std::string& s) {
    return s == ".bmp" || s == ".jpg" || s == ".gif" || s == ".png";
}

}  // namespace

FileKind kindOfName(std::string_view name) {
    const std::string suffix = lowerSuffix(name);
    if (isPictureSuffix(suffix)) return FileKind::Picture;
    if (suffix == ".sna") return FileKind::Snapshot;
    return FileKind::Screen;
}

SourceKind sourceKindOfName(std::string_view name) {
    const std::string suffix = lowerSuffix(name);
    if (isPictureSuffix(suffix)) return SourceKind::Picture;
    if (suffix == ".bin" || suffix == ".scr") return SourceKind::AmsdosScreen;
    if (suffix == ".sna") return SourceKind::Snapshot;
    return SourceKind::None;
}

}  // namespace tessel::codec
