// AMSDOS screen files made by the tests: the program's own header and screen bytes
// (formats::amsdosFileBytes), then changed where a test needs another header, bytes after the
// screen, or a file cut short.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "codec/screen_layout.h"
#include "formats/amsdos_file.h"

namespace tessel::test {

class AmsdosFileBuilder {
public:
    explicit AmsdosFileBuilder(const codec::ScreenBytes& screen = {});

    // A header that is not the one the program writes, every byte `fill`: a header copied into
    // an output shows, and a reader that looked at it would go wrong.
    AmsdosFileBuilder& foreignHeader(std::uint8_t fill = 0x5A);
    // Bytes after the 16383 screen bytes, as they are.
    AmsdosFileBuilder& append(std::span<const std::uint8_t> bytes);

    // The whole file; with `size`, cut to it (or filled up with zeros).
    std::vector<std::uint8_t> bytes() const { return file_; }
    std::vector<std::uint8_t> bytes(std::size_t size) const;

private:
    std::vector<std::uint8_t> file_;
};

}  // namespace tessel::test
