// A file's kind comes from the last four characters of its lower-cased name, never its content.
#pragma once

#include <string_view>

namespace tessel::codec {

enum class FileKind { Picture, Snapshot, Screen };

// What selecting a file shows: ".bmp", ".jpg", ".gif", ".png" a PC picture, ".sna" a snapshot, any
// other name an AMSDOS screen file.
FileKind kindOfName(std::string_view name);

// What "Change Memory screen." accepts as its source.
enum class SourceKind { Picture, AmsdosScreen, Snapshot, None };
SourceKind sourceKindOfName(std::string_view name);

}  // namespace tessel::codec
