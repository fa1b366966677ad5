// The preview's zoom: the control above the file list and the keys choose 1x, 2x, 3x or fit
// (the arithmetic is ui/model/zoom.h); the layout itself is in frm_main.cpp (applyZoom).

#include <QComboBox>
#include <QResizeEvent>
#include <QSignalBlocker>

#include "ui/frm_main.h"

namespace tessel::ui {

void FrmMain::setZoom(Zoom zoom) {
    {
        const QSignalBlocker quiet(zoomBox);
        zoomBox->setCurrentIndex(zoomBox->findData(zoomText(zoom)));
    }
    if (zoom == zoom_) return;
    zoom_ = zoom;
    applyZoom();
    // A fixed zoom sizes the window to what it needs, smaller too; fit keeps the window's size.
    if (zoom_ == Zoom::Two || zoom_ == Zoom::Three) resize(minimumSize());
    emit zoomChanged(zoom_);
}

bool FrmMain::zoomKey(int key, Qt::KeyboardModifiers shift) {
    const auto step = zoomStepOfKey(key, shift);
    if (!step) return false;
    setZoom(zoomAfter(*step, zoom_ == Zoom::Fit ? fitScale() : scaleOf(zoom_)));
    return true;
}

void FrmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (zoom_ != Zoom::One && !layingOut_) applyZoom();
}

}  // namespace tessel::ui
