// The pen panel and its colour picker: a click on a pen box puts a copy of the picture in the
// preview's place, a swatch beside the pointer shows the colour under it, and a button press makes
// that colour the pen's. The reset box puts the four pens back to the colours of their inks.

#include <QMouseEvent>

#include "codec/palette.h"
#include "platform/canvas.h"
#include "ui/frm_main.h"
#include "ui/pointer_pixel.h"
#include "ui/twips.h"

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

void FrmMain::CapImg_Click(int index) {
    if (index < 0 || index >= static_cast<int>(CapImg.size())) return;
    state_.SelectedPen = static_cast<std::int16_t>(index);
    // The hardware view's picture while it is shown (its pixels as shown, so the pick is the CPC
    // pixel under the pointer); the preview of a fit's mode; CPCImage otherwise.
    if (!hardwarePreview->isHidden())
        pickedFrom_ = hardwarePreview;
    else if (!state_.Picking || pickedFrom_ == nullptr)
        pickedFrom_ = shownFit_ ? previewOfMode(shownFit_->mode) : CPCImage;
    GetColor->move(pickedFrom_->pos());
    GetColor->setShownSize(pickedFrom_->shownSize());
    GetColor->setPicture(pickedFrom_->picture());
    pickedFrom_->hide();
    GetColor->show();
    state_.Picking = true;
}

// Any step that cannot be done is skipped: the swatch then keeps its colour.
void FrmMain::GetColor_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, QPointF position) {
    if (!state_.Picking) return;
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
    state_.PenRgb[state_.SelectedPen] = PicCap->backColour();
    CapImg[state_.SelectedPen]->setBackColour(PicCap->backColour());
    GetColor->hide();
    (pickedFrom_ != nullptr ? pickedFrom_ : CPCImage)->show();
    pickedFrom_ = nullptr;
    state_.Picking = false;
    PicCap->hide();
}

void FrmMain::Form_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, QPointF) { PicCap->hide(); }

void FrmMain::Picture1_Click() {
    state_.PenRgb = codec::workingPensFromInks(state_.InkRgb, state_.PenInk);
    for (std::size_t i = 0; i < CapImg.size(); ++i) CapImg[i]->setBackColour(state_.PenRgb[i]);
}

// Only moves over the window's own area count; a move over a control that passed it on does not.
void FrmMain::mouseMoveEvent(QMouseEvent* event) {
    if (childAt(event->position().toPoint()) == nullptr)
        Form_MouseMove(event->buttons(), event->modifiers(), event->position());
    QWidget::mouseMoveEvent(event);
}

}  // namespace tessel::ui
