/*
 * Hands out one temporary path per tag, kept in a function-local static map, and fills such a path
 * with an input's bytes. A caller asks for the path first, then writes to it. The map's destructor
 * deletes what stands at those paths at normal exit.
 */
#include "scratch_file.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace tessel::fuzz {

namespace {

// Removes every scratch file at exit, whatever the target left behind.
struct ScratchFiles {
    std::map<std::string, std::filesystem::path, std::less<>> paths;
    ~ScratchFiles() {
        std::error_code ec;
        for (const auto& [tag, path] : paths) std::filesystem::remove_all(path, ec);
    }
};

ScratchFiles& scratchFiles() {
    static ScratchFiles files;
    return files;
}

}  // namespace

const std::filesystem::path& scratchPath(std::string_view tag) {
    auto& paths = scratchFiles().paths;
    auto found = paths.find(tag);
    if (found == paths.end()) {
        const auto name = "tessel-fuzz-" + std::to_string(::getpid()) + "-" + std::string(tag);
        // Map nodes do not move, so references returned earlier stay valid when another tag is
        // added.
        found =
            paths.emplace(std::string(tag), std::filesystem::temp_directory_path() / name).first;
    }
    return found->second;
}

void writeScratch(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error also shows in the check below.
    out.close();
    if (!out) std::abort();  // the target would test the wrong file
}

}  // namespace tessel::fuzz
