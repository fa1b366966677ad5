// The choices kept between runs (ui/model/remembered_choices.h): each is written as it changes and
// all of them again as the window closes; at start what the store holds and is understood is set,
// and a remembered folder that is gone leaves the current folder, silently.

#include "ui/model/remembered_choices.h"

#include <QCheckBox>
#include <QCloseEvent>

#include "ui/frm_main.h"
#include "ui/widgets/file_list.h"
#include "ui/widgets/fit_options_button.h"

namespace tessel::ui {

void FrmMain::openAtStart(bool folderGiven, const QString& fileName) {
    if (!folderGiven) {
        const QString remembered = choices_->folder();
        if (!remembered.isEmpty() && remembered != File1->path()) changeFolder(remembered, false);
    }
    if (!fileName.isEmpty()) selectFileAtStart(fileName);
}

void FrmMain::restoreChoices() {
    const RememberedChoices::Restored restored = choices_->restored();
    if (restored.zoom) setZoom(*restored.zoom);
    if (restored.hardwareView) hardwareBox->setChecked(*restored.hardwareView);
    if (restored.dither) fitOptions->setDither(*restored.dither);
    if (restored.scaling) fitOptions->setScaling(*restored.scaling);
    if (restored.inks) fitOptions->setInks(*restored.inks);
    if (restored.mode) fitOptions->setMode(*restored.mode);
    if (restored.selfDisplaying) fitOptions->setSelfDisplaying(*restored.selfDisplaying);
}

// After restoreChoices, so that the restored values are not taken for changes.
void FrmMain::connectRememberedChoices() {
    connect(this, &FrmMain::zoomChanged, this, [this](Zoom zoom) { choices_->rememberZoom(zoom); });
    connect(hardwareBox, &QCheckBox::toggled, this,
            [this](bool on) { choices_->rememberHardwareView(on); });
    connect(fitOptions, &FitOptionsButton::choiceChanged, this, &FrmMain::rememberFitOptions);
}

void FrmMain::rememberFolder() { choices_->rememberFolder(File1->path()); }

void FrmMain::rememberFitOptions() { choices_->rememberFit(fitOptions->choices()); }

void FrmMain::rememberChoices() {
    rememberFolder();
    choices_->rememberZoom(zoom());
    choices_->rememberHardwareView(hardwareBox->isChecked());
    rememberFitOptions();
}

void FrmMain::closeEvent(QCloseEvent* event) {
    rememberChoices();
    QWidget::closeEvent(event);
}

}  // namespace tessel::ui
