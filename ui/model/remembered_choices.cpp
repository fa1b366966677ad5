/*
 * Converts each choice to a setting in the platform's store and back. Writing stores words,
 * numbers and bools; reading passes each setting through the parser for its type, which gives
 * nullopt for a value it does not understand. One unusable entry therefore costs only its own
 * choice and leaves the rest of the restored set intact. Nothing is cached here, so each call goes
 * straight to the store.
 */
#include "ui/model/remembered_choices.h"

#include <QVariant>
#include <array>
#include <string_view>

#include "codec/option_words.h"
#include "platform/platform.h"

namespace tessel::ui {

namespace {

// Reading and writing share these constants. Changing the text of one leaves a choice stored under
// the old key unread.
const QString kFolderKey = QStringLiteral("folder");
const QString kZoomKey = QStringLiteral("zoom");
const QString kHardwareViewKey = QStringLiteral("hardwareView");
const QString kDitherKey = QStringLiteral("fit/dither");
const QString kScalingKey = QStringLiteral("fit/scaling");
const QString kInksKey = QStringLiteral("fit/inks");
const QString kModeKey = QStringLiteral("fit/mode");
const QString kSelfDisplayKey = QStringLiteral("fit/selfDisplay");

template <class Value, std::size_t N>
std::optional<Value> valueOf(const std::array<codec::OptionWord<Value>, N>& table,
                             const QVariant& value) {
    return codec::valueIn(table, value.toString().toStdString());
}

// The length is passed because a string_view need not end in a NUL.
QString wordText(std::string_view word) {
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

// A bool written by this program reads back as "true" or "false" from a settings file.
std::optional<bool> boolOf(const QVariant& value) {
    // The store may return a real bool or its text, so both are taken. The text must match
    // exactly: "True" or "1" gives nothing.
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    const QString text = value.toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

std::optional<int> numberOf(const QVariant& value) {
    // An absent setting converts to 0 just as a stored mode 0 does; only this flag tells them
    // apart.
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

}  // namespace

RememberedChoices::Restored RememberedChoices::restored() const {
    Restored restored;
    restored.zoom = parseZoom(store_.setting(kZoomKey).toString());
    restored.hardwareView = boolOf(store_.setting(kHardwareViewKey));
    restored.dither = valueOf(fit::kDitherWords, store_.setting(kDitherKey));
    restored.scaling = valueOf(fit::kScalingWords, store_.setting(kScalingKey));
    restored.inks = valueOf(kFitInksWords, store_.setting(kInksKey));
    restored.mode = numberOf(store_.setting(kModeKey));
    restored.selfDisplaying = boolOf(store_.setting(kSelfDisplayKey));
    return restored;
}

QString RememberedChoices::folder() const { return store_.setting(kFolderKey).toString(); }

void RememberedChoices::rememberFolder(const QString& folder) {
    store_.setSetting(kFolderKey, folder);
}

void RememberedChoices::rememberZoom(Zoom zoom) { store_.setSetting(kZoomKey, zoomText(zoom)); }

void RememberedChoices::rememberHardwareView(bool on) { store_.setSetting(kHardwareViewKey, on); }

void RememberedChoices::rememberFit(const FitChoices& choices) {
    store_.setSetting(kDitherKey, wordText(fit::wordOf(choices.dither)));
    store_.setSetting(kScalingKey, wordText(fit::wordOf(choices.scaling)));
    store_.setSetting(kInksKey, wordText(wordOf(choices.inks)));
    store_.setSetting(kModeKey, choices.mode);
    store_.setSetting(kSelfDisplayKey, choices.selfDisplaying);
}

}  // namespace tessel::ui
