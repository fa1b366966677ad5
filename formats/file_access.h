// File access by 1-based byte positions, as the system counts them. Reads touch only regular
// files and never block (a pipe or device is refused); binary writes keep what the file holds
// beyond the bytes written; whole-file replacement goes through a temporary file and a rename.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "formats/file_error.h"

namespace tessel::formats {

using Bytes = std::vector<std::uint8_t>;

// Length of a regular file.
Result<std::uint64_t> fileLength(const std::filesystem::path& path);

// A regular file opened once for reading, for a caller that reads several parts of it: its
// length and its bytes come from the same file even when the name is given to another meanwhile.
class ReadableFile {
public:
    // Fails as fileLength fails.
    static Result<ReadableFile> open(const std::filesystem::path& path);

    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    std::uint64_t length() const { return length_; }
    // As the functions below of the same names, on this file.
    Result<Bytes> readAt(std::int64_t position, std::size_t count) const;
    Result<Bytes> readReaching(std::int64_t position, std::size_t count) const;

private:
    ReadableFile(int fd, std::uint64_t length) : fd_(fd), length_(length) {}

    int fd_ = -1;
    std::uint64_t length_ = 0;
};

// Up to `count` bytes from the 1-based `position`; fewer (maybe none) where the file ends first.
Result<Bytes> readAt(const std::filesystem::path& path, std::int64_t position, std::size_t count);

// As readAt, except that a file shorter than `position` bytes is FileTooShort. The file is opened
// first, so a missing file is CannotOpen whatever the position.
Result<Bytes> readReaching(const std::filesystem::path& path, std::int64_t position,
                           std::size_t count);

// Writes `bytes` at the 1-based `position`. A missing file is created, an existing one is not
// shortened, and a file shorter than position - 1 grows with zero bytes. A position below 1 is
// refused before anything is opened.
Status writeAt(const std::filesystem::path& path, std::int64_t position,
               std::span<const std::uint8_t> bytes);

// Whether an existing file could be opened for writing, as writeAt would open it; nothing is
// created or changed. Lets a caller that replaces a file refuse one that is read-only.
Status checkWritable(const std::filesystem::path& path);

// writeAt(path, 1, bytes), except that a file that does not exist yet appears only complete
// (written beside it and renamed into place), so a failed write never leaves a partial new file.
Status writeFromStartCreatingWhole(const std::filesystem::path& path,
                                   std::span<const std::uint8_t> bytes);

// Replaces the whole file: written to a temporary file beside it, then renamed over it, so a
// failure leaves the old file as it was; a new file is written without a name in its folder and
// named once complete. An existing file that may not be written is refused and
// keeps its content. A symbolic link is followed; a target that is not a regular file (a device)
// is written directly.
Status replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace tessel::formats
