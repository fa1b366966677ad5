// What every entry of a folder holds, taken without opening anything that is not a regular file,
// so that a test can tell exactly which files a command changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace tessel::reliability {

struct EntryState {
    char type = '?';  // 'f' regular file, 'd' folder, 'l' symbolic link, 'p' pipe, 'o' other
    std::uint64_t size = 0;
    // A regular file: a digest of its bytes, or for a file too large to read in a test (a sparse
    // one) its allocated blocks and change time. A link: its target.
    std::string content;

    bool operator==(const EntryState&) const = default;
};

// Every entry below `folder`, by its path relative to it.
using FolderState = std::map<std::string, EntryState>;

FolderState folderState(const std::filesystem::path& folder);

// The entries added, removed or changed from `before` to `after`.
std::set<std::string> changedEntries(const FolderState& before, const FolderState& after);

}  // namespace tessel::reliability
