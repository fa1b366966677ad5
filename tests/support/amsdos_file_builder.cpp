/*
 * Keeps one complete screen file in memory, which the chained calls change in place: the header is
 * overwritten in its own bytes, so the screen stays where it was, and additions go at the end.
 */
#include "tests/support/amsdos_file_builder.h"

#include <algorithm>

namespace tessel::test {

AmsdosFileBuilder::AmsdosFileBuilder(const codec::ScreenBytes& screen)
    : file_(formats::amsdosFileBytes(screen)) {}

AmsdosFileBuilder& AmsdosFileBuilder::foreignHeader(std::uint8_t fill) {
    std::fill_n(file_.begin(), formats::kAmsdosHeaderSize, fill);
    return *this;
}

AmsdosFileBuilder& AmsdosFileBuilder::append(std::span<const std::uint8_t> bytes) {
    file_.insert(file_.end(), bytes.begin(), bytes.end());
    return *this;
}

std::vector<std::uint8_t> AmsdosFileBuilder::bytes(std::size_t size) const {
    // The copy is resized, so one builder can give files of several lengths.
    std::vector<std::uint8_t> file = file_;
    file.resize(size);
    return file;
}

}  // namespace tessel::test
