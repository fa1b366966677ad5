// Where a command's text goes: results to standard output, refusals and usage errors to standard
// error. The program hands in std::cout and std::cerr; tests hand in string streams.
#pragma once

#include <QString>
#include <ostream>

namespace tessel::cli {

struct Console {
    std::ostream& out;
    std::ostream& err;
    // Whether the streams go to a terminal, where a long batch shows its progress.
    bool outIsTerminal = false;
    bool errIsTerminal = false;
};

// The text in the locale's encoding (UTF-8 here), then a line end.
void writeLine(std::ostream& stream, const QString& text);

}  // namespace tessel::cli
