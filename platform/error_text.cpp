/*
 * Both overloads fetch their layer's describe() text and widen it to a QString.
 */
#include "platform/error_text.h"

namespace tessel::platform {

namespace {

QString textOf(std::string_view reason) {
    // Passes the length because a string_view need not be null-terminated.
    return QString::fromLatin1(reason.data(), static_cast<qsizetype>(reason.size()));
}

}  // namespace

QString errorText(codec::Error error) { return textOf(codec::describe(error)); }

QString errorText(const formats::Error& error) { return textOf(formats::describe(error)); }

}  // namespace tessel::platform
