/*
 * Builds a 128-byte AMSDOS header field by field and joins it to the screen bytes to form the
 * exported file. The calls nest: ExportBin picks the path and writes what amsdosFileBytes
 * assembles, whose header comes from binaryFileHeader with the screen's fixed name and address.
 */
#include "formats/amsdos_file.h"

#include <algorithm>
#include <string>

#include "formats/file_access.h"

namespace tessel::formats {

namespace {

// The offset is not checked: offset + N must stay within the 128 bytes.
template <std::size_t N>
void put(AmsdosHeader& header, std::size_t offset, const std::array<std::uint8_t, N>& bytes) {
    std::copy(bytes.begin(), bytes.end(), header.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

// The target is cleared before summing, so a checksum field lying inside `bytes` counts as zero.
// The sum is kept modulo 65536.
void HeaderChecksum(std::span<const std::uint8_t> bytes, std::span<std::uint8_t, 2> target) {
    target[0] = target[1] = 0;
    std::uint32_t sum = 0;
    for (std::uint8_t b : bytes) sum += b;
    target[0] = static_cast<std::uint8_t>(sum & 0xFF);
    target[1] = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
}

AmsdosHeader binaryFileHeader(std::string_view name, std::string_view extension, std::uint16_t load,
                              std::uint16_t length, std::uint16_t entry) {
    AmsdosHeader header{};
    header[0] = 0;  // user number
    // Fills bytes 1 to 11, the name's 8 and the extension's 3, before either is copied, so shorter
    // ones stay padded.
    std::fill(header.begin() + 1, header.begin() + 12, ' ');
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 8), header.begin() + 1);
    std::copy_n(extension.begin(), std::min<std::size_t>(extension.size(), 3), header.begin() + 9);
    header[18] = 2;  // binary file
    put(header, 19, WordBytes(0));
    put(header, 21, TripleBytes(load));  // load address, then a first-block flag of 0
    put(header, 24, WordBytes(length));
    put(header, 26, WordBytes(entry));
    // Byte 66 stays 0 from the initialisation, so hasAmsdosHeader reads the same length from its
    // 24-bit field.
    put(header, 64, WordBytes(length));
    // Must come last: it sums bytes 0 to 66, and a field changed afterwards would no longer match.
    HeaderChecksum(std::span<const std::uint8_t>(header.data(), 67),
                   std::span<std::uint8_t, 2>(header.data() + 67, 2));
    return header;
}

AmsdosHeader makeAmsdosHeader(std::uint16_t entry) {
    constexpr std::int32_t kHighestScreenIndex = codec::kScreenByteCount - 1;  // 16382
    return binaryFileHeader("SCREEN", "BIN", 0xC000, kHighestScreenIndex, entry);
}

std::vector<std::uint8_t> amsdosFileBytes(const codec::ScreenBytes& screen, std::uint16_t entry) {
    const AmsdosHeader header = makeAmsdosHeader(entry);
    std::vector<std::uint8_t> bytes(kAmsdosFileSize);
    std::copy(header.begin(), header.end(), bytes.begin());
    std::copy(screen.begin(), screen.end(), bytes.begin() + kAmsdosHeaderSize);
    return bytes;
}

std::filesystem::path binOutputPath(const std::filesystem::path& source) {
    std::string name = source.filename().string();
    // ASCII letters only, by hand: std::toupper follows the user's locale, which maps 'i' to a
    // dotted capital or leaves it alone in a Turkish one.
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return source.parent_path() / (name + ".BIN");
}

Status ExportBin(const std::filesystem::path& source, const codec::ScreenBytes& screen) {
    // Position 1 is the first byte of the file. The entry address is left at 0, so the file is not
    // marked as a program.
    return writeAt(binOutputPath(source), 1, amsdosFileBytes(screen));
}

}  // namespace tessel::formats
