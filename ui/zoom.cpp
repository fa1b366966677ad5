#include "ui/frm_main.h"

namespace tessel::ui {

void FrmMain::setZoom(Zoom zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    emit zoomChanged(zoom_);
}

}  // namespace tessel::ui
