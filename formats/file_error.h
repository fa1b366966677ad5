// Why a file could not be read or written: the file system's reason, or, for a file whose bytes
// are wrong, the codec's reason about them. Every file function of the library gives these.
#pragma once

#include <optional>
#include <string_view>

#include "codec/result.h"

namespace tessel::formats {

enum class FileError {
    NotARegularFile,   // a folder, a pipe, a device: never opened for reading
    CannotOpen,        // missing, no right to read or write, invalid name
    PositionTooSmall,  // a 1-based position below 1
    FileTooShort,      // the file ends before the position
    ReadFailed,
    WriteFailed,     // includes a full disc
    NoLongPathName,  // the path names nothing that exists
};

constexpr std::string_view describe(FileError error) {
    switch (error) {
        case FileError::NotARegularFile:
            return "not a regular file";
        case FileError::CannotOpen:
            return "cannot be opened";
        case FileError::PositionTooSmall:
            return "position below 1";
        case FileError::FileTooShort:
            return "file shorter than the position";
        case FileError::ReadFailed:
            return "read failed";
        case FileError::WriteFailed:
            return "write failed";
        case FileError::NoLongPathName:
            return "the path names nothing that exists";
    }
    return "unknown error";
}

class Error {
public:
    constexpr Error() = default;
    constexpr Error(FileError file) : file_(file) {}  // NOLINT(google-explicit-constructor)
    constexpr Error(codec::Error bytes)               // NOLINT(google-explicit-constructor)
        : file_(std::nullopt), bytes_(bytes) {}

    // One of the two is set.
    constexpr std::optional<FileError> file() const { return file_; }
    constexpr std::optional<codec::Error> bytes() const { return bytes_; }

    friend constexpr bool operator==(const Error&, const Error&) = default;

private:
    std::optional<FileError> file_ = FileError::ReadFailed;
    std::optional<codec::Error> bytes_;
};

constexpr std::string_view describe(const Error& error) {
    return error.bytes() ? codec::describe(*error.bytes()) : describe(*error.file());
}

template <class T>
using Result = codec::Result<T, Error>;
using Status = Result<codec::Done>;
inline Status success() { return codec::Done{}; }

}  // namespace tessel::formats
