// Disk images made by the tests, byte by byte from the containers' and AMSDOS's descriptions and
// independent of the program's own reader and writer: both containers, DATA and SYSTEM discs,
// any directory entries and sector contents. A test that wants a damaged image builds a sound one
// and changes bytes at the positions this builder tells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessel::test {

class DiskBuilder {
public:
    enum class Container { Standard, Extended };
    enum class Format { Data, System };

    // A freshly formatted disc: every sector byte &E5, nine 512-byte sectors a track laid in the
    // CPC's interleaved order (C1 C6 C2 C7 C3 C8 C4 C9 C5, or 41 46 ... for SYSTEM), one side.
    explicit DiskBuilder(Format format = Format::Data, Container container = Container::Standard,
                         int tracks = 40);

    // Up to 14 characters, padded with zero bytes; "Tessel" unless set.
    DiskBuilder& creator(std::string_view text);
    // Directory entry `index` (0 to 63): user, the name and extension space-padded to 8 and 3,
    // EX and S2 from `extent`, RC `records`, the block numbers and zeros after them.
    DiskBuilder& entry(int index, std::uint8_t user, std::string_view name,
                       std::string_view extension, int extent, std::uint8_t records,
                       const std::vector<std::uint8_t>& blocks);
    // `bytes` written from the start of `block` on, into the blocks after it as they run over.
    DiskBuilder& blocks(int block, std::span<const std::uint8_t> bytes);
    // A file as AMSDOS puts one on a disc: its bytes from `firstBlock` on, the last record filled
    // up with &1A, one entry a 16 KB extent from `firstEntry` on.
    DiskBuilder& file(int firstEntry, std::uint8_t user, std::string_view name,
                      std::string_view extension, std::span<const std::uint8_t> bytes,
                      int firstBlock);
    // An extended image that leaves the track out (its size in the table 0), both sides.
    DiskBuilder& withoutTrack(int track);
    // A second side after each track, its sectors of the same IDs every byte kSecondSideByte:
    // AMSDOS never reads it.
    DiskBuilder& twoSided();
    static constexpr std::uint8_t kSecondSideByte = 0x5A;

    std::vector<std::uint8_t> bytes() const;

    // Where things lie in bytes().
    std::size_t trackOffset(int track, int side = 0) const;
    std::size_t sectorOffset(int track, std::uint8_t id) const;
    std::size_t blockOffset(int block) const;  // of its first sector
    std::size_t entryOffset(int index) const;

    static constexpr std::size_t kTrackSize = 256 + 9 * 512;

private:
    std::uint8_t firstId() const { return format_ == Format::Data ? 0xC1 : 0x41; }
    int firstDataTrack() const { return format_ == Format::Data ? 0 : 2; }
    // The sector of a logical 512-byte sector number of the data tracks: track and ID.
    std::pair<int, std::uint8_t> logicalSector(int logical) const;
    std::uint8_t* sectorData(int track, std::uint8_t id);
    int physicalIndex(std::uint8_t id) const;

    Format format_;
    Container container_;
    int tracks_;
    int sides_ = 1;
    std::string creator_ = "Tessel";
    std::set<int> absent_;
    std::vector<std::vector<std::uint8_t>> trackData_;  // 9 x 512 bytes in ID order
};

// `size` bytes counting up from `start` (wrapping at 256): file contents whose every byte tells
// where it came from.
std::vector<std::uint8_t> countingBytes(std::size_t size, std::uint8_t start = 0);

// One of the four kinds of disc the builder makes: each container with each format.
struct DiskLayout {
    DiskBuilder::Format format;
    DiskBuilder::Container container;
};
inline constexpr DiskLayout kEveryDiskLayout[] = {
    {DiskBuilder::Format::Data, DiskBuilder::Container::Standard},
    {DiskBuilder::Format::Data, DiskBuilder::Container::Extended},
    {DiskBuilder::Format::System, DiskBuilder::Container::Standard},
    {DiskBuilder::Format::System, DiskBuilder::Container::Extended},
};
// "DataStandard", "SystemExtended", ...: a test name for the layout.
std::string diskLayoutName(const DiskLayout& layout);

}  // namespace tessel::test
