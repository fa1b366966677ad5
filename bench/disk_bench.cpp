// Disk images as the window and the command line use them: a full directory listed from the
// image on the PC's disk, and a screen file inside it opened end to end (the image read, the file
// and its palette copied out, the copy selected). Each beside the same work without the disk: the
// image's bytes read alone, and the same screen file selected where it lies on the PC's disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "bench/sample_data.h"
#include "formats/amsdos_file.h"
#include "formats/disk_image.h"
#include "formats/file_access.h"
#include "selection/disk_folder.h"
#include "selection/selection.h"

namespace tessel::bench {

namespace {

namespace fs = std::filesystem;

// Stands in for the picture functions that selection::select asks for. It returns no canvas, only
// a text, so a file taken for a picture would give no screen and the benchmark would stop with an
// error instead of timing picture decoding.
class NoPictures : public selection::PictureReader {
public:
    selection::PictureCanvas readScreenCanvas(const fs::path&) override {
        return {std::nullopt, "pictures are not selected here"};
    }
};

// GAMES.DSK with all 64 directory entries taken: TITLE.SCR (two entries), TITLE.PAL and 61 small
// files; beside it TITLE.SCR and TITLE.PAL as they are inside. Removed when the program ends.
class SampleDisk {
public:
    // Builds the image in memory first, then writes it and the two loose files. folder_ doubles as
    // the success flag: it is empty after any failed step, and ready() tests just that.
    SampleDisk() {
        std::error_code error;
        std::string pattern =
            (fs::temp_directory_path(error) / "tessel-bench-disk-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string, and it is copied to folder_ only after the call succeeds.
        if (error || ::mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        formats::DiskImage disk = formats::DiskImage::blankDataDisk();
        const auto screen = formats::amsdosFileBytes(sampleScreen());
        const std::vector<std::uint8_t> palette(239, 0x54);
        bool ok = disk.add("TITLE.SCR", 0, screen, false).ok() &&
                  disk.add("TITLE.PAL", 0, palette, false).ok();
        // Each of these 300-byte files takes one directory entry, so 2 for the screen, 1 for the
        // palette and 61 here make 64. The loop ends at the first add that fails.
        for (int i = 0; ok && i < 61; ++i) {
            std::string name = "FILE";
            name += std::to_string(i);
            name += ".BIN";
            ok = disk.add(name, static_cast<std::uint8_t>(i % 4), std::vector<std::uint8_t>(300, 7),
                          false)
                     .ok();
        }
        // The count is 63, not 64, because the screen file is one file with two entries. The &&
        // chain also guards the dereferenced find results, which are reached only when every add
        // succeeded. The loose copies are read back out of the image, so both ways of opening the
        // screen start from the same bytes.
        ok = ok && disk.files().size() == 63 &&
             formats::replaceFile(folder_ / "GAMES.DSK", disk.bytes()).ok() &&
             formats::replaceFile(folder_ / "TITLE.SCR",
                                  disk.fileBytes(*disk.find("TITLE.SCR")).value())
                 .ok() &&
             formats::replaceFile(folder_ / "TITLE.PAL",
                                  disk.fileBytes(*disk.find("TITLE.PAL")).value())
                 .ok();
        if (!ok) folder_.clear();
    }
    ~SampleDisk() {
        std::error_code error;
        // The overload taking an error code reports a failed removal there instead of throwing out
        // of the destructor.
        if (!folder_.empty()) fs::remove_all(folder_, error);
    }

    bool ready() const { return !folder_.empty(); }
    fs::path disk() const { return folder_ / "GAMES.DSK"; }
    fs::path screenBeside() const { return folder_ / "TITLE.SCR"; }

private:
    fs::path folder_;
};

// Built on the first call and shared by all the benchmarks here. Each calls ready() before its
// timed loop, so writing the sample is never part of a measurement.
const SampleDisk& sampleDisk() {
    static const SampleDisk disk;
    return disk;
}

void listDirectory(benchmark::State& state) {
    if (!sampleDisk().ready()) {
        state.SkipWithError("the sample disk could not be written");
        return;
    }
    for (auto _ : state) {
        auto folder = selection::DiskFolder::open(sampleDisk().disk());
        // A short listing would look fast, so the pass counts only with all 63 files present.
        if (!folder || folder.value()->image().files().size() != 63) {
            state.SkipWithError("the sample disk cannot be listed");
            // SkipWithError does not leave a range-based benchmark loop by itself; the break does.
            break;
        }
        // Adding up the name lengths gives every listed name a use, so the work of making them
        // cannot be dropped.
        std::size_t length = 0;
        for (const formats::DiskFile& file : folder.value()->image().files())
            length += selection::listedName(file).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(listDirectory)->Name("DiskList/entries:64");

void readImageBytes(benchmark::State& state) {
    if (!sampleDisk().ready()) {
        state.SkipWithError("the sample disk could not be written");
        return;
    }
    for (auto _ : state) {
        auto file = formats::ReadableFile::open(sampleDisk().disk());
        // Positions count from 1, so this reads the whole image. A failed open is turned into a
        // failed read, and the one test below covers both.
        auto bytes = file ? file->readAt(1, file->length())
                          : formats::Result<formats::Bytes>(formats::FileError::CannotOpen);
        if (!bytes) {
            state.SkipWithError("the sample disk cannot be read");
            break;
        }
        benchmark::DoNotOptimize(bytes.value().data());
    }
}
BENCHMARK(readImageBytes)->Name("ReadDiskImageBytes");

void openScreenInDisk(benchmark::State& state) {
    if (!sampleDisk().ready()) {
        state.SkipWithError("the sample disk could not be written");
        return;
    }
    NoPictures pictures;
    // Opening the image anew in each pass keeps its reading and directory work inside the measured
    // time.
    for (auto _ : state) {
        auto folder = selection::DiskFolder::open(sampleDisk().disk());
        // The folder owns the image searched here, so it has to outlive the use of this pointer in
        // copyOf. Null means either that the image did not open or that the name is not in it.
        const formats::DiskFile* file =
            folder ? folder.value()->image().find("TITLE.SCR") : nullptr;
        auto copy = file ? folder.value()->copyOf(*file)
                         : formats::DiskResult<fs::path>(formats::DiskError{"not found"});
        if (!copy) {
            state.SkipWithError("the screen file cannot be taken out of the disk");
            break;
        }
        const selection::Selection selected = selection::select(copy.value(), pictures);
        if (!selected.screen) {
            state.SkipWithError("the copy gives no screen");
            break;
        }
        benchmark::DoNotOptimize(selected);
    }
}
BENCHMARK(openScreenInDisk)->Name("DiskOpenFile/screen");

// The same selection without the image: TITLE.PAL lies beside the screen here too, so the
// difference from DiskOpenFile/screen is the cost of opening the image and copying out.
void selectScreenBeside(benchmark::State& state) {
    if (!sampleDisk().ready()) {
        state.SkipWithError("the sample disk could not be written");
        return;
    }
    NoPictures pictures;
    for (auto _ : state) {
        const selection::Selection selected =
            selection::select(sampleDisk().screenBeside(), pictures);
        if (!selected.screen) {
            state.SkipWithError("the file gives no screen");
            break;
        }
        benchmark::DoNotOptimize(selected);
    }
}
BENCHMARK(selectScreenBeside)->Name("SelectScreenBesideDisk");

}  // namespace

}  // namespace tessel::bench
