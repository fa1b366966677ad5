// Writing a disc: a blank DATA disc as the CPC formats one, and files put on a disc the way AMSDOS
// puts them there (free blocks lowest first, one directory entry a 16 KB extent).
#include <algorithm>
#include <cstring>

#include "formats/basic_loader.h"
#include "formats/disk_image.h"
#include "formats/disk_layout.h"

namespace tessel::formats {

namespace {

using namespace disk_layout;

// The order the CPC's format command lays the sectors of a DATA track in.
constexpr std::uint8_t kDataInterleave[kSectorsPerTrack] = {0xC1, 0xC6, 0xC2, 0xC7, 0xC3,
                                                            0xC8, 0xC4, 0xC9, 0xC5};
constexpr int kBlankTracks = 40;
constexpr std::uint8_t kGap3 = 0x4E;
// The same value as kDeletedUser, so a directory sector full of filler reads as sixteen free
// entries.
constexpr std::uint8_t kFiller = 0xE5;
// What fills the last record of a file after its bytes: CP/M's end-of-file mark, where a reader of
// a text file stops. A file with an AMSDOS header says its own length and never reads it.
constexpr std::uint8_t kRecordPadding = 0x1A;

// Maps only ASCII a to z, whatever the locale; other bytes pass through unchanged, and the checks
// in add decide on them.
std::string upperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace

// Lays out the container bytes by hand and passes them to read, which derives the private fields,
// so a blank disc gets its sector map and file list the same way as a loaded one.
DiskImage DiskImage::blankDataDisk() {
    // 256 + 9 * 512 = 4864 bytes (0x1300), Track-Info block included; the whole image is 256 + 40
    // * 4864 = 194816 bytes.
    constexpr std::size_t trackSize = kTrackInfoSize + kSectorsPerTrack * kSectorSize;
    std::vector<std::uint8_t> image(kDiskInfoSize + kBlankTracks * trackSize, 0);
    std::memcpy(image.data(), kStandardDiskInfo.data(), kStandardDiskInfo.size());
    constexpr std::string_view kCreator = "Tessel";  // padded with zero bytes to 14
    std::memcpy(image.data() + kCreatorOffset, kCreator.data(), kCreator.size());
    image[kTrackCountOffset] = kBlankTracks;
    image[kSideCountOffset] = 1;
    // Little-endian: 0x1300 is stored as 0x00, then 0x13.
    image[kTrackSizeOffset] = static_cast<std::uint8_t>(trackSize & 0xFF);
    image[kTrackSizeOffset + 1] = static_cast<std::uint8_t>(trackSize >> 8);
    for (int track = 0; track < kBlankTracks; ++track) {
        std::uint8_t* info = image.data() + kDiskInfoSize + track * trackSize;
        std::memcpy(info, kTrackInfo.data(), kTrackInfo.size());
        info[kTrackNumberOffset] = static_cast<std::uint8_t>(track);
        info[kTrackSideOffset] = 0;
        info[kSectorSizeCodeOffset] = 2;
        info[kSectorCountOffset] = kSectorsPerTrack;
        info[kGapOffset] = kGap3;
        info[kFillerOffset] = kFiller;
        for (int s = 0; s < kSectorsPerTrack; ++s) {
            // Fills C, H, R and N of the sector's 8-byte record; the last four bytes keep the
            // zeros the image was created with. N = 2 means 128 << 2 = 512 bytes.
            std::uint8_t* sector = info + kSectorInfoOffset + s * 8;
            sector[0] = static_cast<std::uint8_t>(track);
            sector[1] = 0;
            sector[2] = kDataInterleave[s];
            sector[3] = 2;
        }
        // Besides the data area this fills the directory's sectors, which makes all 64 entries
        // free.
        std::fill_n(info + kTrackInfoSize, kSectorsPerTrack * kSectorSize, kFiller);
    }
    return std::move(read(std::move(image))).value();
}

// Everything that can be refused early is checked before the image is copied: user, name, existing
// file, directory entries, then blocks.
DiskResult<codec::Done> DiskImage::add(std::string_view name, std::uint8_t user,
                                       std::span<const std::uint8_t> bytes, bool replace) {
    if (user > kMaxUser) return DiskError{"user numbers go from 0 to 15"};
    const std::string upper = upperCased(name);
    // A name with a zero byte is refused outright. The converted name must also turn back into
    // exactly the upper-cased input, so nothing is silently stored under a different name.
    const auto cpc = name.find('\0') == name.npos ? cpcNameOf(upper) : std::nullopt;
    if (!cpc || cpcFileName(*cpc) != upper) {
        std::string text = "\"";
        text.append(name);
        text.append(
            "\" is not a name a CPC disc can hold: up to 8 letters, digits or "
            "-_!#$%&'()@^{}~, then a dot and up to 3 more");
        return DiskError{std::move(text)};
    }

    std::vector<int> replaced;
    if (const DiskFile* existing = find(upper, user)) {
        if (!replace)
            return DiskError{upper + " is already on the disk" +
                             (user == 0 ? std::string() : " in user " + std::to_string(user))};
        replaced = fileEntries_[fileIndex(*existing)];
    }

    // Rounded up to whole records: 1000 bytes take 8.
    const std::uint32_t records =
        static_cast<std::uint32_t>((bytes.size() + kRecordSize - 1) / kRecordSize);
    // An empty file still needs one entry to exist, with no records and no blocks. 17 KB is 136
    // records, hence two entries.
    const std::size_t entriesNeeded =
        std::max<std::size_t>(1, (records + kRecordsPerExtent - 1) / kRecordsPerExtent);
    const std::size_t blocksNeeded = (bytes.size() + kBlockSize - 1) / kBlockSize;

    // Collected in ascending order; the entries of the file being replaced count as free.
    std::vector<int> freeEntries;
    for (int e = 0; e < kDirectoryEntries; ++e) {
        if (entryAt(e)[0] == kDeletedUser ||
            std::find(replaced.begin(), replaced.end(), e) != replaced.end())
            freeEntries.push_back(e);
    }
    if (freeEntries.size() < entriesNeeded) {
        if (freeEntries.empty()) return DiskError{"the disk's directory is full (64 entries)"};
        return DiskError{"the disk's directory has " + std::to_string(freeEntries.size()) +
                         (freeEntries.size() == 1 ? " entry" : " entries") + " free; " + upper +
                         " needs " + std::to_string(entriesNeeded)};
    }
    const std::vector<int> free = freeBlocks(replaced);
    if (free.size() < blocksNeeded)
        return DiskError{"the disk has " + std::to_string(free.size()) + " KB free; " + upper +
                         " needs " + std::to_string(blocksNeeded) + " KB"};

    // Written into a copy and read back, so a refusal leaves this disc as it was.
    std::vector<std::uint8_t> image = image_;
    // Only sectors that the read found are written: the directory's and those of free blocks.
    const auto sectorIn = [&](int logical) {
        return image.data() + *sectorOffsets_[static_cast<std::size_t>(logical)];
    };
    // Entry 17 lies in directory sector 1, 32 bytes in.
    const auto entryIn = [&](int entry) {
        return sectorIn(entry / kEntriesPerSector) + (entry % kEntriesPerSector) * kEntrySize;
    };
    // Must come before the new entries are written, since those may reuse the same slots. Marking
    // all of them also drops the surplus when the new file needs fewer entries.
    for (int e : replaced) entryIn(e)[0] = kDeletedUser;

    for (std::size_t k = 0; k < blocksNeeded; ++k) {
        const std::size_t start = k * kBlockSize;
        const std::size_t length = std::min<std::size_t>(kBlockSize, bytes.size() - start);
        // Only the last record is padded, not the block. A final 600 bytes become 640: the second
        // sector gets 88 bytes of data and 40 of padding, and its remaining bytes keep their old
        // content.
        const std::size_t padded = (length + kRecordSize - 1) / kRecordSize * kRecordSize;
        for (std::size_t at = 0; at < padded; at += kSectorSize) {
            // A block is two consecutive logical sectors: block 5 is sectors 10 and 11.
            std::uint8_t* sector = sectorIn(free[k] * 2 + static_cast<int>(at / kSectorSize));
            const std::size_t end = std::min(padded, at + kSectorSize);
            for (std::size_t i = at; i < end; ++i)
                sector[i - at] = i < length ? bytes[start + i] : kRecordPadding;
        }
    }

    std::string padded = cpc->name;
    padded.resize(8, ' ');
    std::string extension = cpc->extension;
    extension.resize(3, ' ');
    for (std::size_t x = 0; x < entriesNeeded; ++x) {
        std::uint8_t* entry = entryIn(freeEntries[x]);
        // Clears whatever the slot held before. Block slots left at zero are unused, as block 0
        // belongs to the directory.
        std::fill_n(entry, kEntrySize, std::uint8_t{0});
        entry[0] = user;
        std::memcpy(entry + 1, padded.data(), 8);
        std::memcpy(entry + 9, extension.data(), 3);
        // The extent number is split into its low five bits and the rest: 33 would be stored as 1
        // and 1.
        entry[kExtentLowOffset] = static_cast<std::uint8_t>(x & 0x1F);
        entry[kExtentHighOffset] = static_cast<std::uint8_t>(x >> 5);
        // Full extents say 128 and the last one says what is left: 136 records give 128, then 8.
        entry[kRecordCountOffset] = static_cast<std::uint8_t>(std::min<std::uint32_t>(
            kRecordsPerExtent, records - static_cast<std::uint32_t>(x) * kRecordsPerExtent));
        for (std::size_t slot = 0; slot < static_cast<std::size_t>(kBlocksPerEntry); ++slot) {
            // Entry x covers blocks 16x to 16x + 15 of the file, so the seventeenth block goes
            // into the first slot of the second entry.
            const std::size_t k = x * kBlocksPerEntry + slot;
            if (k < blocksNeeded) entry[kBlocksOffset + slot] = static_cast<std::uint8_t>(free[k]);
        }
    }

    // Reading back rebuilds the file list, block lists and sector map from the new bytes. This
    // object is assigned only on success, after which DiskFile pointers obtained earlier from find
    // are no longer valid.
    auto written = read(std::move(image));
    if (!written) return written.error();
    *this = std::move(written).value();
    return codec::Done{};
}

}  // namespace tessel::formats
