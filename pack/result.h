// A value or the reason there is none, for packed data. An unpacker refuses bad data with the
// reason and the offset of the input byte where it shows, so that a message can say where the
// data goes wrong; it never throws and never reads or writes past either end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tessel::pack {

enum class Reason {
    EndsEarly,        // the data stops inside an item that needs more bytes
    OutputOverLimit,  // the unpacked bytes would be more than the caller allows
};

constexpr std::string_view describe(Reason reason) {
    switch (reason) {
        case Reason::EndsEarly:
            return "the packed data ends early";
        case Reason::OutputOverLimit:
            return "the packed data unpacks to more bytes than allowed";
    }
    return "unknown error";
}

struct Error {
    Reason reason = Reason::EndsEarly;
    std::size_t at = 0;  // offset in the packed data of the first byte of the item at fault

    friend constexpr bool operator==(const Error&, const Error&) = default;
};

// "the packed data ends early, at offset 12".
inline std::string describe(const Error& error) {
    std::string text(describe(error.reason));
    text += ", at offset ";
    text += std::to_string(error.at);
    return text;
}

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Result(Error error) : error_(error) {}         // NOLINT(google-explicit-constructor)

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    const Error& error() const { return error_; }

private:
    std::optional<T> value_;
    Error error_{};
};

}  // namespace tessel::pack
