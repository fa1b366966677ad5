/*
 * Collects a disc's contents as sectors in ID order and turns them into an image only when bytes()
 * is called. Directory entries and file blocks are numbered from the first data track;
 * logicalSector() turns those numbers into a track and an ID, and sectorData() finds the bytes.
 * The offset methods and bytes() share trackOffset(), so a position they tell fits the image as
 * long as the sides and left-out tracks do not change in between. Setting those never touches the
 * stored sectors, so it can come before or after the contents.
 */
#include "tests/support/disk_builder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace tessel::test {

namespace {

// Indexed by the place on the track: place 1 holds the first ID plus 5, which is C6 on a DATA
// disc. physicalIndex() searches it the other way round.
constexpr int kPhysicalOrder[9] = {0, 5, 1, 6, 2, 7, 3, 8, 4};  // ID minus the first ID

}  // namespace

DiskBuilder::DiskBuilder(Format format, Container container, int tracks)
    : format_(format), container_(container), tracks_(tracks) {
    // A directory entry whose first byte is &E5 is unused, so this fill also makes an empty
    // directory.
    trackData_.assign(static_cast<std::size_t>(tracks), std::vector<std::uint8_t>(9 * 512, 0xE5));
}

DiskBuilder& DiskBuilder::creator(std::string_view text) {
    // The field runs from 0x22 to 0x2F; a longer text would run into the track count at 0x30.
    creator_ = std::string(text.substr(0, 14));
    return *this;
}

std::pair<int, std::uint8_t> DiskBuilder::logicalSector(int logical) const {
    // Logical sector 20 is track 2, ID C3 on a DATA disc, and track 4, ID 43 on a SYSTEM disc,
    // whose first two tracks are passed over.
    return {firstDataTrack() + logical / 9, static_cast<std::uint8_t>(firstId() + logical % 9)};
}

std::uint8_t* DiskBuilder::sectorData(int track, std::uint8_t id) {
    // The callers copy straight to the returned pointer, so a block beyond the disc's end has to
    // stop here. The pointer is good for 512 bytes.
    if (track < 0 || track >= tracks_ || id < firstId() || id >= firstId() + 9)
        throw std::out_of_range("no such sector in the built disc");
    return trackData_[static_cast<std::size_t>(track)].data() + (id - firstId()) * 512;
}

DiskBuilder& DiskBuilder::entry(int index, std::uint8_t user, std::string_view name,
                                std::string_view extension, int extent, std::uint8_t records,
                                const std::vector<std::uint8_t>& blocks) {
    std::uint8_t raw[32] = {};
    raw[0] = user;
    std::memset(raw + 1, ' ', 11);
    std::memcpy(raw + 1, name.data(), std::min<std::size_t>(name.size(), 8));
    std::memcpy(raw + 9, extension.data(), std::min<std::size_t>(extension.size(), 3));
    // Extent 33 is stored as 1 here and 1 in the byte at 14.
    raw[12] = static_cast<std::uint8_t>(extent % 32);
    raw[14] = static_cast<std::uint8_t>(extent / 32);
    raw[15] = records;
    std::copy_n(blocks.begin(), std::min<std::size_t>(blocks.size(), 16), raw + 16);
    // A sector holds 16 entries of 32 bytes: entry 35 is in logical sector 2, at byte 96.
    const auto [track, id] = logicalSector(index / 16);
    std::memcpy(sectorData(track, id) + (index % 16) * 32, raw, 32);
    return *this;
}

DiskBuilder& DiskBuilder::blocks(int block, std::span<const std::uint8_t> bytes) {
    // A block is two sectors of 512 bytes. With 700 bytes the second sector gets 188 and keeps its
    // old contents after them.
    for (std::size_t done = 0; done < bytes.size(); done += 512) {
        const auto [track, id] = logicalSector(block * 2 + static_cast<int>(done / 512));
        std::memcpy(sectorData(track, id), bytes.data() + done,
                    std::min<std::size_t>(512, bytes.size() - done));
    }
    return *this;
}

DiskBuilder& DiskBuilder::file(int firstEntry, std::uint8_t user, std::string_view name,
                               std::string_view extension, std::span<const std::uint8_t> bytes,
                               int firstBlock) {
    std::vector<std::uint8_t> padded(bytes.begin(), bytes.end());
    padded.resize((padded.size() + 127) / 128 * 128, 0x1A);
    blocks(firstBlock, padded);
    // A file of 20000 bytes makes 157 records, 20 blocks and 2 extents: the first entry has 128
    // records and 16 blocks, the second 29 records and 4 blocks.
    const std::size_t records = padded.size() / 128;
    const std::size_t blockCount = (bytes.size() + 1023) / 1024;
    // An empty file still gets one entry, with no records and no blocks.
    const std::size_t extents = std::max<std::size_t>(1, (records + 127) / 128);
    for (std::size_t x = 0; x < extents; ++x) {
        std::vector<std::uint8_t> numbers;
        for (std::size_t k = x * 16; k < std::min(blockCount, x * 16 + 16); ++k)
            numbers.push_back(static_cast<std::uint8_t>(firstBlock + k));
        entry(firstEntry + static_cast<int>(x), user, name, extension, static_cast<int>(x),
              static_cast<std::uint8_t>(std::min<std::size_t>(128, records - x * 128)), numbers);
    }
    return *this;
}

DiskBuilder& DiskBuilder::twoSided() {
    sides_ = 2;
    return *this;
}

DiskBuilder& DiskBuilder::withoutTrack(int track) {
    // Has an effect only in an extended image, which lists a size for each track; a standard one
    // has a single size for all and keeps the track.
    absent_.insert(track);
    return *this;
}

int DiskBuilder::physicalIndex(std::uint8_t id) const {
    const int wanted = id - firstId();
    for (int p = 0; p < 9; ++p)
        if (kPhysicalOrder[p] == wanted) return p;
    throw std::out_of_range("no such sector ID");
}

// Starts after the 256-byte disc header and adds each track present before the wanted one: track 2
// of a full one-sided disc is at 256 + 2 * 4864 = 9984. A left-out track gives the place where the
// next one begins, and `track` equal to the track count gives the size of the whole image, which
// bytes() uses.
std::size_t DiskBuilder::trackOffset(int track, int side) const {
    std::size_t offset = 256;
    for (int t = 0; t <= track && t < tracks_; ++t) {
        for (int s = 0; s < sides_; ++s) {
            if (t == track && s == side) return offset;
            if (container_ == Container::Standard || !absent_.contains(t)) offset += kTrackSize;
        }
    }
    return offset;
}

std::size_t DiskBuilder::sectorOffset(int track, std::uint8_t id) const {
    return trackOffset(track) + 256 + static_cast<std::size_t>(physicalIndex(id)) * 512;
}

// The block's second sector is not the next 512 bytes of the image, because of the interleave:
// block 0 of a DATA disc is C1 and C2, two places apart.
std::size_t DiskBuilder::blockOffset(int block) const {
    const auto [track, id] = logicalSector(block * 2);
    return sectorOffset(track, id);
}

std::size_t DiskBuilder::entryOffset(int index) const {
    const auto [track, id] = logicalSector(index / 16);
    return sectorOffset(track, id) + static_cast<std::size_t>(index % 16) * 32;
}

std::vector<std::uint8_t> DiskBuilder::bytes() const {
    const bool extended = container_ == Container::Extended;
    std::vector<std::uint8_t> out(trackOffset(tracks_, 0), 0);
    const auto put = [&](std::size_t at, std::string_view text) {
        std::memcpy(out.data() + at, text.data(), text.size());
    };
    put(0, extended ? "EXTENDED CPC DSK File\r\nDisk-Info\r\n"
                    : "MV - CPCEMU Disk-File\r\nDisk-Info\r\n");
    put(0x22, creator_);  // the rest of its 14 bytes stays 0
    out[0x30] = static_cast<std::uint8_t>(tracks_);
    out[0x31] = static_cast<std::uint8_t>(sides_);
    if (extended) {
        // The table has one byte for each side of each track, the size in units of 256 bytes: 4864
        // is 0x13. Dividing by the number of sides gives the track back.
        for (int t = 0; t < tracks_ * sides_; ++t)
            out[0x34 + static_cast<std::size_t>(t)] =
                absent_.contains(t / sides_) ? 0 : static_cast<std::uint8_t>(kTrackSize / 256);
    } else {
        out[0x32] = static_cast<std::uint8_t>(kTrackSize & 0xFF);
        out[0x33] = static_cast<std::uint8_t>(kTrackSize >> 8);
    }
    for (int t = 0; t < tracks_; ++t) {
        for (int side = 0; side < sides_; ++side) {
            if (extended && absent_.contains(t)) continue;
            const std::size_t start = trackOffset(t, side);
            put(start, "Track-Info\r\n");
            std::uint8_t* info = out.data() + start;
            info[0x10] = static_cast<std::uint8_t>(t);
            info[0x11] = static_cast<std::uint8_t>(side);
            info[0x14] = 2;     // 512-byte sectors
            info[0x15] = 9;     // sectors
            info[0x16] = 0x4E;  // GAP#3
            info[0x17] = 0xE5;  // filler
            const auto& data = trackData_[static_cast<std::size_t>(t)];
            for (int p = 0; p < 9; ++p) {
                std::uint8_t* sector = info + 0x18 + p * 8;
                sector[0] = static_cast<std::uint8_t>(t);                              // C
                sector[1] = static_cast<std::uint8_t>(side);                           // H
                sector[2] = static_cast<std::uint8_t>(firstId() + kPhysicalOrder[p]);  // R
                sector[3] = 2;                                                         // N
                if (extended) sector[7] = 0x02;  // data length 512, low byte first
                // The data is in ID order and the image in physical order, so place 1 takes the
                // sixth stored sector.
                if (side == 0)
                    std::memcpy(info + 256 + p * 512, data.data() + kPhysicalOrder[p] * 512, 512);
                else
                    std::memset(info + 256 + p * 512, kSecondSideByte, 512);
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> countingBytes(std::size_t size, std::uint8_t start) {
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), start);
    return bytes;
}

std::string diskLayoutName(const DiskLayout& layout) {
    return std::string(layout.format == DiskBuilder::Format::Data ? "Data" : "System") +
           (layout.container == DiskBuilder::Container::Standard ? "Standard" : "Extended");
}

}  // namespace tessel::test
