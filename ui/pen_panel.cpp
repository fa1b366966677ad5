// The pen panel and its colour picker: a click on a pen box puts a copy of the picture in the
// preview's place, a swatch beside the pointer shows the colour under it, and a button press makes
// that colour the pen's. The reset box puts the four pens back to the colours of their inks.

#include <QMouseEvent>

#include "codec/palette.h"
#include "platform/canvas.h"
#include "ui/frm_main.h"
#include "ui/mod_main.h"
#include "ui/model/colour_picker.h"
#include "ui/model/shown_screen.h"
#include "ui/model/twips.h"
#include "ui/pointer_pixel.h"
#include "ui/widgets/colour_box.h"
#include "ui/widgets/image_box.h"

namespace tessel::ui {

namespace {

// Pointer positions come in pixels; for screens with more pixels than logical units they are
// turned into screen pixels first, so the ratio of the rounding rule is 1.
constexpr double kPointerUnitsPerPixel = 1.0;

// The swatch's top-left corner: 160 twips right of the pointer and 150 twips above it.
const QPointF kSwatchFromPointer(160.0 / kTwipsPerPixel, -150.0 / kTwipsPerPixel);

// The colour the mode-1 canvas takes for this pixel of the picture, converted the same way, so a
// picked colour equals the canvas pixels the encoder compares.
std::optional<codec::Rgb> canvasColourAt(const QImage& picture, int x, int y) {
    if (!picture.valid(x, y)) return std::nullopt;
    const QImage pixel = picture.copy(x, y, 1, 1).convertToFormat(QImage::Format_RGB32);
    return codec::fromQtPixel(pixel.pixel(0, 0));
}

}  // namespace

// The hardware view's picture while it is shown (its pixels as shown, so the pick is the CPC pixel
// under the pointer); the preview of a fit's mode; CPCImage otherwise.
void FrmMain::CapImg_Click(int index) {
    const fit::FittedScreen* fit = shown_->fit();
    const auto from = picker_->start(index, !hardwarePreview->isHidden(),
                                     fit != nullptr ? std::optional(fit->mode) : std::nullopt);
    if (!from) return;
    ImageBox* const picked = previewOf(*from);
    GetColor->move(picked->pos());
    GetColor->setShownSize(picked->shownSize());
    GetColor->setPicture(picked->picture());
    picked->hide();
    GetColor->show();
}

// Any step that cannot be done is skipped: the swatch then keeps its colour.
void FrmMain::GetColor_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, QPointF position) {
    if (!picker_->picking()) return;
    const double screenPixelsPerUnit = GetColor->devicePixelRatioF();
    const auto px = pixelUnderPointer(position.x() * screenPixelsPerUnit, kPointerUnitsPerPixel);
    const auto py = pixelUnderPointer(position.y() * screenPixelsPerUnit, kPointerUnitsPerPixel);
    // The screen pixel, then the picture pixel it shows at the zoom.
    if (px && py) {
        if (const auto pixel = GetColor->picturePixelAt(QPoint(*px, *py)))
            if (const auto colour = canvasColourAt(GetColor->picture(), pixel->x(), pixel->y()))
                PicCap->setBackColour(*colour);
    }
    PicCap->move((GetColor->mapTo(this, position) + kSwatchFromPointer).toPoint());
    PicCap->show();
}

// The pen takes the colour the swatch showed at the last move, not the one under the press.
void FrmMain::GetColor_MouseDown(Qt::MouseButtons, Qt::KeyboardModifiers, QPointF) {
    const int pen = picker_->pen();
    shown_->setPen(pen, PicCap->backColour());
    CapImg[pen]->setBackColour(PicCap->backColour());
    GetColor->hide();
    const auto from = picker_->finish();
    (from ? previewOf(*from) : CPCImage)->show();
    PicCap->hide();
}

void FrmMain::Form_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, QPointF) { PicCap->hide(); }

void FrmMain::Picture1_Click() {
    shown_->resetPens();
    for (std::size_t i = 0; i < CapImg.size(); ++i) CapImg[i]->setBackColour(state_.PenRgb[i]);
}

// Only moves over the window's own area count; a move over a control that passed it on does not.
void FrmMain::mouseMoveEvent(QMouseEvent* event) {
    if (childAt(event->position().toPoint()) == nullptr)
        Form_MouseMove(event->buttons(), event->modifiers(), event->position());
    QWidget::mouseMoveEvent(event);
}

}  // namespace tessel::ui
