/*
 * Builds refusal messages without printing them; report alone writes one out and gives exit status
 * 1.
 */
#include "cli/outcome.h"

#include "platform/error_text.h"

namespace tessel::cli {

Refusal refusal(const QString& path, const QString& reason) {
    // Both values go in with one arg call, so a path such as "%2.scr" is not filled in itself.
    return {QStringLiteral("tessel: %1: %2").arg(path, reason)};
}

Refusal notALegalPicture(const QString& path, const formats::Error& error) {
    const QString why = platform::errorText(error);
    return {QStringLiteral("Not a legal CPC picture !\n") + refusal(path, why).message};
}

int report(Console& console, const Refusal& refusal) {
    writeLine(console.err, refusal.message);
    return 1;
}

}  // namespace tessel::cli
