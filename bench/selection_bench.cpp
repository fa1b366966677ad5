// Selecting a real file end to end, as the window and the command line select it: the file opened
// and read, the snapshot's header and memory or the screen file's header and palette file, and in
// the hardware view the displayed area decoded.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "bench/real_files.h"
#include "selection/selection.h"

namespace tessel::bench {

namespace fs = std::filesystem;

namespace {

// None of the files is a picture.
class NoPictures : public selection::PictureReader {
public:
    selection::PictureCanvas readScreenCanvas(const fs::path&) override {
        return {std::nullopt, "pictures are not selected here"};
    }
};

bool isSnapshotOrScreenFile(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".sna" || extension == ".scr";
}

void selectFile(benchmark::State& state, const fs::path& path, selection::View view) {
    NoPictures pictures;
    for (auto _ : state) {
        selection::Selection selected = selection::select(path, pictures, std::nullopt, view);
        if (!selected.screen || (view == selection::View::Hardware &&
                                 (!selected.hardware || !selected.hardware->ok()))) {
            state.SkipWithError("the file gives no screen");
            break;
        }
        benchmark::DoNotOptimize(selected);
    }
}

}  // namespace

fs::path realFilesFolder() {
    if (const char* folder = std::getenv("TESSEL_REAL_FIXTURES"); folder && *folder) return folder;
    return TESSEL_REAL_FIXTURES;
}

const std::vector<std::string>& realFileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(realFilesFolder(), error))
            if (entry.is_regular_file(error) && isSnapshotOrScreenFile(entry.path()))
                found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }();
    return names;
}

void registerSelectionBenchmarks() {
    for (const std::string& name : realFileNames()) {
        const fs::path path = realFilesFolder() / name;
        // Short repetitions: a selection takes well under a millisecond, and the check's median
        // comes from the many repetitions rather than from long ones.
        benchmark::RegisterBenchmark(("SelectHardware/" + name).c_str(), selectFile, path,
                                     selection::View::Hardware);
        benchmark::RegisterBenchmark(("SelectDesigned/" + name).c_str(), selectFile, path,
                                     selection::View::Designed);
    }
}

}  // namespace tessel::bench
