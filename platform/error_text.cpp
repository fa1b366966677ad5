/*
 * Turns error reasons into QString messages: both errorText overloads share one Latin-1
 * conversion, and the longer messages fill numbered places in a fixed sentence.
 */
#include "platform/error_text.h"

namespace tessel::platform {

namespace {

QString textOf(std::string_view reason) {
    // The length is passed because a string_view need not end in a zero byte.
    return QString::fromLatin1(reason.data(), static_cast<qsizetype>(reason.size()));
}

}  // namespace

QString errorText(codec::Error error) { return textOf(codec::describe(error)); }

QString errorText(const formats::Error& error) { return textOf(formats::describe(error)); }

QString notStandardScreenText(const std::string& displayedSize) {
    return QStringLiteral("%1 (it displays %2)")
        .arg(errorText(codec::Error::NotStandardScreenSize), QString::fromStdString(displayedSize));
}

QString patchModeText(int sourceMode, int targetMode) {
    return QStringLiteral(
               "the CPC shows it in mode %1 and the snapshot in mode %2; a patch keeps "
               "the snapshot's mode")
        .arg(sourceMode)
        .arg(targetMode);
}

QString discNameWarningText(const QString& screen, const QString& discName,
                            const QString& loaderName) {
    // A single arg call fills all three places at once, so a file name that itself contains %2 is
    // not substituted again.
    return QStringLiteral("%1: on a CPC disc its name is to be %2, as %3 loads it")
        .arg(screen, discName, loaderName);
}

}  // namespace tessel::platform
