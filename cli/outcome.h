// What a step of a command gives: a value, or the refusal that ends the command with exit status 1
// and its message on standard error. Nothing is written once a step has been refused. A value may
// come with warnings, lines for standard error that do not change the exit status.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "cli/console.h"
#include "formats/file_error.h"

namespace tessel::cli {

struct Refusal {
    QString message;  // the whole text for standard error, one or more lines
};

template <class T>
class Outcome {
public:
    Outcome(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Outcome(Refusal refusal)
        : refusal_(std::move(refusal)) {}  // NOLINT(google-explicit-constructor)

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const Refusal& refusal() const { return refusal_; }

    // Printed on standard error before what the command reports of the value.
    const QStringList& warnings() const { return warnings_; }
    Outcome& warn(const QStringList& lines) {
        warnings_ += lines;
        return *this;
    }

private:
    std::optional<T> value_;
    Refusal refusal_;
    QStringList warnings_;
};

// "tessel: PATH: REASON".
Refusal refusal(const QString& path, const QString& reason);

// The failure message of the decoders and the exports, "Not a legal CPC picture !", followed by a
// line that names the file and what went wrong.
Refusal notALegalPicture(const QString& path, const formats::Error& error);

// Writes the message to standard error and gives the exit status of a refused command, 1.
int report(Console& console, const Refusal& refusal);

}  // namespace tessel::cli
