// Disk images of any bytes. Input: the image itself (the seeds are discs of a few tracks).
// Reading never fails other than by refusing; every file listed is either taken out whole (its
// size in bytes) or refused with its problem; its names are safe as file names; a file put on a
// readable disc reads back with its bytes and leaves the other files as they were, and a refused
// one leaves the disc byte-identical.
#include "formats/disk_image.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "selection/disk_folder.h"

using namespace tessel;

namespace {

bool safeAsFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return c == '/' || byte < 0x20 || byte == 0x7F;
           });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto read = formats::DiskImage::read(std::vector<std::uint8_t>(data, data + size));
    if (!read) {
        FUZZ_CHECK(!read.error().text.empty());
        return 0;
    }
    formats::DiskImage& disk = read.value();
    FUZZ_CHECK(disk.bytes().size() == size);
    FUZZ_CHECK(disk.freeBytes() <= 180u * 1024);

    std::vector<std::vector<std::uint8_t>> contents;
    for (const formats::DiskFile& file : disk.files()) {
        FUZZ_CHECK(file.user <= 15);
        FUZZ_CHECK(safeAsFileName(selection::safeFileName(file.name)));
        const std::string listed = selection::listedName(file);
        FUZZ_CHECK(std::none_of(listed.begin(), listed.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        }));
        FUZZ_CHECK(disk.find(file.name, file.user) != nullptr);
        auto bytes = disk.fileBytes(file);
        FUZZ_CHECK(bytes.ok() == file.problem.empty());
        if (bytes) FUZZ_CHECK(bytes.value().size() == file.size);
        contents.push_back(bytes ? bytes.value() : std::vector<std::uint8_t>{});
    }

    const std::vector<std::uint8_t> before = disk.bytes();
    const std::vector<formats::DiskFile> files = disk.files();
    const std::uint32_t freeBefore = disk.freeBytes();
    const bool present = disk.find("FUZZ.BIN", 0) != nullptr;
    std::vector<std::uint8_t> added(2500);
    for (std::size_t i = 0; i < added.size(); ++i) added[i] = static_cast<std::uint8_t>(i * 13);
    auto put = disk.add("FUZZ.BIN", 0, added, false);
    if (!put) {
        FUZZ_CHECK(disk.bytes() == before);
        return 0;
    }
    FUZZ_CHECK(!present);
    FUZZ_CHECK(disk.freeBytes() == freeBefore - 3 * 1024);
    auto again = formats::DiskImage::read(disk.bytes());
    FUZZ_CHECK(again.ok());
    const formats::DiskFile* file = again->find("FUZZ.BIN", 0);
    FUZZ_CHECK(file != nullptr);
    auto back = again->fileBytes(*file);
    FUZZ_CHECK(back.ok());
    FUZZ_CHECK(back.value().size() == 2560);
    FUZZ_CHECK(std::equal(added.begin(), added.end(), back.value().begin()));
    const auto named = [](const std::vector<formats::DiskFile>& list, const formats::DiskFile& f) {
        return std::count_if(list.begin(), list.end(), [&](const formats::DiskFile& other) {
            return other.user == f.user && other.name == f.name;
        });
    };
    for (std::size_t f = 0; f < files.size(); ++f) {
        const formats::DiskFile& old = files[f];
        // Raw names that list alike cannot be told apart by name; the others must be as they were.
        if (named(files, old) != 1) continue;
        FUZZ_CHECK(named(again->files(), old) == 1);
        const auto same = std::find_if(again->files().begin(), again->files().end(),
                                       [&](const formats::DiskFile& other) {
                                           return other.user == old.user && other.name == old.name;
                                       });
        FUZZ_CHECK(same->problem == old.problem);
        if (!old.problem.empty()) continue;
        auto kept = again->fileBytes(*same);
        FUZZ_CHECK(kept.ok());
        FUZZ_CHECK(kept.value() == contents[f]);
    }
    return 0;
}
