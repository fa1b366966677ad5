// A value or the reason there is none. The codec and the file formats return these instead of
// throwing. The codec's reasons say what is wrong with the bytes it was given; the file formats
// add the file system's own (formats/file_error.h).
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tessel::codec {

enum class Error {
    UnreadableSnapshot,     // a snapshot's chunks or compressed memory do not add up
    EmptyPicture,           // a picture without pixels
    InkOutOfRange,          // a firmware ink number above 26
    NothingDisplayed,       // CRTC registers that display no character (R1 or R6 is 0)
    NotStandardScreenSize,  // a patch through the CRTC needs 40x25 characters of 8 lines
    NotAScreenMode,         // a screen mode other than 0, 1 and 2
    TooManyInks,            // more inks given than the mode has pens
};

constexpr std::string_view describe(Error error) {
    switch (error) {
        case Error::UnreadableSnapshot:
            return "the snapshot's memory cannot be read";
        case Error::EmptyPicture:
            return "the picture has no pixels";
        case Error::InkOutOfRange:
            return "ink numbers go from 0 to 26";
        case Error::NothingDisplayed:
            return "the CRTC registers display no screen";
        case Error::NotStandardScreenSize:
            return "the snapshot's CRTC does not display a 40x25 screen";
        case Error::NotAScreenMode:
            return "the screen mode must be 0, 1 or 2";
        case Error::TooManyInks:
            return "more inks are given than the mode has pens";
    }
    return "unknown error";
}

// A result dropped unread would pass a failure off as success: the compiler refuses that, and a
// caller that goes on either way says so with `std::ignore =` and a comment on why.
template <class T, class E = Error>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Result(E error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)
    // A reason of a narrower kind that E takes in (a file system's reason, the codec's).
    template <class Reason>
    requires(std::is_enum_v<Reason>&& std::is_constructible_v<E, Reason>) Result(Reason error)
        : error_(error) {}  // NOLINT(google-explicit-constructor)

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    const E& error() const { return error_; }

private:
    std::optional<T> value_;
    E error_{};
};

// What an operation that gives nothing back holds when it succeeds.
struct Done {};

}  // namespace tessel::codec
