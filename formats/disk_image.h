// CPC disk images (.dsk): the standard ("MV - CPCEMU Disk-File") and the extended ("EXTENDED CPC
// DSK File") containers holding an AMSDOS disc in DATA format (sectors &C1-&C9, no reserved
// track) or SYSTEM/VENDOR format (sectors &41-&49, two reserved tracks): the 64-entry directory
// with user numbers and extents, 1 KB blocks. Bytes in, bytes out; every position taken from the
// image is checked against the image before it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/result.h"

namespace tessel::formats {

enum class DiskContainer { Standard, Extended };
// SYSTEM and VENDOR discs share one layout: they differ only in what the reserved tracks hold.
enum class DiskFormat { Data, System };

// Why an image cannot be read or a file cannot be taken out of it or put on it, in words for the
// user: "track 12 lies past the end of the image", "the disk has 11 KB free; TITLE.SCR needs 17
// KB".
struct DiskError {
    std::string text;
};
template <class T>
using DiskResult = codec::Result<T, DiskError>;

// What a valid AMSDOS header at the start of a file says.
struct DiskFileHeader {
    std::uint8_t type = 0;  // 0 BASIC, 1 protected BASIC, 2 binary
    std::uint16_t load = 0;
    std::uint16_t entry = 0;
    std::uint32_t length = 0;  // of the data after the 128-byte header
};

struct DiskFile {
    std::uint8_t user = 0;  // 0 to 15
    // As the CPC lists it: "NAME.EXT", or "NAME" without an extension; padding removed, the
    // attribute bits (bit 7 of each character) cleared.
    std::string name;
    bool readOnly = false;  // bit 7 of the first extension character
    bool hidden = false;    // bit 7 of the second: the SYSTEM attribute
    // The bytes fileBytes gives: the records the directory counts, cut to 128 + the header's
    // length where the file starts with a valid AMSDOS header that fits in them.
    std::uint32_t size = 0;
    std::optional<DiskFileHeader> header;
    // Why the file cannot be taken out (a block outside the disc, a block another file holds
    // too, a sector missing from its track); empty when it can.
    std::string problem;
};

// A disc read from an image. The image's bytes are kept; writing changes only the sectors a
// new file, its directory entries and a removed file's entries take.
class DiskImage {
public:
    // Refuses what is not a disk image at all, a container whose tracks do not fit in the image,
    // and a disc whose first track is neither DATA nor SYSTEM format. A damaged file makes only
    // that file unreadable (DiskFile::problem).
    static DiskResult<DiskImage> read(std::vector<std::uint8_t> image);

    // A blank DATA-format disc as the CPC formats one: 40 tracks, one side, nine 512-byte
    // sectors &C1-&C9 a track, in the standard container.
    static DiskImage blankDataDisk();

    DiskContainer container() const { return container_; }
    DiskFormat format() const { return format_; }
    int tracks() const { return tracks_; }
    int sides() const { return sides_; }

    // In the order of their first directory entry; deleted entries (user &E5) are not listed.
    const std::vector<DiskFile>& files() const { return files_; }
    // The file of that name (compared without regard to ASCII case), in `user`, or when no user is
    // given in user 0 and else in the lowest user that has it; none when there is none.
    const DiskFile* find(std::string_view name, std::optional<std::uint8_t> user = {}) const;
    // The file's bytes as stored (AMSDOS header included), its blocks in order, cut to `size`.
    DiskResult<std::vector<std::uint8_t>> fileBytes(const DiskFile& file) const;

    std::uint32_t freeBytes() const;

    // Puts `bytes` on the disc as `name` (a CPC name "NAME.EXT", at most 8 and 3 characters of
    // those a disc name may hold) in `user`. A file of that name already there is refused unless
    // `replace` is true (then it is removed first); so is a file that does not fit in the blocks
    // or directory entries left. On refusal the disc is unchanged.
    DiskResult<codec::Done> add(std::string_view name, std::uint8_t user,
                                std::span<const std::uint8_t> bytes, bool replace);

    // The whole image as it is now.
    const std::vector<std::uint8_t>& bytes() const { return image_; }

private:
    std::vector<std::uint8_t> image_;
    DiskContainer container_ = DiskContainer::Standard;
    DiskFormat format_ = DiskFormat::Data;
    int tracks_ = 0;
    int sides_ = 0;
    std::vector<DiskFile> files_;

    // Where each logical sector of the disc (nine a track from the first data track on, 512
    // bytes each) starts in image_, or none with the reason in sectorProblems_.
    std::vector<std::optional<std::size_t>> sectorOffsets_;
    std::vector<std::string> sectorProblems_;
    int blockCount_ = 0;
    // For each file of files_: its blocks in order and its directory entries.
    std::vector<std::vector<int>> fileBlocks_;
    std::vector<std::vector<int>> fileEntries_;

    const std::uint8_t* sector(int logical) const;
    const std::uint8_t* entryAt(int entry) const;  // of the directory's 64
    std::size_t fileIndex(const DiskFile& file) const;
    std::vector<int> freeBlocks(const std::vector<int>& ignoredEntries) const;
};

}  // namespace tessel::formats
