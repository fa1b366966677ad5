// Several files converted by one command: in parallel, each into its own output, each refusal
// reported with its file's name while the others go on. What is printed, and in which order, does
// not depend on the number of threads.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "cli/console.h"
#include "cli/input_file.h"
#include "cli/outcome.h"

namespace tessel::cli {

struct Conversion {
    QString source;  // as given
    QString target;
    std::optional<Refusal> refused;  // known before the conversion would start
    // Where the source's bytes are read from when that is not the source itself: the copy of a
    // file in a disk image.
    QString readFrom = {};

    // The source, to be read.
    InputFile input() const {
        return readFrom.isEmpty() ? InputFile(source) : InputFile(source, readFrom, source);
    }
};

// One file's conversion: the name of the file written, or why nothing was. Runs on several threads
// at once, so it must share no mutable state with other conversions.
using ConvertFile = std::function<Outcome<QString>(const Conversion&)>;

struct BatchSettings {
    QString label;  // starts the progress line: "tessel render"
    int jobs = 1;   // conversions at once
    // On a terminal, the progress line appears once the batch has run this long.
    std::chrono::milliseconds progressDelay{500};
};

// Converts every file, prints each written file's name on standard output and each refusal, and
// the warnings of a file written before its name, on standard error, in the order of `conversions`.
// 0 when every file was written, 1 otherwise.
int runBatch(const std::vector<Conversion>& conversions, const ConvertFile& convert,
             const BatchSettings& settings, Console& console);

}  // namespace tessel::cli
