/*
 * Writes text and a newline in the local 8-bit encoding, without flushing.
 */
#include "cli/console.h"

namespace tessel::cli {

void writeLine(std::ostream& stream, const QString& text) {
    stream << text.toLocal8Bit().toStdString() << '\n';
}

}  // namespace tessel::cli
