// Reading a disk image over its untrusted bytes, one step at a time: the container, its geometry
// (where each track lies), the disc's format from its first track, the map of its logical
// sectors, the directory, and each file's extents and blocks. Each step checks every position it
// takes from the image against what the steps before it have established.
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

// The length is compared first, so an image too short for the text, even an empty one, gives false
// and nothing is read past its end.
bool hasSignature(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
    return at + text.size() <= bytes.size() &&
           std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

// Directory names are padded with spaces at the end; a part of nothing but spaces becomes empty.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The container its signature names, once the image is known to hold its whole Disk-Info block:
// every later step reads that block's fields without checking again.
DiskResult<DiskContainer> readContainer(std::span<const std::uint8_t> image) {
    const bool standard = hasSignature(image, 0, kStandardSignature);
    if (!standard && !hasSignature(image, 0, kExtendedSignature))
        return DiskError{"not a disk image"};
    if (image.size() < kDiskInfoSize)
        return DiskError{"the image is shorter than its Disk-Info block"};
    return standard ? DiskContainer::Standard : DiskContainer::Extended;
}

// Where one track of the image lies: offset and size, size 0 for a track the image leaves out.
struct TrackSpan {
    std::size_t offset = 0;
    std::size_t size = 0;
};

struct Geometry {
    int tracks = 0;
    int sides = 0;
    std::vector<TrackSpan> spans;  // track by track, the sides of each in turn

    // AMSDOS reads only the first side: the disc's tracks are those of side 0.
    const TrackSpan& firstSide(int track) const {
        return spans[static_cast<std::size_t>(track * sides)];
    }
};

// The extended container's size table, a byte for each side of each track, ends inside the
// Disk-Info block for every geometry that readGeometry accepts.
static_assert(kTrackSizeTableOffset + 2 * kMaxTracks <= kDiskInfoSize);

// The tracks and sides the Disk-Info block claims, and every track found to lie wholly inside the
// image, at least as long as its Track-Info block unless it is left out.
DiskResult<Geometry> readGeometry(std::span<const std::uint8_t> image, DiskContainer container) {
    Geometry geometry;
    geometry.tracks = image[kTrackCountOffset];
    geometry.sides = image[kSideCountOffset];
    if (geometry.tracks == 0 || geometry.tracks > kMaxTracks)
        return DiskError{"the image claims " + std::to_string(geometry.tracks) +
                         " tracks (a disc has 1 to " + std::to_string(kMaxTracks) + ")"};
    if (geometry.sides == 0 || geometry.sides > 2)
        return DiskError{"the image claims " + std::to_string(geometry.sides) +
                         " sides (a disc has 1 or 2)"};
    std::size_t offset = kDiskInfoSize;
    for (int track = 0; track < geometry.tracks; ++track) {
        for (int side = 0; side < geometry.sides; ++side) {
            std::size_t size = 0;
            if (container == DiskContainer::Standard) {
                size = readLe16(image.data() + kTrackSizeOffset);
            } else {
                size =
                    std::size_t{image[kTrackSizeTableOffset + track * geometry.sides + side]} * 256;
            }
            if (size != 0 && size < kTrackInfoSize)
                return DiskError{"the image's tracks are shorter than their Track-Info block"};
            if (size > image.size() - std::min(offset, image.size()))
                return DiskError{trackName(track, geometry.sides, side) +
                                 " lies past the end of the image"};
            geometry.spans.push_back({offset, size});
            offset += size;
        }
    }
    return geometry;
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

// The track's sector-information list ends inside its Track-Info block whatever count it gives
// up to the largest that readTrack accepts.
static_assert(kSectorInfoOffset + 8 * kMaxSectorsInTrackInfo <= kTrackInfoSize);

// A sector's length: the track's size code gives it in the standard container, the sector's own
// entry in the extended one.
std::size_t sectorLength(DiskContainer container, unsigned trackCode, const std::uint8_t* entry) {
    if (container == DiskContainer::Standard) return 128u << trackCode;
    const std::size_t length = readLe16(entry + 6);
    // Early extended images leave the length out; their sectors have the size code's.
    if (length == 0 && entry[3] <= 6) return 128u << entry[3];
    return length;
}

// A track that readGeometry found inside the image: its Track-Info block, then its sectors one
// after another, each within the track. Of two sectors with one ID the first counts.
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
    if (count > kMaxSectorsInTrackInfo) {
        sectors.problem = name + " lists more sectors than its Track-Info block holds";
        return sectors;
    }
    for (int i = 0; i < count; ++i) {
        const std::uint8_t id = info[kSectorInfoOffset + i * 8 + 2];
        if (!sectors.lowestId || id < *sectors.lowestId) sectors.lowestId = id;
    }
    const unsigned trackCode = info[kSectorSizeCodeOffset];
    if (container == DiskContainer::Standard &&
        (trackCode > 6 || kTrackInfoSize + std::size_t(count) * (128u << trackCode) > span.size)) {
        sectors.problem = name + "'s sectors do not fit in its size";
        return sectors;
    }
    std::size_t position = kTrackInfoSize;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* entry = info + kSectorInfoOffset + i * 8;
        const std::uint8_t id = entry[2];
        const std::size_t length = sectorLength(container, trackCode, entry);
        const std::string sectorName = "sector " + hexByte(id) + " of " + name;
        if (length > span.size - position) {
            sectors.problems.emplace(id, sectorName + " runs past the end of its track");
            break;
        }
        if (!sectors.offsets.contains(id) && !sectors.problems.contains(id)) {
            if (length < kSectorSize)
                sectors.problems.emplace(
                    id, sectorName + " holds only " + std::to_string(length) + " bytes");
            else
                sectors.offsets.emplace(id, span.offset + position);
        }
        position += length;
    }
    return sectors;
}

// Where the disc's files lie: the format, the track the logical sectors start on, the ID of the
// first sector of a track and the blocks there are.
struct DiscLayout {
    DiskFormat format = DiskFormat::Data;
    int firstDataTrack = 0;
    std::uint8_t firstSectorId = kDataFirstSector;
    int blockCount = 0;
};

// DATA or SYSTEM, from the lowest sector ID of the first track.
DiskResult<DiscLayout> readDiscLayout(std::span<const std::uint8_t> image, DiskContainer container,
                                      const Geometry& geometry) {
    const TrackSectors first =
        readTrack(image, container, geometry.firstSide(0), trackName(0, geometry.sides, 0));
    if (!first.problem.empty()) return DiskError{first.problem};
    if (!first.lowestId) return DiskError{"the first track holds no sectors: not an AMSDOS disc"};
    if (*first.lowestId == kDataFirstSector)
        return DiscLayout{DiskFormat::Data, 0, kDataFirstSector, kDataBlocks};
    if (*first.lowestId == kSystemFirstSector)
        return DiscLayout{DiskFormat::System, kSystemReservedTracks, kSystemFirstSector,
                          kSystemBlocks};
    return DiskError{"the disc is neither in DATA nor in SYSTEM format (its first sector is " +
                     hexByte(*first.lowestId) + ")"};
}

// Where each logical sector of the disc (nine a track from the first data track on, two a block)
// starts in the image, or why it cannot be read.
struct SectorMap {
    std::vector<std::optional<std::size_t>> offsets;
    std::vector<std::string> problems;
};

// Every logical sector looked up by its ID in its track; a track past the image's last is not
// in the image, like one it leaves out.
SectorMap mapSectors(std::span<const std::uint8_t> image, DiskContainer container,
                     const Geometry& geometry, const DiscLayout& layout) {
    const int logicalSectors = layout.blockCount * 2;
    SectorMap map;
    map.offsets.assign(static_cast<std::size_t>(logicalSectors), std::nullopt);
    map.problems.assign(static_cast<std::size_t>(logicalSectors), {});
    for (int logical = 0; logical < logicalSectors; logical += kSectorsPerTrack) {
        const int track = layout.firstDataTrack + logical / kSectorsPerTrack;
        const std::string name = trackName(track, geometry.sides, 0);
        TrackSectors sectors;
        if (track >= geometry.tracks)
            sectors.problem = name + " is not in the image";
        else
            sectors = readTrack(image, container, geometry.firstSide(track), name);
        for (int s = 0; s < kSectorsPerTrack && logical + s < logicalSectors; ++s) {
            const auto at = static_cast<std::size_t>(logical + s);
            const auto id = static_cast<std::uint8_t>(layout.firstSectorId + s);
            if (!sectors.problem.empty()) {
                map.problems[at] = sectors.problem;
            } else if (auto found = sectors.offsets.find(id); found != sectors.offsets.end()) {
                map.offsets[at] = found->second;
            } else if (auto why = sectors.problems.find(id); why != sectors.problems.end()) {
                map.problems[at] = why->second;
            } else {
                map.problems[at] = "sector " + hexByte(id) + " of " + name + " is missing";
            }
        }
    }
    return map;
}

// The disc's logical sectors as they lie in the image, by the offsets of its sector map.
struct Sectors {
    std::span<const std::uint8_t> image;
    std::span<const std::optional<std::size_t>> offsets;

    // None for a sector outside the disc or one that cannot be read.
    const std::uint8_t* sector(int logical) const {
        if (logical < 0 || logical >= static_cast<int>(offsets.size())) return nullptr;
        const auto& offset = offsets[static_cast<std::size_t>(logical)];
        return offset ? image.data() + *offset : nullptr;
    }
    // Of the directory's 64, once readDirectory has found its sectors readable.
    const std::uint8_t* entry(int index) const {
        return sector(index / kEntriesPerSector) + (index % kEntriesPerSector) * kEntrySize;
    }
};

// One directory entry's part of a file.
struct Extent {
    // `number` is the part's place within the file, from 0; `entry` is its index in the directory.
    // The two are unrelated, as entries can stand in any order.
    int number = 0;
    int entry = 0;
};

// A file as the directory gives it, and what its extents give: its blocks in order.
struct ListedFile {
    DiskFile file;
    std::vector<Extent> extents;
    std::vector<int> blocks;
};

// The first problem found is the one a file is refused with.
void note(DiskFile& file, std::string problem) {
    if (file.problem.empty()) file.problem = std::move(problem);
}

// The files the directory lists, once its four sectors are found readable: the entries of one
// user and name (attribute bits cleared) gathered as one file's extents, files in the order of
// their first entry. Deleted entries, labels and time stamps are no files.
DiskResult<std::vector<ListedFile>> readDirectory(const Sectors& sectors,
                                                  const std::vector<std::string>& problems) {
    for (int s = 0; s < kDirectorySectors; ++s) {
        if (sectors.sector(s) == nullptr)
            return DiskError{"the directory cannot be read: " +
                             problems[static_cast<std::size_t>(s)]};
    }
    std::vector<ListedFile> files;
    std::map<std::string, std::size_t> byKey;
    for (int e = 0; e < kDirectoryEntries; ++e) {
        const std::uint8_t* entry = sectors.entry(e);
        if (entry[0] > kMaxUser) continue;
        std::string key(reinterpret_cast<const char*>(entry), 12);
        for (std::size_t i = 1; i < 12; ++i) key[i] = static_cast<char>(key[i] & 0x7F);
        auto [place, added] = byKey.emplace(key, files.size());
        if (added) {
            ListedFile& listed = files.emplace_back();
            listed.file.user = entry[0];
            const std::string name = trimmed(key.substr(1, 8));
            const std::string extension = trimmed(key.substr(9, 3));
            listed.file.name = extension.empty() ? name : name + "." + extension;
        }
        files[place->second].extents.push_back(
            {(entry[kExtentLowOffset] & 0x1F) + 32 * (entry[kExtentHighOffset] & 0x3F), e});
    }
    return files;
}

// A file's extents in their order, its attributes from the first, its size from the records the
// last counts, and the blocks that hold those records. Extents that do not run 0, 1, 2 ... or a
// record count above 128 leave its blocks unread; a block the disc cannot hold for it is noted.
void readExtents(const Sectors& sectors, int blockCount, ListedFile& listed) {
    DiskFile& file = listed.file;
    auto& parts = listed.extents;
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Extent& a, const Extent& b) { return a.number < b.number; });
    const std::uint8_t* firstEntry = sectors.entry(parts.front().entry);
    file.readOnly = (firstEntry[9] & 0x80) != 0;
    file.hidden = (firstEntry[10] & 0x80) != 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].number != static_cast<int>(i)) {
            note(file, parts[i].number < static_cast<int>(i)
                           ? "its extent " + std::to_string(parts[i].number) +
                                 " is in the directory twice"
                           : "its extent " + std::to_string(i) + " is missing from the directory");
            break;
        }
    }
    const std::uint8_t lastRecords = sectors.entry(parts.back().entry)[kRecordCountOffset];
    if (lastRecords > kRecordsPerExtent)
        note(file,
             "its last extent counts " + std::to_string(lastRecords) + " records (at most 128)");
    const std::uint32_t records =
        kRecordsPerExtent * static_cast<std::uint32_t>(parts.back().number) +
        std::min<std::uint32_t>(lastRecords, kRecordsPerExtent);
    file.size = records * kRecordSize;
    if (!file.problem.empty()) return;

    std::uint32_t recordsLeft = records;
    for (const Extent& part : parts) {
        const std::uint8_t* entry = sectors.entry(part.entry);
        const std::uint32_t here = std::min(recordsLeft, kRecordsPerExtent);
        recordsLeft -= here;
        const std::uint32_t blocksHere = (here + kRecordsPerBlock - 1) / kRecordsPerBlock;
        for (std::uint32_t slot = 0; slot < blocksHere; ++slot) {
            const int block = entry[kBlocksOffset + slot];
            if (block < kDirectoryBlocks) {
                note(file, "its block " + std::to_string(block) + " is the directory's");
            } else if (block >= blockCount) {
                note(file, "its block " + std::to_string(block) +
                               " lies outside the disc (blocks " +
                               std::to_string(kDirectoryBlocks) + " to " +
                               std::to_string(blockCount - 1) + ")");
            } else if (std::find(listed.blocks.begin(), listed.blocks.end(), block) !=
                       listed.blocks.end()) {
                note(file, "its block " + std::to_string(block) + " is listed twice");
            } else {
                listed.blocks.push_back(block);
            }
        }
    }
}

// Each file's blocks, file by file: both sectors of each readable, and each block held by that
// file alone. Which of two files a block belongs to cannot be told, so neither is trusted.
void checkBlocks(const Sectors& sectors, const std::vector<std::string>& problems,
                 std::vector<ListedFile>& files) {
    std::map<int, std::size_t> blockOwner;
    for (std::size_t f = 0; f < files.size(); ++f) {
        DiskFile& file = files[f].file;
        for (int block : files[f].blocks) {
            for (int s = 0; s < 2; ++s) {
                if (sectors.sector(block * 2 + s) == nullptr)
                    note(file, problems[static_cast<std::size_t>(block * 2 + s)]);
            }
            auto [owner, first] = blockOwner.emplace(block, f);
            if (!first) {
                DiskFile& other = files[owner->second].file;
                note(file,
                     "its block " + std::to_string(block) + " is held by " + other.name + " too");
                note(other,
                     "its block " + std::to_string(block) + " is held by " + file.name + " too");
            }
        }
    }
}

// What a valid AMSDOS header in the first record of a readable file says; a header that counts
// fewer bytes than the records hold cuts the file to them.
void readHeader(const Sectors& sectors, ListedFile& listed) {
    DiskFile& file = listed.file;
    if (!file.problem.empty() || file.size < kRecordSize) return;
    // A readable file of a record or more has its first block, and that block both its sectors.
    const std::uint8_t* start = sectors.sector(listed.blocks.front() * 2);
    const std::span<const std::uint8_t> header(start, kRecordSize);
    if (!hasAmsdosHeader(header)) return;
    DiskFileHeader fields;
    fields.type = header[kHeaderTypeOffset];
    fields.load = readLe16(start + kHeaderLoadOffset);
    fields.entry = readLe16(start + kHeaderEntryOffset);
    fields.length = readLe16(start + kAmsdosLengthOffset) |
                    std::uint32_t{header[kAmsdosLengthOffset + 2]} << 16;
    file.header = fields;
    file.size = std::min(file.size, kRecordSize + fields.length);
}

}  // namespace

DiskResult<DiskImage> DiskImage::read(std::vector<std::uint8_t> bytes) {
    DiskImage disk;
    disk.image_ = std::move(bytes);
    const std::span<const std::uint8_t> image = disk.image_;
    const auto container = readContainer(image);
    if (!container) return container.error();
    const auto geometry = readGeometry(image, container.value());
    if (!geometry) return geometry.error();
    const auto layout = readDiscLayout(image, container.value(), geometry.value());
    if (!layout) return layout.error();
    SectorMap map = mapSectors(image, container.value(), geometry.value(), layout.value());
    const Sectors sectors{image, map.offsets};
    auto listed = readDirectory(sectors, map.problems);
    if (!listed) return listed.error();
    std::vector<ListedFile>& files = listed.value();
    for (ListedFile& file : files) readExtents(sectors, layout->blockCount, file);
    checkBlocks(sectors, map.problems, files);
    for (ListedFile& file : files) readHeader(sectors, file);

    disk.container_ = container.value();
    disk.format_ = layout->format;
    disk.tracks_ = geometry->tracks;
    disk.sides_ = geometry->sides;
    disk.blockCount_ = layout->blockCount;
    for (ListedFile& file : files) {
        disk.files_.push_back(std::move(file.file));
        disk.fileBlocks_.push_back(std::move(file.blocks));
        auto& entries = disk.fileEntries_.emplace_back();
        for (const Extent& part : file.extents) entries.push_back(part.entry);
    }
    disk.sectorOffsets_ = std::move(map.offsets);
    disk.sectorProblems_ = std::move(map.problems);
    return disk;
}

const std::uint8_t* DiskImage::sector(int logical) const {
    return Sectors{image_, sectorOffsets_}.sector(logical);
}

const std::uint8_t* DiskImage::entryAt(int entry) const {
    return Sectors{image_, sectorOffsets_}.entry(entry);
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
