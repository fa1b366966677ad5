// The choices kept between runs through the platform's store: the last folder listed, the zoom,
// "As the CPC shows it" and every choice of the Fit options menu. Each is written as it changes and
// all of them again as the window closes; at start a value that is missing or not understood leaves
// the designed default, and a remembered folder that is gone leaves the current folder, silently.

#include <QCheckBox>
#include <QCloseEvent>
#include <array>

#include "platform/platform.h"
#include "ui/frm_main.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/fit_options_button.h"

namespace tessel::ui {

namespace {

const QString kFolderKey = QStringLiteral("folder");
const QString kZoomKey = QStringLiteral("zoom");
const QString kHardwareViewKey = QStringLiteral("hardwareView");
const QString kDitherKey = QStringLiteral("fit/dither");
const QString kScalingKey = QStringLiteral("fit/scaling");
const QString kInksKey = QStringLiteral("fit/inks");
const QString kModeKey = QStringLiteral("fit/mode");
const QString kSelfDisplayKey = QStringLiteral("fit/selfDisplay");

// Words rather than numbers, from the tables beside the enums: the store stays readable, and the
// command line's --dither and --scale take the same words.
template <class Value, std::size_t N>
std::optional<Value> valueOf(const std::array<codec::OptionWord<Value>, N>& table,
                             const QVariant& value) {
    return codec::valueIn(table, value.toString().toStdString());
}

QString wordText(std::string_view word) {
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

// A bool written by this program reads back as "true" or "false" from a settings file.
std::optional<bool> boolOf(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    const QString text = value.toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

}  // namespace

void FrmMain::openAtStart(bool folderGiven, const QString& fileName) {
    if (!folderGiven) {
        const QString remembered = platform_.setting(kFolderKey).toString();
        if (!remembered.isEmpty() && remembered != File1->path()) changeFolder(remembered, false);
    }
    if (!fileName.isEmpty()) selectFileAtStart(fileName);
}

void FrmMain::restoreChoices() {
    if (const auto zoom = parseZoom(platform_.setting(kZoomKey).toString())) setZoom(*zoom);
    if (const auto on = boolOf(platform_.setting(kHardwareViewKey))) hardwareBox->setChecked(*on);
    if (const auto dither = valueOf(fit::kDitherWords, platform_.setting(kDitherKey)))
        fitOptions->setDither(*dither);
    if (const auto scaling = valueOf(fit::kScalingWords, platform_.setting(kScalingKey)))
        fitOptions->setScaling(*scaling);
    if (const auto inks = valueOf(kFitInksWords, platform_.setting(kInksKey)))
        fitOptions->setInks(*inks);
    bool isNumber = false;
    const int mode = platform_.setting(kModeKey).toInt(&isNumber);
    if (isNumber) fitOptions->setMode(mode);
    if (const auto on = boolOf(platform_.setting(kSelfDisplayKey)))
        fitOptions->setSelfDisplaying(*on);
}

// After restoreChoices, so that the restored values are not taken for changes.
void FrmMain::connectRememberedChoices() {
    connect(this, &FrmMain::zoomChanged, this,
            [this](Zoom zoom) { platform_.setSetting(kZoomKey, zoomText(zoom)); });
    connect(hardwareBox, &QCheckBox::toggled, this,
            [this](bool on) { platform_.setSetting(kHardwareViewKey, on); });
    connect(fitOptions, &FitOptionsButton::choiceChanged, this, &FrmMain::rememberFitOptions);
}

void FrmMain::rememberFolder() { platform_.setSetting(kFolderKey, File1->path()); }

void FrmMain::rememberFitOptions() {
    platform_.setSetting(kDitherKey, wordText(fit::wordOf(fitOptions->dither())));
    platform_.setSetting(kScalingKey, wordText(fit::wordOf(fitOptions->scaling())));
    platform_.setSetting(kInksKey, wordText(wordOf(fitOptions->inks())));
    platform_.setSetting(kModeKey, fitOptions->mode());
    platform_.setSetting(kSelfDisplayKey, fitOptions->selfDisplaying());
}

void FrmMain::rememberChoices() {
    rememberFolder();
    platform_.setSetting(kZoomKey, zoomText(zoom()));
    platform_.setSetting(kHardwareViewKey, hardwareBox->isChecked());
    rememberFitOptions();
}

void FrmMain::closeEvent(QCloseEvent* event) {
    rememberChoices();
    QWidget::closeEvent(event);
}

}  // namespace tessel::ui
