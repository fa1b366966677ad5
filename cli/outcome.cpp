#include "cli/outcome.h"

namespace tessel::cli {

Refusal refusal(const QString& path, const QString& reason) {
    return {QStringLiteral("tessel: %1: %2").arg(path, reason)};
}

Refusal notALegalPicture(const QString& path, codec::Error error) {
    const QString why = QString::fromLatin1(codec::describe(error));
    return {QStringLiteral("Not a legal CPC picture !\n") + refusal(path, why).message};
}

int report(Console& console, const Refusal& refusal) {
    writeLine(console.err, refusal.message);
    return 1;
}

}  // namespace tessel::cli
