// The preview's zoom: the control above the file list and the keys choose 1x, 2x, 3x or fit; the
// layout itself is in frm_main.cpp (applyZoom).

#include <QComboBox>
#include <QResizeEvent>
#include <QSignalBlocker>

#include "ui/frm_main.h"

namespace tessel::ui {

namespace {

constexpr Zoom kFixedZooms[] = {Zoom::One, Zoom::Two, Zoom::Three};

double scaleOf(Zoom zoom) { return zoom == Zoom::Two ? 2.0 : zoom == Zoom::Three ? 3.0 : 1.0; }

}  // namespace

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
    if (!shift.testFlag(Qt::ControlModifier)) return false;
    const double scale = zoom_ == Zoom::Fit ? fitScale() : scaleOf(zoom_);
    switch (key) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: {
            Zoom next = Zoom::Three;
            for (Zoom fixed : kFixedZooms)
                if (scaleOf(fixed) > scale + 1e-9) {
                    next = fixed;
                    break;
                }
            setZoom(next);
            return true;
        }
        case Qt::Key_Minus:
        case Qt::Key_Underscore: {
            Zoom next = Zoom::One;
            for (Zoom fixed : kFixedZooms)
                if (scaleOf(fixed) < scale - 1e-9) next = fixed;
            setZoom(next);
            return true;
        }
        case Qt::Key_0:
            setZoom(Zoom::One);
            return true;
        default:
            return false;
    }
}

void FrmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (zoom_ != Zoom::One && !layingOut_) applyZoom();
}

}  // namespace tessel::ui
