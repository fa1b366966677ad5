// Reading a disk image: the container's tracks and sectors first, every position checked against
// the image, then the AMSDOS directory and the files it describes.
#include "formats/disk_image.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "formats/amsdos_header.h"
#include "formats/ascii_case.h"
#include "formats/disk_layout.h"

namespace tessel::formats {

namespace {

using namespace disk_layout;

// Only the low 8 bits count, written the CPC way with "&": 0xC1 gives "&C1".
std::string hexByte(unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("&") + kDigits[(value >> 4) & 15] + kDigits[value & 15];
}

// The side is named only for an image with more than one, so messages about single-sided discs
// stay short.
std::string trackName(int track, int sides, int side) {
    std::string name = "track " + std::to_string(track);
    if (sides > 1) name += ", side " + std::to_string(side);
    return name;
}

// Where each track of the image lies: offset and size, size 0 for a track the image leaves out.
struct TrackSpan {
    std::size_t offset = 0;
    std::size_t size = 0;
};

// Adds up the track sizes from the end of the Disk-Info block, the sides of a track next to each
// other: the span of a track and side has index track * sides + side, which read() relies on. The
// caller must have checked that the image holds the whole Disk-Info block.
DiskResult<std::vector<TrackSpan>> trackSpans(std::span<const std::uint8_t> image,
                                              DiskContainer container, int tracks, int sides) {
    std::vector<TrackSpan> spans;
    std::size_t offset = kDiskInfoSize;
    for (int track = 0; track < tracks; ++track) {
        for (int side = 0; side < sides; ++side) {
            std::size_t size = 0;
            if (container == DiskContainer::Standard) {
                // A standard image has one size for its tracks, so the same field is read each
                // time.
                size = readLe16(image.data() + kTrackSizeOffset);
            } else {
                // An extended image gives each track one byte, the high byte of its size: 0x13
                // stands for 0x1300, 4864 bytes. A 0 is a track left out, which takes no room in
                // the image.
                size = std::size_t{image[kTrackSizeTableOffset + track * sides + side]} * 256;
            }
            // From here on a span is either empty or long enough for a Track-Info block, so
            // readTrack can read that block without further bounds checks.
            if (size != 0 && size < kTrackInfoSize)
                return DiskError{"the image's tracks are shorter than their Track-Info block"};
            // Comparing with what is left, rather than adding offset and size, cannot overflow,
            // and the min keeps the subtraction from wrapping below 0.
            if (size > image.size() - std::min(offset, image.size()))
                return DiskError{trackName(track, sides, side) + " lies past the end of the image"};
            spans.push_back({offset, size});
            offset += size;
        }
    }
    return spans;
}

// The length is compared first, so an image too short for the text, even an empty one, gives false
// and nothing is read past its end.
bool hasSignature(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
    return at + text.size() <= bytes.size() &&
           std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

// The sectors one track of the image holds, by ID, with what keeps one from being read.
struct TrackSectors {
    std::string problem;  // the whole track cannot be read
    // Offsets count from the start of the image, not of the track. An ID can be in both maps when
    // a second copy of a good sector runs past the track's end; a reader must look here first.
    std::map<std::uint8_t, std::size_t> offsets;
    std::map<std::uint8_t, std::string> problems;
    // Taken from the IDs the track lists, readable or not; unset when it lists none. On the first
    // track it decides the disc's format.
    std::optional<std::uint8_t> lowestId;
};

// Collects the sectors in the order they lie on the track, since an extended image gives no
// positions: each sector starts where the lengths before it end. Damage to the whole track goes to
// `problem` and ends the reading; damage to one sector is kept under its ID, so that the others
// stay usable.
TrackSectors readTrack(std::span<const std::uint8_t> image, DiskContainer container,
                       const TrackSpan& span, const std::string& name) {
    TrackSectors sectors;
    if (span.size == 0) {
        sectors.problem = name + " is not in the image";
        return sectors;
    }
    const std::uint8_t* info = image.data() + span.offset;
    if (!hasSignature(image, span.offset, kTrackSignature)) {
        sectors.problem = name + " has no Track-Info block";
        return sectors;
    }
    const int count = info[kSectorCountOffset];
    // Keeps the 8-byte sector entries read below inside the Track-Info block.
    if (count > kMaxSectorsInTrackInfo) {
        sectors.problem = name + " lists more sectors than its Track-Info block holds";
        return sectors;
    }
    // A pass of its own, because the loop that places the sectors can stop early and the IDs need
    // not be in ascending order.
    for (int i = 0; i < count; ++i) {
        const std::uint8_t id = info[kSectorInfoOffset + i * 8 + 2];
        if (!sectors.lowestId || id < *sectors.lowestId) sectors.lowestId = id;
    }
    const unsigned trackCode = info[kSectorSizeCodeOffset];
    std::size_t position = kTrackInfoSize;
    // The code is tested before it is used as a shift, which bounds a sector to 128 << 6 = 8192
    // bytes. Nine sectors of code 2 need 9 * 512 = 4608 bytes after the Track-Info block.
    if (container == DiskContainer::Standard &&
        (trackCode > 6 || kTrackInfoSize + std::size_t(count) * (128u << trackCode) > span.size)) {
        sectors.problem = name + "'s sectors do not fit in its size";
        return sectors;
    }
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* entry = info + kSectorInfoOffset + i * 8;
        const std::uint8_t id = entry[2];
        std::size_t length = 0;
        if (container == DiskContainer::Standard) {
            length = 128u << trackCode;
        } else {
            // Extended images store a length for each sector, so sectors of one track may differ
            // in size.
            length = readLe16(entry + 6);
            // Early extended images leave the length out; their sectors have the size code's.
            if (length == 0 && entry[3] <= 6) length = 128u << entry[3];
        }
        const std::string sectorName = "sector " + hexByte(id) + " of " + name;
        // `position` never exceeds the span's size, so the subtraction cannot wrap. The loop has
        // to stop here: the place of any later sector depends on this length. IDs not reached are
        // reported by read() as missing.
        if (length > span.size - position) {
            sectors.problems.emplace(id, sectorName + " runs past the end of its track");
            break;
        }
        // Of sectors with the same ID the first one counts, whether it is good or too short.
        if (!sectors.offsets.contains(id) && !sectors.problems.contains(id)) {
            // A longer sector is accepted; only its first kSectorSize bytes are used later.
            if (length < kSectorSize)
                sectors.problems.emplace(
                    id, sectorName + " holds only " + std::to_string(length) + " bytes");
            else
                sectors.offsets.emplace(id, span.offset + position);
        }
        // Short and repeated sectors take up room too, so they also move the position on.
        position += length;
    }
    return sectors;
}

// Directory names are padded with spaces at the end; a part of nothing but spaces becomes empty.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// One directory entry's part of a file.
struct Extent {
    // `number` is the part's place within the file, from 0; `entry` is its index in the directory.
    // The two are unrelated, as entries can stand in any order.
    int number = 0;
    int entry = 0;
};

}  // namespace

// Fails when the container, the format or the directory cannot be made out. Damage to a single
// file does not fail the read: it is recorded in that file's `problem`, and the rest of the disc
// stays usable. The steps build on each other: track spans, format, sector map, directory, block
// lists, then file headers.
DiskResult<DiskImage> DiskImage::read(std::vector<std::uint8_t> bytes) {
    DiskImage disk;
    disk.image_ = std::move(bytes);
    const std::span<const std::uint8_t> image = disk.image_;
    if (hasSignature(image, 0, kStandardSignature)) {
        disk.container_ = DiskContainer::Standard;
    } else if (hasSignature(image, 0, kExtendedSignature)) {
        disk.container_ = DiskContainer::Extended;
    } else {
        return DiskError{"not a disk image"};
    }
    // The track and side counts and the track sizes are read from this block, so its length is
    // checked before them.
    if (image.size() < kDiskInfoSize)
        return DiskError{"the image is shorter than its Disk-Info block"};
    disk.tracks_ = image[kTrackCountOffset];
    disk.sides_ = image[kSideCountOffset];
    if (disk.tracks_ == 0 || disk.tracks_ > kMaxTracks)
        return DiskError{"the image claims " + std::to_string(disk.tracks_) +
                         " tracks (a disc has 1 to " + std::to_string(kMaxTracks) + ")"};
    if (disk.sides_ == 0 || disk.sides_ > 2)
        return DiskError{"the image claims " + std::to_string(disk.sides_) +
                         " sides (a disc has 1 or 2)"};
    auto spans = trackSpans(image, disk.container_, disk.tracks_, disk.sides_);
    if (!spans) return spans.error();

    // AMSDOS reads only the first side: the disc's tracks are those of side 0.
    const auto side0 = [&](int track) {
        // Skips the spans of side 1: on a two-sided image track 3 of side 0 is span 6.
        return spans.value()[static_cast<std::size_t>(track * disk.sides_)];
    };
    const TrackSectors first =
        readTrack(image, disk.container_, side0(0), trackName(0, disk.sides_, 0));
    if (!first.problem.empty()) return DiskError{first.problem};
    if (!first.lowestId) return DiskError{"the first track holds no sectors: not an AMSDOS disc"};
    if (*first.lowestId == kDataFirstSector) {
        disk.format_ = DiskFormat::Data;
    } else if (*first.lowestId == kSystemFirstSector) {
        disk.format_ = DiskFormat::System;
    } else {
        return DiskError{"the disc is neither in DATA nor in SYSTEM format (its first sector is " +
                         hexByte(*first.lowestId) + ")"};
    }
    const bool data = disk.format_ == DiskFormat::Data;
    // Logical sector 0 is the first sector of the directory, so the reserved tracks of a SYSTEM
    // disc are skipped here once and block numbers need no correction later.
    disk.firstDataTrack_ = data ? 0 : kSystemReservedTracks;
    disk.firstSectorId_ = data ? kDataFirstSector : kSystemFirstSector;
    disk.blockCount_ = data ? kDataBlocks : kSystemBlocks;

    // A block is two logical sectors in a row: block 5 is sectors 10 and 11.
    const int logicalSectors = disk.blockCount_ * 2;
    disk.sectorOffsets_.assign(static_cast<std::size_t>(logicalSectors), kNoSector);
    disk.sectorProblems_.assign(static_cast<std::size_t>(logicalSectors), {});
    for (int logical = 0; logical < logicalSectors; logical += kSectorsPerTrack) {
        const int track = disk.firstDataTrack_ + logical / kSectorsPerTrack;
        const std::string name = trackName(track, disk.sides_, 0);
        TrackSectors sectors;
        // Tested before side0() is called, which would index past the spans for a track the image
        // does not have.
        if (track >= disk.tracks_)
            sectors.problem = name + " is not in the image";
        else
            sectors = readTrack(image, disk.container_, side0(track), name);
        // The second condition ends the last track early when the blocks do not fill it.
        for (int s = 0; s < kSectorsPerTrack && logical + s < logicalSectors; ++s) {
            const auto at = static_cast<std::size_t>(logical + s);
            const auto id = static_cast<std::uint8_t>(disk.firstSectorId_ + s);
            if (!sectors.problem.empty()) {
                // Each logical sector ends up with either an offset or a text that says why it has
                // none. Later code counts on this pairing: where sector() gives null, the problem
                // text is there to report.
                disk.sectorProblems_[at] = sectors.problem;
            } else if (auto found = sectors.offsets.find(id); found != sectors.offsets.end()) {
                disk.sectorOffsets_[at] = found->second;
            } else if (auto why = sectors.problems.find(id); why != sectors.problems.end()) {
                disk.sectorProblems_[at] = why->second;
            } else {
                disk.sectorProblems_[at] = "sector " + hexByte(id) + " of " + name + " is missing";
            }
        }
    }
    // entryAt() does not check for null, so an unreadable directory sector must end the read here.
    for (int s = 0; s < kDirectorySectors; ++s) {
        if (disk.sector(s) == nullptr)
            return DiskError{"the directory cannot be read: " +
                             disk.sectorProblems_[static_cast<std::size_t>(s)]};
    }

    // Gather each file's extents, files in the order of their first entry.
    std::vector<std::vector<Extent>> extents;
    std::map<std::string, std::size_t> byKey;
    for (int e = 0; e < kDirectoryEntries; ++e) {
        const std::uint8_t* entry = disk.entryAt(e);
        if (entry[0] > kMaxUser) continue;  // deleted, or a label or time stamps
        // The key is the user number, 8 characters of name and 3 of extension, so the same name
        // under two users makes two files.
        std::string key(reinterpret_cast<const char*>(entry), 12);
        // The top bits of the name's characters are attributes. Cleared, they cannot split a file
        // whose entries carry different ones; byte 0, the user number, is left alone.
        for (std::size_t i = 1; i < 12; ++i) key[i] = static_cast<char>(key[i] & 0x7F);
        // The index is taken before anything is added: `extents` and `files_` grow together, so
        // one index serves both.
        auto [place, added] = byKey.emplace(key, extents.size());
        if (added) {
            extents.emplace_back();
            DiskFile file;
            file.user = entry[0];
            const std::string name = trimmed(key.substr(1, 8));
            const std::string extension = trimmed(key.substr(9, 3));
            file.name = extension.empty() ? name : name + "." + extension;
            disk.files_.push_back(std::move(file));
        }
        // Low 5 bits from one byte and the higher ones from another: 3 and 1 give extent 3 + 32 *
        // 1 = 35.
        extents[place->second].push_back(
            {(entry[kExtentLowOffset] & 0x1F) + 32 * (entry[kExtentHighOffset] & 0x3F), e});
    }

    // Shared by the files in the loop, to find a block that two of them claim.
    std::map<int, std::size_t> blockOwner;
    disk.fileBlocks_.resize(disk.files_.size());
    disk.fileEntries_.resize(disk.files_.size());
    for (std::size_t f = 0; f < disk.files_.size(); ++f) {
        DiskFile& file = disk.files_[f];
        auto& parts = extents[f];
        // Stable, so entries with the same extent number keep their directory order.
        std::stable_sort(parts.begin(), parts.end(),
                         [](const Extent& a, const Extent& b) { return a.number < b.number; });
        // Filled before any check, so that a damaged file has its entries listed too.
        for (const Extent& part : parts) disk.fileEntries_[f].push_back(part.entry);
        const std::uint8_t* firstEntry = disk.entryAt(parts.front().entry);
        file.readOnly = (firstEntry[9] & 0x80) != 0;
        file.hidden = (firstEntry[10] & 0x80) != 0;
        // Keeps the first problem found; later ones are often only its consequences.
        const auto note = [&](std::string problem) {
            if (file.problem.empty()) file.problem = std::move(problem);
        };
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Sorted extents must count 0, 1, 2 and so on. Numbers 0, 1, 1 fail at index 2 with 1
            // < 2, a duplicate; 0, 2 fail at index 1 with 2 > 1, a gap.
            if (parts[i].number != static_cast<int>(i)) {
                note(parts[i].number < static_cast<int>(i)
                         ? "its extent " + std::to_string(parts[i].number) +
                               " is in the directory twice"
                         : "its extent " + std::to_string(i) + " is missing from the directory");
                break;
            }
        }
        const std::uint8_t lastRecords = disk.entryAt(parts.back().entry)[kRecordCountOffset];
        if (lastRecords > kRecordsPerExtent)
            note("its last extent counts " + std::to_string(lastRecords) +
                 " records (at most 128)");
        // The extents before the last are taken as full: last extent 2 with 40 records gives 128 *
        // 2 + 40 = 296 records. The size is set for a damaged file as well, from a capped count.
        const std::uint32_t records =
            kRecordsPerExtent * static_cast<std::uint32_t>(parts.back().number) +
            std::min<std::uint32_t>(lastRecords, kRecordsPerExtent);
        file.size = records * kRecordSize;
        if (!file.problem.empty()) continue;

        std::uint32_t recordsLeft = records;
        auto& blocks = disk.fileBlocks_[f];
        for (const Extent& part : parts) {
            const std::uint8_t* entry = disk.entryAt(part.entry);
            const std::uint32_t here = std::min(recordsLeft, kRecordsPerExtent);
            recordsLeft -= here;
            // Rounded up, since a partly filled block is still taken: 0 records need no block, 1
            // record needs one. Slots past these are not looked at.
            const std::uint32_t blocksHere = (here + kRecordsPerBlock - 1) / kRecordsPerBlock;
            for (std::uint32_t slot = 0; slot < blocksHere; ++slot) {
                const int block = entry[kBlocksOffset + slot];
                // A rejected block is left out of the list, which then no longer matches the
                // file's size; the noted problem is what keeps fileBytes() from using it.
                if (block < kDirectoryBlocks) {
                    note("its block " + std::to_string(block) + " is the directory's");
                } else if (block >= disk.blockCount_) {
                    note("its block " + std::to_string(block) + " lies outside the disc (blocks " +
                         std::to_string(kDirectoryBlocks) + " to " +
                         std::to_string(disk.blockCount_ - 1) + ")");
                } else if (std::find(blocks.begin(), blocks.end(), block) != blocks.end()) {
                    note("its block " + std::to_string(block) + " is listed twice");
                } else {
                    blocks.push_back(block);
                }
            }
        }
        for (int block : blocks) {
            for (int s = 0; s < 2; ++s) {
                if (disk.sector(block * 2 + s) == nullptr)
                    note(disk.sectorProblems_[static_cast<std::size_t>(block * 2 + s)]);
            }
            // Repeats within a file were dropped above, so a block already present here belongs to
            // another file. `first` tells whether the block was new; it hides the track of that
            // name.
            auto [owner, first] = blockOwner.emplace(block, f);
            if (!first) {
                // Which of the two the block belongs to cannot be told: neither is trusted.
                DiskFile& other = disk.files_[owner->second];
                note("its block " + std::to_string(block) + " is held by " + other.name + " too");
                if (other.problem.empty())
                    other.problem =
                        "its block " + std::to_string(block) + " is held by " + file.name + " too";
            }
        }
    }

    // A separate pass, because a later file can still give an earlier one a problem through a
    // shared block.
    for (std::size_t f = 0; f < disk.files_.size(); ++f) {
        DiskFile& file = disk.files_[f];
        // A file without a problem that has at least one record has a block, and its sectors are
        // readable: front() and the pointer below need no further check.
        if (!file.problem.empty() || file.size < kRecordSize) continue;
        const std::uint8_t* start = disk.sector(disk.fileBlocks_[f].front() * 2);
        const std::span<const std::uint8_t> header(start, kRecordSize);
        // A file without a header keeps the size its records give, a multiple of the record size.
        if (!hasAmsdosHeader(header)) continue;
        DiskFileHeader fields;
        fields.type = header[kHeaderTypeOffset];
        fields.load = readLe16(start + kHeaderLoadOffset);
        fields.entry = readLe16(start + kHeaderEntryOffset);
        // A 24-bit length, low byte first: bytes 34 12 01 in hex are 0x11234, 70196.
        fields.length = readLe16(start + kAmsdosLengthOffset) |
                        std::uint32_t{header[kAmsdosLengthOffset + 2]} << 16;
        file.header = fields;
        // The header gives the length to the byte, while the directory counts whole records:
        // length 1000 in 9 records of 128 bytes gives 1128, not 1152. The smaller value wins, so a
        // header cannot claim bytes beyond the file's blocks.
        file.size = std::min(file.size, kRecordSize + fields.length);
    }
    return disk;
}

// Null for a number outside the disc as well as for a sector that could not be read. The pointer
// leads into `image_` and lives no longer than those bytes.
const std::uint8_t* DiskImage::sector(int logical) const {
    if (logical < 0 || logical >= static_cast<int>(sectorOffsets_.size())) return nullptr;
    const std::size_t offset = sectorOffsets_[static_cast<std::size_t>(logical)];
    return offset == kNoSector ? nullptr : image_.data() + offset;
}

// Relies on read() having refused a disc with an unreadable directory; `entry` must be below
// kDirectoryEntries.
const std::uint8_t* DiskImage::entryAt(int entry) const {
    return sector(entry / kEntriesPerSector) + (entry % kEntriesPerSector) * kEntrySize;
}

// Without a user number the file of the lowest user wins; null when no name matches. The pointer
// leads into `files_`.
const DiskFile* DiskImage::find(std::string_view name, std::optional<std::uint8_t> user) const {
    const DiskFile* best = nullptr;
    for (const DiskFile& file : files_) {
        if (!equalIgnoringAsciiCase(file.name, name)) continue;
        if (user && file.user != *user) continue;
        if (!best || file.user < best->user) best = &file;
    }
    return best;
}

// An element of `files_` is found by its address, a copy of one by user and name. The result is
// files_.size() when there is no such file.
std::size_t DiskImage::fileIndex(const DiskFile& file) const {
    if (!files_.empty() && &file >= files_.data() && &file < files_.data() + files_.size())
        return static_cast<std::size_t>(&file - files_.data());
    for (std::size_t f = 0; f < files_.size(); ++f) {
        if (files_[f].user == file.user && files_[f].name == file.name) return f;
    }
    return files_.size();
}

// The bytes include the AMSDOS header if the file has one. What counts is the disc's own record of
// the file, not the size or problem in the caller's copy.
DiskResult<std::vector<std::uint8_t>> DiskImage::fileBytes(const DiskFile& file) const {
    const std::size_t f = fileIndex(file);
    if (f == files_.size()) return DiskError{file.name + " is not on the disk"};
    const DiskFile& own = files_[f];
    if (!own.problem.empty()) return DiskError{own.name + " cannot be read: " + own.problem};
    std::vector<std::uint8_t> bytes;
    bytes.reserve(own.size);
    for (int block : fileBlocks_[f]) {
        for (int s = 0; s < 2 && bytes.size() < own.size; ++s) {
            const std::uint8_t* data = sector(block * 2 + s);
            // The last sector is cut to what is left: 1128 bytes from 512-byte sectors are 512,
            // 512 and 104. `data` is not null, as a file with an unreadable sector was refused
            // above.
            const std::size_t take = std::min<std::size_t>(kSectorSize, own.size - bytes.size());
            bytes.insert(bytes.end(), data, data + take);
        }
    }
    return bytes;
}

// Blocks named only by the ignored entries come out as free, in ascending order.
std::vector<int> DiskImage::freeBlocks(const std::vector<int>& ignoredEntries) const {
    std::vector<bool> used(static_cast<std::size_t>(blockCount_), false);
    for (int b = 0; b < kDirectoryBlocks && b < blockCount_; ++b)
        used[static_cast<std::size_t>(b)] = true;
    for (int e = 0; e < kDirectoryEntries; ++e) {
        const std::uint8_t* entry = entryAt(e);
        if (entry[0] > kMaxUser) continue;
        if (std::find(ignoredEntries.begin(), ignoredEntries.end(), e) != ignoredEntries.end())
            continue;
        // Every block an entry names counts as taken, also past its records: a damaged entry
        // never gets a block of another file written over.
        for (int slot = 0; slot < kBlocksPerEntry; ++slot) {
            // A 0 in an unused slot marks block 0, which is the directory's and taken already.
            const int block = entry[kBlocksOffset + slot];
            if (block < blockCount_) used[static_cast<std::size_t>(block)] = true;
        }
    }
    std::vector<int> free;
    for (int b = kDirectoryBlocks; b < blockCount_; ++b) {
        // A block with a sector that cannot be read is not offered, even if no file holds it.
        if (!used[static_cast<std::size_t>(b)] && sector(b * 2) && sector(b * 2 + 1))
            free.push_back(b);
    }
    return free;
}

std::uint32_t DiskImage::freeBytes() const {
    return static_cast<std::uint32_t>(freeBlocks({}).size()) * kBlockSize;
}

}  // namespace tessel::formats
