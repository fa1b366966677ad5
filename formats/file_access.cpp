#include "formats/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>

namespace tessel::formats {

namespace fs = std::filesystem;

namespace {

// Closes a POSIX descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and tells whether the close succeeded (late write errors show up here).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

Error openError() { return errno == ENOSPC ? FileError::WriteFailed : FileError::CannotOpen; }

bool writeAll(int fd, std::span<const std::uint8_t> bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

// A regular file opened for reading without ever blocking; the type is checked on the open
// descriptor so that a file swapped for a pipe meanwhile is still refused.
struct OpenFile {
    int fd;
    off_t size;
};

Result<OpenFile> openRegularForReading(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return FileError::CannotOpen;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileError::NotARegularFile;
    }
    return OpenFile{fd, info.st_size};
}

// Up to `count` bytes from `offset` of a file of `size` bytes. Only what the file holds is asked
// for: an offset far past the end gives no bytes (instead of one that the system refuses), and
// the buffer never outgrows the file.
Result<Bytes> readOpen(int fd, off_t size, off_t offset, std::size_t count) {
    if (offset >= size) return Bytes{};
    count = std::min(count, static_cast<std::size_t>(size - offset));
    Bytes bytes(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd, bytes.data() + got, count - got, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileError::ReadFailed;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        offset += n;
    }
    bytes.resize(got);
    return bytes;
}

// A new file beside `target`, created with the umask's permissions like any new file. Its name is
// unique to this process and call, so parallel conversions never share one.
int openTemporaryBeside(const fs::path& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target.string() + ".tmp" + std::to_string(::getpid()) + "-" +
               std::to_string(counter.fetch_add(1));
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A new file written without a name in `target`'s folder and linked under `target` once
// complete: it never shows half written, and the folder is changed once (a link) instead of
// twice (a create and a rename), which is what parallel conversions into one folder wait on.
// Nothing when the file system or the system cannot do it, so the caller takes the named way.
std::optional<Status> writeUnnamedThenLink(const fs::path& target,
                                           std::span<const std::uint8_t> bytes) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    Descriptor file(::open(folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666));
    if (!file.valid()) return std::nullopt;
    if (!writeAll(file.get(), bytes, 0)) return Status(FileError::WriteFailed);
    // Through /proc for anyone; the direct form needs a privilege most users do not have.
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
        ::linkat(file.get(), "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) != 0)
        return std::nullopt;  // among others, a file of that name made meanwhile
    if (!file.close()) return Status(FileError::WriteFailed);
    return success();
}

}  // namespace

Result<ReadableFile> ReadableFile::open(const fs::path& path) {
    auto file = openRegularForReading(path);
    if (!file) return file.error();
    return ReadableFile(file->fd, static_cast<std::uint64_t>(file->size));
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), length_(other.length_) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        length_ = other.length_;
    }
    return *this;
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::close(fd_);
}

Result<Bytes> ReadableFile::readAt(std::int64_t position, std::size_t count) const {
    if (position < 1) return FileError::PositionTooSmall;
    return readOpen(fd_, static_cast<off_t>(length_), static_cast<off_t>(position - 1), count);
}

Result<Bytes> ReadableFile::readReaching(std::int64_t position, std::size_t count) const {
    if (position < 1) return FileError::PositionTooSmall;
    if (length_ < static_cast<std::uint64_t>(position)) return FileError::FileTooShort;
    return readOpen(fd_, static_cast<off_t>(length_), static_cast<off_t>(position - 1), count);
}

Result<std::uint64_t> fileLength(const fs::path& path) {
    auto file = ReadableFile::open(path);
    if (!file) return file.error();
    return file->length();
}

Result<Bytes> readAt(const fs::path& path, std::int64_t position, std::size_t count) {
    if (position < 1) return FileError::PositionTooSmall;
    auto file = ReadableFile::open(path);
    if (!file) return file.error();
    return file->readAt(position, count);
}

Result<Bytes> readReaching(const fs::path& path, std::int64_t position, std::size_t count) {
    auto file = ReadableFile::open(path);
    if (!file) return file.error();
    return file->readReaching(position, count);
}

Status writeAt(const fs::path& path, std::int64_t position, std::span<const std::uint8_t> bytes) {
    if (position < 1) return FileError::PositionTooSmall;
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!file.valid()) return openError();
    if (!writeAll(file.get(), bytes, static_cast<off_t>(position - 1)))
        return FileError::WriteFailed;
    if (!file.close()) return FileError::WriteFailed;
    return success();
}

Status checkWritable(const fs::path& path) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) return openError();
    return success();
}

Status writeFromStartCreatingWhole(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) return writeAt(path, 1, bytes);
    return replaceFile(path, bytes);
}

Status replaceFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) return FileError::CannotOpen;
    std::error_code ec;
    fs::path target = path;
    fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_symlink(status)) {
        target = fs::canonical(path, ec);
        if (ec) return FileError::CannotOpen;
        status = fs::status(target, ec);
    }
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        Descriptor direct(::open(target.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC));
        if (!direct.valid()) return openError();
        if (!writeAll(direct.get(), bytes, 0) || !direct.close()) return FileError::WriteFailed;
        return success();
    }

    // A rename needs only the folder's permission: a file that may not be written (read-only,
    // no right) is refused as writing into it would be.
    if (exists) {
        Descriptor probe(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        if (!probe.valid()) return openError();
    }

    if (!exists)
        if (const auto linked = writeUnnamedThenLink(target, bytes)) return *linked;

    std::string temporary;
    Descriptor file(openTemporaryBeside(target, temporary));
    if (!file.valid()) return openError();
    auto discard = [&] { ::unlink(temporary.c_str()); };

    // The new content reaches the disc before it replaces an old file, so a system crash leaves
    // one or the other. A file that is new risks nothing of the user's, and skipping the flush
    // keeps large batches from waiting on the disc once per file.
    struct stat old {};
    const bool keepMode = exists && ::stat(target.c_str(), &old) == 0;
    if ((keepMode && ::fchmod(file.get(), old.st_mode & 07777) != 0) ||
        !writeAll(file.get(), bytes, 0) || (exists && ::fsync(file.get()) != 0) || !file.close()) {
        discard();
        return FileError::WriteFailed;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        discard();
        return FileError::WriteFailed;
    }
    return success();
}

}  // namespace tessel::formats
