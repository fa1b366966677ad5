// Where things lie in a disk image and on an AMSDOS disc: the containers' Disk-Info and Track-Info
// blocks, the two disc formats, the directory entry. Shared by the reader and the writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessel::formats::disk_layout {

// The first eight bytes of each container's signature tell them apart; the rest varies between
// the programs that write images.
inline constexpr std::string_view kStandardSignature = "MV - CPC";
inline constexpr std::string_view kExtendedSignature = "EXTENDED";
inline constexpr std::string_view kStandardDiskInfo = "MV - CPCEMU Disk-File\r\nDisk-Info\r\n";
inline constexpr std::string_view kExtendedDiskInfo = "EXTENDED CPC DSK File\r\nDisk-Info\r\n";
inline constexpr std::string_view kTrackSignature = "Track-Info";
inline constexpr std::string_view kTrackInfo = "Track-Info\r\n";

inline constexpr std::size_t kDiskInfoSize = 256;
inline constexpr std::size_t kCreatorOffset = 0x22;
inline constexpr std::size_t kCreatorSize = 14;
inline constexpr std::size_t kTrackCountOffset = 0x30;
inline constexpr std::size_t kSideCountOffset = 0x31;
inline constexpr std::size_t kTrackSizeOffset = 0x32;       // standard: one size for all tracks
inline constexpr std::size_t kTrackSizeTableOffset = 0x34;  // extended: high bytes, one a track
inline constexpr int kMaxTracks = 84;

inline constexpr std::size_t kTrackInfoSize = 256;
inline constexpr std::size_t kTrackNumberOffset = 0x10;
inline constexpr std::size_t kTrackSideOffset = 0x11;
inline constexpr std::size_t kSectorSizeCodeOffset = 0x14;
inline constexpr std::size_t kSectorCountOffset = 0x15;
inline constexpr std::size_t kGapOffset = 0x16;
inline constexpr std::size_t kFillerOffset = 0x17;
inline constexpr std::size_t kSectorInfoOffset = 0x18;  // 8 bytes a sector: C H R N ST1 ST2 length
inline constexpr int kMaxSectorsInTrackInfo = (256 - 0x18) / 8;

// AMSDOS discs: nine 512-byte sectors a track, 1 KB blocks, the directory in blocks 0 and 1.
inline constexpr std::size_t kSectorSize = 512;
inline constexpr int kSectorsPerTrack = 9;
inline constexpr std::uint8_t kDataFirstSector = 0xC1;
inline constexpr std::uint8_t kSystemFirstSector = 0x41;
inline constexpr int kSystemReservedTracks = 2;
inline constexpr int kDataBlocks = 180;    // 40 tracks of 9 sectors
inline constexpr int kSystemBlocks = 171;  // the 38 tracks after the reserved ones
inline constexpr int kDirectoryBlocks = 2;
inline constexpr int kDirectorySectors = 4;
inline constexpr int kDirectoryEntries = 64;
inline constexpr int kEntriesPerSector = 16;
inline constexpr std::size_t kEntrySize = 32;
inline constexpr std::uint32_t kBlockSize = 1024;
inline constexpr std::uint32_t kRecordSize = 128;
inline constexpr std::uint32_t kRecordsPerBlock = 8;
inline constexpr std::uint32_t kRecordsPerExtent = 128;
inline constexpr int kBlocksPerEntry = 16;
inline constexpr std::uint8_t kMaxUser = 15;
inline constexpr std::uint8_t kDeletedUser = 0xE5;

// A directory entry: user, name 8, extension 3, EX, S1, S2, RC, 16 block numbers.
inline constexpr std::size_t kExtentLowOffset = 12;
inline constexpr std::size_t kExtentHighOffset = 14;
inline constexpr std::size_t kRecordCountOffset = 15;
inline constexpr std::size_t kBlocksOffset = 16;

// The AMSDOS header's fields the listing shows.
inline constexpr std::size_t kHeaderTypeOffset = 18;
inline constexpr std::size_t kHeaderLoadOffset = 21;
inline constexpr std::size_t kHeaderEntryOffset = 26;

inline std::uint16_t readLe16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

}  // namespace tessel::formats::disk_layout
