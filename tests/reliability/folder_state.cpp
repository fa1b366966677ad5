/*
 * Takes a snapshot of a folder tree and compares two of them. collect() walks down the tree,
 * stateOf() reduces each entry to type, size and content, and digestOf() hashes regular files of
 * moderate size. changedEntries() then needs just the two maps, so both must be taken from the
 * same folder.
 */
#include "tests/reliability/folder_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string_view>

namespace tessel::reliability {

namespace fs = std::filesystem;

namespace {

// Larger files are described by their metadata instead of being read.
constexpr std::uint64_t kLargestReadFile = 64u << 20;

// FNV-1a: enough to tell whether the bytes changed.
std::string digestOf(const fs::path& path) {
    // O_NONBLOCK keeps the open from waiting should a pipe have taken the file's place since
    // lstat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Serves as a content value, so a file that stops being readable counts as changed.
    if (fd < 0) return "unreadable";
    std::uint64_t hash = 14695981039346656037ull;
    std::array<unsigned char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) hash = (hash ^ buffer[i]) * 1099511628211ull;
    }
    ::close(fd);
    return std::to_string(hash);
}

EntryState stateOf(const fs::path& path, const struct stat& info) {
    EntryState state;
    state.size = static_cast<std::uint64_t>(info.st_size);
    if (S_ISREG(info.st_mode)) {
        state.type = 'f';
        // A file of exactly 64 MB is still read.
        state.content = state.size <= kLargestReadFile
                            ? digestOf(path)
                            : "blocks " + std::to_string(info.st_blocks) + " changed " +
                                  std::to_string(info.st_mtim.tv_sec) + "." +
                                  std::to_string(info.st_mtim.tv_nsec);
    } else if (S_ISDIR(info.st_mode)) {
        state.type = 'd';
        // A folder's own size can change with its entries, which would report the folder as well
        // as the file added.
        state.size = 0;
    } else if (S_ISLNK(info.st_mode)) {
        state.type = 'l';
        std::error_code ec;
        state.content = fs::read_symlink(path, ec).string();
    } else {
        state.type = S_ISFIFO(info.st_mode) ? 'p' : 'o';
    }
    return state;
}

void collect(const fs::path& folder, const fs::path& relative, FolderState& out) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder / relative, ec)) {
        const fs::path name = relative / entry.path().filename();
        struct stat info {};
        // lstat describes a link itself, so links are not followed and cannot lead the walk in
        // circles. Entries gone since the listing are skipped.
        if (::lstat(entry.path().c_str(), &info) != 0) continue;
        out[name.string()] = stateOf(entry.path(), info);
        if (S_ISDIR(info.st_mode)) collect(folder, name, out);
    }
}

}  // namespace

FolderState folderState(const fs::path& folder) {
    FolderState state;
    collect(folder, {}, state);
    return state;
}

std::set<std::string> changedEntries(const FolderState& before, const FolderState& after) {
    std::set<std::string> changed;
    for (const auto& [name, state] : before) {
        const auto now = after.find(name);
        if (now == after.end() || !(now->second == state)) changed.insert(name);
    }
    // The first pass finds what was removed or changed; this one adds what is new.
    for (const auto& [name, state] : after)
        if (!before.contains(name)) changed.insert(name);
    return changed;
}

}  // namespace tessel::reliability
