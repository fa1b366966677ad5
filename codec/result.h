// A value or the reason there is none. The codec and the writers return these instead of throwing.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace tessel::codec {

enum class Error {
    NotARegularFile,   // a folder, a pipe, a device: never opened for reading
    CannotOpen,        // missing, no right to read or write, invalid name
    PositionTooSmall,  // a 1-based position below 1
    FileTooShort,      // the file ends before the position
    ReadFailed,
    WriteFailed,       // includes a full disc
    NoLongPathName,    // the path names nothing that exists
    UnreadableSnapshot,
    EmptyPicture,      // a picture without pixels
    InkOutOfRange,     // a firmware ink number above 26
};

constexpr std::string_view describe(Error error) {
    switch (error) {
        case Error::NotARegularFile: return "not a regular file";
        case Error::CannotOpen: return "cannot be opened";
        case Error::PositionTooSmall: return "position below 1";
        case Error::FileTooShort: return "file shorter than the position";
        case Error::ReadFailed: return "read failed";
        case Error::WriteFailed: return "write failed";
        case Error::NoLongPathName: return "the path names nothing that exists";
        case Error::UnreadableSnapshot: return "the snapshot's memory cannot be read";
        case Error::EmptyPicture: return "the picture has no pixels";
        case Error::InkOutOfRange: return "ink numbers go from 0 to 26";
    }
    return "unknown error";
}

template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Result(Error error) : error_(error) {}         // NOLINT(google-explicit-constructor)

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    Error error() const { return error_; }

private:
    std::optional<T> value_;
    Error error_ = Error::ReadFailed;
};

// For operations that give nothing back but may fail.
struct Done {};
using Status = Result<Done>;
inline Status success() { return Done{}; }

}  // namespace tessel::codec
